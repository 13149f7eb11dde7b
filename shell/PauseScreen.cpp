/*
 * Runs the pause popup of a level: it opens and closes the panel, asks before a replay or a leave,
 * and then starts the level again or loads another scene. BuildPauseScreen creates the objects and
 * connects the buttons to PauseScreen's methods. The state shared with the rest of the game is
 * mostly static: C::isPaused tells whether the game is paused, and C::isPauseMenuHomeButtonPressed
 * remembers which button opened the leave question, which ShowLevelSelect reads to pick the
 * destination. Analytics are sent along the way, and some reports depend on the pause flag's old
 * value, so they come before it is changed.
 */
#include "shell/PauseScreen.h"

#include "ads/QLNAdHelper.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "economy/IAPManager.h"
#include "promo/PauseScreenOffer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "events/LevelInfoPopup.h"
#include "events/SpecialEventHandler.h"
#include "shell/SoundScript.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/ChangeFont.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {

using C = QLNGameConstants;
using MyGame::GameMode;

// Layout, in reference-canvas units.
constexpr ui::Rect kPauseButton{930, 1590, 120, 120};
// The panel runs from y 420 to 1500. The taller one runs from 60 to 1600, which is 360 further
// down and 100 further up, with the same x and width.
constexpr ui::Rect kPanel{140, 420, 800, 1080};
// With an offer to show, the panel grows to hold it under the buttons.
constexpr ui::Rect kPanelWithOffer{140, 60, 800, 1540};
// Measured from the grown panel's foot and ending at 440. The lowest button then starts at 1540 -
// 1080 + 60 = 520, so the two do not touch.
constexpr ui::Rect kOfferArea{20, 20, 760, 420};
constexpr ui::Rect kTitle{60, 900, 680, 130}, kClose{700, 950, 90, 90}, kMusic{10, 950, 90, 90};
// Five rows fit: they start at 700, 540, 380, 220 and 60, each 130 high with a gap of 30.
constexpr float kRowX = 100, kRowW = 600, kRowH = 130, kFirstRowY = 700, kRowStep = 160;
constexpr ui::Rect kConfirm{110, 700, 860, 520};
constexpr ui::Rect kConfirmText{50, 200, 760, 260};
constexpr ui::Rect kConfirmNo{50, 50, 360, 130}, kConfirmYes{450, 50, 360, 130};
constexpr int kDrawAbove = 60;  // the pause popup and its questions, over the styling screen's popups

GameDatas* Datas() { return GameDatas::instance; }

// Names the ad placement for a mode. Modes other than the two tested, NONE included, get the
// single-player one.
const char* Placement(GameMode mode) {
    if (mode == GameMode::SpecialEvents) return "int_se_ingame_se";
    if (mode == GameMode::Multiplayer) return "int_mp_in_game_mp";
    return "int_sp_in_game_sp";
}

// Shows the pause flag while the panel is up.
class PauseScreenPanel : public engine::Component {
public:
    void Start() override { C::isPaused = true; }
};

}  // namespace

void PauseScreen::Awake() { instance = this; }

// The subscription lasts only while the component is enabled; the stored number is what OnDisable
// needs to remove it. The replay question is hidden too, so an enabled screen never starts with it
// open.
void PauseScreen::OnEnable() {
    m_purchaseSubscription = IAPManager::DisablePauseScreen.AddListener([this] { DisablePause(); });
    if (replayPopup) replayPopup->SetActive(false);
}

void PauseScreen::OnDisable() {
    IAPManager::DisablePauseScreen.RemoveListener(m_purchaseSubscription);
    m_purchaseSubscription = 0;
}

void PauseScreen::OnDestroy() {
    // Awake overwrites instance without a test, so a newer screen may own it by now; the
    // comparison keeps this one from clearing the newer pointer.
    if (instance == this) instance = nullptr;
}

// Tells about the pause popup alone; the two confirmations are separate objects and do not count.
bool PauseScreen::IsActive() const { return pausePopup && pausePopup->ActiveSelf(); }

std::string PauseScreen::ProductId() const {
    return PauseScreenOffer::instance ? PauseScreenOffer::instance->DisplayOfferPackSku : "";
}

// Closes at most one confirmation per call, the replay question first. A false result tells the
// caller that this step was used up and the panel should stay as it is. Closing the leave question
// also drops the home choice that came with it.
bool PauseScreen::Unwind() {
    if (replayPopup && replayPopup->ActiveSelf()) {
        replayPopup->SetActive(false);
        return false;
    }
    if (leaveGamePopup && leaveGamePopup->ActiveSelf()) {
        leaveGamePopup->SetActive(false);
        C::isPauseMenuHomeButtonPressed = false;
        return false;
    }
    return true;
}

void PauseScreen::SetActivatePauseScreen(bool active) {
    // With a confirmation open the call ends here whatever active says: the panel and the pause
    // flag stay unchanged, and a second call is needed to reach the panel.
    if (!Unwind()) return;
    if (pausePopup) pausePopup->SetActive(active);
    if (active) {
        // IAPDisplayed is never reset here, so the promotion is asked for once in this component's
        // life. It comes before FitPanelToOffer, which measures the offer by the content it finds.
        if (!IAPDisplayed) {
            IAPDisplayed = true;
            PauseScreenPromotionSeqHandler::GetCurrentPromotion();
        }
        FitPanelToOffer();
        // Tests the flag before the last line of the method overwrites it, so a panel shown while
        // the game is already paused is not reported again.
        if (!C::isPaused) QLNFireBaseEvents::pauseEvents("shown", "none", ProductId());
    }
    C::isPaused = active;
}

void PauseScreen::FitPanelToOffer() {
    // Finds the panel by the name BuildPauseScreen gives it; rename it there and the resizing
    // silently stops.
    engine::GameObject* panel = pausePopup ? pausePopup->Find("Panel") : nullptr;
    engine::GameObject* area = panel ? panel->Find("PauseScreenOffer") : nullptr;
    if (!area) return;
    const PauseScreenOffer* offer = area->GetComponent<PauseScreenOffer>();
    // An offer counts as shown only when its content object has children, so an offer area that
    // was created but never filled leaves the panel at its small size.
    const bool shown = offer && offer->m_specialOfferContent && !offer->m_specialOfferContent->Children().empty();
    area->SetActive(shown);
    // The panel's buttons keep to its top; it grows down (and a little up) to make the offer's room.
    const ui::Rect& r = shown ? kPanelWithOffer : kPanel;
    // Only y and height are written, since the two rects agree in x and width. Children anchored
    // to the top edge move with it, while the offer stays at the foot.
    panel->Rect().anchoredPosition.y = r.y;
    panel->Rect().sizeDelta.y = r.h;
}

// Closes the panel at once without going through Unwind, as the resume and close buttons can do
// because they sit on the panel itself.
void PauseScreen::ClosePauseScreen() {
    if (pausePopup) pausePopup->SetActive(false);
    if (pauseButton) pauseButton->interactable = true;
    C::isPaused = false;
}

void PauseScreen::onResume() {
    QLNFireBaseEvents::pauseEvents("tap", "resume", "none");
    ClosePauseScreen();
}

void PauseScreen::onClickClose() {
    QLNFireBaseEvents::pauseEvents("tap", "close", "none");
    ClosePauseScreen();
}

void PauseScreen::onClickResume() { QLNFireBaseEvents::pauseEvents("tap", "resume", "none"); }

// Called through IAPManager::DisablePauseScreen, the subscription made in OnEnable, and not by a
// button built here.
void PauseScreen::DisablePause() {
    if (Unwind() && pausePopup) pausePopup->SetActive(false);
    C::isPaused = false;
    // The report comes last and its standard exceptions are logged and dropped, so a failure there
    // cannot undo the closing or reach whoever raised the event.
    try {
        QLNFireBaseEvents::pauseEvents("close", "none", ProductId());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Exception in pause event close ") + e.what());
    }
}

void PauseScreen::onClickSettingsBtn() {
    C::SettingSource = "pausescreen";
    QLNFireBaseEvents::pauseEvents("tap", "settings", "none");
    // FTUESettings reads without an argument and writes with one; the test skips the write when
    // the value is already 1.
    if (C::FTUESettings() != 1) C::FTUESettings(1);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_SETTINGS, "");
}

void PauseScreen::onClickHomeBtn() {
    // Home and level select open the same question, and this flag is the only thing that tells
    // them apart after a yes. Both handlers set it, so a value left from an earlier question does
    // not carry over.
    C::isPauseMenuHomeButtonPressed = true;
    if (leaveGamePopup) leaveGamePopup->SetActive(true);
}

void PauseScreen::OnLevelSelect() {
    C::isPauseMenuHomeButtonPressed = false;
    if (leaveGamePopup) leaveGamePopup->SetActive(true);
    QLNFireBaseEvents::AbondenLevel("shown", "abandon_pause_level_select");
    QLNFireBaseEvents::displayAbandonPopup("shown", "", "pause_level_select");
}

void PauseScreen::onClickReplayButton() {
    QLNFireBaseEvents::pauseEvents("tap", "replay", "none");
    QLNFireBaseEvents::AbondenLevel("shown", "abandon_pause_retry");
    QLNFireBaseEvents::displayAbandonPopup("shown", "", "pause_replay");
    ChangeFont* fix = replayText ? replayText->gameObject().GetComponent<ChangeFont>() : nullptr;
    // The font component is off while the popup is activated and comes back on afterwards for
    // Hindi only; in other languages it stays off.
    if (fix) fix->SetEnabled(false);
    if (replayPopup) replayPopup->SetActive(true);
    // StartReplayLevel turns the button off at the first tap, and this is the one place that turns
    // it on again.
    if (replayYesButton) replayYesButton->interactable = true;
    if (fix && TextLocalization::CurrentLanguage() == "Hindi") fix->SetEnabled(true);
}

// Reports the answer to a confirmation. BuildPauseScreen passes 0 for no to a replay, 1 for yes
// and 2 for no to leaving. Yes to a replay passes -1 and falls to the default, because
// StartReplayLevel sends that report itself.
void PauseScreen::onClickAbandon(int actionKey) {
    switch (actionKey) {
        case 0: QLNFireBaseEvents::displayAbandonPopup("tap", "no", "pause_replay"); break;
        case 1: QLNFireBaseEvents::displayAbandonPopup("tap", "yes", "pause_levelselect"); break;
        case 2: QLNFireBaseEvents::displayAbandonPopup("tap", "no", "pause_levelselect"); break;
        default: break;
    }
}

// Prepares the shared state for the same level in the current mode, then starts it. A case that
// breaks reaches StartLevel at the end; a case that returns has opened a notice instead, or has no
// level to start.
void PauseScreen::StartReplayLevel() {
    if (replayYesButton) {
        if (!replayYesButton->interactable) return;  // one replay per tap
        replayYesButton->interactable = false;
    }
    QLNFireBaseEvents::displayAbandonPopup("tap", "yes", "pause_replay");
    GameDatas* d = Datas();
    if (!d) return;
    const bool online = C::NetworkAvailable(false);
    auto& gm = QLN::GameManager::Instance();
    switch (d->gameMode) {
        case GameMode::SinglePlayer: {
            // contestId is a position in the list of levels, and GetLevelOrder turns it into the
            // event id that the rest of the game looks up.
            const int id = GameDataManager::GetLevelOrder(GameMode::SinglePlayer, d->contestId);
            d->SinglePlayerEventID = id;
            QLNPlayerState::SelectedEventID = id;
            d->_tagText = GameDataManager::EventsContest(GameMode::SinglePlayer).EventType(id);
            // Levels below the grace limit can be replayed offline. With a limit of 5, position 4
            // goes on without a connection, while position 5 opens the grace popup and returns
            // before the play is counted.
            if (d->contestId >= QLNPlayerState::GracePlay() && !online) {
                LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_GRACEPLAY);
                return;
            }
            C::GamePlayCount(C::GamePlayCount() + 1);
            C::LEVELSTARTSOURCE = "pause_replay";
            gm.startLevelEventSource = "pause_replay";
            LevelInfoPopup::isReplayed = true;
            break;
        }
        case GameMode::SpecialEvents:
            // Here the id is taken from the event already selected, not worked out from contestId
            // as in the other two modes.
            d->SpecialEventID = QLNPlayerState::SelectedEventID;
            // A special event played against an opponent draws its opponent again.
            if (SpecialEventHandler::instance && SpecialEventHandler::instance->isMultiplayerGame(d->SpecialEventID))
                gm.InitBotBestScores(d->SpecialEventID);
            if (d->contestId >= QLNPlayerState::GracePlay() && !online) {
                LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_GRACEPLAY);
                return;
            }
            C::GamePlayCount(C::GamePlayCount() + 1);
            C::LEVELSTARTSOURCE = "pause_replay";
            break;
        case GameMode::Multiplayer: {
            // A negative position would not name a level, so it becomes the first one before
            // GetLevelOrder uses it.
            if (d->contestId < 0) d->contestId = 0;
            C::isPaused = false;
            const int id = GameDataManager::GetLevelOrder(GameMode::Multiplayer, d->contestId);
            d->MultiPlayerEventID = id;
            QLNPlayerState::SelectedEventID = id;
            int count = 0;
            try {
                // EventCount is text. std::stoi throws when it does not start with a number or the
                // number is too large for an int, and both cases count as 0. Writing the result
                // back leaves a plain number: "7x" becomes "7".
                count = std::stoi(d->EventCount);
            } catch (const std::exception&) {
                count = 0;
            }
            d->EventCount = std::to_string(count);
            gm.InitBotBestScores(id);
            // The level is reported counting from one, so a stored count of 4 is sent as 5. The
            // last argument is true only on the final entry of the event, so an added entry
            // belongs before it.
            GAHelper::LogFireBaseEvent("select_mp_level", "level", count + 1, false);
            GAHelper::LogFireBaseEvent("select_mp_level", "event_name", d->eventName, true);
            C::LEVELSTARTSOURCE = "pause_replay";
            // This mode has no grace limit: without a connection it never starts. The opponent
            // scores and the reports above are already done by then, but the play is not counted.
            if (!online) {
                LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
                return;
            }
            C::GamePlayCount(C::GamePlayCount() + 1);
            LevelInfoPopup::isReplayed = true;
            break;
        }
        default: return;
    }
    gm.StartLevel(nullptr);
}

// Carries out the yes of the leave question. The home flag sends the player to the main menu;
// without it the mode decides which level list is loaded.
void PauseScreen::ShowLevelSelect() {
    GameDatas* d = Datas();
    const GameMode mode = d ? d->gameMode : GameMode::NONE;
    // The report needs the pause flag still set and the level data present, so it has to stay
    // above the line that clears the flag. Without either, the method still goes on to leave.
    if (C::isPaused && d) {
        constexpr const char* kEvent = "home_level";
        int count = 0;
        try {
            count = std::stoi(d->EventCount);
        } catch (const std::exception&) {
            count = 0;
        }
        const std::string chapter = QLNFireBaseEvents::ChapterName();
        GAHelper::LogFireBaseEvent(kEvent, "content_name", chapter, false);
        GAHelper::LogFireBaseEvent(kEvent, "level", count + 1, false);
        GAHelper::LogFireBaseEvent(kEvent, "select", "levelselect", false);
        GAHelper::LogFireBaseEvent(kEvent, "source", "pause_screen", false);
        if (mode == GameMode::SpecialEvents)
            GAHelper::LogFireBaseEvent(kEvent, "spl_event_name", QLNFireBaseEvents::GetSpecialEventName(), false);
        const bool mp = mode == GameMode::Multiplayer;
        GAHelper::LogFireBaseEvent(kEvent, "content_name", mp ? std::string("multiplayer") : chapter, false);
        // Multiplayer reports its event count and the other modes their position in the list, both
        // plus one: contestId 0 is sent as level 1.
        GAHelper::LogFireBaseEvent(kEvent, "level", mp ? count + 1 : d->contestId + 1, false);
        GAHelper::LogFireBaseEvent(kEvent, "level_name", d->eventName, true);
    }
    C::isPaused = false;
    auto& gm = QLN::GameManager::Instance();
    if (C::isPauseMenuHomeButtonPressed) {
        // The flag is static and would outlive this screen, so it is cleared as soon as it has
        // been read.
        C::isPauseMenuHomeButtonPressed = false;
        QLNAdHelper::CheckForInterstitial(Placement(mode), "home", -1, nullptr);
        // Clears the requests to open a particular screen, so none set earlier is still standing
        // when the main menu loads.
        gm.doOpenWinner = gm.doOpenVoting = gm.doOpenStyleEvent = gm.doOpenStyleDiary = gm.doEnterSpecialEvent = false;
        C::clickedOnStyleEvent = C::clickedOnStyleDiary = false;
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_IN_GAME);
        return;
    }
    const char* list = nullptr;
    // A starting value that the special-events case replaces: on the way to the list such an event
    // uses the multiplayer or single-player placement, while the home branch above uses its own.
    std::string placement = Placement(mode);
    switch (mode) {
        case GameMode::SpecialEvents: {
            const int level = d ? d->contestId : 0;
            const bool mpLevel =
                SpecialEventHandler::instance && SpecialEventHandler::instance->isMultiplayerGame(level);
            placement = mpLevel ? "int_mp_in_game_mp" : "int_sp_in_game_sp";
            list = Strings::SCENE_SPECIAL_EVENTS_LISTS;
            break;
        }
        case GameMode::Multiplayer:
            C::clickedOnStyleEvent = true;
            list = Strings::SCENE_ONLINE_EVENTS_LISTS;
            break;
        case GameMode::SinglePlayer:
            C::clickedOnStyleDiary = true;
            list = Strings::SCENE_OFFLINE_EVENTS_LISTS;
            break;
        // Without a known mode there is no list to go to, so no ad is checked and no scene is
        // loaded; the pause flag has already been cleared by then.
        default: return;
    }
    QLNAdHelper::CheckForInterstitial(placement, "home", -1, nullptr);
    LevelLoader::LoadLevel(list, Strings::SCENE_MAIN_MENU);
}

// Builds from the back forwards: pause button, popup with its panel, then the two confirmations.
// The screen component is made first because the listeners keep a pointer to it, and its popup
// fields stay null until their objects exist, which is why the methods test them.
PauseScreen& BuildPauseScreen(engine::GameObject& canvas) {
    // The pause button is part of the screen (popups opened over the screen cover it); only
    // the popup and its questions draw above.
    engine::GameObject& root = ui::Fill(canvas, "PauseScreen");
    auto& screen = root.AddComponent<PauseScreen>();
    PauseScreen* s = &screen;
    auto& pause = ui::IconButton(root, "PauseButton", kPauseButton, "icon_pause");
    pause.onClick.AddListener([s] { s->SetActivatePauseScreen(true); });
    screen.pauseButton = &pause;

    engine::GameObject& popup = ui::Fill(root, "PausePopup");
    popup.sortingOrder = kDrawAbove;
    ui::Dimmer(popup);
    engine::GameObject& panel = ui::SlicedPanel(popup, "Panel", kPanel, "panel_rounded");
    panel.AddComponent<PauseScreenPanel>();
    ui::Label(panel, "Title", kTitle, "pause_title", {80, ui::colors::kRose});
    ui::IconButton(panel, "Close", kClose, "icon_close").onClick.AddListener([s] { s->onClickClose(); });
    // The music switch, named so the settings popup opened from here can refresh its picture.
    auto& music = ui::IconButton(panel, SoundScript::kMusicButtonName, kMusic, "icon_music_on");
    auto& sound = music.gameObject().AddComponent<SoundScript>();
    ui::OnClick(music, sound, &SoundScript::toggleSound);
    struct Row {
        const char* name;
        const char* key;
        const char* art;
        // A pointer to a member function, so one loop can connect five different methods.
        void (PauseScreen::*handler)();
    };
    const Row rows[] = {{"ResumeButton", "pause_resume", "button_green", &PauseScreen::onResume},
                        {"ReplayButton", "pause_replay", "button_blue", &PauseScreen::onClickReplayButton},
                        {"LevelSelectButton", "pause_levels", "button_purple", &PauseScreen::OnLevelSelect},
                        {"HomeButton", "pause_home", "button_pink", &PauseScreen::onClickHomeBtn},
                        {"SettingsButton", "settings_title", "button_grey", &PauseScreen::onClickSettingsBtn}};
    float y = kFirstRowY;
    for (const Row& r : rows) {
        // Copied out of the row because the table is local and gone once this function returns,
        // while the listener is called much later.
        auto handler = r.handler;
        ui::TextButton(panel, r.name, {kRowX, y, kRowW, kRowH}, r.key, r.art).onClick.AddListener([s, handler] {
            (s->*handler)();
        });
        y -= kRowStep;
    }
    // The buttons keep their place from the panel's top when it grows to hold the offer.
    for (engine::GameObject* child : panel.Children()) {
        engine::RectTransform& r = child->Rect();
        // Moves the anchor from the foot to the top edge and takes the panel's height off y so
        // that nothing shifts on screen: the first row goes from 700 above the foot to 700 - 1080
        // = -380 from the top. This has to run before the offer area is created, or the offer
        // would follow the top edge too.
        r.SetAnchor({0, 1});
        r.anchoredPosition.y -= kPanel.h;
    }
    // The offer area at the panel's foot, filled the first time the screen opens in a level.
    auto& offerBox = PauseScreenOffer::Create(panel, kOfferArea.x, kOfferArea.y, kOfferArea.w, kOfferArea.h);
    offerBox.gameObject().SetActive(false);
    popup.SetActive(false);
    screen.pausePopup = &popup;

    // Makes one question box. The two keys go to onClickAbandon, yes is the method that carries
    // out the answer, and the last two references hand the label and the yes button back to the
    // caller.
    auto confirmation = [&root, s](const char* name, const char* key, int noKey, int yesKey, void (PauseScreen::*yes)(),
                                   engine::Label*& text, engine::Button*& yesButton) -> engine::GameObject& {
        engine::GameObject& c = ui::Fill(root, name);
        c.sortingOrder = kDrawAbove;
        ui::Dimmer(c);
        engine::GameObject& box = ui::SlicedPanel(c, "Panel", kConfirm, "panel_rounded");
        text = &ui::Label(box, "Question", kConfirmText, key, {50});
        // No hides the box after reporting. Capturing c by reference is sound after this lambda
        // returns, because c refers to the game object under root and not to a local copy.
        ui::TextButton(box, "NoButton", kConfirmNo, "popup_no", "button_grey").onClick.AddListener([s, noKey, &c] {
            s->onClickAbandon(noKey);
            c.SetActive(false);
        });
        yesButton = &ui::TextButton(box, "YesButton", kConfirmYes, "popup_yes", "button_green");
        // Reports first and acts second, since the action may leave the level. The box is not
        // hidden here.
        yesButton->onClick.AddListener([s, yesKey, yes] {
            s->onClickAbandon(yesKey);
            (s->*yes)();
        });
        c.SetActive(false);
        return c;
    };
    // These only satisfy the builder's reference parameters. The leave question's label and button
    // are not used again, unlike the replay ones, which the screen keeps.
    engine::Label* leaveText = nullptr;
    engine::Button* leaveYes = nullptr;
    screen.replayPopup = &confirmation("ReplayPopup", "pause_replay_question", 0, -1, &PauseScreen::StartReplayLevel,
                                       screen.replayText, screen.replayYesButton);
    screen.leaveGamePopup = &confirmation("LeaveGamePopup", "pause_leave_question", 2, 1, &PauseScreen::ShowLevelSelect,
                                          leaveText, leaveYes);
    return screen;
}
