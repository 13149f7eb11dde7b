/*
 * Appends "tag.Hook" to a journal owned by the test, then, for four of the hooks, calls an
 * optional callback so the test can act from inside the engine's own call. The entry is written
 * first, so a callback that throws is still recorded. Recorders sharing one journal give a single
 * order across objects, which Join turns into text to compare.
 */
#pragma once
// A component that writes each hook it receives to a shared journal, for tests of hook order.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    // The journal is borrowed and must outlive the component, whose closing hooks still write to
    // it. With null, nothing is recorded but callbacks still run.
    Recorder(Journal* journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onEnable;

    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(1)" : "Focus(0)"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(1)" : "Pause(0)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& hook) {
        if (m_journal) m_journal->push_back(m_tag + "." + hook);
    }
    const std::string& Tag() const { return m_tag; }

private:
    Journal* m_journal;
    std::string m_tag;
};

// Joins a journal for readable failure messages.
inline std::string Join(const Journal& j) {
    std::string s;
    // The space goes before an entry only once text exists: "a.Awake" and "|" give "a.Awake |",
    // and an empty journal gives "".
    for (auto& e : j) s += (s.empty() ? "" : " ") + e;
    return s;
}

}  // namespace enginetest
