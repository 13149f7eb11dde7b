/*
 * Takes components through their hooks, from waking to being freed, with the lists of who is
 * awake, waiting for Start or waiting for destruction in one shared state. WakeComponent fills the
 * first two lists, and RunStarts and the update passes work through them. QueueDestroy marks its
 * target at once, while FlushDestroyed later runs the closing hooks and frees it. Hooks can change
 * these lists while they are being walked, so freed entries become nullptr and are erased
 * afterwards. ForgetComponent and ForgetObject must therefore run before the memory goes.
 */
#include "engine/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine::detail {
namespace {

struct LifecycleState {
    std::vector<Component*> live;          // awake, in the order they woke; nullptr = gone
    std::vector<Component*> pendingStart;  // enabled, Start not yet run
    std::vector<GameObject*> destroyObjects;
    std::vector<Component*> destroyComponents;
    int iterating = 0;  // > 0 while a pass walks `live`
    bool liveHoles = false;
};

// Never destroyed, so objects freed during exit can still unregister.
LifecycleState& S() {
    static LifecycleState* s = new LifecycleState();
    return *s;
}

void RemoveLive(Component* c) {
    auto& s = S();
    int i = c->LifecycleState().liveIndex;
    // After ResetLifecycle a surviving component still holds its old index, so the slot is cleared
    // only if it really contains c.
    if (i >= 0 && i < static_cast<int>(s.live.size()) && s.live[i] == c) {
        s.live[i] = nullptr;
        s.liveHoles = true;
    }
    c->LifecycleState().liveIndex = -1;
}

// Closes the gaps while keeping the wake order, then renumbers: in [A, nullptr, C], C moves from
// index 2 to 1. It does nothing during a pass, whose index would otherwise skip components.
void CompactLive() {
    auto& s = S();
    if (s.iterating > 0 || !s.liveHoles) return;
    s.live.erase(std::remove(s.live.begin(), s.live.end(), nullptr), s.live.end());
    for (size_t i = 0; i < s.live.size(); ++i) s.live[i]->LifecycleState().liveIndex = static_cast<int>(i);
    s.liveHoles = false;
}

int g_building = 0;  // scenes being built right now

// An object outside a scene gets no wake hooks. The counter blocks them in every scene while any
// one is being built, not just in that one.
bool HooksAllowed(GameObject* go) {
    Scene* scene = go->GetScene();
    return scene && !scene->Building() && g_building == 0;
}

}  // namespace

// Builds may nest: after two BeginBuild calls, hooks stay blocked until the second EndBuild.
void BeginBuild() { ++g_building; }
void EndBuild() {
    if (g_building > 0) --g_building;
}

static std::string Where(Component* c) { return c && c->OwnerObject() ? c->OwnerObject()->Path() : std::string("?"); }

// Stopping the exception here lets the pass or flush go on to the next component. After a throw c
// is read again for its path, so it must still exist then.
void SafeHook(Component* c, std::string_view hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of '" + Where(c) + "' threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of '" + Where(c) + "' threw an unknown error");
    }
}

// Can be called repeatedly: awoken limits Awake to one run, and enabledCalled limits OnEnable to
// one run until SleepComponent clears it.
void WakeComponent(Component* c) {
    auto& st = c->LifecycleState();
    GameObject& go = c->gameObject();
    if (st.destroyed || !go.ActiveInHierarchy() || !HooksAllowed(&go)) return;
    if (!st.awoken) {
        st.awoken = true;
        st.liveIndex = static_cast<int>(S().live.size());
        S().live.push_back(c);
        SafeHook(c, "Awake", [c] { c->Awake(); });
    }
    // Awake may have destroyed, disabled or deactivated the component, or led to a nested wake
    // that already ran OnEnable, so everything is tested again.
    if (st.destroyed || !c->IsEnabled() || !go.ActiveInHierarchy() || st.enabledCalled) return;
    st.enabledCalled = true;
    // A component disabled and enabled again before its Start is still queued, and must not be
    // added twice.
    if (!st.started && !st.pendingStart) {
        st.pendingStart = true;
        S().pendingStart.push_back(c);
    }
    SafeHook(c, "OnEnable", [c] { c->OnEnable(); });
}

void SleepComponent(Component* c) {
    auto& st = c->LifecycleState();
    if (!st.enabledCalled) return;
    // Cleared before the hook, so a nested call made from OnDisable returns at once.
    st.enabledCalled = false;
    RoutineScheduler::StopAllOf(c);
    SafeHook(c, "OnDisable", [c] { c->OnDisable(); });
}

void WakeTree(GameObject* go) {
    if (!go->ActiveInHierarchy()) return;
    // The size is read afresh each time because Awake may add components.
    for (size_t i = 0; i < go->Components().size(); ++i) WakeComponent(go->Components()[i].get());
    std::vector<GameObject*> children = go->Children();
    for (GameObject* ch : children) {
        // A hook may have moved or freed this child since the copy was taken. Only the pointer is
        // compared, so a freed child is not touched.
        if (std::find(go->Children().begin(), go->Children().end(), ch) == go->Children().end()) continue;
        WakeTree(ch);
    }
}

void RunStarts() {
    auto& s = S();
    // A Start may enable or create components; they start in this same pass.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < s.pendingStart.size(); ++i) {
            Component* c = s.pendingStart[i];
            if (!c) continue;
            auto& st = c->LifecycleState();
            if (st.started || st.destroyed) {
                st.pendingStart = false;
                s.pendingStart[i] = nullptr;
                continue;
            }
            // It stays queued until it is active again. If entry 0 is disabled and entry 1's Start
            // wakes it, the next round starts entry 0.
            if (!c->IsActiveAndEnabled() || !st.enabledCalled) continue;
            st.started = true;
            st.pendingStart = false;
            // The slot must be emptied before the hook: with pendingStart now false,
            // ForgetComponent would not look for c here if Start led to its being freed.
            s.pendingStart[i] = nullptr;
            progress = true;
            SafeHook(c, "Start", [c] { c->Start(); });
        }
    }
    s.pendingStart.erase(std::remove(s.pendingStart.begin(), s.pendingStart.end(), nullptr), s.pendingStart.end());
}

static void RunPass(bool late) {
    auto& s = S();
    // Holds off CompactLive, so a flush or a ForEachLiveComponent call made from a hook cannot
    // shift the slots being walked.
    ++s.iterating;
    // Components that wake during the pass take part from the next frame on.
    size_t n = s.live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.live[i];
        if (!c || !c->LifecycleState().started || !c->IsActiveAndEnabled()) continue;
        if (late) SafeHook(c, "LateUpdate", [c] { c->LateUpdate(); });
        else SafeHook(c, "Update", [c] { c->Update(); });
    }
    --s.iterating;
}

void RunUpdates() { RunPass(false); }
void RunLateUpdates() { RunPass(true); }

static void CallDestroyHooks(GameObject* go) {
    for (size_t i = 0; i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        // Set before OnDisable, so that hook cannot wake the component again.
        c->LifecycleState().destroyed = true;
        SleepComponent(c);
    }
    std::vector<GameObject*> children = go->Children();
    for (GameObject* ch : children) CallDestroyHooks(ch);
}

// A second walk over the subtree, so every OnDisable in it comes before the first OnDestroy.
// Routines are stopped again because OnDisable may have started new ones. destroyHooked prevents a
// second OnDestroy for a component FlushDestroyed already handled, and one that never woke gets
// none.
static void CallOnDestroy(GameObject* go) {
    for (size_t i = 0; i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        RoutineScheduler::StopAllOf(c);
        Invoker::CancelAll(c);
        auto& st = c->LifecycleState();
        if (st.destroyHooked) continue;
        st.destroyHooked = true;
        if (st.awoken) SafeHook(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    std::vector<GameObject*> children = go->Children();
    for (GameObject* ch : children) CallOnDestroy(ch);
}

static void MarkTree(GameObject* go) {
    go->MarkDestroyed();
    for (GameObject* ch : go->Children()) MarkTree(ch);
}

void DestroyNow(GameObject* go) { DestroyNow(std::vector<GameObject*>{go}); }

void DestroyNow(const std::vector<GameObject*>& objects) {
    // Only the topmost of each subtree: the others go with it.
    const std::unordered_set<GameObject*> all(objects.begin(), objects.end());
    std::unordered_set<GameObject*> seen;
    std::vector<GameObject*> tops;
    for (GameObject* go : objects) {
        if (!go || !seen.insert(go).second) continue;
        bool under = false;
        // Climbs through all ancestors, so for a list of A and its grandchild C only A is kept,
        // even when the child between them is not listed.
        for (GameObject* p = go->Parent(); p && !under; p = p->Parent()) under = all.count(p) > 0;
        if (!under) tops.push_back(go);
    }
    struct Place {
        GameObject* parent;
        Scene* scene;
    };
    std::vector<Place> places;
    for (GameObject* go : tops) places.push_back({go->Parent(), go->GetScene()});
    std::vector<GameObject*> doomed;
    for (size_t i = 0; i < tops.size(); ++i) {
        GameObject* go = tops[i];
        // An earlier one's hook may have kept this one elsewhere (moved before it was marked).
        if (!go->IsDestroyed() && (go->Parent() != places[i].parent || go->GetScene() != places[i].scene)) continue;
        MarkTree(go);
        CallDestroyHooks(go);
        CallOnDestroy(go);
        doomed.push_back(go);
    }
    for (GameObject* go : doomed) {
        // Hooks may have created children under the dying object; they go with it.
        if (GameObject* p = go->Parent()) {
            p->DetachChild(go);
        } else if (Scene* sc = go->GetScene()) {
            sc->DetachRoot(go);
        }
        delete go;
    }
}

void QueueDestroy(GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    // Marking the whole subtree makes later requests for anything in it return early. A child
    // queued before its parent is still listed separately, and DestroyNow drops it in favour of
    // the parent.
    MarkTree(go);
    S().destroyObjects.push_back(go);
}

void QueueDestroy(Component* c) {
    if (!c || c->LifecycleState().destroyed) return;
    c->LifecycleState().destroyed = true;
    S().destroyComponents.push_back(c);
}

void FlushDestroyed() {
    auto& s = S();
    // Hooks may queue more destruction; it is handled in this same flush.
    for (int rounds = 0; rounds < 100 && (!s.destroyObjects.empty() || !s.destroyComponents.empty()); ++rounds) {
        // Counts the entries whose hooks have run. If three are done and an object's hook then
        // queues a fourth, only the first three are freed and erased, and the fourth gets its
        // hooks next round.
        size_t hooked = 0;
        for (; hooked < s.destroyComponents.size(); ++hooked) {
            Component* c = s.destroyComponents[hooked];
            if (!c) continue;
            auto& st = c->LifecycleState();
            SleepComponent(c);
            RoutineScheduler::StopAllOf(c);
            Invoker::CancelAll(c);
            if (st.destroyHooked) continue;
            st.destroyHooked = true;
            if (st.awoken) SafeHook(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
        std::vector<GameObject*> objects;
        objects.swap(s.destroyObjects);  // what their hooks destroy goes in the next round
        std::erase(objects, nullptr);
        DestroyNow(objects);
        // Components go last, so every hook above could still reach them. An entry is
        // nullptr once its component was freed with its object.
        hooked = std::min(hooked, s.destroyComponents.size());
        for (size_t i = 0; i < hooked; ++i) {
            Component* c = s.destroyComponents[i];
            if (!c) continue;
            s.destroyComponents[i] = nullptr;
            c->gameObject().DetachComponentForDestroy(c);
        }
        s.destroyComponents.erase(s.destroyComponents.begin(), s.destroyComponents.begin() + static_cast<long>(hooked));
    }
    CompactLive();
}

void ForgetComponent(Component* c) {
    auto& s = S();
    RemoveLive(c);
    const auto& st = c->LifecycleState();
    // The flags spare a search of queues c is not in, so they must be kept in step with the
    // queues.
    if (st.pendingStart)
        for (auto& p : s.pendingStart)
            if (p == c) p = nullptr;
    if (st.destroyed)
        for (auto& p : s.destroyComponents)
            if (p == c) p = nullptr;
}

void ForgetObject(GameObject* go) {
    auto& s = S();
    for (auto& p : s.destroyObjects)
        if (p == go) p = nullptr;
    Input::ForgetObject(go);
}

// Unlike the update passes, this also visits components whose Start has not run. Those that wake
// during the walk are left out.
void ForEachLiveComponent(const std::function<void(Component*)>& fn) {
    auto& s = S();
    ++s.iterating;
    size_t n = s.live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.live[i];
        if (c && c->IsActiveAndEnabled()) fn(c);
    }
    --s.iterating;
    CompactLive();
}

void ResetLifecycle() {
    auto& s = S();
    s.live.clear();
    s.pendingStart.clear();
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.liveHoles = false;
}

}  // namespace engine::detail
