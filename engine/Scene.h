#pragma once
// A loaded scene: a name and its root objects (in order).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, int handle);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return m_name; }
    // Unique per load (loading the same name twice gives two handles).
    int handle() const { return m_handle; }
    bool isLoaded() const { return m_loaded; }
    // A new active root object at the end of the roots.
    GameObject& CreateObject(std::string objectName);
    // Root objects in order; includes roots whose destruction is pending.
    const std::vector<GameObject*>& Roots() const { return m_roots; }
    // "Root/child/..." from this scene's roots (inactive objects included), or nullptr.
    GameObject* Find(std::string_view path) const;

    // Engine internals.
    void DetachRoot(GameObject* go);
    void AdoptRoot(GameObject* go, int index = -1);
    std::vector<GameObject*>& MutableRoots() { return m_roots; }
    void SetLoaded(bool loaded) { m_loaded = loaded; }
    bool Building() const { return m_building; }
    void SetBuilding(bool b) { m_building = b; }
    // Destroys every object now (OnDisable / OnDestroy run).
    void DestroyAllNow();

private:
    std::string m_name;
    int m_handle;
    bool m_loaded = true;
    bool m_building = false;
    std::vector<GameObject*> m_roots;  // owned
};

}  // namespace engine
