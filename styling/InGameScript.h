#pragma once
// The styling screen as the content model sees it. A small stand-in until the styling
// session is built: instance is set only while the screen exists.
#include <memory>
#include <string>

namespace engine { class Sprite; }

class InGameScript {
public:
    static inline InGameScript* instance = nullptr;
    std::string EventType;
    bool IsSubmitting = false;
    bool searchingAdsRetryButton = false;
    int VideoCount = 0;
    bool isGamePlayActive = false;
    int refreshCount = 0;
    // Submits the look; here it completes at once and is only counted.
    void uploadPicOnServer() { ++uploads; }
    int uploads = 0;
    // The thumbnail of the item selected on the side canvas (null: none).
    std::shared_ptr<engine::Sprite> selectedThumbNailSprite;
    void RefreshThumbnails() {
        if (isGamePlayActive) ++refreshCount;
    }
};
