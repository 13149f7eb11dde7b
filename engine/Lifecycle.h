#pragma once
// Engine-internal: the bookkeeping behind component hooks (who is awake, who still needs
// Start, what is waiting for destruction). Game code never includes this.
#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::detail {

// Runs a hook, logging (not propagating) anything it throws.
void SafeHook(Component* c, std::string_view hook, const std::function<void()>& fn);

// Awake (once) then OnEnable, if the component's object is active and it is enabled.
void WakeComponent(Component* c);
// OnDisable (if OnEnable ran) and stops the component's routines.
void SleepComponent(Component* c);
// Wakes every component of active objects in the subtree (after a scene is built).
void WakeTree(GameObject* go);

// While any scene is being built no component wakes; EndBuild's caller wakes them after.
void BeginBuild();
void EndBuild();

// Frame passes.
void RunStarts();
void RunUpdates();
void RunLateUpdates();
// Destroys what Destroy queued (loops until nothing new is queued).
void FlushDestroyed();
// Destroys go and its subtree now: OnDisable, OnDestroy, then frees it.
void DestroyNow(GameObject* go);
// Destroys these objects and their subtrees together: each one's OnDisable and OnDestroy
// in turn, and only then frees them all, so no hook meets a neighbour already freed.
void DestroyNow(const std::vector<GameObject*>& objects);

void QueueDestroy(GameObject* go);
void QueueDestroy(Component* c);
// Called from destructors so nothing keeps a dangling pointer.
void ForgetComponent(Component* c);
void ForgetObject(GameObject* go);

// Calls fn on every awake component of active objects.
void ForEachLiveComponent(const std::function<void(Component*)>& fn);
// Drops every queue (after all scenes are gone).
void ResetLifecycle();

}  // namespace engine::detail
