#pragma once
// The "MoreDesigns" scene: the best designs of a level, one at a time, dressed on the
// styling screen's model component, with arrows bounded by the designs there are and a
// button that opens buy-these-items for the design on view. The opener names the level
// and mode (Open); every layer is cleared between designs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "core/Table.h"
#include "engine/Component.h"
#include "profile/ProfileBundleCache.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Scene;
class Sprite;
}  // namespace engine
class CharacterModel;

class ProfilePageMoreDesigns : public engine::Behaviour {
public:
    static inline ProfilePageMoreDesigns* instance = nullptr;
    static constexpr const char* kPurchaseSource = "profile_sd";

    // The level whose designs the next opening shows.
    struct Request {
        int level = 0;
        MyGame::GameMode mode = MyGame::GameMode::SinglePlayer;
        std::string eventName;
    };
    static inline std::optional<Request> request;
    // Names the level and loads the scene over the current screen.
    static void Open(Request what);
    // The background picture name of a theme ("Holi" -> "Festive", ...; "" stays "").
    static std::string BackgroundFor(const std::string& theme);

    engine::GameObject *bestScorePanel = nullptr, *enoughCoinPopup = nullptr, *leftArrow = nullptr,
                       *rightArrow = nullptr, *noDesigns = nullptr, *modelHolder = nullptr, *stage = nullptr;
    engine::Image* inGameBG = nullptr;
    engine::Label* eventName = nullptr;
    CharacterModel* model = nullptr;
    std::string layerCategory;
    int currentBest = 0;
    std::vector<std::vector<Table>> bestOutFits;
    Request shown;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void onClickSeeMoreOutfits(int currentIndex);
    void onClickLeftArrow();
    void onClickRightArrow();
    void buyOpponentAssets();
    // The bare model: every item layer empty, the model's own undergarments, hair, shoes,
    // eyes and lips on.
    void removeAssets();
    void DisablePopup();
    void Back();
    // Draws one item of a design on its layer (see the layer rules in the source).
    void loadImageFromTable(const Table& item);

private:
    ProfileBundleCache m_bundles;
    ScreenPresence::Registration m_presence;
    void loadimages();
    void putbg();
};

void BuildMoreDesignsScene(engine::Scene& scene);
