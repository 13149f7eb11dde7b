#include "shell/MainMenuScene.h"

#include <iterator>
#include <string>

#include "economy/HeaderCoinHandler.h"
#include "economy/RewardScenes.h"
#include "rewards/RewardInterface.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/InstagramButton.h"
#include "shell/MainMenuScript.h"
#include "ui/StartUpArt.h"
#include "economy/CurrencyTransactionAnim.h"
#include "economy/SaleAvailable.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenKit.h"
#include "ui/SteppedGlow.h"
#include "ui/TextLocalize.h"

namespace {

// Layout, in reference-canvas units.
constexpr ui::Rect kModes{0, 890, 1080, 820};  // the two mode buttons' column
constexpr float kModeW = 920, kModeH = 300;
constexpr ui::Rect kModePicture{20, 20, 420, 260}, kModeText{460, 110, 430, 120};
constexpr ui::Rect kModeLock{780, 20, 110, 110}, kModeUnlock{780, 20, 110, 110};
constexpr ui::Rect kTile{80, 290, 920, 600};
constexpr ui::Rect kTileBg{20, 20, 880, 560}, kTileModel{620, 30, 260, 390};
constexpr ui::Rect kTileStrip{20, 420, 880, 160};
// The caption sits between the title and the strip's top edge with room for the marks Thai and
// Devanagari set above their letters, and the title a little smaller than the strip allows, so
// the tall marks of its own script keep clear of the caption above it. Both sit low in their
// part of the strip: Devanagari draws its letters high in its line, and the room under a
// Latin or Arabic title's descenders is the strip's.
constexpr ui::Rect kTileCaption{30, 90, 540, 46}, kTileTitle{30, 0, 560, 80};
constexpr float kTileCaptionSize = 38;
constexpr ui::Rect kTimerBox{590, 40, 280, 80}, kTimerText{10, 5, 260, 70};
constexpr ui::Rect kTilePlay{40, 50, 380, 120};
constexpr ui::Rect kTilePlayGlow{-10, 10, 480, 200};
// Sparkles over the banner, clear of the title strip, the play button and the model.
constexpr ui::Rect kTileSparkles[] = {{110, 270, 80, 80}, {330, 340, 56, 56}, {480, 220, 64, 64}};
constexpr float kTileGlowSteps = 2.0f;
constexpr ui::Rect kTileLock{20, 20, 880, 400}, kTileLockIcon{380, 220, 120, 120}, kTileLockText{60, 40, 760, 170};
constexpr ui::Rect kTileNext{20, 20, 880, 400}, kTileNextText{60, 110, 760, 180};
constexpr engine::Color kShade{0.15f, 0.08f, 0.12f, 0.55f}, kLightShade{0.15f, 0.08f, 0.12f, 0.35f};
constexpr ui::Rect kBar{0, 40, 1080, 220};
constexpr float kBarButton = 170, kBarFirstX = 70, kBarStep = 195, kBarY = 25;
// The floating offer button sits in the row under the currency header, at the end away from
// the social and gift buttons: at both of its heights (with and without the special-event
// tile) it stays between the header and the Style Diary button.
constexpr ui::Rect kUpsellHolder{0, 0, 1080, 1845};
constexpr float kUpsellSize = 105;
constexpr float kSocialSize = 120;  // the social page button, under the header on the left
constexpr float kGiftSize = 130;    // the gift box's button, beside the social page button
// The first-time hand points up at the Style Events button's play mark (the button in the lower
// slot, the only place it is shown): its fingertip, a little left of the picture's middle, on the
// mark's centre. It stays under the button's title and above the tile's timer pill; mirrored, it
// follows the mark to the other side.
constexpr float kFtueTapSize = 130, kFtueTipX = 0.45f;
constexpr float kPlayMarkX = (1080 - kModeW) / 2 + kModeUnlock.x + kModeUnlock.w / 2;
constexpr float kPlayMarkY =
    kModes.y + kModes.h / 2 + MainMenuScript::kLowerSlotY - kModeH / 2 + kModeUnlock.y + kModeUnlock.h / 2;
constexpr ui::Rect kFtueTap{kPlayMarkX - kFtueTipX * kFtueTapSize, kPlayMarkY - kFtueTapSize, kFtueTapSize,
                            kFtueTapSize};
constexpr ui::Rect kPopup{90, 560, 900, 860};
constexpr ui::Rect kPopupTitle{60, 690, 780, 120}, kPopupText{60, 320, 780, 360};
constexpr ui::Rect kPopupLeft{60, 60, 370, 140}, kPopupRight{470, 60, 370, 140}, kPopupWide{200, 60, 500, 140};
constexpr ui::Rect kPopupClose{800, 760, 90, 90};
constexpr ui::Rect kWelcomeCoin{120, 330, 300, 120}, kWelcomeDiamond{480, 330, 300, 120};
constexpr ui::Rect kWelcomeText{60, 470, 780, 200};
constexpr int kPopupsAbove = 50;
const ui::TextLook kTitleLook{72, ui::colors::kRose};
const ui::TextLook kBodyLook{46};

void Centre(engine::GameObject& go, float y) {
    engine::RectTransform& r = go.Rect();
    const engine::Vec2 size = r.sizeDelta;
    r.SetAnchor({0.5f, 0.5f});
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = size;
    r.anchoredPosition = {0, y};
}

struct ModeParts {
    engine::GameObject* button;
    engine::Image* picture;
    engine::GameObject *text, *lock, *unlock;
};

ModeParts BuildMode(engine::GameObject& modes, const char* name, const char* key, const char* art, float y) {
    engine::GameObject& go = ui::SlicedPanel(modes, name, {0, 0, kModeW, kModeH}, art);
    Centre(go, y);
    auto& picture = ui::Place(go, "Picture", kModePicture).AddComponent<engine::Image>();
    picture.preserveAspect = true;
    ui::TextLook look{62, ui::colors::kWhite};
    engine::GameObject& text = ui::Label(go, "Text", kModeText, key, look).gameObject();
    engine::GameObject& lock = ui::Icon(go, "LockPatch", kModeLock, "icon_lock").gameObject();
    engine::GameObject& unlock = ui::Icon(go, "UnlockPatch", kModeUnlock, "icon_play").gameObject();
    unlock.SetActive(false);
    go.AddComponent<engine::Button>();
    return {&go, &picture, &text, &lock, &unlock};
}

// A greeting popup: dimmer, panel with title and text; hidden until the hub shows it.
engine::GameObject& BuildPopup(engine::GameObject& canvas, const char* name, const char* title, const char* text,
                               engine::GameObject*& panelOut) {
    engine::GameObject& root = ui::Fill(canvas, name);
    ui::Dimmer(root);
    engine::GameObject& panel = ui::SlicedPanel(root, "Panel", kPopup, "panel_rounded");
    ui::PivotAtCentre(panel);
    ui::Label(panel, "Title", kPopupTitle, title, kTitleLook);
    ui::Label(panel, "Text", kPopupText, text, kBodyLook);
    root.SetActive(false);
    panelOut = &panel;
    return root;
}

void BuildSpecialEventTile(engine::GameObject& panel, MainMenuScript& hub) {
    engine::GameObject& tile = ui::SlicedPanel(panel, "SpecialEventTile", kTile, "panel_rounded");
    hub.btnSpecialEvent = &tile;
    auto& bg = ui::Place(tile, "Banner", kTileBg).AddComponent<engine::Image>();
    bg.sprite = ArtSprite("banners/header_1");
    hub.specialEventBg = &bg;
    auto& model = ui::Place(tile, "Model", kTileModel).AddComponent<engine::Image>();
    model.preserveAspect = true;
    model.gameObject().SetActive(false);  // until an event brings its model picture
    hub.specialEventModel = &model;
    // The shades over the banner keep its rounded corners.
    engine::GameObject& strip = ui::SlicedPanel(tile, "TitleStrip", kTileStrip, "panel_shade", kLightShade);
    ui::TextLook caption{kTileCaptionSize, ui::colors::kWhite, engine::TextStyle::MiddleLeft};
    hub.m_specialEventTitleText = &ui::Label(strip, "Caption", kTileCaption, "hub_special_events", caption);
    ui::TextLook title{58, ui::colors::kWhite, engine::TextStyle::MiddleLeft};
    hub.m_specialEventActualTitleText = &ui::Label(strip, "Title", kTileTitle, "hub_special_events", title);
    // One line each: fitted to the strip's width, so a script with a tall line box (Arabic)
    // keeps the size of the others.
    for (engine::Label* line : {hub.m_specialEventTitleText, hub.m_specialEventActualTitleText}) {
        line->wrap = false;
        line->bestFitWidthOnly = true;
    }
    engine::GameObject& timer = ui::SlicedPanel(strip, "TimerBox", kTimerBox, "toast");
    hub.m_specialEventTimerText = &ui::Text(timer, "Timer", kTimerText, "", {44, ui::colors::kWhite});
    timer.SetActive(false);  // until a running event with an end gives it a time
    // A little life on the tile: sparkles twinkle over the banner and a warm glow breathes
    // behind the play button, each on the glows' shared beat of a few changes a second, so
    // the hub is not drawn afresh on every frame. Two changes a second keep an idle hub
    // under a millisecond of CPU a frame in a window.
    for (size_t i = 0; i < std::size(kTileSparkles); ++i) {
        auto& sparkle = ui::Icon(tile, "Sparkle" + std::to_string(i), kTileSparkles[i], "sparkle");
        sparkle.raycastTarget = false;
        ui::PivotAtCentre(sparkle.gameObject());
        auto& twinkle = sparkle.gameObject().AddComponent<SteppedGlow>();
        twinkle.stepsPerSecond = kTileGlowSteps;
        twinkle.period = 2.0f + 0.4f * static_cast<float>(i);
        twinkle.phase = 0.33f * static_cast<float>(i);
        twinkle.minAlpha = 0.0f;
        twinkle.maxAlpha = 0.95f;
        twinkle.minScale = 0.7f;
        twinkle.maxScale = 1.0f;
    }
    auto& halo = ui::Icon(tile, "PlayGlow", kTilePlayGlow, "glow_soft");
    halo.preserveAspect = false;
    halo.raycastTarget = false;
    auto& breathe = halo.gameObject().AddComponent<SteppedGlow>();
    breathe.stepsPerSecond = kTileGlowSteps;
    breathe.period = 2.4f;
    breathe.minAlpha = 0.2f;
    breathe.maxAlpha = 0.8f;
    auto& play = ui::TextButton(tile, "PlayNow", kTilePlay, "popup_play_now", "button_green");
    hub.playNowButtonSpecialEvent = &play.gameObject();
    auto& button = tile.AddComponent<engine::Button>();
    hub.specialEventButton = &button;
    MainMenuScript* h = &hub;
    ui::OnClick(button, [h] { h->onClickSpecialEvent(); });
    ui::OnClick(play, [h] { h->onClickSpecialEvent(); });

    engine::GameObject& lock = ui::SlicedPanel(tile, "Locked", kTileLock, "panel_shade", kShade);
    ui::Icon(lock, "Icon", kTileLockIcon, "icon_lock");
    hub.specialEventunlocksAt = &ui::Text(lock, "UnlocksAt", kTileLockText, "", {52, ui::colors::kWhite});
    lock.SetActive(false);
    hub.lockedSpecialEvent = &lock;
    engine::GameObject& next = ui::SlicedPanel(tile, "NextEvent", kTileNext, "panel_shade", kLightShade);
    ui::Label(next, "Text", kTileNextText, "hub_next_event", {60, ui::colors::kWhite});
    next.SetActive(false);
    hub.nextSpecialEvent = &next;
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    ui::Fill(canvas, "Background").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
    auto& hub = canvas.AddComponent<MainMenuScript>();
    hub._rayCaster = &canvas.AddComponent<engine::CanvasGroup>();
    MainMenuScript* h = &hub;

    engine::GameObject& panel = ui::Fill(canvas, "MainMenuPanel");
    hub.mainMenuPanel = &panel;
    engine::GameObject& modes = ui::Place(panel, "Modes", kModes);
    auto& images = modes.AddComponent<ModeSceneImageHandler>();
    hub.modeSceneImageHandler = &images;
    const ModeParts diary =
        BuildMode(modes, "StyleDiary", "stylediary_ingame", "button_pink", MainMenuScript::kUpperSlotY);
    const ModeParts events =
        BuildMode(modes, "StyleEvents", "multiplayer", "button_purple", MainMenuScript::kLowerSlotY);
    hub.btnOffline = diary.button;
    hub.btnOnline = events.button;
    hub.offlineLockpatch = diary.lock;
    hub.offlineUnlockpatch = diary.unlock;
    hub.onlineLockpatch = events.lock;
    hub.onlineUnlockpatch = events.unlock;
    images.singlePlayer = diary.picture;
    images.multiPlayer = events.picture;
    images.singlePlayerImage = {ArtSprite("banners/level_Casualglobal"), ArtSprite("banners/level_Party")};
    images.MultiplayerImage = {ArtSprite("banners/event_Festive"), ArtSprite("banners/event_Holi")};
    images.singlePlayerLockedPanel = diary.lock;
    images.singlePlayerUnlockedPanel = diary.unlock;
    images.multiPlayerLockedPanel = events.lock;
    images.multiPlayerUnlockedPanel = events.unlock;
    images.singlePlayerText = diary.text;
    images.multiPlayerText = events.text;
    ui::OnClick(*diary.button->GetComponent<engine::Button>(), [h] { h->onClickStyleDiary("home"); });
    ui::OnClick(*events.button->GetComponent<engine::Button>(), [h] { h->onClickOnlineEvents("home"); });

    BuildSpecialEventTile(panel, hub);

    engine::GameObject& bar = ui::Place(panel, "NavigationBar", kBar);
    struct Nav {
        const char* name;
        const char* icon;
        void (MainMenuScript::*handler)();
    };
    const Nav navs[] = {{"StoreButton", "icon_shop", &MainMenuScript::openStore},
                        {"ProfileButton", "icon_profile", &MainMenuScript::openProfile},
                        {"DailyRewardButton", "icon_calendar", &MainMenuScript::OnClickDailyRewards},
                        {"WinnersButton", "icon_star", &MainMenuScript::onClickWin},
                        {"SettingsButton", "icon_gear", &MainMenuScript::onClickSettingBtn}};
    float x = kBarFirstX;
    for (const Nav& n : navs) {
        auto& b = ui::IconButton(bar, n.name, {x, kBarY, kBarButton, kBarButton}, n.icon);
        auto handler = n.handler;
        ui::OnClick(b, [h, handler] { (h->*handler)(); });
        // The store button carries the sale badge.
        if (n.handler == &MainMenuScript::openStore) AddSaleBadge(b.gameObject());
        x += kBarStep;
    }
    hub.m_dailyRewardButton = bar.Children().size() > 2 ? bar.Children()[2] : nullptr;
    if (engine::GameObject* daily = hub.m_dailyRewardButton) {
        // The reward-ready blip and the countdown to the next reward, both hidden at first.
        hub.m_rewardBlip =
            &ui::Icon(*daily, "Blip", {kBarButton - 40, kBarButton - 40, 44, 44}, "icon_blip").gameObject();
        hub.m_rewardTimerPanel =
            &ui::SlicedPanel(*daily, "TimerPanel", {-20, -46, kBarButton + 40, 50}, "panel_rounded");
        hub.m_rewardTimerText = &ui::Text(*hub.m_rewardTimerPanel, "Timer", {8, 0, kBarButton + 24, 50}, "", {30});
        hub.m_rewardBlip->SetActive(false);
        hub.m_rewardTimerPanel->SetActive(false);
    }
    // The style-events badge, shown by its promotion.
    auto& promotion = events.button->AddComponent<MultiplayerPromotion>();
    promotion.multiplayerPatch =
        &ui::Icon(*events.button, "MultiplayerPatch", {kModeW - 76, kModeH - 76, 56, 56}, "icon_blip").gameObject();
    promotion.multiplayerPatch->SetActive(false);

    engine::GameObject& upsellHolder = ui::Place(panel, "UpsellHolder", kUpsellHolder);
    auto& upsell = ui::IconButton(upsellHolder, "UpsellButton", {0, 0, kUpsellSize, kUpsellSize}, "icon_offer");
    engine::RectTransform& ur = upsell.gameObject().Rect();
    ur.SetAnchor({1, 1});
    ur.pivot = {1, 1};
    ur.sizeDelta = {kUpsellSize, kUpsellSize};
    ur.anchoredPosition = {-30, -70};
    ui::OnClick(upsell, [h] { h->openUpsellPopup(); });
    upsell.gameObject().SetActive(false);
    hub.IAPUpsellPAVU = &upsell.gameObject();
    auto& social = BuildInstagramButton(panel, "SocialButton", 0, 0, kSocialSize, "home", "home_screen");
    engine::RectTransform& sr = social.gameObject().Rect();
    sr.SetAnchor({0, 1});
    sr.pivot = {0, 1};
    sr.sizeDelta = {kSocialSize, kSocialSize};
    sr.anchoredPosition = {45, -150};
    engine::RectTransform& gr = BuildRewardButton(panel, "GiftBoxButton", kGiftSize).gameObject().Rect();
    gr.SetAnchor({0, 1});
    gr.pivot = {0, 1};
    gr.sizeDelta = {kGiftSize, kGiftSize};
    gr.anchoredPosition = {200, -145};
    auto& hand = ui::Icon(panel, "FTUETap", kFtueTap, "icon_hand");
    hand.raycastTarget = false;  // a tap on the mark it points at reaches the button under it
    engine::GameObject& tap = hand.gameObject();
    tap.SetActive(false);
    hub.m_FTUETap = &tap;

    HeaderCoinHandler& header = HeaderCoinHandler::Build(canvas);
    hub.m_headerCoinHandler = &header;

    engine::GameObject& popups = ui::Fill(canvas, "Popups");
    popups.sortingOrder = kPopupsAbove;
    engine::GameObject* box = nullptr;
    hub.updatePanel = &BuildPopup(popups, "UpdatePanel", "update_title", "update_text", box);
    box->AddComponent<PopupTransaction>();
    ui::OnClick(ui::TextButton(*box, "LaterButton", kPopupLeft, "popup_later", "button_grey"),
                [h] { h->onUpdateLater(); });
    ui::OnClick(ui::TextButton(*box, "UpdateButton", kPopupRight, "update_button", "button_green"),
                [h] { h->onUpdateButtonClick(); });

    hub.whatsNewPanel = &BuildPopup(popups, "WhatsNewPanel", "whatsnew_title", "whatsnew_text", box);
    ui::OnClick(ui::TextButton(*box, "OkButton", kPopupWide, "okaybutton", "button_green"),
                [h] { h->CloseWhatsNewPopup("ok"); });
    ui::OnClick(ui::IconButton(*box, "Close", kPopupClose, "icon_close"), [h] { h->CloseWhatsNewPopup("close"); });

    engine::GameObject& welcome = BuildPopup(popups, "WelcomePopup", "welcome_title", "welcome_text", box);
    hub.m_welcomePopupUpdateSceneario = &welcome;
    box->Find("Text")->Rect().anchoredPosition = {kWelcomeText.x, kWelcomeText.y};
    hub.welcomeCoinText = &ui::CurrencyAmount(*box, "Coins", kWelcomeCoin, CurrencyType::Coin, 0);
    hub.welcomeDiamondText = &ui::CurrencyAmount(*box, "Diamonds", kWelcomeDiamond, CurrencyType::Diamond, 0);
    hub.coinImage = box->Find("Coins");
    hub.diamondImage = box->Find("Diamonds");
    auto& cont = ui::TextButton(*box, "ContinueButton", kPopupWide, "popup_continue", "button_green");
    ui::OnClick(cont, [h] { h->OnClickWelcomePopupContinue(); });
    hub.continueButton = &cont;
    auto fly = [&popups, &header](const char* name, engine::GameObject* to) -> CurrencyTransactionAnim& {
        auto& anim = ui::Fill(popups, name).AddComponent<CurrencyTransactionAnim>();
        anim.m_endPoint = to;
        anim.m_headerCoinHandler = &header;
        return anim;
    };
    hub.m_currencyTransactionAnim_Coin = &fly("CoinFly", header.gameObject().Find("Coins"));
    hub.m_currencyTransactionAnim_Diamond = &fly("DiamondFly", header.gameObject().Find("Diamonds"));
}
