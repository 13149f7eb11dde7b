/*
 * Fills the opponent search screen and hands its outcome to the match. Start settles which event
 * is selected, fills the labels and icons and launches the shuffle routine, which unlocks the
 * start button and passes the last name and avatar drawn to the game manager. The player then
 * leaves through CallGameplayScene, which logs the start and loads the styling scene, or through
 * CancelFindingOpponent, which returns to the level list. Both stop the shuffle before they change
 * scenes. The mode and IDs in GameDatas decide whether texts and categories come from the
 * special-event handler or the multiplayer catalogue.
 */
#include "scoring/SearchOpponent.h"

#include <cctype>
#include <iterator>

#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "events/GameplayShell.h"
#include "events/LevelInfoPanel.h"
#include "events/OEventsListsManager.h"
#include "events/SpecialEventHandler.h"
#include "scoring/BotPreLoaderAssets.h"
#include "styling/InGameScript.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {

using MyGame::GameMode;
using C = QLNGameConstants;
constexpr const char* kPlayerNameKey = "opponent_you";  // "You"

GameDatas* Data() { return GameDatas::instance; }

// EventCount is text: "12" gives 12, while an empty, non-numeric or overflowing value makes
// std::stoi throw and counts as 0. Callers add 1, so such a value is reported as level 1.
int ParsedEventCount() {
    try {
        return Data() ? std::stoi(Data()->EventCount) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Pads single digits only: 7 becomes "07", while 12 and -3 are written as they are.
std::string TwoDigits(int n) { return n < 10 && n >= 0 ? "0" + std::to_string(n) : std::to_string(n); }

// Used both for backing out and as the return scene of the loading screen, so the two lead to the
// same list. Without game data it is the online events list.
const char* ReturnScene() {
    return Data() && Data()->gameMode == GameMode::SpecialEvents ? Strings::SCENE_SPECIAL_EVENTS_LISTS
                                                                 : Strings::SCENE_ONLINE_EVENTS_LISTS;
}

}  // namespace

// The values are top padding, cell size, horizontal and vertical spacing. Cells shrink as icons
// are added: 7 icons or fewer get 115, 8 get 100, and 9 or more get 90 with tighter rows and a
// negative top padding that moves the grid up.
SearchOpponent::GridLayout SearchOpponent::MandatoryGridLayout(int n) {
    if (n <= 7) return {25, 115, 25, 25};
    if (n == 8) return {25, 100, 25, 25};
    return {-10, 90, 25, 15};
}

void SearchOpponent::Awake() {
    Instance = this;
    if (ui.btnStart) ui.btnStart->interactable = false;
    // The back hook captures this, so the registration must not outlive the screen; OnDestroy
    // releases it.
    m_presence.Set(ScreenClass::SearchOpponent, this, {.back = [this] { CancelFindingOpponent(); }});
}

void SearchOpponent::OnDestroy() {
    // Another search screen may have taken over Instance in its own Awake; clearing it
    // unconditionally would drop that one.
    if (Instance == this) Instance = nullptr;
    m_itemPrefabList.clear();
    m_presence.Release();
}

void SearchOpponent::Start() {
    if (ui.btnStart) ui.btnStart->interactable = false;
    m_assetsReferenceHolder = AssetsReferenceHolder::Load(AssetsReferenceHolder::kBotAvatarPath);
    GameDatas* d = Data();
    if (d) {
        // A special event played as multiplayer lends its ID to MultiPlayerEventID too, so code
        // that reads the multiplayer ID finds the same event. A special event that is not
        // multiplayer leaves both IDs untouched.
        if (d->gameMode == GameMode::SpecialEvents && SpecialEventHandler::instance &&
            SpecialEventHandler::instance->isMultiplayerGame(d->SpecialEventID)) {
            d->MultiPlayerEventID = d->SpecialEventID;
            QLNPlayerState::SelectedEventID = d->SpecialEventID;
        } else if (d->gameMode == GameMode::Multiplayer) {
            QLNPlayerState::SelectedEventID = d->MultiPlayerEventID;
        }
    }
    m_botUserNames.assign(std::begin(Strings::BOOT_USER_NAMES), std::end(Strings::BOOT_USER_NAMES));
    if (ui.refreshImage) ui.refreshImage->SetActive(true);
    if (ui.userImage) ui.userImage->gameObject().SetActive(false);
    InitMandatoryItems();
    // The avatars and names are loaded above, before the routine that draws from them. The handle
    // is kept so that either way out can stop it.
    m_shuffle = StartRoutine(GetRandomOpponents());
    if (ui.playerName) TextLocalization::GetText(kPlayerNameKey, *ui.playerName);
    // The signed-in player's picture, else the default one; the layout's own without either.
    if (ui.playerImage)
        if (auto picture = QLN::GameManager::Instance().GetProfileSprite()) ui.playerImage->sprite = picture;
    std::shared_ptr<engine::Sprite> header = OEventsListsManager::mainEventHeaderSprite;
    if (ui.eventHeader) {
        ui.eventHeader->sprite = header;
        ui.eventHeader->gameObject().SetActive(header != nullptr);
    }
    for (engine::GameObject* stand : {ui.loadingHeaderText, ui.loadHeaderImg})
        if (stand) stand->SetActive(header == nullptr);
    if (ui.m_TagText) {
        ui.m_TagText->text = TagText();
        // The label's parent is hidden with an empty tag, so no blank pill remains on screen.
        if (engine::GameObject* pill = ui.m_TagText->gameObject().Parent())
            pill->SetActive(!ui.m_TagText->text.empty());
    }
    if (d && ui.eventName && ui.eventDescription) {
        // The level's name and brief in the player's language, as the level list shows them.
        ui.eventName->text.clear();
        ui.eventDescription->text.clear();
        if (d->gameMode == GameMode::SpecialEvents) {
            if (SpecialEventHandler::instance)
                SpecialEventHandler::instance->HandleEventsData(d->contestId, *ui.eventName, *ui.eventDescription);
        } else {
            // A level without a translation keeps the catalogue's own words.
            const auto& events = GameDataManager::EventsContest(GameMode::Multiplayer);
            ui.eventName->text = events.EventName(d->MultiPlayerEventID);
            ui.eventDescription->text = events.EventDescription(d->MultiPlayerEventID);
            const std::string id = std::to_string(d->MultiPlayerEventID);
            // For level 12 the keys are mp_eventname_12 and mp_eventdescription_12. The catalogue
            // texts must be set first, or they would overwrite the translation.
            TextLocalization::GetText("mp_eventname_" + id, *ui.eventName);
            TextLocalization::GetText("mp_eventdescription_" + id, *ui.eventDescription);
        }
    }
    if (ui.levelNumber) ui.levelNumber->text = TwoDigits(QLN::GameManager::GetCurrentLevel());
    // Both flags are cleared before the prompt chain runs, so it starts with neither popup marked
    // as shown.
    C::AppRatorShown = false;
    C::PNSPopupShown = false;
    if (!LevelInfoPopup::isReplayed) handlPopups();
    // The replay mark counts for one opening only: it is read above and then cleared, so the next
    // search runs the prompts again.
    LevelInfoPopup::isReplayed = false;
}

std::string SearchOpponent::TagText() {
    GameDatas* d = Data();
    if (!d) return {};
    // The tag the level list showed; the level's localised theme without a list.
    if (!d->_tagText.empty()) return d->_tagText;
    std::string theme;
    if (d->gameMode == GameMode::SpecialEvents) {
        if (SpecialEventHandler::instance) theme = SpecialEventHandler::instance->getThemeTagName(d->SpecialEventID);
    } else {
        theme = GameDataManager::EventsContest(GameMode::Multiplayer).EventType(d->MultiPlayerEventID);
    }
    // The theme doubles as the localisation key, which is looked up in lower case: "Party" becomes
    // "party". The cast to unsigned char is needed because std::tolower is undefined for negative
    // values.
    for (char& ch : theme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return theme.empty() ? std::string() : TextLocalization::GetText(theme);
}

engine::Routine SearchOpponent::GetRandomOpponents() {
    co_await engine::WaitSeconds(kFirstWait);
    if (ui.userImage) ui.userImage->gameObject().SetActive(true);
    if (ui.refreshImage) ui.refreshImage->SetActive(false);
    shuffleCount = 0;
    // The counter runs from 0 and the cap itself is included, so 16 draws are made: 0.8 s + 16 x
    // 0.1 s = 2.4 s in all.
    while (shuffleCount <= MAX_SHUFFLE_CAP) {
        ++shuffleCount;
        if (!m_botUserNames.empty()) {
            const std::string& name =
                m_botUserNames[engine::Random::Range(0, static_cast<int>(m_botUserNames.size()) - 1)];
            // Draws are independent, so a name can come up more than once in this list.
            drawnNames.push_back(name);
            if (ui.userName) ui.userName->text = name;
        }
        // An empty avatar list keeps the slot as it is.
        if (m_assetsReferenceHolder.GetCount() > 0 && ui.userImage)
            ui.userImage->sprite =
                m_assetsReferenceHolder.GetObject(engine::Random::Range(0, m_assetsReferenceHolder.GetCount() - 1));
        co_await engine::WaitSeconds(kStepWait);
    }
    // No wait lies between unlocking the button and storing the opponent below, so the routine
    // cannot be suspended with the button enabled and the old opponent still in place. A shuffle
    // stopped earlier stores nothing.
    if (ui.btnStart) ui.btnStart->interactable = true;
    auto& gm = QLN::GameManager::Instance();
    if (ui.userName) gm.opponentName = ui.userName->text;
    if (ui.userImage) gm.opponentProfile = ui.userImage->sprite;
}

void SearchOpponent::InitMandatoryItems() {
    m_itemPrefabList.clear();
    GameDatas* d = Data();
    std::vector<MyGame::Category> eventCategories;
    if (d && d->gameMode == GameMode::SpecialEvents && SpecialEventHandler::instance)
        eventCategories = SpecialEventHandler::instance->getCategory(d->contestId);
    else if (d) eventCategories = GameDataManager::EventsContest(GameMode::Multiplayer).Category(d->MultiPlayerEventID);
    for (const std::string& name : C::GetMandatoryItemList()) {
        const MyGame::Category c = MyGame::GameVariables::GetCategoryByName(name);
        // Only mandatory categories that this event also uses are kept, in the order of the
        // mandatory list. The number kept, not the full list, picks the grid layout below.
        if (std::find(eventCategories.begin(), eventCategories.end(), c) == eventCategories.end()) continue;
        m_itemPrefabList.push_back(c);
        if (ui.mandatoryGrid) ui::Icon(*ui.mandatoryGrid, "Icon_" + name, {0, 0, 100, 100}, ItemPrefab::IconArt(c));
    }
    if (!ui.mandatoryGrid) return;
    if (auto* grid = ui.mandatoryGrid->GetComponent<engine::GridLayoutGroup>()) {
        const GridLayout g = MandatoryGridLayout(static_cast<int>(m_itemPrefabList.size()));
        grid->padding.top = g.topPadding;
        grid->cellSize = {g.cell, g.cell};
        grid->spacing = {g.spacingX, g.spacingY};
    }
}

void SearchOpponent::CallGameplayScene() {
    // The call can come from elsewhere than a click on the button, so the lock is checked here as
    // well.
    if (ui.btnStart && !ui.btnStart->interactable) return;
    GameDatas* d = Data();
    const std::string unlockSource = QLNFireBaseEvents::unlockTypeEvents();
    // A pending unlock source takes precedence over the general start source. It is read before
    // the empty-string call below resets it, so it labels one start only.
    const std::string source = unlockSource.empty() ? C::LEVELSTARTSOURCE : unlockSource;
    const std::string shownName = ui.eventName ? ui.eventName->text : d ? d->eventName : "";
    QLNFireBaseEvents::StartLevel("multiplayer", source, ParsedEventCount() + 1, shownName, C::SessionCount());
    QLNFireBaseEvents::DisplayLevelInfoPopup("tap", "start", C::LEVELSTARTSOURCE);
    QLNFireBaseEvents::unlockTypeEvents("");
    // The first-level event is sent only until this flag becomes 1, which happens right after
    // sending.
    if (C::FTUEStartLevel() != 1) {
        QLNFireBaseEvents::FTUE_Level("start_ftue_level", ParsedEventCount() + 1, shownName, "start");
        C::FTUEStartLevel(1);
    }
    // Without a network the search stays open with its opponent, since stopping the shuffle and
    // unloading come after this check.
    if (!C::NetworkAvailable(true)) return;
    StopRoutine(m_shuffle);
    LevelLoader::UnloadAdditive(Strings::SCENE_OPPONENT_SEARCH);
    // The callback outlives this screen: it names nothing of it.
    Installed<GameplayShell>::Get().LoadThroughLoadingScreen(Strings::SCENE_IN_GAME, ReturnScene(),
                                                             &SearchOpponent::OnFinishedLoading);
}

void SearchOpponent::OnFinishedLoading() {
    if (Data()) QLNPlayerState::SetLevelStarted(Data()->contestId);
    if (InGameScript::instance) InGameScript::instance->StartOnlineTimer();
    BotPreLoaderAssets::InitBotPreLoaderAssets();
}

void SearchOpponent::CancelFindingOpponent() {
    // One press closes one layer: the rate-us panel first, then a popup, and only with neither
    // open does the search itself close.
    if (RateUsPanelShowing()) {
        OnClickLaterOrCloseRateUs(1);
        return;
    }
    if (ScreenPresence::IsPresent(ScreenClass::PopUp)) {
        // A popup without a back hook still uses up the press, so the search beneath it stays
        // open.
        if (const BackHooks* hooks = ScreenPresence::Hooks(ScreenClass::PopUp); hooks && hooks->back) hooks->back();
        return;
    }
    // The shuffle writes to this screen's widgets, so it is stopped before the scene is replaced.
    StopRoutine(m_shuffle);
    C::clickedOnStyleEvent = false;
    C::clickedOnSpecialEvent = false;
    LevelLoader::LoadLevel(ReturnScene(), Strings::SCENE_MAIN_MENU);
    QLNFireBaseEvents::DisplayLevelInfoPopup("tap", "close", C::LEVELSTARTSOURCE);
}
