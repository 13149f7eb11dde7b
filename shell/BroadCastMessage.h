#pragma once
// Turns the managers' start-up messages ("DownloadResponse") into the preloader's
// progress: 50 for each message that arrives while the preloader is the active scene.
// One listener for the whole run; a later one removes its own object.
#include <string>

#include "engine/Component.h"

class BroadCastMessage : public engine::Component {
public:
    static constexpr const char* kMessage = "DownloadResponse";
    static constexpr float kStepPercent = 50.0f;
    static inline BroadCastMessage* instance = nullptr;

    // Handles one start-up message.
    void UpdateProgressBar(const std::string& response);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int m_listener = 0;
};
