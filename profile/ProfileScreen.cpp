/*
 * Fills the profile screen with the player's figures, switches its tabs and routes preview, share,
 * replay and back requests. Awake publishes the screen through the static Instance. Start then has
 * InitData gather the figures into public fields before the statistics panel copies them into its
 * labels, so that order must hold. Closing the screen and finishing a replay's precaching both
 * unload the profile scene, and OnDestroy gives back the bundles, the back-key registration and
 * Instance.
 */
#include "profile/ProfileScreen.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/BundleLocations.h"
#include "content/PreGameScript.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "events/LevelInfoPopup.h"
#include "events/EventsHeaderReference.h"
#include "events/OEventsListsManager.h"
#include "profile/ProfileCloset.h"
#include "profile/ProfileLooks.h"
#include "services/Pellucan.h"
#include "services/StoragePermission.h"
#include "ui/Devices.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace pd = profile_data;
using MyGame::GameMode;
using C = QLNGameConstants;

namespace {
constexpr const char* kTag = "[ProfileScreen:] ";
constexpr const char* kShareText = "share_text";
constexpr const char* kShareSubject = "orbelline1";
constexpr const char* kDefaultPicture = "profile_default";
}  // namespace

// ------------------------------------------------------------------ statistics panel

void ProfileScreenGameDetailsUI::Awake() {
    if (m_playerDetailsPanel)
        m_playerDetailsPanel->Rect().anchoredPosition =
            Devices::IsIPhoneX() ? engine::Vec2{0, 50} : engine::Vec2{0, 1.52f};
}

void ProfileScreenGameDetailsUI::SetUserData() {
    if (m_playerNameText) m_playerNameText->text = profile_data::ShownPlayerName(C::GooglePlayerName());
    if (m_playerImage) {
        auto sprite = QLN::GameManager::Instance().GetProfileSprite();
        // With no sprite from the game manager, the default picture is shown instead of an empty
        // image.
        m_playerImage->sprite = sprite ? sprite : ui::UiSprite(kDefaultPicture);
        m_playerImage->preserveAspect = true;
    }
    if (m_progressSlider) {
        // The range goes in before the value, so the levels played are set against the
        // single-player maximum and not against whatever range the slider had.
        m_progressSlider->maxValue = static_cast<float>(C::GetMaxLevel(GameMode::SinglePlayer));
        m_progressSlider->SetValue(static_cast<float>(C::LevelsPlayed()), true);
    }
}

// Copies the figures from the screen's fields and computes nothing, so it shows zeros if InitData
// has not run. Without a screen it leaves the labels as they are, and a label that is not wired up
// is skipped.
void ProfileScreenGameDetailsUI::SetGameDetails() {
    ProfileScreen* s = ProfileScreen::Instance;
    if (!s) return;
    auto put = [](engine::Label* l, const std::string& v) {
        if (l) l->text = v;
    };
    put(m_averageRating, std::to_string(s->AverageRating));
    put(m_totalWins, s->Stats.totalWins);
    put(m_levelsPlayed, std::to_string(s->TotalLevelsPlayed));
    put(m_averageScore, std::to_string(s->AverageScore));
    put(m_coinEarned, std::to_string(s->Stats.coinsEarned));
    put(m_diamondEarned, std::to_string(s->Stats.diamondsEarned));
    put(m_closetValue, std::to_string(s->TotalCoinValue));
    put(m_diamondClosetValue, std::to_string(s->TotalDiamondValue));
    // TotalLevelsPlayed holds the single-player count here, because InitData works out that mode
    // last. It therefore fits the single-player maximum that SetUserData gave the slider.
    if (m_progressSlider) m_progressSlider->SetValue(static_cast<float>(s->TotalLevelsPlayed), true);
}

void ProfileScreenGameDetailsUI::InitProfileScreenGameDetail() {
    SetUserData();
    SetGameDetails();
}

void ProfileScreenGameDetailsUI::OnClickProfileImage() {
    GAHelper::LogFireBaseEvent("profile_image_tap", "tap", "tap", true);
}

// ------------------------------------------------------------------ the screen

void ProfileScreen::Awake() {
    Instance = this;
    if (m_storagePermission) m_storagePermission->gameObject().SetActive(true);
    // The address is taken only when the panel exists, since gameObject() may not be called
    // through a null pointer.
    ui::Show(m_myLooksPreviewPanel ? &m_myLooksPreviewPanel->gameObject() : nullptr, false);
    ui::Show(m_closetPanel, false);
    // The handler captures this, so the registration has to be released in OnDestroy before the
    // screen is gone.
    m_presence.Set(ScreenClass::ProfileScreen, this, {.back = [this] { OnBackButtonHandler(); }});
}

void ProfileScreen::Start() {
    InitData();
    if (m_gameDetailsUI) m_gameDetailsUI->InitProfileScreenGameDetail();
    // The first-visit event is logged until the stored flag is 1. Setting the flag right after it
    // keeps later visits from logging again.
    if (C::FTUEProfile() != 1) {
        QLNFireBaseEvents::FTUE_Tap("ftue_profile", "");
        C::FTUEProfile(1);
    }
}

void ProfileScreen::OnDestroy() {
    m_bundles.UnloadAllBundles();
    m_presence.Release();
    // Instance is cleared only while it still points here. If a newer screen has already run its
    // Awake, its pointer must survive the old one's destruction.
    if (Instance == this) Instance = nullptr;
}

int ProfileScreen::SetGameData(GameMode gameMode) {
    const pd::ModeFigures f = pd::SetGameData(gameMode);
    // Each call overwrites the count, so the field describes the mode asked for last.
    TotalLevelsPlayed = f.levelsPlayed;
    return f.average;
}

void ProfileScreen::CalculateTotalCoins() {
    TotalCoinValue = QLNPlayerState::GetTotalValueSpent(CurrencyType::Coin);
    TotalDiamondValue = QLNPlayerState::GetTotalValueSpent(CurrencyType::Diamond);
}

void ProfileScreen::InitData() {
    CalculateTotalCoins();
    Stats = pd::ComputeStatistics();
    // The order of these two calls matters. With 12 multiplayer and 30 single-player levels,
    // TotalLevelsPlayed is first 12 and then stays at 30; swapped, the label and the slider would
    // show 12.
    AverageRating = SetGameData(GameMode::Multiplayer);
    AverageScore = SetGameData(GameMode::SinglePlayer);
    C::ProfileImageCounter(0);
    LevelLoader::UnloadAdditive(Strings::SCENE_LOADING);
}

void ProfileScreen::PreviewMyLooks(int level, int score, std::shared_ptr<engine::Sprite> sprite, GameMode gameMode,
                                   const std::filesystem::path& file) {
    if (!m_myLooksPreviewPanel) return;
    // The path is set first, so the panel already holds it when PreviewLooks runs. A caller that
    // leaves the file out passes an empty path, which replaces that of the look shown before.
    m_myLooksPreviewPanel->m_file = file;
    m_myLooksPreviewPanel->PreviewLooks(level, score, std::move(sprite), gameMode);
}

std::optional<std::filesystem::path> ProfileScreen::ShareMyLooks(const std::filesystem::path& file) {
    // Logged ahead of the checks, so the event counts requests to share, including those that end
    // without a picture.
    QLNFireBaseEvents::ShareEvent("profile");
    // A screen without a permission component goes on as if access were granted. When access is
    // not granted, the file is not even read.
    if (m_storagePermission && !m_storagePermission->IsAccessGranted()) return std::nullopt;
    if (!m_share) return std::nullopt;
    // Shared as saved: nothing is decoded, and a file that is no whole picture within the
    // limits is refused.
    std::optional<std::string> picture = QLN::Pellucan::ReadPictureToShare(file);
    m_share->ShareText = TextLocalization::GetText(kShareText);
    m_share->ShareSubject = TextLocalization::GetText(kShareSubject);
    if (!picture) {
        // The picture is gone or unreadable: the share refuses with its toast.
        m_share->createdTexture.reset();
        // Both forms of the picture are dropped, so that one left from an earlier share cannot go
        // out under this request.
        m_share->createdPng.reset();
        return m_share->ShareNativeImage(m_share->ShareText);
    }
    // The bytes are moved into the share, so picture must not be read after this call. The result
    // comes from LastShared instead.
    m_share->ShareTexture(std::move(*picture));
    return m_share->LastShared();
}

bool ProfileScreen::ReplayLevel(int level, const std::string&) {
    auto& events = GameDataManager::EventsContest(GameMode::SinglePlayer).eventData();
    // level is a zero-based index: with 10 events, 0 to 9 pass while -1 and 10 are refused. The
    // check stands before any change, so a refused replay leaves the play count and the selected
    // level alone.
    if (level < 0 || static_cast<size_t>(level) >= events.size()) {
        engine::Log::Error(std::string(kTag) + "QLN_ERROR: no style-diary level " + std::to_string(level) +
                           " to replay");
        return false;
    }
    GameDatas* data = GameDatas::instance;
    if (data) data->gameMode = GameMode::SinglePlayer;
    C::GamePlayCount(C::GamePlayCount() + 1);
    if (data) data->contestId = level;
    QLNPlayerState::SelectedEventID = level;
    GAHelper::LogFireBaseEvent("display_profile_image", "content_name", "singleplayer", false);
    // Analytics counts levels from 1, so index 0 is logged as 1.
    GAHelper::LogFireBaseEvent("display_profile_image", "level", level + 1, false);
    GAHelper::LogFireBaseEvent("display_profile_image", "action", "replay", true);
    // Works on a copy, so the event list keeps its own spelling while the lower-case form serves
    // as the text key; "Gala" would be looked up as "gala". The cast to unsigned char is needed
    // because std::tolower is undefined for negative values.
    std::string type = events[static_cast<size_t>(level)].type;
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (data) data->_tagText = TextLocalization::GetText(type);
    QLN::GameManager::Instance().startLevelEventSource = "profile";
    // Built on the first replay and kept until the program ends, so later replays reuse the same
    // object.
    static EventsHeaderReference headers;
    OEventsListsManager::mainEventHeaderSprite = headers.GetSprite(level, GameMode::SinglePlayer);
    QLNFireBaseEvents::TriggerReplay("profile");
    // A replay opens the level's own brief: the prompts and news of the level popup wait for
    // the next level played on.
    LevelInfoPopup::isReplayed = true;
    if (PreGameScript* pre = PreGameScript::Instance()) StartRoutine(PrecacheThenMakeWay(pre));
    return true;
}

engine::Routine ProfileScreen::PrecacheThenMakeWay(PreGameScript* pre) {
    // The profile is unloaded only after precaching is done. Unloading earlier would take away the
    // screen that started this routine while it is still waiting.
    co_await pre->DoPrecaching();
    // The scene goes at the end of the frame, after this routine has ended.
    LevelLoader::UnloadAdditive(Strings::SCENE_PROFILE);
}

void ProfileScreen::SetActiveLoading(bool active) { ui::Show(m_loadingPanel, active); }

// Each branch returns after handling one layer, so a single press never closes the prompt or the
// preview together with the screen beneath it.
void ProfileScreen::OnBackButtonHandler() {
    if (m_storagePermission && m_storagePermission->IsStoragePanelActive()) {
        m_storagePermission->OnClickStorageCancel();
        return;
    }
    if (m_myLooksPreviewPanel && m_myLooksPreviewPanel->gameObject().ActiveSelf()) {
        m_myLooksPreviewPanel->OnClickCloseButton();
        return;
    }
    OnClickBackButton();
}

void ProfileScreen::OnClickBackButton() {
    QLNFireBaseEvents::openProfile(QLNFireBaseEvents::SourceOpenProfile, "close");
    LevelLoader::UnloadAdditive(Strings::SCENE_PROFILE);
}

void ProfileScreen::OnValueChanged_LooksCloset(engine::Toggle& toggleObject) {
    const std::string& name = toggleObject.gameObject().name;
    engine::Log::Info("OnValueChanged_LooksCloset: " + name);
    // The tab is recognised by part of the object's name, so renaming the toggles in the scene
    // breaks the switch. "MyLook_Toggle" opens the looks; a name such as "StyleEvent_Toggle"
    // matches neither branch and leaves both panels as they are.
    if (name.find("MyLook") != std::string::npos) {
        ui::Show(m_closetPanel, false);
        ui::Show(m_looksPanel, true);
    } else if (name.find("MyCloset") != std::string::npos) {
        ui::Show(m_looksPanel, false);
        ui::Show(m_closetPanel, true);
    }
}

engine::Routine ProfileScreen::GetThumb(std::string itemId, std::string bundleName,
                                        ProfileBundleCache::SpriteCallback onThumbLoaded) {
    // An item without a valid bundle name never reaches the cache. Its callback is still called,
    // with nullptr, so the caller is not left waiting for an answer.
    if (!bundle_locations::IsValidName(bundleName)) {
        engine::Log::Info(std::string(DEBUG_TAG) + "no bundle for " + itemId);
        if (onThumbLoaded) onThumbLoaded(nullptr);
        co_return;
    }
    // The strings and the callback are taken by value, so the coroutine owns them and the caller's
    // own copies may go away during the wait.
    co_await m_bundles.GetThumb(std::move(itemId), std::move(bundleName), std::move(onThumbLoaded));
}
