#pragma once
// The buy-these-items screen as the notices see it: its instance and the thumbnail of the
// item it offers. A small stand-in until the screen is built.
#include <memory>

namespace engine { class Sprite; }

class AssetPurchase {
public:
    static inline AssetPurchase* instance = nullptr;
    std::shared_ptr<engine::Sprite> selectedThumbNailSprite;
};
