#pragma once
// The notice a player sees when nothing can be saved (a read-only data folder, one owned
// by another user, a data-dir naming a file): a banner over every screen from the start,
// "Progress cannot be saved: FOLDER is not writable" in the player's language, for
// kShowSeconds of play (a tap closes it). Shown once per process.
#include <string>

#include "engine/Component.h"

namespace engine {
class Label;
}

class SaveNotice : public engine::Behaviour {
public:
    static constexpr const char* kTag = "[SaveNotice:] ";
    static constexpr const char* kTextKey = "progress_not_saved";
    static constexpr float kShowSeconds = 12.0f;
    static inline SaveNotice* Instance = nullptr;

    // Builds the banner for folder in the persistent scene (it survives scene loads);
    // a second call while one lives returns that one.
    static SaveNotice& Show(const std::string& folder);

    std::string folder;
    engine::Label* text = nullptr;

    // The notice's text in the current language ("" before the texts are loaded); on screen
    // the folder is wrapped in a left-to-right isolate.
    std::string Text(bool isolatePath = true) const;
    // Closes the banner now.
    void Close();

    void Awake() override { Instance = this; }
    void Update() override;
    void OnDestroy() override;

private:
    std::string m_language;
    float m_shownFor = 0;
};
