/*
 * Holds popups back until the screen has been free long enough, then opens them one by one. Open
 * either runs the opener at once or stores it; Pump stamps the time whenever something is up and
 * otherwise releases the first entry whose condition holds. Both rely on Settled, which measures
 * from that stamp, so the settling time works only while Pump is called regularly. PopupPresence
 * objects enrol themselves on construction and supply part of what counts as up.
 */
#include "ui/PopupQueue.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {

struct Queued {
    std::string name;
    PopupQueue::Where over;
    PopupQueue::Opener open;
};

// A function-local static is built on first use, so callers do not depend on the initialisation
// order of globals.
std::vector<Queued>& Queue() {
    static std::vector<Queued> q;
    return q;
}

std::unordered_set<const PopupPresence*>& Presences() {
    static std::unordered_set<const PopupPresence*> s;
    return s;
}

// The unscaled time something was last seen up; none yet: the screen counts as settled.
std::optional<float> g_lastBusy;

std::vector<Queued>::iterator Find(const std::string& name) {
    return std::find_if(Queue().begin(), Queue().end(), [&](const Queued& q) { return q.name == name; });
}

bool Fits(const Queued& q) { return !q.over || q.over(); }

}  // namespace

bool PopupQueue::Open(const std::string& name, Where over, Opener open) {
    // For a new name this is the end, so the check below covers the whole queue; for a queued name
    // it covers only the entries ahead of it.
    auto it = Find(name);
    // A queued popup that could open now goes first.
    const bool first = std::none_of(Queue().begin(), it, Fits);
    if (first && Settled() && (!over || over())) {
        if (it != Queue().end()) Queue().erase(it);
        // What it opens (a scene on its way, a dimmer) counts as up from now on.
        if (open) open();
        return true;
    }
    if (it != Queue().end()) {
        it->over = std::move(over);
        it->open = std::move(open);
        return false;
    }
    engine::Log::Info("[PopupQueue:] waiting to open " + name);
    Queue().push_back({name, std::move(over), std::move(open)});
    return false;
}

void PopupQueue::Cancel(const std::string& name) {
    if (auto it = Find(name); it != Queue().end()) Queue().erase(it);
}

bool PopupQueue::IsQueued(const std::string& name) { return Find(name) != Queue().end(); }

int PopupQueue::QueuedCount() { return static_cast<int>(Queue().size()); }

bool PopupQueue::AnythingUp() {
    if (engine::SceneManager::HasPending() || PopupPresence::AnyShowing()) return true;
    // Every loaded scene but the screen below is something over it.
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    for (const engine::Scene* scene : engine::SceneManager::LoadedScenes())
        if (scene != active) return true;
    return false;
}

bool PopupQueue::Settled() {
    if (AnythingUp()) return false;
    // Last busy at 10.0 seconds means settled from 10.4 on.
    return !g_lastBusy || engine::Time::unscaledTime() - *g_lastBusy >= kSettleSeconds;
}

void PopupQueue::Pump() {
    if (AnythingUp()) {
        g_lastBusy = engine::Time::unscaledTime();
        return;
    }
    if (Queue().empty() || !Settled()) return;
    // An entry whose condition fails now is stepped over but keeps its place, so it does not hold
    // up those behind it.
    auto it = std::find_if(Queue().begin(), Queue().end(), Fits);
    if (it == Queue().end()) return;
    // Taken out of the queue before its opener runs, because an opener that calls Open or Cancel
    // could move the vector's elements and leave the iterator dangling.
    Queued next = std::move(*it);
    Queue().erase(it);
    engine::Log::Info("[PopupQueue:] opening " + next.name);
    if (next.open) next.open();
}

void PopupQueue::Reset() {
    Queue().clear();
    g_lastBusy.reset();
}

PopupPresence::PopupPresence() { Presences().insert(this); }

PopupPresence::~PopupPresence() { Presences().erase(this); }

bool PopupPresence::Showing() const { return OwnerObject() && IsActiveAndEnabled(); }

bool PopupPresence::AnyShowing() {
    return std::any_of(Presences().begin(), Presences().end(), [](const PopupPresence* p) { return p->Showing(); });
}
