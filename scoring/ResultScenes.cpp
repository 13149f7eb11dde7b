#include "scoring/ResultScenes.h"

#include <cctype>
#include <filesystem>
#include <set>

#include "content/AssetBundleAPI.h"
#include "content/DecodedPieceCache.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Table.h"
#include "economy/CurrencyTransactionAnim.h"
#include "rewards/RewardInterface.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/ChangeFont.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "events/EventsHeaderReference.h"
#include "events/OEventsListsManager.h"
#include "events/SpecialEventHandler.h"
#include "promo/EndScreenOffer.h"
#include "promo/PromotionSlot.h"
#include "scoring/BotPreLoaderAssets.h"
#include "scoring/CompareScreen.h"
#include "scoring/ResultPayout.h"
#include "scoring/ScoreHandlerScript.h"
#include "scoring/SearchOpponent.h"
#include "services/RateUsPopup.h"
#include "styling/CharacterModel.h"
#include "ui/ScreenKit.h"

namespace {

using MyGame::GameMode;

// Layout, in reference-canvas units (1080 x 1920, y up, rects from their bottom-left).
// Result screen.
constexpr ui::Rect kHeaderCoins{60, 1780, 330, 100}, kHeaderDiamonds{690, 1780, 330, 100};
// The score card: the look's place on its left, the stars, the score and the title beside it.
constexpr ui::Rect kScorePanel{90, 1180, 900, 560}, kLookPlace{20, 20, 290, 520}, kStarsRow{343, 400, 514, 90},
    kScoreText{320, 250, 560, 140}, kTitle{330, 40, 540, 200};
constexpr float kStarSize = 46, kStarGap = 6;
// The look on the stage before it steps into the card: its feet on the floor's spot.
constexpr float kStageFloor = 160, kLookOnStageScale = 1.2f;
// The rewards rest here once they have reached the header; until then they sit lower, over
// where the offer comes in, with the winning bonus just below them.
constexpr ui::Rect kRewardsPanel{90, 860, 900, 290}, kRewardsCaption{0, 200, 900, 80}, kCoinReward{110, 50, 320, 110},
    kDiamondReward{490, 50, 320, 110}, kNoSpaceNote{30, 10, 840, 40};
constexpr float kRewardsDrop = 300;
constexpr ui::Rect kBonusPanel{90, 510, 900, 100}, kBonusCaption{20, 0, 400, 100}, kCoinBonus{420, 0, 220, 100},
    kDiamondBonus{650, 0, 220, 100};
constexpr ui::Rect kMultiplyPanel{90, 480, 900, 310}, kMultiplyFill{10, 10, 880, 290}, kOfferCaption{20, 215, 860, 80},
    kMultipliedCoins{110, 120, 320, 90}, kMultipliedDiamonds{490, 120, 320, 90}, kClaim{270, 15, 360, 95},
    kClaimed{20, 15, 860, 95}, kShine{0, 0, 110, 95};
constexpr float kSparkleSize = 66;
constexpr ui::Rect kButtonsPanel{40, 190, 1000, 270}, kLevels{0, 140, 480, 120}, kReplay{520, 140, 480, 120},
    kHome{0, 0, 300, 120}, kFeedback{330, 0, 340, 120}, kNext{700, 0, 300, 120};
constexpr float kClaimCaptionSize = 60;  // a Latin line of it fills most of the button's height
constexpr ui::Rect kProfile{425, 1785, 100, 100}, kSettings{555, 1785, 100, 100}, kClaimTag{30, 1741, 170, 44},
    kPromo{40, 8, 1000, 170}, kPromoIcon{20, 45, 80, 80};
constexpr ui::Rect kRater{140, 600, 800, 720}, kRaterTitle{40, 520, 640, 130}, kRaterBody{50, 260, 700, 250},
    kRateNow{40, 70, 340, 140}, kRateLater{420, 70, 340, 140}, kRaterClose{690, 610, 100, 100};
constexpr ui::Rect kStoreRater{90, 560, 900, 820}, kStoreRaterStars{125, 620, 630, 110},
    kStoreRaterTitle{40, 460, 820, 130}, kStoreRaterBody{50, 220, 800, 230}, kRemindLater{470, 60, 390, 140},
    kStoreRateNow{40, 60, 390, 140}, kStoreRaterClose{790, 710, 90, 90}, kLoadingSpinner{470, 890, 140, 140};
constexpr int kOverMainPanel = 10;
// Opponent search.
constexpr ui::Rect kSearchPanel{60, 300, 960, 1320}, kSearchTitle{200, 1190, 560, 100}, kEventName{40, 1090, 880, 90},
    kEventDescription{40, 990, 880, 100}, kLevelNumber{40, 1200, 150, 90}, kPlayerAvatar{110, 650, 260, 260},
    kPlayerName{60, 570, 360, 70}, kVs{400, 720, 160, 120}, kBotAvatar{590, 650, 260, 260}, kBotName{540, 570, 360, 70},
    kSpinner{650, 710, 140, 140}, kMustWear{40, 460, 880, 70}, kGrid{40, 300, 880, 150}, kStart{280, 90, 400, 130},
    kCloseSearch{850, 1210, 90, 90}, kSearchHeader{60, 1630, 960, 260}, kSearchTag{320, 916, 320, 68};
// Compare screen.
constexpr ui::Rect kLeftSide{0, 0, 540, 1920}, kRightSide{540, 0, 540, 1920}, kPlayerLabel{40, 1760, 460, 90},
    kBotLabel{580, 1760, 460, 90}, kPlayerBar{60, 330, 420, 50}, kBotBar{600, 330, 420, 50},
    kPlayerScore{160, 392, 220, 86}, kBotScore{700, 392, 220, 86}, kCompareNext{330, 90, 420, 130},
    kBuy{600, 220, 420, 100}, kCountdown{300, 30, 480, 56}, kConfetti{-90, -20, 420, 120},
    kBotAvatarSmall{940, 1650, 100, 100}, kPlayerAvatarSmall{400, 1650, 100, 100}, kEffectHolder{60, 760, 0, 0},
    kWinPatch{0, 0, 240, 80};
// In the winner patch's units (240 x 80, the patch from x 90 of the confetti holder).
constexpr ui::Rect kConfettiPieces[] = {{10, 50, 50, 50},  {35, 0, 40, 40},  {70, 70, 24, 24},
                                        {360, 50, 50, 50}, {345, 0, 40, 40}, {326, 70, 24, 24}};
// A model drawn on a side of the compare screen (kModelSide): her feet kModelFeet above its
// foot, her head kModelHeight above her feet.
constexpr engine::Vec2 kModelSide{540, 1920};
constexpr float kModelFeet = 660, kModelHeight = 800;
// The stage art (1080 x 1920) has its floor spot this high above its foot; drawn kStageScale
// times as tall, the spot comes under the models' feet (kModelFeet above the screen's foot).
constexpr float kStageArtHeight = 1920, kStageFloorSpot = 490;
constexpr float kStageScale = kModelFeet / kStageFloorSpot;
// The opponent's portrait: her face (at kFaceOnStage on her side of the screen) in a window
// inside the avatar's rim.
constexpr engine::Vec2 kFaceOnStage{270, 1372};
constexpr ui::Rect kPortraitWindow{14, 14, 72, 72};
constexpr float kPortraitScale = 0.6f;
constexpr engine::Color kOfferFill{0.94f, 0.38f, 0.57f, 0.18f};
constexpr engine::Color kEmptyStar{0.55f, 0.5f, 0.55f, 0.35f};
constexpr ui::Rect kExit{20, 1640, 100, 100}, kExitPanel{140, 760, 800, 420}, kExitQuestion{40, 220, 720, 150},
    kExitYes{60, 50, 320, 120}, kExitNo{420, 50, 320, 120};
constexpr engine::Vec2 kModelCentre{270, 1060};
constexpr float kModelScale = 0.62f;
constexpr float kEffectScale = 1.25f;  // the winner effect's positions are in the effect holder's units

// A currency amount of the header that opens the store when tapped.
engine::Button& HudButton(engine::Label& amount) {
    engine::GameObject& row = *amount.gameObject().Parent();
    row.AddComponent<engine::Image>().color = engine::Color{1, 1, 1, 0};
    return row.AddComponent<engine::Button>();
}

// A screen's own rate-us panel (the result screen's, the opponent search's), hidden until a
// prompt shows it.
template <class Screen>
engine::GameObject& RateUsPanel(engine::GameObject& canvas, Screen& screen) {
    auto& root = ui::Place(canvas, "RateUs", {0, 0, 1080, 1920});
    ui::Dimmer(root);
    auto& panel = ui::SlicedPanel(root, "Panel", kRater, "panel_rounded");
    ui::Label(panel, "Title", kRaterTitle, "levelinfo_rateus_title", {60, ui::colors::kRose});
    ui::Label(panel, "Body", kRaterBody, "levelinfo_rateus_text", {46});
    ui::TextButton(panel, "RateNow", kRateNow, "levelinfo_rateus_now", "button_green").onClick.AddListener([&screen] {
        screen.OnPressRateNow();
    });
    ui::TextButton(panel, "Later", kRateLater, "levelinfo_rateus_later", "button_grey").onClick.AddListener([&screen] {
        screen.OnClickLaterOrCloseRateUs(2);
    });
    ui::IconButton(panel, "Close", kRaterClose, "icon_close").onClick.AddListener([&screen] {
        screen.OnClickLaterOrCloseRateUs(1);
    });
    root.SetActive(false);
    return root;
}

// The store-style rate-us popup: five stars, the question and the remind-me-later choice.
RateUsPopup& StoreRateUsPopup(engine::GameObject& over, ScoreHandlerScript& screen) {
    auto& root = ui::Place(over, "AppRater", {0, 0, 1080, 1920});
    ui::Fill(root, "Backdrop").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
    auto& panel = ui::SlicedPanel(root, "Panel", kStoreRater, "panel_rounded");
    auto& stars = ui::Place(panel, "Stars", kStoreRaterStars);
    for (int i = 0; i < 5; ++i) ui::Icon(stars, "Star" + std::to_string(i), {i * 130.0f, 0, 110, 110}, "icon_star");
    ui::Label(panel, "Title", kStoreRaterTitle, "levelinfo_rateus_title", {60, ui::colors::kRose});
    ui::Label(panel, "Body", kStoreRaterBody, "levelinfo_rateus_text", {46});
    auto& popup = root.AddComponent<RateUsPopup>();
    ui::TextButton(panel, "RateNow", kStoreRateNow, "rateus_rate_now", "button_green").onClick.AddListener([&popup] {
        popup.OnClickRateUsButton();
    });
    ui::TextButton(panel, "RemindLater", kRemindLater, "result_rateus_remind", "button_grey")
        .onClick.AddListener([&screen] { screen.onRemindLaterClick(); });
    // Two buttons side by side: captions keep to one line and shrink to fit ("Remind me later").
    for (const char* name : {"RateNow/Text", "RemindLater/Text"})
        if (engine::GameObject* caption = panel.Find(name))
            if (auto* label = caption->GetComponent<engine::Label>()) label->wrap = false;
    ui::IconButton(panel, "Close", kStoreRaterClose, "icon_close").onClick.AddListener([&popup] {
        popup.OnClickCloseButton();
    });
    root.SetActive(false);
    return popup;
}

// A full-screen cover with a spinner, hidden until shown.
engine::GameObject& LoadingCover(engine::GameObject& over, const char* name) {
    auto& root = ui::Place(over, name, {0, 0, 1080, 1920});
    ui::Dimmer(root);
    ui::Icon(root, "Spinner", kLoadingSpinner, "icon_spinner");
    root.SetActive(false);
    return root;
}

// A star of the score: its empty shape, the fill shown once the reveal reaches it, and its
// sparkle.
engine::Image& Star(engine::GameObject& row, int i, engine::GameObject*& sparkle) {
    auto& empty =
        ui::Icon(row, "Star" + std::to_string(i), {i * (kStarSize + kStarGap), 20, kStarSize, kStarSize}, "icon_star");
    empty.color = kEmptyStar;
    const float off = (kSparkleSize - kStarSize) / 2;
    auto& glow = ui::Icon(empty.gameObject(), "Sparkle", {-off, -off, kSparkleSize, kSparkleSize}, "sparkle");
    glow.raycastTarget = false;
    sparkle = &glow.gameObject();
    auto& fill = ui::Icon(empty.gameObject(), "Fill", {0, 0, kStarSize, kStarSize}, "icon_star");
    fill.type = engine::Image::Type::Filled;
    return fill;
}

// The result screen's coin or diamond fly, drawn over the whole main panel.
CurrencyTransactionAnim& Fly(engine::GameObject& canvas, const char* name) {
    auto& holder = ui::Fill(canvas, name);
    return holder.AddComponent<CurrencyTransactionAnim>();
}

engine::Slider& Bar(engine::GameObject& parent, const std::string& name, ui::Rect r) {
    auto& track = ui::SlicedPanel(parent, name, r, "bar_track");
    auto& fill = ui::SlicedPanel(track, "Fill", {0, 0, r.w, r.h}, "bar_fill");
    auto& slider = track.AddComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.fillRect = &fill;
    slider.SetValue(0, true);
    return slider;
}

ui::TextLook Big(float size, engine::Color c = ui::colors::kInk) {
    ui::TextLook t;
    t.size = size;
    t.color = c;
    return t;
}

std::string ThemeBackground(MyGame::SubCategory sub) {
    switch (sub) {
        case MyGame::SubCategory::GudiPadwa:
        case MyGame::SubCategory::Holi: return "Festive";
        case MyGame::SubCategory::HoroscopePisces: return "Party";
        case MyGame::SubCategory::SpringSeason: return "Casualindo";
        case MyGame::SubCategory::WomensDay: return "Workindo";
        default: return MyGame::GameVariables::EnumName(sub);
    }
}

std::vector<std::string> LookItems(const EventInfo& look, const std::vector<MyGame::Category>& categories) {
    std::vector<std::string> items;
    for (MyGame::Category c : categories) {
        if (c == MyGame::Category::BG) continue;
        const int idx = look.getDressIndex(c);
        if (idx > 0) items.push_back(look.GetOutfitID(c));
    }
    return items;
}

// What the compare and result screens draw of the level just played: the level's categories,
// model and theme, and the two stored looks. A special-event level takes them from the
// special-event manager and the event's own records; a style-event level from the
// multiplayer catalogue and its records; a style-diary level (the result screen only, no bot)
// from the single-player catalogue and its record.
struct CompareLevel {
    std::vector<MyGame::Category> categories;
    std::string modelId;
    MyGame::SubCategory theme = MyGame::SubCategory::Party;
    const EventInfo* player = nullptr;  // the stored look; null: the level context's copy
    const EventInfo* bot = nullptr;
};

CompareLevel LevelOnCompare() {
    CompareLevel level;
    GameDatas* d = GameDatas::instance;
    if (d && d->gameMode == GameMode::SinglePlayer) {  // the result screen of a style-diary level
        const auto& events = GameDataManager::EventsContest(GameMode::SinglePlayer);
        const int eventId = d->SinglePlayerEventID;
        level.categories = events.Category(eventId);
        level.modelId = events.ModelId(eventId);
        level.theme = events.SubCategory(eventId);
        level.player = &EventInfoFile::GetEventInfo(EventCategory::StyleDiary, eventId);
        return level;
    }
    if (d && d->gameMode == GameMode::SpecialEvents) {
        const int id = QLNPlayerState::SelectedEventID;
        if (SpecialEventHandler* handler = SpecialEventHandler::instance) {
            level.categories = handler->getCategory(id);
            level.modelId = handler->MoldelId(id);
            level.theme = handler->getSubCategory(id);
        }
        level.player = &EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, id);
        return level;  // the bot's look is the one its loader drew for this match
    }
    const auto& events = GameDataManager::EventsContest(GameMode::Multiplayer);
    const int eventId = d ? d->MultiPlayerEventID : 0;
    level.categories = events.Category(eventId);
    level.modelId = events.ModelId(eventId);
    level.theme = events.SubCategory(eventId);
    level.player = &EventInfoFile::GetEventInfo(EventCategory::OnlineContest, eventId);
    level.bot = &EventInfoFile::GetEventInfo(EventCategory::BotLook, eventId);
    return level;
}

}  // namespace

void ResultSample::SetUpIfNothingSubmitted(bool againstBot) {
    GameDatas* d = GameDatas::instance;
    if (!d || d->gameMode != GameMode::NONE) return;
    auto& events = GameDataManager::EventsContest(againstBot ? GameMode::Multiplayer : GameMode::SinglePlayer);
    if (againstBot) {
        d->gameMode = GameMode::Multiplayer;
        d->contestId = QLNGameConstants::MultiPlayerLevelsPlayed();
        d->EventCount = std::to_string(d->contestId);
        d->MultiPlayerEventID = GameDataManager::GetLevelOrder(GameMode::Multiplayer, d->contestId);
        QLNPlayerState::SelectedEventID = d->MultiPlayerEventID;
        QLN::GameManager::Instance().InitBotBestScores(d->MultiPlayerEventID);
        EventInfo& bot = EventInfoFile::GetEventInfo(EventCategory::BotLook, d->MultiPlayerEventID);
        if (!d->BotLook.empty())
            for (const Table& t : d->BotLook.front()) bot.setValues(t);
        QLN::GameManager::Instance().currentOpponentEvent = bot;
        // The header the style-events list shows for the level.
        EventsHeaderReference headers;
        headers.LoadPackagedHeaders();
        OEventsListsManager::mainEventHeaderSprite = headers.GetSprite(d->MultiPlayerEventID, GameMode::Multiplayer);
        if (QLN::GameManager::Instance().opponentName.empty())
            QLN::GameManager::Instance().opponentName = "StyleQueen21";
        d->myCurrentScore = 8;
        d->botScore = 6;
    } else {
        d->gameMode = GameMode::SinglePlayer;
        d->contestId = QLNGameConstants::LevelsPlayed();
        d->SinglePlayerEventID = GameDataManager::GetLevelOrder(GameMode::SinglePlayer, d->contestId);
        QLNPlayerState::SelectedEventID = d->SinglePlayerEventID;
        d->myCurrentScore = 9;
    }
    const int eventId = QLNPlayerState::SelectedEventID;
    d->eventName = events.EventName(eventId);
    const auto looks = events.BestScoreList(eventId, 1);
    EventInfo& mine =
        EventInfoFile::GetEventInfo(againstBot ? EventCategory::OnlineContest : EventCategory::StyleDiary, eventId);
    // The player's sample look is the last of the event's best looks; against the bot, the
    // last one that is not the look the bot drew, so the two do not stand in the same clothes.
    std::set<std::string> botItems;
    if (againstBot && !d->BotLook.empty())
        for (const Table& t : d->BotLook.front()) botItems.insert(t.label);
    const std::vector<std::string>* sample = looks.empty() ? nullptr : &looks.back();
    for (auto it = looks.rbegin(); againstBot && it != looks.rend(); ++it)
        if (std::set<std::string>(it->begin(), it->end()) != botItems) {
            sample = &*it;
            break;
        }
    if (sample)
        for (const std::string& id : *sample) {
            try {
                mine.setValues(Table(id));
            } catch (const std::exception&) {
            }
        }
}

void DrawCompareModel(engine::GameObject& holder, bool player) {
    holder.keepsDirection = true;  // the model stands as drawn in every language
    GameDatas* d = GameDatas::instance;
    if (!d) return;
    const CompareLevel level = LevelOnCompare();
    auto& context = QLN::GameManager::Instance();
    // The stored look of the level; the level context's copy when that record holds nothing.
    const EventInfo& fallback = player ? context.currentPlayerEvent : context.currentOpponentEvent;
    const EventInfo* look = player ? level.player : level.bot;
    const auto& categories = level.categories;
    if (!look || LookItems(*look, categories).empty()) look = &fallback;

    // The styling screen's model component, on a stage that maps its compare-screen
    // placement (scale 5.9 on phones) to this layout's model size.
    constexpr float kCompareScreenModelScale = 5.9f;
    auto& stage = holder.CreateChild("Stage");
    stage.Rect().SetAnchor({0, 0});
    stage.Rect().pivot = {0.5f, 0.5f};
    stage.Rect().anchoredPosition = kModelCentre;
    stage.Rect().localScale = {kModelScale / kCompareScreenModelScale, kModelScale / kCompareScreenModelScale};
    // The current model (the styling screen set it from the event); the event's own model
    // when that one has no template.
    const std::string& eventModel = level.modelId;
    std::string modelName = QLNGameConstants::CurrentModelName;
    if (!CharacterModel::HasTemplate(modelName) && !eventModel.empty()) modelName = eventModel;
    CharacterModel* model = CharacterModel::CreateFromTemplate(stage, modelName, player);
    if (!model) return;  // logged by the model
    model->modelId = eventModel.empty() ? modelName : eventModel;
    const bool wasOnCompareScreen = CharacterModel::onCompareScreen;
    CharacterModel::onCompareScreen = true;
    model->SetPosition();
    CharacterModel::onCompareScreen = wasOnCompareScreen;
    model->LoadModelSkin(modelName);

    // Each worn item's picture: the bot's preloaded one, else the piece of a loaded bundle
    // (decoded once, through the piece cache), else the packaged picture (the screen opened
    // on its own, with no level loaded); without any, the model asks the bundle service.
    auto picture = [player](MyGame::Category c, int index) -> std::shared_ptr<engine::Sprite> {
        const std::string id = MyGame::GameVariables::GetCategoryName(c) + "_" + std::to_string(index);
        std::string lower = id;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (!player && BotPreLoaderAssets::Instance)
            for (const BotSpriteHolder& held : BotPreLoaderAssets::Instance->botSpriteHolderList)
                if (held.category == c && held.sprite && held.fileName == lower) return held.sprite;
        if (AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance)
            if (auto* records = api->CanvasList(MyGame::GameVariables::GetCanvasByCategory(c)))
                for (const CachedBundle& record : *records)
                    if (record.HasItem(id) && record.IsLive())
                        if (auto piece = DecodedPieceCache::Get(record.AssetBundle, id)) return piece;
        const auto file = engine::Paths::Art() / "items" /
                          (Table::InitImagePath(MyGame::GameVariables::GetCategoryName(c), index) + ".png");
        return std::filesystem::exists(file) ? engine::Sprite::FromFile(file) : nullptr;
    };
    for (MyGame::Category c : categories) {
        if (c == MyGame::Category::BG) continue;  // the screen's own background shows the theme
        if (const int index = look->getDressIndex(c); index > 0) model->LoadSprite(*look, c, picture(c, index));
    }
    model->ApplyLookRules();
}

void BuildScoreScene(engine::Scene& scene) {
    ResultSample::SetUpIfNothingSubmitted(false);
    // The screen's main panel ("Canvas") and, above it, the screen itself with what covers
    // the main panel: the store-style rate-us popup and the loading cover and popup.
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    engine::GameObject& over = scene.CreateObject("ScoreHandler");
    over.Rect().StretchToParent();
    over.sortingOrder = kOverMainPanel;
    // The result's stage: drapes, light from above, confetti down the sides and a floor.
    auto& backdrop = ui::Fill(canvas, "Background").AddComponent<engine::Image>();
    backdrop.sprite = ui::UiSprite("result_backdrop");
    if (!backdrop.sprite) backdrop.color = ui::colors::kBackdrop;
    auto& screen = over.AddComponent<ScoreHandlerScript>();
    auto& w = screen.ui;
    w.eventSystem = &canvas.AddComponent<engine::CanvasGroup>();
    w.headerCoins = &ui::CurrencyAmount(canvas, "HeaderCoins", kHeaderCoins, CurrencyType::Coin, 0);
    w.headerDiamonds = &ui::CurrencyAmount(canvas, "HeaderDiamonds", kHeaderDiamonds, CurrencyType::Diamond, 0);
    w.totalCoinPanel = w.headerCoins->gameObject().Parent()->Find("Icon");
    w.totalDiamondPanel = w.headerDiamonds->gameObject().Parent()->Find("Icon");
    w.coinsHudButton = &HudButton(*w.headerCoins);
    w.diamondsHudButton = &HudButton(*w.headerDiamonds);
    for (engine::Button* hud : {w.coinsHudButton, w.diamondsHudButton})
        hud->onClick.AddListener([&screen] { screen.openStore(); });
    auto& giftBox = ui::Place(canvas, "GiftBox", kClaimTag);
    w.giftBoxArea = &giftBox;
    auto& tag = ui::SlicedPanel(giftBox, "ClaimTag", {0, 0, kClaimTag.w, kClaimTag.h}, "button_pink");
    ui::Label(tag, "Text", {0, 0, kClaimTag.w, kClaimTag.h}, "result_claim_tag", Big(30, ui::colors::kWhite));
    // The tag opens the gift box, where the gift can be unlocked by a video.
    auto& claimGift = tag.AddComponent<RewardButton>();
    ui::OnClick(tag.AddComponent<engine::Button>(), [&claimGift] { claimGift.OpenRewardScreen(); });
    tag.SetActive(false);
    w.claimTag = &tag;
    w.profileButton = &ui::IconButton(canvas, "Profile", kProfile, "icon_profile");
    w.profileButton->onClick.AddListener([&screen] { screen.openProfile(); });
    w.settingsButton = &ui::IconButton(canvas, "Settings", kSettings, "icon_gear");
    w.settingsButton->onClick.AddListener([&screen] { screen.onClickSettingBtn(); });

    auto& score = ui::SlicedPanel(canvas, "ScorePanel", kScorePanel, "panel_rounded");
    w.scorePanel = &score;
    auto& stars = ui::Place(score, "Stars", kStarsRow);
    for (int i = 0; i < ScoreHandlerScript::kStars; ++i) w.stars[i] = &Star(stars, i, w.starEffects[i]);
    w.scoreText = &ui::Text(score, "ScoreText", kScoreText, "0", Big(110, ui::colors::kRoseText));
    w.titleText = &ui::Label(score, "Title", kTitle, "", Big(60));
    w.titleText->gameObject().AddComponent<ChangeFont>();
    // The look just played, drawn as on the compare screen: the player's model in her look.
    // Its holder is placed by its feet (the bottom middle); the model inside keeps its
    // direction in every language.
    auto& look = ui::Place(canvas, "Look", {0, 0, kModelSide.x, kModelSide.y});
    look.Rect().pivot = {0.5f, 0};
    DrawCompareModel(ui::Fill(look, "Model"), true);
    w.look = &look;
    w.lookOnStage = {540, kStageFloor - kModelFeet * kLookOnStageScale};
    w.lookOnStageScale = kLookOnStageScale;
    w.lookInCardScale = (kLookPlace.h - 10) / kModelHeight;
    w.lookInCard = {kScorePanel.x + kLookPlace.x + kLookPlace.w / 2,
                    kScorePanel.y + kLookPlace.y + 5 - kModelFeet * w.lookInCardScale};
    look.Rect().anchoredPosition = w.lookOnStage;
    look.Rect().localScale = {kLookOnStageScale, kLookOnStageScale};

    auto& rewards = ui::SlicedPanel(canvas, "Rewards", kRewardsPanel, "panel_rounded");
    w.rewardsPanel = &rewards;
    w.firstPanel = &rewards;
    w.firstPanelDrop = kRewardsDrop;
    // The panels' captions hold one line each, fitted to their width only, so a script with a
    // tall line box (Arabic) keeps the size of the others.
    w.rewardCaption =
        &ui::OneLine(ui::Label(rewards, "Caption", kRewardsCaption, "result_rewards", Big(52, ui::colors::kRoseText)));
    w.coinRewardText = &ui::CurrencyAmount(rewards, "Coins", kCoinReward, CurrencyType::Coin, 0);
    w.diamondRewardText = &ui::CurrencyAmount(rewards, "Diamonds", kDiamondReward, CurrencyType::Diamond, 0);
    w.coinRewardPanel = rewards.Find("Coins");
    w.diamondRewardPanel = rewards.Find("Diamonds");
    w.coinRewardIcon = w.coinRewardPanel->Find("Icon");
    w.diamondRewardIcon = w.diamondRewardPanel->Find("Icon");
    w.noSpaceNote = &ui::Label(rewards, "NoSpaceNote", kNoSpaceNote, ScoreHandlerScript::kNoSpaceNoteKey, Big(28));
    w.noSpaceNote->gameObject().SetActive(false);  // shown with 20 MB or less free

    auto& bonus = ui::SlicedPanel(canvas, "Bonus", kBonusPanel, "panel_header");
    w.bonusPanel = &bonus;
    ui::OneLine(ui::Label(bonus, "Caption", kBonusCaption, "result_win_bonus", Big(40, ui::colors::kWhite)));
    w.coinBonusText = &ui::CurrencyAmount(bonus, "Coins", kCoinBonus, CurrencyType::Coin, 0);
    w.diamondBonusText = &ui::CurrencyAmount(bonus, "Diamonds", kDiamondBonus, CurrencyType::Diamond, 0);
    w.coinBonusIcon = bonus.Find("Coins")->Find("Icon");
    w.diamondBonusIcon = bonus.Find("Diamonds")->Find("Icon");

    // The offer: its art fills in from the left (a clip that widens), then the caption turns
    // in, the multiplied amounts count up and the claim button grows in and pulses.
    auto& multiply = ui::Place(canvas, "Multiply", kMultiplyPanel);
    w.multiplyPanel = &multiply;
    auto& mask = ui::Place(multiply, "Mask", {0, 0, kMultiplyPanel.w, kMultiplyPanel.h});
    mask.AddComponent<engine::RectMask>();
    w.multiplyMask = &mask;
    ui::SlicedPanel(mask, "Panel", {0, 0, kMultiplyPanel.w, kMultiplyPanel.h}, "panel_rounded");
    auto& fill = ui::Place(mask, "Fill", kMultiplyFill).AddComponent<engine::Image>();
    fill.type = engine::Image::Type::Filled;
    fill.color = kOfferFill;
    fill.raycastTarget = false;
    w.multiplyFill = &fill;
    w.caption = &ui::OneLine(ui::Text(multiply, "Caption", kOfferCaption, "", Big(48)));
    w.caption->gameObject().AddComponent<ChangeFont>();
    ui::PivotAtCentre(w.caption->gameObject());
    w.multipliedCoinText = &ui::CurrencyAmount(multiply, "Coins", kMultipliedCoins, CurrencyType::Coin, 0);
    w.multipliedDiamondText = &ui::CurrencyAmount(multiply, "Diamonds", kMultipliedDiamonds, CurrencyType::Diamond, 0);
    w.multipliedCoinPanel = multiply.Find("Coins");
    w.multipliedDiamondPanel = multiply.Find("Diamonds");
    // The doubling is paid by a video: the claim button carries the video mark.
    w.claimButton = &ui::VideoButton(multiply, "Claim", kClaim, "result_claim", "button_green");
    w.claimButton->onClick.AddListener([&screen] { screen.doubleCoins(); });
    engine::GameObject& claim = w.claimButton->gameObject();
    // Its caption as large as the button's height allows, on one line fitted to its width.
    if (auto* caption = claim.Find("Text")->GetComponent<engine::Label>()) {
        ui::OneLine(*caption);
        caption->fontSize = kClaimCaptionSize;
        caption->bestFitMaxSize = static_cast<int>(kClaimCaptionSize);
    }
    claim.AddComponent<engine::RectMask>();  // keeps the shine on the button
    ui::PivotAtCentre(claim);
    auto& shine = ui::Icon(claim, "Shine", kShine, "shine");
    shine.preserveAspect = false;
    shine.raycastTarget = false;
    w.shine = &shine.gameObject();
    auto& claimed = ui::Place(multiply, "Claimed", kClaimed);
    ui::Label(claimed, "Text", {0, 0, kClaimed.w, kClaimed.h}, "rewards_claimed", Big(48, ui::colors::kRose));
    w.claimedPanel = &claimed;
    w.m_rewardMultiplyText = &ui::Text(multiply, "Multiplied", kOfferCaption, "", Big(48, ui::colors::kRose));
    w.m_rewardMultiplyText->gameObject().SetActive(false);

    auto& buttons = ui::Place(canvas, "Buttons", kButtonsPanel);
    w.buttonsPanel = &buttons;
    auto navigation = [&buttons](const char* name, ui::Rect r, const char* key, const char* art) -> engine::Button& {
        engine::Button& b = ui::TextButton(buttons, name, r, key, art);
        ui::PivotAtCentre(b.gameObject());  // turns in about its middle
        return b;
    };
    w.levelSelectButton = &navigation("LevelSelect", kLevels, "result_levels", "button_purple");
    w.levelSelectButton->onClick.AddListener([&screen] { screen.OnClickLevelSelectionButton(); });
    w.replayButton = &navigation("Replay", kReplay, "result_replay", "button_blue");
    w.replayButton->onClick.AddListener([&screen] { screen.onClickReplay(); });
    w.homeButton = &navigation("Home", kHome, "result_home", "button_grey");
    w.homeButton->onClick.AddListener([&screen] { screen.onClickHome(); });
    w.feedbackButton = &navigation("Feedback", kFeedback, "result_feedback", "button_blue");
    w.feedbackButton->onClick.AddListener([&screen] { screen.openFeedBack(); });
    w.nextButton = &navigation("Next", kNext, "result_next", "button_pink");
    w.nextButton->onClick.AddListener([&screen] { screen.OnClickNextButton(); });

    auto& promo = ui::TextButton(canvas, "Promo", kPromo, "result_promo", "button_purple");
    promo.onClick.AddListener([&screen] { screen.Pavu(); });
    ui::Icon(promo.gameObject(), "Gift", kPromoIcon, "icon_gift");
    w.promoPanel = &promo.gameObject();
    // The promotion slot over the bar: the video, a creative, the offers or the ad-free panel.
    AlsoPlayManager& slot = BuildPromotionSlot(promo.gameObject(), 0, 0, kPromo.w, kPromo.h);
    // The offer panel takes its rotation step on the screen's first frame, so it sits on the
    // canvas (the slot's bar stays hidden until the reveal shows it, and its video, later).
    w.endScreenOffer = &canvas.AddComponent<EndScreenOffer>();
    w.endScreenOffer->BuildOffersArea(*slot.gameObject().Parent(), 0, 0, kPromo.w, kPromo.h);
    slot.endScreenOffer = w.endScreenOffer;
    w.coinFly = &Fly(canvas, "CoinFly");
    w.diamondFly = &Fly(canvas, "DiamondFly");
    // The pieces leave and land on the middle of each icon.
    for (engine::GameObject* icon : {w.totalCoinPanel, w.totalDiamondPanel, w.coinRewardIcon, w.diamondRewardIcon,
                                     w.coinBonusIcon, w.diamondBonusIcon})
        if (icon) ui::PivotAtCentre(*icon);
    w.internalAppRater = &RateUsPanel(canvas, screen);
    w.mainPanel = &canvas;
    w.appRater = &StoreRateUsPopup(over, screen);
    w.appRater->coveredPanel = &canvas;
    w.loadingPatch = &LoadingCover(over, "LoadingPatch");
    w.loadingPopup = &LoadingCover(over, "LoadingPopup");
}

void BuildOpponentSearchScene(engine::Scene& scene) {
    ResultSample::SetUpIfNothingSubmitted(true);
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    ui::Dimmer(canvas);
    auto& panel = ui::SlicedPanel(canvas, "Panel", kSearchPanel, "panel_rounded");
    auto& search = canvas.AddComponent<SearchOpponent>();
    auto& w = search.ui;
    ui::Label(panel, "Title", kSearchTitle, "opponent_searching", Big(56, ui::colors::kRose));
    w.levelNumber = &ui::Text(panel, "LevelNumber", kLevelNumber, "01", Big(56, ui::colors::kRose));
    w.eventName = &ui::Text(panel, "EventName", kEventName, "", Big(52));
    w.eventDescription = &ui::Text(panel, "EventDescription", kEventDescription, "", Big(36));
    w.playerImage = &ui::Icon(panel, "PlayerAvatar", kPlayerAvatar, "icon_star");
    // The event's header over the panel; while it has no picture, a waiting line instead.
    auto& header = ui::Place(canvas, "Header", kSearchHeader);
    w.eventHeader = &ui::Fill(header, "Picture").AddComponent<engine::Image>();
    w.eventHeader->preserveAspect = true;
    w.loadHeaderImg =
        &ui::SlicedPanel(header, "Loading", {0, 40, kSearchHeader.w, kSearchHeader.h - 80}, "panel_header");
    w.loadingHeaderText = &ui::Label(*w.loadHeaderImg, "Text", {20, 0, kSearchHeader.w - 40, kSearchHeader.h - 80},
                                     "opponent_loading_header", Big(44, ui::colors::kWhite))
                               .gameObject();
    auto& tag = ui::SlicedPanel(panel, "Tag", kSearchTag, "panel_header");
    // The tag, the names and the must-wear line hold one line each, fitted to their width only, so
    // a script with a tall line box (Arabic) keeps the size of the others.
    w.m_TagText =
        &ui::OneLine(ui::Text(tag, "Text", {10, 0, kSearchTag.w - 20, kSearchTag.h}, "", Big(36, ui::colors::kWhite)));
    w.playerName = &ui::OneLine(ui::Text(panel, "PlayerName", kPlayerName, "", Big(44)));
    ui::Label(panel, "Vs", kVs, "opponent_vs", Big(80, ui::colors::kRose));
    w.userImage = &ui::Place(panel, "BotAvatar", kBotAvatar).AddComponent<engine::Image>();
    w.userImage->preserveAspect = true;
    w.userName = &ui::OneLine(ui::Text(panel, "BotName", kBotName, "", Big(44)));
    w.refreshImage = &ui::Icon(panel, "Searching", kSpinner, "icon_spinner").gameObject();
    ui::OneLine(ui::Label(panel, "MustWear", kMustWear, "opponent_must_wear", Big(40)));
    auto& grid = ui::Place(panel, "Mandatory", kGrid);
    grid.AddComponent<engine::GridLayoutGroup>().childAlignment = engine::TextAnchor::UpperCenter;
    w.mandatoryGrid = &grid;
    w.btnStart = &ui::TextButton(panel, "Start", kStart, "opponent_start", "button_green");
    w.btnStart->interactable = false;
    w.btnStart->onClick.AddListener([&search] { search.CallGameplayScene(); });
    ui::IconButton(panel, "Close", kCloseSearch, "icon_close").onClick.AddListener([&search] {
        search.CancelFindingOpponent();
    });
    search.internalAppRater = &RateUsPanel(canvas, search);
}

void BuildCompareScreenScene(engine::Scene& scene) {
    ResultSample::SetUpIfNothingSubmitted(true);
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    const std::string bg = "backgrounds/" + ThemeBackground(LevelOnCompare().theme);
    auto side = [&](const char* name, ui::Rect r, bool player) -> engine::GameObject& {
        auto& holder = ui::Place(canvas, name, r);
        // The stage is drawn taller than the screen, so that its floor spot lies under the feet.
        auto& back =
            ui::Place(holder, "Background", {0, 0, r.w, kStageArtHeight * kStageScale}).AddComponent<engine::Image>();
        back.sprite = engine::Sprite::FromFile(engine::Paths::Art() / (bg + ".png"));
        back.preserveAspect = false;
        auto& model = ui::Place(holder, "Model", {0, 0, r.w, r.h});
        DrawCompareModel(model, player);
        return model;
    };
    side("Player", kLeftSide, true);
    auto& opponentModel = side("Opponent", kRightSide, false);
    auto& screen = canvas.AddComponent<CompareScreen>();
    auto& w = screen.ui;
    w.opponentModel = &opponentModel;
    auto& top = ui::Place(canvas, "Names", {0, 0, 1080, 1920});
    // The name pills and the winner's patch hold one line each, fitted to their width only, so a
    // script with a tall line box (Arabic) keeps the size of the others.
    w.playerName = &ui::OneLine(ui::Text(ui::SlicedPanel(top, "PlayerTag", kPlayerLabel, "panel_header"), "Name",
                                         {0, 0, kPlayerLabel.w, kPlayerLabel.h}, "", Big(48, ui::colors::kWhite)));
    w.botName = &ui::OneLine(ui::Text(ui::SlicedPanel(top, "BotTag", kBotLabel, "panel_header"), "Name",
                                      {0, 0, kBotLabel.w, kBotLabel.h}, "", Big(48, ui::colors::kWhite)));
    // The opponent's avatar is her own face: a close-up of her model in the look she wears, on
    // the round card of the player's default picture.
    auto& avatar = ui::Place(top, "BotAvatar", kBotAvatarSmall);
    ui::Icon(avatar, "Disc", {0, 0, kBotAvatarSmall.w, kBotAvatarSmall.h}, "avatar_disc");
    auto& portrait = ui::Place(avatar, "Portrait", kPortraitWindow);
    portrait.AddComponent<engine::RectMask>();
    auto& face = ui::Place(portrait, "Model",
                           {kPortraitWindow.w / 2 - kFaceOnStage.x * kPortraitScale,
                            kPortraitWindow.h / 2 - kFaceOnStage.y * kPortraitScale, kRightSide.w, kRightSide.h});
    face.Rect().localScale = {kPortraitScale, kPortraitScale};
    DrawCompareModel(face, false);
    ui::Icon(avatar, "Ring", {0, 0, kBotAvatarSmall.w, kBotAvatarSmall.h}, "avatar_ring");
    w.botAvatar = &avatar;
    // The player's own picture once signed in (the compare screen sets it), else the default.
    w.playerImage = &ui::Icon(top, "PlayerAvatar", kPlayerAvatarSmall, "profile_default");
    w.playerBar = &Bar(top, "PlayerBar", kPlayerBar);
    w.botBar = &Bar(top, "BotBar", kBotBar);
    // The scores sit on paper pills: the stage behind them is too close to any text colour.
    auto scoreOnPill = [&](const char* name, ui::Rect r) -> engine::Label& {
        auto& pill = ui::SlicedPanel(top, std::string(name) + "Pill", r, "panel_rounded");
        return ui::Text(pill, name, {0, 0, r.w, r.h}, "", Big(60, ui::colors::kRoseText));
    };
    w.playerScoreText = &scoreOnPill("PlayerScore", kPlayerScore);
    w.botScoreText = &scoreOnPill("BotScore", kBotScore);
    w.botScorePill = w.botScoreText->gameObject().Parent();
    w.playerGlitter = &ui::Icon(w.playerBar->gameObject(), "Glitter", {0, 0, 60, 60}, "icon_star").gameObject();
    w.botGlitter = &ui::Icon(w.botBar->gameObject(), "Glitter", {0, 0, 60, 60}, "icon_star").gameObject();
    auto& effect = ui::Place(top, "Effect", kEffectHolder);
    effect.Rect().localScale = {kEffectScale, kEffectScale};
    auto& patch = ui::SlicedPanel(effect, "WinPatch", kWinPatch, "button_pink");
    ui::OneLine(
        ui::Label(patch, "Text", {0, 0, kWinPatch.w, kWinPatch.h}, "compare_winner", Big(48, ui::colors::kWhite)));
    w.winPatch = &patch;
    // The confetti goes with the winner's patch, beside it: clear of the feet above it, the
    // score below it and the names and the stage's lights at the top.
    w.confetti = &ui::Place(patch, "Confetti", kConfetti);
    int piece = 0;
    for (const ui::Rect& r : kConfettiPieces) ui::Icon(*w.confetti, "Piece" + std::to_string(piece++), r, "icon_star");
    auto& next = ui::TextButton(top, "Next", kCompareNext, "compare_next", "button_pink");
    next.onClick.AddListener([&screen] { screen.ShowEndScreen(); });
    w.nextButton = &next.gameObject();
    // The idle countdown says what it counts down to, under the next button.
    w.countdown = &ui::Text(top, "Countdown", kCountdown, "", Big(36, ui::colors::kWhite));
    ui::TextButton(top, "Buy", kBuy, "compare_buy", "button_green").onClick.AddListener([&screen] {
        screen.buyOpponentAssets();
    });
    ui::IconButton(top, "Exit", kExit, "icon_back").onClick.AddListener([&screen] {
        if (screen.ui.exitPopup) screen.ui.exitPopup->SetActive(true);
    });
    auto& exit = ui::Place(canvas, "ExitPopup", {0, 0, 1080, 1920});
    ui::Dimmer(exit);
    auto& exitPanel = ui::SlicedPanel(exit, "Panel", kExitPanel, "panel_rounded");
    ui::Label(exitPanel, "Question", kExitQuestion, "compare_exit_question", Big(56));
    ui::TextButton(exitPanel, "Yes", kExitYes, "compare_exit_yes", "button_grey").onClick.AddListener([&screen] {
        screen.onClickYes();
    });
    ui::TextButton(exitPanel, "No", kExitNo, "compare_exit_no", "button_pink").onClick.AddListener([&screen] {
        screen.onClickNo();
    });
    w.exitPopup = &exit;
    auto& fx = patch.AddComponent<EffectsScript>();
    fx.confettiAnim = w.confetti;
    fx.nextButton = w.nextButton;
}
