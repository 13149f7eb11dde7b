/*
 * Turns queued input into key states, touches and component events, once per frame. The Inject and
 * Queue functions only append to a queue; ProcessFrame takes the whole queue and works through it
 * in order, so a handler sees the effect of earlier events but not of later ones. A press fixes
 * which objects will get its pointer and drag events, and moves and the release follow that
 * choice. All of this lives in one InputState reached through S(), apart from typed text, which
 * waits in its own buffer. ForgetObject must be called for an object that goes away, because the
 * state holds raw pointers.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "engine/DrawOrder.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"

namespace engine {
namespace {

enum class EvKind { Down, Move, Up, KeyDown, KeyUp, Wheel };

struct Ev {
    EvKind kind;
    Vec2 pos;
    int pointerId = 0;
    Key key = Key::Unknown;
    Vec2 steps;  // a wheel's
};

// One pressed pointer, from its down to its up. press and drag are looked up separately and can
// differ: for a button inside a scroll view, press is the button and drag is the scroll view.
struct Pointer {
    bool down = false;
    Vec2 pressPos, lastPos;
    GameObject* hit = nullptr;
    GameObject* press = nullptr;
    GameObject* drag = nullptr;
    bool dragging = false;
};

constexpr size_t kKeys = static_cast<size_t>(Key::Count);

struct InputState {
    std::vector<Ev> queue;
    std::array<bool, kKeys> held{}, downNow{}, upNow{};
    std::map<int, Pointer> pointers;
    Vec2 lastPos;
    std::function<Vec2(Vec2)> screenToCanvas;
    GameObject* lastClickTarget = nullptr;
    GameObject* lastClickHit = nullptr;
    // The last click's target, hit and their ancestors; only compared, never followed.
    std::vector<const GameObject*> lastClickChain;
    std::string lastClickPath;   // the last click's hit, as it stood then
    std::vector<Touch> touches;  // this frame's
    bool multiTouch = true;
    int primaryTouch = -1;  // the reported pointer while multi-touch is off
};

// Never destroyed, so objects freed during exit can still unregister.
InputState& S() {
    static InputState* s = new InputState();
    return *s;
}

// Uses find rather than operator[], so that asking about an unknown pointer doesn't add an entry
// to the map.
bool Pressed(int id) {
    auto it = S().pointers.find(id);
    return it != S().pointers.end() && it->second.down;
}

// Records a touch of this frame, unless multi-touch is off and it is another finger.
void RecordTouch(int id, Vec2 pos, TouchPhase phase) {
    auto& s = S();
    // Only a Began can claim the free primary slot. If finger 3 goes down and then 5, only 3 is
    // reported; when 3 lifts, the moves of 5 stay unreported until it is pressed again. This
    // filters Touches() alone: pointer events are still dispatched for both.
    if (!s.multiTouch) {
        if (phase == TouchPhase::Began && s.primaryTouch < 0) s.primaryTouch = id;
        if (id != s.primaryTouch) return;
        if (phase == TouchPhase::Ended) s.primaryTouch = -1;
    }
    s.touches.push_back({id, pos, phase});
}

size_t KeyIndex(Key k) {
    size_t i = static_cast<size_t>(k);
    // A value outside the enum shares slot 0 with Key::Unknown instead of indexing past the
    // arrays.
    return i < kKeys ? i : 0;
}

bool Clipped(const GameObject* go, Vec2 p) {
    // Starts at the parent, as a clipping component limits what lies below its object and not the
    // object itself. One clipping ancestor that doesn't contain p is enough to hide go at that
    // point.
    for (const GameObject* g = go->Parent(); g; g = g->Parent()) {
        for (auto& c : g->Components())
            if (c->IsActiveAndEnabled() && c->ClipsChildren() && !g->Rect().ContainsWorldPoint(p)) return true;
    }
    return false;
}

bool IsTarget(const GameObject* go) {
    for (auto& c : go->Components())
        if (c->IsActiveAndEnabled() && c->IsRaycastTarget()) return true;
    return false;
}

// The nearest object from go upwards with an enabled component that handles pointer
// events (drag == false) or drags (drag == true).
GameObject* FindHandler(GameObject* go, bool drag) {
    for (GameObject* g = go; g; g = g->Parent()) {
        for (auto& c : g->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (drag ? c->HandlesDrag() : c->HandlesPointer()) return g;
        }
    }
    return nullptr;
}

template <class F>
void Send(GameObject* go, bool drag, PointerEvent& ev, F call) {
    // An earlier handler may have destroyed the receiver, and ForgetObject may have set it to
    // null; either way the event is dropped.
    if (!go || go->IsDestroyed()) return;
    ev.target = go;
    // Handlers may add or remove components: walk by index, re-checking the size.
    for (size_t i = 0; i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (drag ? !c->HandlesDrag() : !c->HandlesPointer()) continue;
        detail::SafeHook(c, "pointer handler", [&] { call(c, ev); });
    }
}

PointerEvent MakeEvent(const Pointer& p, Vec2 pos, int id) {
    PointerEvent ev;
    ev.position = pos;
    // Measured from the pointer's previous position, so callers must build the event before they
    // update lastPos. target is left for Send to fill in.
    ev.delta = pos - p.lastPos;
    ev.pressPosition = p.pressPos;
    ev.hit = p.hit;
    ev.pointerId = id;
    ev.dragging = p.dragging;
    return ev;
}

void HandleDown(Vec2 pos, int id) {
    Pointer& p = S().pointers[id];
    // Starts from a blank record, so nothing of an earlier press with this id, such as its
    // dragging flag, carries over.
    p = Pointer{};
    p.down = true;
    p.pressPos = pos;
    p.lastPos = pos;
    p.hit = Input::HitTest(pos);
    // The object hit need not handle anything itself: a press on an icon goes to the button above
    // it. With no handler on the way up, press stays null and the release makes no click.
    p.press = p.hit ? FindHandler(p.hit, false) : nullptr;
    p.drag = p.hit ? FindHandler(p.hit, true) : nullptr;
    PointerEvent ev = MakeEvent(p, pos, id);
    Send(p.press, false, ev, [](Component* c, PointerEvent& e) { c->OnPointerDown(e); });
}

void HandleMove(Vec2 pos, int id) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end() || !it->second.down) return;
    Pointer& p = it->second;
    // The distance is taken from the press point, not the previous position, so slow movement adds
    // up: single steps of 4 units start the drag on the third, at 12. That same move then sends
    // OnBeginDrag followed by OnDrag.
    if (!p.dragging && p.drag && Vec2::Distance(pos, p.pressPos) >= Input::kDragThreshold) {
        p.dragging = true;
        PointerEvent ev = MakeEvent(p, pos, id);
        Send(p.drag, true, ev, [](Component* c, PointerEvent& e) { c->OnBeginDrag(e); });
    }
    // Looked up again because a handler that calls Input::Reset empties the map and leaves p
    // dangling. A missing entry comes back blank, with dragging false, and no OnDrag is sent.
    Pointer& q = S().pointers[id];  // a handler may have touched the map
    if (q.dragging && q.drag) {
        PointerEvent ev = MakeEvent(q, pos, id);
        Send(q.drag, true, ev, [](Component* c, PointerEvent& e) { c->OnDrag(e); });
    }
    S().pointers[id].lastPos = pos;
}

void HandleUp(Vec2 pos, int id) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end() || !it->second.down) return;
    // Copied and erased before any handler runs, so handlers already see this pointer as up and
    // can change the map freely.
    Pointer p = it->second;
    S().pointers.erase(it);
    PointerEvent ev = MakeEvent(p, pos, id);
    Send(p.press, false, ev, [](Component* c, PointerEvent& e) { c->OnPointerUp(e); });
    if (p.dragging) {
        PointerEvent end = MakeEvent(p, pos, id);
        Send(p.drag, true, end, [](Component* c, PointerEvent& e) { c->OnEndDrag(e); });
        // A press that became a drag never ends in a click.
        return;
    }
    if (!p.press || p.press->IsDestroyed()) return;
    GameObject* hitNow = Input::HitTest(pos);
    // The release must resolve to the same handler as the press, though not to the same child:
    // pressing a button's icon and releasing on its caption still clicks the button, while
    // releasing elsewhere cancels.
    if (!hitNow || FindHandler(hitNow, false) != p.press) return;
    PointerEvent click = MakeEvent(p, pos, id);
    click.hit = hitNow;
    // Recorded before OnPointerClick is sent, because the handler may destroy these objects or
    // move them to another parent, and the path and chain have to show the tree as it was.
    S().lastClickTarget = p.press;
    S().lastClickHit = hitNow;
    S().lastClickPath = hitNow->Path();
    auto& chain = S().lastClickChain;
    chain.clear();
    for (const GameObject* g = p.press; g; g = g->Parent()) chain.push_back(g);
    for (const GameObject* g = hitNow; g; g = g->Parent()) chain.push_back(g);
    Send(p.press, false, click, [](Component* c, PointerEvent& e) { c->OnPointerClick(e); });
}

// The wheel to the nearest receiver on or above the object under the pointer that takes it.
void HandleWheel(Vec2 pos, Vec2 steps) {
    for (GameObject* g = Input::HitTest(pos); g; g = g->Parent()) {
        for (size_t i = 0; i < g->Components().size(); ++i) {
            Component* c = g->Components()[i].get();
            // WheelReceiver is not a base of Component, so this cast goes sideways through the
            // object's real type and gives null for components that don't take the wheel.
            auto* receiver = dynamic_cast<WheelReceiver*>(c);
            if (!receiver || !c->IsActiveAndEnabled()) continue;
            bool taken = false;
            detail::SafeHook(c, "wheel handler", [&] { taken = receiver->OnWheel(steps); });
            if (taken) return;
        }
    }
}

}  // namespace

bool Input::GetKeyDown(Key key) { return S().downNow[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) { return S().upNow[KeyIndex(key)]; }
bool Input::GetKey(Key key) { return S().held[KeyIndex(key)]; }
Vec2 Input::PointerPosition() { return S().lastPos; }

bool Input::AnyPointerDown() {
    // p.down is checked because an entry can exist without being pressed: HandleMove may add a
    // blank one when it stores lastPos.
    for (auto& [id, p] : S().pointers)
        if (p.down) return true;
    return false;
}

void Input::InjectPointerDown(Vec2 pos, int id) { S().queue.push_back({EvKind::Down, pos, id, Key::Unknown, {}}); }
void Input::InjectPointerMove(Vec2 pos, int id) { S().queue.push_back({EvKind::Move, pos, id, Key::Unknown, {}}); }
void Input::InjectPointerUp(Vec2 pos, int id) { S().queue.push_back({EvKind::Up, pos, id, Key::Unknown, {}}); }
void Input::InjectWheel(Vec2 pos, Vec2 steps) { S().queue.push_back({EvKind::Wheel, pos, 0, Key::Unknown, steps}); }
void Input::InjectKeyDown(Key key) { S().queue.push_back({EvKind::KeyDown, {}, 0, key, {}}); }
void Input::InjectKeyUp(Key key) { S().queue.push_back({EvKind::KeyUp, {}, 0, key, {}}); }

namespace {
// Kept outside the event queue: injected text can be taken at once, and it waits across frames
// because ProcessFrame doesn't touch it.
std::string& TypedText() {
    static std::string text;
    return text;
}
}  // namespace
void Input::InjectText(const std::string& utf8) { TypedText() += utf8; }
std::string Input::TakeTypedText() {
    std::string text;
    text.swap(TypedText());
    return text;
}

void Input::SetScreenToCanvas(std::function<Vec2(Vec2)> map) { S().screenToCanvas = std::move(map); }
// The Queue functions map positions when the event is queued, so a mapping set later doesn't move
// events already waiting.
Vec2 Input::ScreenToCanvas(Vec2 px) { return S().screenToCanvas ? S().screenToCanvas(px) : px; }
void Input::QueueScreenPointerDown(Vec2 px, int id) { InjectPointerDown(ScreenToCanvas(px), id); }
void Input::QueueScreenPointerMove(Vec2 px, int id) { InjectPointerMove(ScreenToCanvas(px), id); }
void Input::QueueScreenPointerUp(Vec2 px, int id) { InjectPointerUp(ScreenToCanvas(px), id); }
void Input::QueueScreenWheel(Vec2 px, Vec2 steps) { InjectWheel(ScreenToCanvas(px), steps); }

GameObject* Input::HitTest(Vec2 p) {
    std::vector<GameObject*> order;
    CollectDrawOrder(order);
    // The draw order runs from back to front, so walking it in reverse finds the topmost object
    // first. Objects that aren't raycast targets, or are clipped at p, let the point through to
    // what lies beneath.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* go = *it;
        if (!IsTarget(go) || !go->Rect().ContainsWorldPoint(p) || Clipped(go, p)) continue;
        return go;
    }
    return nullptr;
}

void Input::ProcessFrame() {
    auto& s = S();
    // Cleared at the start of each frame, so a key's down or up shows for one frame only, while
    // held carries over.
    s.downNow.fill(false);
    s.upNow.fill(false);
    s.touches.clear();
    std::vector<Ev> events;
    events.swap(s.queue);  // events queued by handlers wait for the next frame
    for (auto& e : events) {
        switch (e.kind) {
            case EvKind::KeyDown:
                // Repeated downs of a held key don't count as new presses. A down and an up in the
                // same frame set both downNow and upNow, so a quick press isn't lost.
                if (!s.held[KeyIndex(e.key)]) s.downNow[KeyIndex(e.key)] = true;
                s.held[KeyIndex(e.key)] = true;
                break;
            case EvKind::KeyUp:
                if (s.held[KeyIndex(e.key)]) s.upNow[KeyIndex(e.key)] = true;
                s.held[KeyIndex(e.key)] = false;
                break;
            case EvKind::Down:
                s.lastPos = e.pos;
                // A second down without an up in between closes the old touch first, so a poller
                // sees Ended and then Began for that finger.
                if (Pressed(e.pointerId)) RecordTouch(e.pointerId, e.pos, TouchPhase::Ended);
                RecordTouch(e.pointerId, e.pos, TouchPhase::Began);
                HandleDown(e.pos, e.pointerId);
                break;
            case EvKind::Move:
                s.lastPos = e.pos;
                if (Pressed(e.pointerId)) RecordTouch(e.pointerId, e.pos, TouchPhase::Moved);
                HandleMove(e.pos, e.pointerId);
                break;
            case EvKind::Up:
                s.lastPos = e.pos;
                // Must come before HandleUp, which erases the pointer; Pressed would then be false
                // and the Ended touch would go unreported.
                if (Pressed(e.pointerId)) RecordTouch(e.pointerId, e.pos, TouchPhase::Ended);
                HandleUp(e.pos, e.pointerId);
                break;
            case EvKind::Wheel:
                s.lastPos = e.pos;
                HandleWheel(e.pos, e.steps);
                break;
        }
    }
}

const std::vector<Touch>& Input::Touches() { return S().touches; }
void Input::SetMultiTouchEnabled(bool enabled) {
    S().multiTouch = enabled;
    // A finger already down when multi-touch is switched off isn't reported until its next press.
    S().primaryTouch = -1;
}
bool Input::MultiTouchEnabled() { return S().multiTouch; }

void Input::Reset() {
    TypedText().clear();
    auto& s = S();
    // The screen mapping outlives a reset, since it describes the display and not the input.
    // Everything else returns to its defaults, including multi-touch being on.
    auto map = std::move(s.screenToCanvas);
    s = InputState{};
    s.screenToCanvas = std::move(map);
}

GameObject* Input::LastClickTarget() { return S().lastClickTarget; }
GameObject* Input::LastClickHit() { return S().lastClickHit; }

bool Input::LastClickReached(const GameObject* go) {
    const auto& chain = S().lastClickChain;
    return go && std::find(chain.begin(), chain.end(), go) != chain.end();
}

void Input::ClearLastClick() {
    S().lastClickTarget = nullptr;
    S().lastClickHit = nullptr;
    S().lastClickChain.clear();
    S().lastClickPath.clear();
}

const std::string& Input::LastClickPath() { return S().lastClickPath; }

void Input::ForgetObject(GameObject* go) {
    auto& s = S();
    // A press whose receiver is gone stays in the map but sends no more events to it and can't
    // click. lastClickChain keeps the address on purpose, so LastClickReached still answers for a
    // destroyed object.
    for (auto& [id, p] : s.pointers) {
        if (p.hit == go) p.hit = nullptr;
        if (p.press == go) p.press = nullptr;
        if (p.drag == go) p.drag = nullptr;
    }
    if (s.lastClickTarget == go) s.lastClickTarget = nullptr;
    if (s.lastClickHit == go) s.lastClickHit = nullptr;
}

}  // namespace engine
