/*
 * Runs the styling screen of a level, from clearing the saved look to submitting the finished one.
 * Awake resets the level's state and Start loads theme, model and categories, in that order
 * because the later steps read what the earlier ones stored. A side category click rebuilds the
 * lower tabs, and a tab click loads bundles and then thumbnails. A picked thumbnail writes into
 * the shared look in GameManager and raises OnUpdateMandatoryItem, whose handler recounts the
 * required categories and switches the preview button. The face zoom at the end simulates a camera
 * by scaling and moving the model area.
 */
#include "styling/InGameScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <utility>

#include "ads/QLNAdHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleDownloader.h"
#include "content/SpecialEventLevels.h"
#include "core/EventInfo.h"
#include "core/EventInfoFile.h"
#include "core/DataServices.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Table.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "events/GameplayShell.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/LevelInfoPanel.h"
#include "events/SpecialEventHandler.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "styling/CanvasCategory.h"
#include "styling/CanvasUnlockData.h"
#include "styling/CharacterModel.h"
#include "styling/LockedItemPanel.h"
#include "styling/SidePanelUIHandler.h"
#include "styling/StylingHint.h"
#include "styling/ThumbnailContentHolderHandler.h"
#include "ui/Devices.h"
#include "ui/ScreenKit.h"

using MyGame::Category;
using MyGame::GameMode;
using MyGame::SubCategory;

// --- the mandatory notification ---

int MandatoryNotification::Add(Handler h) {
    // Ids only count up, so the id of a removed handler is not handed out again by this object and
    // a late Remove with it matches nothing.
    const int id = m_next++;
    m_handlers.emplace_back(id, std::move(h));
    return id;
}

// Erases by id; an unknown id, or one removed before, leaves the list as it is.
void MandatoryNotification::Remove(int id) {
    std::erase_if(m_handlers, [id](const auto& p) { return p.first == id; });
}

void MandatoryNotification::Raise(bool canRefresh, int state) {
    // Works on a copy, because a handler may call Add or Remove and that would invalidate the
    // iteration over m_handlers. A handler removed during a raise therefore still runs in that
    // raise, and one added then waits for the next.
    const auto handlers = m_handlers;
    for (const auto& [id, h] : handlers) {
        // The try sits inside the loop, so one handler that throws a std::exception is logged and
        // the handlers after it still run.
        try {
            h(canRefresh, state);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(InGameScript::kTag) + "mandatory handler failed: " + e.what());
        }
    }
}

// --- statics ---

namespace {
GameMode Mode() { return QLN::GameManager::CurrentGameMode(); }
bool IsFace(Category c) {
    return c == Category::Hair || c == Category::Eyes || c == Category::Lips || c == Category::Skintone;
}
// Compares by category name, since the required items are configured as a list of names. An empty
// list makes no category mandatory.
bool IsMandatory(Category c) {
    for (const auto& name : QLNGameConstants::GetMandatoryItemList())
        if (MyGame::GameVariables::GetCategoryName(c) == name) return true;
    return false;
}
// The tab shown now (shop or theme).
SubCategory g_selectedLowerTab = SubCategory::Shop;
constexpr float kPi = 3.14159265f;
}  // namespace

// True for a match against an opponent: multiplayer mode itself, or a special event whose handler
// says its level is one. If the handler or GameDatas does not exist yet, a special event counts as
// single-player.
bool InGameScript::isMultiPlayerGameplay() {
    switch (Mode()) {
        case GameMode::Multiplayer: return true;
        case GameMode::SpecialEvents:
            return SpecialEventHandler::instance && GameDatas::instance &&
                   SpecialEventHandler::instance->isMultiplayerGame(GameDatas::instance->SpecialEventID);
        default: return false;
    }
}

// Shuffles in place and returns the same list, so the caller's own vector changes. An empty list
// skips the loop, so n - 1 is not evaluated for it.
std::vector<Table>& InGameScript::shuffleList(std::vector<Table>& list) {
    // The game's shared random source (seeded in tests for reproducible rows).
    std::mt19937& generator = engine::Random::Generator();
    std::uniform_real_distribution<double> r(0.0, 1.0);
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Swaps position i with a random position from i to the end. With n = 4, i = 1 and a draw
        // of 0.5, j is 1 + int(0.5 * 3) = 2. The min keeps j inside the list should the product
        // round up to n - i.
        const size_t j = std::min(n - 1, i + static_cast<size_t>(r(generator) * static_cast<double>(n - i)));
        std::swap(list[i], list[j]);
    }
    return list;
}

// A reference into GameManager, so assigning to it, as getMyCategories does, changes the list for
// the whole game.
std::vector<Category>& InGameScript::ItemCategory() { return QLN::GameManager::Instance().ItemCategory; }

// The look being worked on. It too is a reference into GameManager: setValues calls on it need no
// write-back within this screen.
EventInfo& InGameScript::myEvent() { return QLN::GameManager::Instance().currentPlayerEvent; }

// Some themes share the background picture of another one: "SpringSeason" gives "Casualindo", so
// SetDefaultBg opens Casualindo.png. A theme not listed is its own file name.
std::string InGameScript::DefaultBackgroundName(const std::string& theme) {
    if (theme == "GudiPadwa" || theme == "Holi") return "Festive";
    if (theme == "HoroscopePisces") return "Party";
    if (theme == "SpringSeason") return "Casualindo";
    if (theme == "WomensDay") return "Workindo";
    return theme;
}

// Folds body variants onto one representative id, for example "brd_c" to "brd_a" and "fg_b" to
// "fg_a". "mob_a" and "brdxl_a" stand for themselves, and an unknown id gives an empty string,
// which callers must be ready for.
std::string InGameScript::HandleModelName(const std::string& m) {
    if (m == "brd_a" || m == "brd_b" || m == "brd_c") return "brd_a";
    if (m == "bms_a" || m == "bms_b") return "bms_a";
    if (m == "fg_a" || m == "fg_b") return "fg_a";
    if (m == "mob_a" || m == "brdxl_a") return m;
    return "";
}

std::shared_ptr<engine::Sprite> InGameScript::LoadPNG(const std::string& filePath) {
    // The error_code overload does not throw on a file system error; such a path is treated like a
    // missing file and gives null without a log line. A file that exists but cannot be read is
    // logged below.
    std::error_code ec;
    if (!std::filesystem::exists(filePath, ec)) return nullptr;
    // A file above the picture cap is refused as a whole, not cut short, and ends in the same null
    // result as a read failure.
    auto bytes = engine::ReadFileBytes(filePath, engine::file_caps::kPicture, engine::TooLarge::Refuse);
    if (!bytes) {
        engine::Log::Error("QLN_ERROR: LoadPNG cannot read " + filePath);
        return nullptr;
    }
    // Its header checked at once, its pixels decoded on a worker; sized from the start.
    return engine::PictureDecodes::SpriteWhenDecoded(std::move(*bytes),
                                                     std::filesystem::path(filePath).stem().string());
}

// The Shop tab has the same word on each side category, so it is tested first. For a theme tab the
// side decides: Lips gives "MAKEUP", while Shoes falls through to "CLOSET".
std::string InGameScript::LowerTabWord(SubCategory tab, Category side) {
    if (tab == SubCategory::Shop) return "ITEMS";
    if (side == Category::BG) return "BG";
    if (side == Category::Skintone || side == Category::Eyes || side == Category::Lips) return "MAKEUP";
    if (side == Category::Hair) return "HAIRSTYLE";
    return "CLOSET";
}

// --- lists of the level ---

void InGameScript::InitHotPerfectItems() {
    // The level id comes from a different field in each mode. Without GameDatas it stays 0, and
    // the three lists are then asked for level 0.
    int level = 0;
    if (GameDatas::instance) {
        switch (Mode()) {
            case GameMode::SpecialEvents: level = GameDatas::instance->SpecialEventID; break;
            case GameMode::Multiplayer: level = GameDatas::instance->MultiPlayerEventID; break;
            default: level = QLNPlayerState::SelectedEventID; break;
        }
    }
    // All three lists are filled together, so whichever getter runs first pays for the lookup and
    // the other two find theirs ready. The lists are not refreshed by the getters if the level or
    // mode changes afterwards.
    m_recommended = GameDataManager::GetHotItemsForLevel(level, Mode());
    m_mustHave = GameDataManager::GetPefectItemsForLevel(level, Mode());
    m_relevant = GameDataManager::getRelevantItemsForLevel(level, Mode());
}

const std::vector<std::string>& InGameScript::GetRecommended() {
    if (!m_recommended) InitHotPerfectItems();
    return *m_recommended;
}
const std::vector<std::string>& InGameScript::GetMustHave() {
    if (!m_mustHave) InitHotPerfectItems();
    return *m_mustHave;
}
const std::vector<std::string>& InGameScript::GetRelevant() {
    if (!m_relevant) InitHotPerfectItems();
    return *m_relevant;
}

// Lists the worn index for each category of the level, in category order. The last field marks the
// item that is only tried on: it needs both lock flags and the matching category, so at most that
// category is marked.
std::vector<InGameScript::LookEntry> InGameScript::CurrentLook() const {
    std::vector<LookEntry> out;
    const EventInfo& look = myEvent();
    for (Category c : ItemCategory())
        out.push_back({c, look.getDressIndex(c), isItemLocked && lockedItemApplied && c == m_lockedCategory});
    return out;
}

// Gives an empty image when there is no display or when Start has not set the look root yet, so a
// caller should check the result before using it.
engine::PixelImage InGameScript::DrawLookOffscreen(int width, int height) {
    engine::Display* display = engine::Display::Instance();
    if (!display || !m_lookRoot) return {};
    return display->RenderObjectOffscreen(*m_lookRoot, width, height);
}

// --- set-up ---

void InGameScript::Awake() {
    isGamePlayActive = true;
    mandatoryState = 0;
    // Both scorers are reset, whatever the mode, so no score of an earlier level remains in the
    // one that is not used now.
    for (auto* s : {&QLN::GameManager::Instance().scoring, &QLN::GameManager::Instance().scoringSE}) s->InitScoring();
    UnlockedLimitedTimeItems.clear();
    // A new level: the prompts of the last one may come again, and no extra time is bought.
    QLNGameConstants::nextLevelToStart = 0;
    QLNGameConstants::AppRatorShown = QLNGameConstants::PNSPopupShown = false;
    QLNGameConstants::showTimeUpLoseScreen = false;
    QLNGameConstants::purchasedTime = 0;
    submitCreation = m_isSubmitting = false;
    instance = this;
    m_presence.Set(ScreenClass::InGameScript, this, {.back = [this] { OnBackButtonHandler(true); }});
    auto& context = QLN::GameManager::Instance();
    int eventId = 0;
    EventCategory kind = EventCategory::StyleDiary;
    if (GameDatas::instance) {
        GameDatas::instance->timeSpent = 0;
        switch (Mode()) {
            case GameMode::SpecialEvents:
                kind = EventCategory::SpecialEvents;
                eventId = GameDatas::instance->SpecialEventID;
                break;
            case GameMode::Multiplayer:
                kind = EventCategory::OnlineContest;
                eventId = GameDatas::instance->MultiPlayerEventID;
                break;
            default: eventId = GameDatas::instance->SinglePlayerEventID; break;
        }
    }
    // Whether a priced item can be unlocked by videos here: the single-player switch, or the
    // one for levels played against an opponent.
    const bool versus =
        Mode() == GameMode::Multiplayer ||
        (Mode() == GameMode::SpecialEvents && Installed<SpecialEventLevels>::Get().IsMultiplayerGame(eventId));
    // The choice needs eventId, which is why it comes after the mode switch above.
    QLNGameConstants::HandleOutfitUnlockByViedo(versus ? QLNGameConstants::ShowWatchVideoMP()
                                                       : QLNGameConstants::ShowWatchVideoSD());
    // The level's saved look, emptied: the screen never starts with an earlier look worn.
    // The level context works on its copy; the submission writes it back.
    EventInfo& saved = EventInfoFile::GetEventInfo(kind, eventId);
    saved.ResetItemId();
    context.currentPlayerEvent = saved;
    // Per model: the focus point of the face camera and its field of view. UpdateZoomCamFOV looks
    // the current model up here; a model that is not listed gets the defaults set there.
    hairCameraProperties = {
        {"brd_a", {0, 520}, 40}, {"brd_b", {0, 500}, 40}, {"bms_a", {0, 540}, 40}, {"fg_a", {0, 470}, 40}};
}

void InGameScript::OnEnable() {
    // The id is kept because OnDisable needs it to remove this handler. The lambda holds this, so
    // OnDisable has to run before the screen goes away.
    m_mandatorySubscription = OnUpdateMandatoryItem.Add([this](bool r, int s) { UpdateMandatoryItem(r, s); });
}

void InGameScript::OnDisable() { OnUpdateMandatoryItem.Remove(m_mandatorySubscription); }

// Does nothing until a limited-time item has been unlocked. When the check reports an expiry, the
// notification makes the mandatory items be counted again, so the preview button follows a look
// that has lost an item.
void InGameScript::Update() {
    if (UnlockedLimitedTimeItems.empty()) return;
    const CharacterModel* model = m_playerCharacter;
    auto worn = [model](const std::string& id) { return model && model->IsOutfitWorn(id); };
    // The time comes from the server through DataServices, so changing the device clock does not
    // by itself move the expiry.
    if (LockedItemPanel::CheckItemUsageExpiry(UnlockedLimitedTimeItems, myEvent(), worn,
                                              Installed<DataServices>::Get().ServerNow()))
        OnUpdateMandatoryItem.Raise(false, 0);
}

namespace {
// Runs hook with args, or logs the error of an unconnected one.
template <class Hook, class... Args>
void RunHook(const Hook& hook, const char* name, Args&&... args) {
    // An empty hook is an expected state, since OnDestroy empties them all; calling an empty
    // std::function would throw, so the call is replaced by a log line.
    if (hook) {
        hook(std::forward<Args>(args)...);
        return;
    }
    engine::Log::Error(std::string(InGameScript::kTag) + "the styling hook " + name +
                       " is not connected: the screen was not built by BuildIngameScene or is gone");
}
}  // namespace

void StylingHooks::DisplayNotEnoughCoin(const std::string& itemId) const {
    RunHook(displayNotEnoughCoin, "displayNotEnoughCoin", itemId);
}
void StylingHooks::DisplayLockedScreen(const std::string& itemId) const {
    RunHook(displayLockedScreen, "displayLockedScreen", itemId);
}
void StylingHooks::HideLockScreen() const { RunHook(hideLockScreen, "hideLockScreen"); }
void StylingHooks::RemoveLockedItem() const { RunHook(removeLockedItem, "removeLockedItem"); }
void StylingHooks::Submit() const { RunHook(submit, "submit"); }

void InGameScript::OnDestroy() {
    // Ends the tweens that were given this screen as their target. The zoom tweens capture this
    // and the footer image, and would otherwise go on writing to them after the screen is gone.
    engine::Tweens::Kill(this);
    m_presence.Release();
    // If a newer screen has already run its Awake, instance points to that one. The old screen
    // then leaves instance and the hooks alone, since clearing them would disconnect its
    // successor.
    if (instance != this) return;
    instance = nullptr;
    // The hooks answer with this screen's components: none of them outlives it.
    hooks = {};
}

// Must run before the background, the model and the zoom are set up, because those read m_theme
// and CurrentModelName. An empty model answer from either source leaves the previous model name in
// place.
void InGameScript::setEventDetails() {
    const int id = QLNPlayerState::SelectedEventID;
    if (Mode() == GameMode::SpecialEvents && SpecialEventHandler::instance) {
        // The event's own model for the level (the manager's answer; none keeps the current one).
        const std::string model = SpecialEventHandler::instance->MoldelId(id);
        if (!model.empty()) QLNGameConstants::CurrentModelName = model;
        m_theme = MyGame::GameVariables::EnumName(SpecialEventHandler::instance->getSubCategory(id));
    } else {
        auto& catalogue = GameDataManager::EventsContest(Mode());
        const std::string model = catalogue.ModelId(id);
        if (!model.empty()) QLNGameConstants::CurrentModelName = model;
        m_theme = catalogue.EventType(id);
    }
    // EventType keeps the level's theme. eventCategory starts out equal and is what a picked
    // item's theme is compared with; getMySubCategories copies it back from EventType.
    EventType = eventCategory = m_theme;
}

void InGameScript::getMyCategories() {
    const int id = QLNPlayerState::SelectedEventID;
    if (Mode() == GameMode::SpecialEvents && SpecialEventHandler::instance)
        ItemCategory() = SpecialEventHandler::instance->getCategory(id);
    else ItemCategory() = GameDataManager::EventsContest(Mode()).Category(id);
    engine::Log::Info(std::string(kCategoryCountLog) + std::to_string(ItemCategory().size()));
    SidePanelUIHandler* panel = parts.sidePanel;
    if (!panel) return;
    // The panel gets its whole input before InitSidePanel, which builds from these fields; a value
    // set after that call would come too late for the first build.
    panel->categories = ItemCategory();
    panel->unlockData = &CanvasUnlockData::Shared();
    panel->singlePlayerLevel = Mode() == GameMode::SinglePlayer;
    // contestId counts from 0 while level numbers shown count from 1, so contestId 4 is level 5.
    // Without GameDatas the panel shows level 1.
    panel->levelNumber = GameDatas::instance ? GameDatas::instance->contestId + 1 : 1;
    panel->makeupOpen = isMakeupOpen;
    panel->InitSidePanel();
}

void InGameScript::Start() {
    QLNGameConstants::levelStartTime = engine::Time::realtimeSinceStartup();
    // The interstitial timer runs from the first styling session to the end of the run.
    QLNAdHelper::isIngameTimeStarted = true;
    m_lookRoot = parts.lookRoot;
    // With the grey button switched on, the preview starts grey unless nothing is mandatory,
    // because no item has been counted yet. With it switched off, the normal button is shown from
    // the start.
    if (QLNGameConstants::PreviewGreyButtonActive() == 1) {
        InitPreviewButton();
    } else {
        if (parts.PreviewButton) parts.PreviewButton->SetActive(true);
        if (parts.PreviewButtonGrey) parts.PreviewButtonGrey->SetActive(false);
    }
    QLNFireBaseEvents::LevelStart(Mode() == GameMode::SinglePlayer,
                                  (GameDatas::instance ? GameDatas::instance->contestId : 0) + 1);
    QLN::GameManager::Instance().currentRewardedVideoCount = 0;
    if (Mode() == GameMode::Multiplayer && GameDatas::instance && GameDatas::instance->EventCount.empty())
        GameDatas::instance->EventCount = "0";
    // These two go first: the theme found here picks the background file, and the model name found
    // here is used for the character below.
    setEventDetails();
    SetDefaultBg();
    // The model before the categories: the first side tile opens the wardrobe at once.
    if (parts.modelArea) {
        const std::string name = QLNGameConstants::CurrentModelName;
        m_playerCharacter = CharacterModel::CreateFromTemplate(*parts.modelArea, name, true);
        if (!m_playerCharacter) {
            // The level goes on without a character. The rest of the screen tests
            // m_playerCharacter for null before using it, so new code has to do the same.
            engine::Log::Error(std::string(kNoCharacterError) + name);
        } else {
            m_playerCharacter->modelId = name;
            m_playerCharacter->SetPosition();
            m_playerCharacter->LoadModelSkin(name);
        }
    }
    if (parts.ButtonClear) parts.ButtonClear->SetActive(false);
    // Needs the final model name, since the face camera position is looked up by it.
    UpdateZoomCamFOV();
    getMyCategories();
    loadActualImages();
    // A special event can be of either kind, so the mode alone does not decide which submit button
    // shows. Exactly one of the two is made active.
    const bool single =
        Mode() == GameMode::SinglePlayer || (Mode() == GameMode::SpecialEvents && !isMultiPlayerGameplay());
    if (parts.submitButton) parts.submitButton->SetActive(single);
    if (parts.submitButtonOnline) parts.submitButtonOnline->SetActive(!single);
    // While the player styles, the bundle downloader fetches the next level's bundles.
    if (AssetBundleDownloader* downloader = AssetBundleDownloader::Instance()) downloader->DownloadNextLevel();
    // One of the styling tunes, looping, for as long as the level and its results last.
    Installed<GameplayShell>::Get().PlayStylingMusic();
    std::string cats;
    for (Category c : ItemCategory()) cats += (cats.empty() ? "" : ",") + MyGame::GameVariables::EnumName(c);
    QLNFireBaseEvents::GetCanvasState(cats, CanvasUnlockData::Shared().getLockedCategoryList());
    if (LevelInfoPanel* info = parts.m_levelInfoPanel) {
        // The brief has to be complete before SetEventDetails below. The header fallback relies on
        // SetDefaultBg having already put a sprite into the background.
        info->brief = LevelBrief::ForCurrentLevel();
        info->brief.botMatch = isMultiPlayerGameplay();
        // The level's header; a level without one shows its background there.
        if (!info->brief.header && parts.bgsSprite) info->brief.header = parts.bgsSprite->sprite;
        info->SetEventDetails();
        info->SetActiveTipBatch(true);
        // A bot match's badge waits in black until the match's screen has loaded.
        if (isMultiPlayerGameplay()) info->InitTipBatchColor();
    }
    // The guided first level: no way back, and the hand points at the brief.
    if (QLNGameConstants::IsFtueGameFlowOn() && QLNGameConstants::FTUE() == 1) {
        if (parts.m_BackButton) parts.m_BackButton->SetActive(false);
        if (LevelInfoPanel* info = parts.m_levelInfoPanel) info->Enablehand();
        // Moving the step from 1 to 2 and saving at once keeps this guided start from coming back,
        // even if the player quits during the level.
        QLNGameConstants::FTUE(2);
        GameDataManager::SavePlayerData();
    }
    // Set up on a wardrobe precached before the screen was asked for: the loading screen
    // over it may go. (The background loader's report only comes when it has backgrounds
    // left to register, which a level whose backgrounds are already in does not.)
    QLN::GameManager::Instance().IsSceneLoadingDone = true;
}

void InGameScript::onClickPauseButton() {
    QLNGameConstants::FeedbackSource = "pause_setting";
    QLNGameConstants::SettingSource = "pausescreen";
    Installed<GameplayShell>::Get().ShowPauseScreen(true);
}

// The pause screen is held back while the preview or the level brief is open, or when the pause
// comes from a purchase begun inside the game.
void InGameScript::PauseGame(const std::string& /*source*/) {
    const bool briefShowing = parts.m_levelInfoPanel && parts.m_levelInfoPanel->IsActive();
    if (!IsPreviewShowing() && !briefShowing && !QLNGameConstants::isPurchasingIapFromIngameIap) {
        QLNGameConstants::isPaused = true;
        Installed<GameplayShell>::Get().ShowPauseScreen(true);
    }
    // The purchase flag excuses a single pause. It is cleared on each call, also when the screen
    // was held back for another reason, so the next pause behaves normally.
    QLNGameConstants::isPurchasingIapFromIngameIap = false;
}

void InGameScript::hideMultiColorPanel() {
    if (parts.multiColorPanel) parts.multiColorPanel->SetActive(false);
}

// The unloading is a routine that runs on over time; without the bundle API there is nothing to
// start.
void InGameScript::UnloadBundles() {
    if (AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance) StartRoutine(api->DelayedUnloadBundles());
}

void InGameScript::downloadAll() {
    if (QLNGameConstants::NetworkAvailable(true))
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_NEW_CONTENT);
}

void InGameScript::StartOnlineTimer() {
    if (parts.m_levelInfoPanel) parts.m_levelInfoPanel->StartOnlineTimer();
}

void InGameScript::SetDefaultBg() {
    if (!parts.bgsSprite) return;
    const auto file = engine::Paths::Art() / "backgrounds" / (DefaultBackgroundName(m_theme) + ".png");
    // A missing picture leaves the image without a sprite instead of failing. Start then finds no
    // sprite to lend to a brief that lacks a header.
    parts.bgsSprite->sprite = std::filesystem::exists(file) ? engine::Sprite::FromFile(file) : nullptr;
    // Devices other than phones draw the background 17 percent larger in both directions.
    const float s = Devices::IsPhone() ? 1.0f : 1.17f;
    parts.bgsSprite->gameObject().Rect().localScale = {s, s};
}

void InGameScript::loadActualImages() {
    if (m_playerCharacter) m_playerCharacter->ActualImageLoader();
}

void InGameScript::RefreshThumbnails() {
    // onClickSubmit clears this flag, so a bundle load that finishes after the submission no
    // longer rebuilds the thumbnail row.
    if (!isGamePlayActive) return;
    ++refreshCount;
    LoadMyThumbNails();
}

// Replaces the lower tabs. The normal case gives two, Shop and the level's theme, with Shop first;
// performSideCanvasClick passes false for Hair and Skintone, which get the single Casualindo tab.
void InGameScript::getMySubCategories(bool normal) {
    mandatoryState = 0;
    // Walks a copy of the child list, because destroying a child can change the panel's own list
    // during the loop.
    if (parts.lowerTabPanel)
        for (engine::GameObject* child : std::vector<engine::GameObject*>(parts.lowerTabPanel->Children()))
            engine::GameObject::Destroy(child);
    mySubcat.clear();
    if (normal) {
        eventCategory = EventType;
        mySubcat = {SubCategory::Shop, MyGame::GameVariables::GetSubCategoryByName(eventCategory)};
    } else {
        mySubcat = {SubCategory::Casualindo};
    }
    // Remembers the first tab that was built, so that it can be opened once all tabs exist. The
    // newest child is taken from the end of the list, which relies on the prefab function
    // appending.
    CanvasCategory* first = nullptr;
    for (SubCategory tab : mySubcat) {
        addLowerButton(tab);
        if (!first && parts.lowerTabPanel && !parts.lowerTabPanel->Children().empty())
            first = parts.lowerTabPanel->Children().back()->GetComponent<CanvasCategory>();
    }
    if (first) first->clickedButton();
    if (parts.lowerTabPanel) parts.lowerTabPanel->SetActive(true);
}

// Reads mySubcat.size() to tell the prefab how many tabs share the row, so the list must be filled
// before the first call.
void InGameScript::addLowerButton(SubCategory cat) {
    if (!parts.lowerTabPanel || !lowerTabPrefab) return;
    CanvasCategory& tab = lowerTabPrefab(*parts.lowerTabPanel, static_cast<int>(mySubcat.size()));
    hooks.RemoveLockedItem();
    // A value above 12 keeps the bare tab that was just created: it gets no word, no category and
    // no link to this screen.
    if (static_cast<int>(cat) > 12) return;
    const Category side = SelectedSideCategory();
    tab.initObject(LowerTabWord(cat, side), side, cat, this);
}

// The zoom button and the make-up footer belong to the face categories (hair, eyes, lips, skin
// tone) and are hidden for the rest. Thumbnails follow once the bundles are in, or at once when
// there is no bundle API.
void InGameScript::loadThumbnailBundles() {
    const Category side = SelectedSideCategory();
    if (parts.zoomButton) parts.zoomButton->SetActive(IsFace(side));
    if (parts.makeUpFooter) parts.makeUpFooter->SetActive(IsFace(side));
    AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
    if (!api) {
        RefreshThumbnails();
        return;
    }
    const auto canvas = MyGame::GameVariables::GetCanvasByCategory(side);
    // Everything is passed as a parameter and nothing is captured. The lambda object is gone after
    // this statement, while the routine goes on; its parameters live in the coroutine frame, but
    // captures would dangle at the first resume after the co_await.
    StartRoutine([](InGameScript* self, AssetBundleAPIBehaviour* a, MyGame::ItemCanvas c, bool bg) -> engine::Routine {
        engine::Routine load = bg ? a->LoadBundleForBGCanvas(c, true) : a->LoadBundleForCanvas(c, true);
        co_await load;
        // Nothing of the wardrobe could be fetched and there is no network: say so.
        const auto* loaded = a->CanvasList(c);
        if ((!loaded || loaded->empty()) && !QLNGameConstants::NetworkAvailable()) self->showToggleNoInternetPopup();
        // Runs after a failed load as well, so the row is still rebuilt from whatever is
        // available.
        self->RefreshThumbnails();
    }(this, api, canvas, side == Category::BG));
}

// Hair and skin tone get no popup. The category is read from the shared look, which
// LoadMyThumbNails updates, so during a first load it is still the one shown before.
void InGameScript::showToggleNoInternetPopup() {
    const Category c = myEvent().currentCat;
    if (c == Category::Hair || c == Category::Skintone || !parts.toggleNoInternetPopup) return;
    parts.toggleNoInternetPopup->InitnoInternetPopup(c);
    parts.toggleNoInternetPopup->TogglePopup(true);
}

void InGameScript::LoadMyThumbNails() {
    const Category category = SelectedSideCategory();
    if (category == Category::None) return;
    SubCategory sub = g_selectedLowerTab;
    const bool isShop = sub == SubCategory::Shop;
    // The shop tab has no theme of its own, so the level's theme is passed instead, and isShop
    // tells the holder which of the two tabs was meant.
    if (isShop) sub = MyGame::GameVariables::GetSubCategoryByName(EventType);
    myEvent().currentCat = category;
    currentCategory = category;
    const bool face = IsFace(category);
    // The camera is touched only when the kind of category changes. Going from Eyes to Lips keeps
    // the current zoom; going from Lips to Shoes returns to the full body.
    if (face != isZoomedCamera) {
        isZoomedCamera = face;
        ApplyCamera();
    }
    // Stops the previous load first. With quick taps, two routines could otherwise both wait for
    // the holder and the older category might be built last.
    StopRoutine(m_loadThumbnails);
    m_loadThumbnails = StartRoutine(Loadthumbnails(category, sub, isShop));
}

// Waits frame by frame until the thumbnail holder exists, since a tab can be opened before that
// component is ready. Model name and holder are read after the wait, so they are the current ones.
engine::Routine InGameScript::Loadthumbnails(Category cat, SubCategory sCat, bool isShop) {
    while (!ThumbnailContentHolderHandler::Instance) co_await engine::NextFrame();
    ThumbnailContentHolderHandler::Instance->CreateThumbnailHolder(cat, sCat, isShop,
                                                                   QLNGameConstants::CurrentModelName);
}

// --- applying items ---

void InGameScript::takeActionFromThumbnail(const Table& table) {
    takeActionFromThumbnail(table, engine::Color::White(), false);
}
void InGameScript::takeActionFromLockedThumbnail(const Table& table) {
    takeActionFromThumbnail(table, engine::Color::White(), true);
}

void InGameScript::takeActionFromThumbnail(const Table& table, engine::Color overlay, bool isLocked) {
    const Category c = table.Category;
    if (m_playerCharacter) m_playerCharacter->ChangeColor(c, overlay);
    if (c == Category::BG && parts.bgsSprite) parts.bgsSprite->color = overlay;
    if (parts.ButtonClear) {
        parts.ButtonClear->SetActive(true);
        // Shoes place the clear button at 580 instead of 515; performSideCanvasClick uses the same
        // pair, so both places need to change together.
        parts.ButtonClear->Rect().anchoredPosition.y = c == Category::Shoes ? 580.0f : 515.0f;
    }
    static const Category kGarments[] = {Category::Dress, Category::Top,       Category::Bottom, Category::Shoes,
                                         Category::Bag,   Category::Accessory, Category::Beach,  Category::Jewellery};
    // Only these categories can raise the other-theme question. Background, hair and make-up are
    // left out, whatever theme the item belongs to.
    const bool garment = std::find(std::begin(kGarments), std::end(kGarments), c) != std::end(kGarments);
    // A priced item asks its price first (the lock panel): one question at a time, and once
    // it is bought the player has chosen it, so the other-theme prompt is not asked after.
    if (!isLocked && table.eventName() != eventCategory && !isMultiPlayerGameplay() && garment &&
        parts.otherCategoryPanel)
        parts.otherCategoryPanel->SetActive(true);
    if (parts.otherCategoryPanel && parts.otherCategoryPanel->ActiveSelf()) {
        // The label is stored because the answer comes later: hideOtherCategoryPanel and
        // onClickOtherCategoryNO both report it with the player's choice.
        GA_ITEMUSED = table.label;
        QLNFireBaseEvents::IncorrectItemPopupSeen(table.label);
    }
    // Set before the notification below, because UpdateMandatoryItem uses the lock state to decide
    // whether the item counts.
    isItemLocked = isLocked;
    if (isLocked) {
        lockedItemApplied = true;
        lockedItemID = table.GetIndex();
        m_lockedCategory = c;
        // The category is emptied before the notification, so a locked item does not fulfil a
        // mandatory category. The item itself goes into the look further down, where the model can
        // show it, and CurrentLook marks it as locked.
        myEvent().SetCatValue(c, -1);
        OnUpdateMandatoryItem.Raise(false, 0);
        // Has to come after the notification: its handler may call InitPreviewButton, which turns
        // one of the two buttons on again. Both stay hidden while a locked item is tried on.
        if (parts.PreviewButton) parts.PreviewButton->SetActive(false);
        if (parts.PreviewButtonGrey) parts.PreviewButtonGrey->SetActive(false);
    } else if (m_lockedCategory == c) {
        // An unlocked item in the same category has replaced the one being tried on, so the
        // category is no longer marked.
        m_lockedCategory = Category::None;
    }
    myEvent().setValues(table);
    loadActualImages();
    // Raised after setValues so that the count sees the new item. The locked case raised its own
    // notification earlier, on purpose before the item was entered.
    if (!isLocked) OnUpdateMandatoryItem.Raise(false, 0);
}

// Ignores both arguments and recounts every mandatory category from the look, so a plain
// Raise(false, 0) is enough after any change.
void InGameScript::UpdateMandatoryItem(bool, int) {
    for (Category c : ItemCategory()) {
        if (!IsMandatory(c)) continue;
        int index = myEvent().getDressIndex(c);
        // A locked item only tried on is not part of the look yet.
        if (isItemLocked && lockedItemApplied && c == m_lockedCategory) index = -1;
        mandatoryItems[c] = index;
    }
    if (QLNGameConstants::PreviewGreyButtonActive() == 1) InitPreviewButton();
}

// Indices above 0 count as worn. With {Dress: 12, Shoes: -1} the answer is false; once Shoes has a
// positive index it is true.
bool InGameScript::AllMandatoryItemApplied() const {
    if (QLNGameConstants::GetMandatoryItemList().empty()) return true;
    // all_of is true for an empty map, so without this line the preview would open before anything
    // had been counted.
    if (mandatoryItems.empty()) return false;
    return std::all_of(mandatoryItems.begin(), mandatoryItems.end(), [](const auto& p) { return p.second > 0; });
}

void InGameScript::InitPreviewButton() {
    const bool all = AllMandatoryItemApplied();
    if (parts.PreviewButton) parts.PreviewButton->SetActive(all);
    if (parts.PreviewButtonGrey) parts.PreviewButtonGrey->SetActive(!all);
}

// Takes off the item of the current category in the look and on the model, then brings back the
// controls a locked item may have hidden.
void InGameScript::ClearAccessory() {
    const Category c = myEvent().currentCat;
    myEvent().setValues(c, -1);
    if (m_playerCharacter) m_playerCharacter->ClearAccessory(c);
    if (m_lockedCategory == c) m_lockedCategory = Category::None;
    if (parts.ButtonClear) parts.ButtonClear->SetActive(false);
    if (QLNGameConstants::PreviewGreyButtonActive() == 1) {
        InitPreviewButton();
    } else {
        // Without the grey button nothing else would show the preview again after a locked item
        // had hidden both buttons.
        if (parts.PreviewButton) parts.PreviewButton->SetActive(true);
        if (parts.PreviewButtonGrey) parts.PreviewButtonGrey->SetActive(false);
    }
    if (parts.lowerTabPanel) parts.lowerTabPanel->SetActive(true);
    hooks.HideLockScreen();
    // The recount stores the -1 set above. With the grey button on, it also calls
    // InitPreviewButton again, now with the new count, so this is the call that settles which
    // button shows.
    OnUpdateMandatoryItem.Raise(false, 0);
    QLNFireBaseEvents::TapClear(MyGame::GameVariables::GetCategoryName(c));
    if (ThumbnailContentHolderHandler::Instance) ThumbnailContentHolderHandler::Instance->DisableParticle(c);
}

Category InGameScript::SelectedSideCategory() const { return m_sideCategory; }

void InGameScript::performSideCanvasClick(Category cat) {
    // Must be set before getMySubCategories: the tabs take their word and category from it, and
    // loadThumbnailBundles reads it to choose the bundles.
    m_sideCategory = cat;
    isBGOpen = false;
    hooks.HideLockScreen();
    getMySubCategories(!(cat == Category::Hair || cat == Category::Skintone));
    QLNFireBaseEvents::SelectCategory(MyGame::GameVariables::GetCategoryName(cat), "category_tap", false);
    if (parts.ButtonClear) {
        // Shown only when something is worn in the category just opened, so there is something to
        // clear.
        parts.ButtonClear->SetActive(myEvent().getDressIndex(cat) > 0);
        parts.ButtonClear->Rect().anchoredPosition.y = cat == Category::Shoes ? 580.0f : 515.0f;
    }
    ShowHijabHint(cat);
    m_canShowAds = true;
}

// At most once a run and three times an install per kind, while a hijab is worn.
void InGameScript::ShowHijabHint(Category cat) {
    if (!m_isHijabApplied && !m_isHijabDressApplied) return;
    auto open = [](const char* panel) { LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, panel); };
    // The stored count passes at 0, 1 and 2, so the third showing saves 3 and the next run is
    // refused. The flag for this run is set before the popup opens, which stops a second one on
    // the next click.
    if (cat == Category::Hair && !hijabAlertShownForHair && QLNGameConstants::HijabHairAlertCount() <= 2) {
        hijabAlertShownForHair = true;
        QLNGameConstants::HijabHairAlertCount(QLNGameConstants::HijabHairAlertCount() + 1);
        QLNFireBaseEvents::displayHijabPopup("shown", "accessory", m_hijabItemType, m_hijabName);
        open(Strings::POPUP_HIJAB_ALERT_HAIR);
    } else if (cat == Category::Jewellery && !hijabAlertShownForJewellery &&
               QLNGameConstants::HijabJewelAlertCount() <= 2) {
        hijabAlertShownForJewellery = true;
        QLNGameConstants::HijabJewelAlertCount(QLNGameConstants::HijabJewelAlertCount() + 1);
        QLNFireBaseEvents::displayHijabPopup("shown", "accessory", m_hijabItemType, m_hijabName);
        open(Strings::POPUP_HIJAB_ALERT_JEWELLERY);
    } else if (cat == Category::Accessory && !hijabAlertShownForDress &&
               QLNGameConstants::HijabDressAlertCount() <= 2 && m_isHijabDressApplied) {
        // This kind has its own condition on top: the hijab dress must be worn, where the other
        // two accept either hijab item.
        hijabAlertShownForDress = true;
        QLNGameConstants::HijabDressAlertCount(QLNGameConstants::HijabDressAlertCount() + 1);
        open(Strings::POPUP_HIJAB_ALERT_ACCESSORY);
    }
}

void InGameScript::performLowerCanvasClick(SubCategory cat) {
    // Stored outside the screen object, because LoadMyThumbNails reads it after the bundles have
    // loaded. If the player changes tab during the load, the tab chosen last is used.
    g_selectedLowerTab = cat;
    if (cat != SubCategory::Shop) QLNFireBaseEvents::IngameButton(SelectedSideCategory());
    loadThumbnailBundles();
}

void InGameScript::openBG() {
    isBGOpen = true;
    isZoomedCamera = false;
    ApplyCamera();
    getMySubCategories(true);
}

void InGameScript::ToggleMakeup() {
    isMakeupOpen = !isMakeupOpen;
    if (SidePanelUIHandler* panel = parts.sidePanel) {
        panel->makeupOpen = isMakeupOpen;
        // Rebuilds the side panel after makeupOpen has been handed over; the panel keeps its own
        // copy of the flag.
        panel->InitSidePanelToggle();
    }
}

void InGameScript::OpenSelectedCanvas(Category category) {
    // The face categories sit in the make-up group, so the group has to be open for them and
    // closed for the others. Eyes with the group closed toggles it; Shoes with it closed does not.
    if (IsFace(category) != isMakeupOpen) ToggleMakeup();
    onBackPressed();
    if (SidePanelUIHandler* panel = parts.sidePanel) panel->OpenSelectedCanvas(category);
}

void InGameScript::onClickMakeupLocked() { QLNFireBaseEvents::SelectCategory("Skintone", "category_tap", true); }

// The answer that keeps the item: the panel closes and the look stays as it is.
void InGameScript::hideOtherCategoryPanel() {
    QLNFireBaseEvents::IncorrectItemPopupAction(true, GA_ITEMUSED);
    if (parts.otherCategoryPanel) parts.otherCategoryPanel->SetActive(false);
}

// The answer that rejects the item: it is taken out of the look and off the model, and the
// mandatory items are counted again because the category is empty now.
void InGameScript::onClickOtherCategoryNO() {
    QLNFireBaseEvents::IncorrectItemPopupAction(false, GA_ITEMUSED);
    if (parts.otherCategoryPanel) parts.otherCategoryPanel->SetActive(false);
    currentCategory = myEvent().currentCat;
    myEvent().setValues(currentCategory, -1);
    if (m_playerCharacter) m_playerCharacter->ResetModelDress(currentCategory, true);
    OnUpdateMandatoryItem.Raise(false, 0);
}

// Keeps what was tapped for later use by the screen. The price is optional, and an empty one
// replaces that of the item tapped before.
void InGameScript::TappedLockedItem(std::shared_ptr<engine::Sprite> picture, const std::string& item,
                                    const std::optional<LockedItemCategory>& price, const std::string& itemType) {
    m_selectedThumbNailSprite = std::move(picture);
    m_currentItem = item;
    m_tappedPrice = price;
    m_itemType = itemType;
}

// Goes straight to the upload, past the guard in onClickSubmit, but raises the same flag so that a
// tap on the submit button is ignored from here on.
void InGameScript::SubmitFromSignIn() {
    m_isSubmitting = true;
    uploadPicOnServer();
}

void InGameScript::uploadPicOnServer() {
    ++uploads;
    hooks.Submit();
}

void InGameScript::onClickSubmit() {
    if (m_isSubmitting) return;  // a second tap while the first submission runs
    // The flag stays set for the rest of the level; Awake clears it for the next one. It is raised
    // before the upload starts, so a tap that arrives during the call finds it set.
    m_isSubmitting = submitCreation = true;
    isGamePlayActive = false;
    if (parts.sharePanel) parts.sharePanel->SetActive(false);
    uploadPicOnServer();
}

// --- face zoom ---

void InGameScript::UpdateZoomCamFOV() {
    zoomInCamFOV = 40;
    zoomOutCamFOV = 116;
    zoomOutCamPosition = {m_camPos.x, 0};
    zoomInCamPosition = {m_camPos.x, Devices::IsPhone() ? 520.0f : 500.0f};
    for (const auto& p : hairCameraProperties)
        if (p.modelId == QLNGameConstants::CurrentModelName) {
            zoomInCamPosition = p.localPosition;
            zoomInCamFOV = p.fieldOfView;
            break;
        }
    SetZoomCamera(zoomInCamFOV, zoomInCamPosition);
}

// Stores the camera values even while the full body is shown. ApplyCamera ignores them then, and
// they take effect as soon as a face category is opened.
void InGameScript::SetZoomCamera(float fov, engine::Vec2 position) {
    m_camFov = fov;
    m_camPos = position;
    ApplyCamera();
}

// The "camera" is the look view's scale and offset: a narrower field of view draws the
// model larger about the focus point.
void InGameScript::ApplyCamera() {
    if (!parts.modelArea) return;
    auto& rect = parts.modelArea->Rect();
    // Scale 1 at the home position is the plain full-body view.
    if (!isZoomedCamera || m_fullBodyCamera) {  // the full-body camera
        rect.localScale = {1, 1};
        rect.anchoredPosition = modelAreaHome;
        return;
    }
    // The scale is the ratio of the half-angle tangents. At 116 degrees it is 1; at 40 degrees it
    // is tan 58 / tan 20, about 1.60 / 0.364 = 4.4.
    const float zoom = std::tan(zoomOutCamFOV * 0.5f * kPi / 180.0f) / std::tan(m_camFov * 0.5f * kPi / 180.0f);
    // At the zoomed-out field of view the face camera shows the whole model, like the main one.
    const float t = (zoomOutCamFOV - m_camFov) / std::max(1.0f, zoomOutCamFOV - zoomInCamFOV);
    const engine::Vec2 focus{m_camPos.x * std::clamp(t, 0.0f, 1.0f), m_camPos.y * std::clamp(t, 0.0f, 1.0f)};
    rect.localScale = {zoom, zoom};
    // Scaling moves the focus point to focus * zoom, so that much is subtracted to bring it back
    // to the home position. With a focus of y = 520 and a zoom of 4.4 the area moves down by about
    // 2288.
    rect.anchoredPosition = {modelAreaHome.x - focus.x * zoom, modelAreaHome.y - focus.y * zoom};
}

void InGameScript::ToggleZoom() {
    // Ignores taps while a zoom is running. A second one would start from a half-way camera and
    // set two tweens against each other.
    if (m_zooming) return;
    m_zooming = true;
    if (parts.sidePanel) parts.sidePanel->CanEnableMakeupButton(false);
    if (parts.zoomButton)
        if (auto* b = parts.zoomButton->GetComponent<engine::Button>()) b->interactable = false;
    // One degree of tolerance, because the tween ends in floating-point numbers. With a zoomed-out
    // value of 116, anything below 115 counts as zoomed in.
    const bool zoomedIn = m_camFov < zoomOutCamFOV - 1;
    const float toFov = zoomedIn ? zoomOutCamFOV : zoomInCamFOV;
    const engine::Vec2 toPos = zoomedIn ? zoomOutCamPosition : zoomInCamPosition;
    // The start values are copied, since SetZoomCamera overwrites m_camFov and m_camPos on each
    // step; reading them inside the tween would bend the straight path.
    const float fromFov = m_camFov;
    const engine::Vec2 fromPos = m_camPos;
    engine::Tweens::DOValue(0, 1, 0.5f, [this, fromFov, toFov, fromPos, toPos](float t) {
        SetZoomCamera(fromFov + (toFov - fromFov) * t,
                      {fromPos.x + (toPos.x - fromPos.x) * t, fromPos.y + (toPos.y - fromPos.y) * t});
    }).SetTarget(this);
    // The make-up footer fades out with the zoom-out and back in (to 0.7) with the zoom-in.
    if (parts.makeUpFooter)
        if (auto* footer = parts.makeUpFooter->GetComponent<engine::Image>()) {
            const float fromAlpha = footer->color.a, toAlpha = zoomedIn ? 0.0f : kFooterZoomedAlpha;
            engine::Tweens::DOValue(0, 1, 0.5f, [footer, fromAlpha, toAlpha](float t) {
                // Reads the colour afresh on each step and changes its alpha alone, so a tint set
                // meanwhile is kept.
                engine::Color c = footer->color;
                c.a = fromAlpha + (toAlpha - fromAlpha) * t;
                footer->color = c;
            }).SetTarget(this);
        }
    QLNFireBaseEvents::LogZoomFeatureAccess(zoomedIn ? GameAction::zoom_out : GameAction::zoom_in);
    if (parts.zoomButton)
        if (auto* icon = parts.zoomButton->GetComponentInChildren<engine::Image>())
            icon->sprite = ui::UiSprite(zoomedIn ? kZoomInSprite : kZoomOutSprite);
    // Gives back the controls locked at the top. Each path below must end in this call, or the
    // zoom and make-up buttons would stay disabled.
    auto done = [this] {
        m_zooming = false;
        if (parts.sidePanel) parts.sidePanel->CanEnableMakeupButton(true);
        if (parts.zoomButton)
            if (auto* b = parts.zoomButton->GetComponent<engine::Button>()) b->interactable = true;
    };
    if (m_playerCharacter) {
        if (zoomedIn) m_playerCharacter->FadeOutfit(1, 0.5f, 0, done);
        else m_playerCharacter->FadeOutfit(1, 0.25f, 0.25f, done);
    } else {
        // No model to fade, so a plain delay as long as the camera tween takes its place. The
        // target lets OnDestroy cancel it before it can touch a destroyed screen.
        engine::Tweens::DelayedCall(0.5f, done).SetTarget(this);
    }
}
