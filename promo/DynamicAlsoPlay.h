#pragma once
// The more-games panel: three tiles of sister games. Each time the panel is enabled its
// tiles show their built-in pictures and store links; with network the promotion feed's
// "more_games" creatives ("one" and "two") replace the first two. A tap opens the tile's
// store page through the link opener (http/https only; an empty link opens nothing) and
// reports "cross_promotion". The panel keeps nothing on disk.
#include <array>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class WebRequest;
}  // namespace engine

class DynamicAlsoPlay : public engine::Behaviour {
public:
    static constexpr const char* kStoreHost = "https://play.lookduel.example";
    static constexpr const char* kStorePath = "/store/apps/details";
    static constexpr const char* kEvent = "cross_promotion";
    // Set once the feed has filled tile 1 with a downloaded picture.
    static inline bool bDataLoad = false;

    engine::Image *alsoPlayImg01 = nullptr, *alsoPlayImg02 = nullptr, *alsoPlayImg03 = nullptr;
    std::shared_ptr<engine::Sprite> defaultImage01, defaultImage02, defaultImage03;
    std::string clickURL01, clickURL02, clickURL03;
    std::string ImageURL01, ImageURL02, ImageURL03;
    std::string promo01, promo02, promo03;
    std::shared_ptr<engine::WebRequest> imgLink01, imgLink02, imgLink03;

    // The built-in store page of an app: its id and the referrer, URL-encoded.
    static std::string StoreLink(const std::string& id, const std::string& referrer);
    static std::string BuiltInLink(int tile);

    engine::Routine FetchPromoData_alsoplay();
    void promoClick1();
    void promoClick2();
    void promoClick3();

    void OnEnable() override;

private:
    void Tap(int slot, const std::string& link, const std::string& imageUrl);
};

// The panel's objects under parent at (x, y), w wide: a title and three tiles, each a button
// over its built-in picture. Returns the panel (enabled: it starts at once).
DynamicAlsoPlay& BuildMoreGamesPanel(engine::GameObject& parent, float x, float y, float w);
