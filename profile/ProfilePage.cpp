/*
 * Runs the profile page: player figures, two look galleries, the closet and a full-size viewer
 * with share, replay and more designs. Awake publishes ProfilePage::instance and fills the
 * figures; Start then opens the style-diary gallery, whose pages come from LoadPage. currentMode
 * records the open tab and decides how cards read file names, which gallery load-more extends and
 * what analytics reports, so it has to be set before cards are filled. A tapped card copies its
 * level, mode and file into the page, and the viewer's buttons work from those copies.
 */
#include "profile/ProfilePage.h"

#include <algorithm>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/BundleLocations.h"
#include "content/PreGameScript.h"
#include "content/ResourceLoader.h"
#include "core/DataObjectHolder.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/QLNUtility.h"
#include "core/Strings.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "events/LevelInfoPopup.h"
#include "events/EventsHeaderReference.h"
#include "events/OEventsListsManager.h"
#include "profile/ProfileData.h"
#include "profile/ProfilePageMoreDesigns.h"
#include "services/GameSave.h"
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

constexpr const char* kTag = "[ProfilePage:] ";
constexpr float kPageWaitSeconds = 0.5f;

// Scene references may be unset, so a null object is passed over.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ------------------------------------------------------------------ cards

bool CreationScripts::IsOffline() const { return ProfilePage::currentMode == ProfilePage::OFFLINE; }

// Fills a card from the file name alone: level and score come from ParseLookName, and the three
// unnamed texts are ignored. The mode is taken from currentMode at the time of the call, so the
// page must set that first.
void CreationScripts::initObject(const std::string& profileLocation, const std::string&, const std::string&,
                                 const std::string&, const std::string& isWon) {
    m_file = profileLocation;
    const GameMode mode = IsOffline() ? GameMode::SinglePlayer : GameMode::Multiplayer;
    // A name without a valid level gives a card without texts and without replay.
    const auto name = pd::ParseLookName(m_file, mode);
    // -1 marks a card without a level; the viewer then hides both replay and more designs.
    m_level = name ? name->level : -1;
    // A card has two sets of name labels. This method shows the localised name in one set and
    // hides the other; init does the reverse with the theme name.
    for (engine::Label* named : {eventNameTextMultiplayer, eventNameHeaderMultiplayer})
        if (named) named->gameObject().SetActive(false);
    for (engine::Label* label : {eventNameText, eventNameHeaderText})
        if (label) {
            if (name) TextLocalization::GetText(pd::EventNameKey(mode, name->level), *label);
            else label->text.clear();
        }
    if (scoreText)
        scoreText->text = name ? TextLocalization::GetText("scoretext") + " " + std::to_string(name->score) : "";
    std::string won = isWon;
    // Capitals do not matter, so "True" also shows the crown, while the empty text LoadPage passes
    // hides it. The lambda takes an unsigned char because tolower is undefined for negative
    // values.
    std::transform(won.begin(), won.end(), won.begin(), [](unsigned char c) { return std::tolower(c); });
    if (crownImage) crownImage->gameObject().SetActive(won == "true");
    // A picture that fails to load leaves the card's present image in place.
    if (modelImage)
        if (auto sprite = ResourceLoader::loadProfile(profileLocation)) modelImage->sprite = std::move(sprite);
}

// Fills a card from texts the caller supplies instead of reading them from the file name; name and
// score are shown exactly as given.
void CreationScripts::init(const std::string& profileLocation, const std::string& themeName, const std::string& score,
                           const std::string& bgURL, const std::string& isWon) {
    m_file = profileLocation;
    // The background is one of the downloaded ones, named by the last part of its address.
    const std::string bgName =
        bgURL.substr(bgURL.find_last_of('/') == std::string::npos ? 0 : bgURL.find_last_of('/') + 1);
    // Only a plain file name is accepted, so the path stays in the bg folder: "a/b/sky.png" gives
    // "sky.png". For an empty name, a dot name or one with a backslash the background is left as
    // it is.
    if (bgImage && !bgName.empty() && bgName != "." && bgName != ".." && bgName.find('\\') == std::string::npos) {
        bgImage->sprite = LoadPNG((engine::Paths::PersistentData() / "online_images" / "bg" / bgName).string());
        // The background is hidden when its file is not there.
        bgImage->gameObject().SetActive(bgImage->sprite != nullptr);
    }
    for (engine::Label* plain : {eventNameText, eventNameHeaderText})
        if (plain) plain->gameObject().SetActive(false);
    for (engine::Label* named : {eventNameTextMultiplayer, eventNameHeaderMultiplayer})
        if (named) {
            named->text = themeName;
            named->gameObject().SetActive(true);
        }
    if (scoreText) scoreText->text = score;
    if (modelImage)
        if (auto sprite = ResourceLoader::loadProfile(profileLocation)) modelImage->sprite = std::move(sprite);
    std::string won = isWon;
    std::transform(won.begin(), won.end(), won.begin(), [](unsigned char c) { return std::tolower(c); });
    if (crownImage) crownImage->gameObject().SetActive(won == "true");
}

// Returns null for a missing path or one that is not a regular file, without asking the loader.
std::shared_ptr<engine::Sprite> CreationScripts::LoadPNG(const std::string& filePath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) return nullptr;
    return ResourceLoader::loadProfile(filePath);
}

// Hands this card's look to the page's viewer. showShareOption comes last because it reads
// viewLevel to decide whether to offer more designs.
void CreationScripts::openFullScreenView() {
    ProfilePage* page = ProfilePage::instance;
    if (!page) return;
    const std::string name = eventNameText ? eventNameText->text : "";
    page->DisplayScreenShot(modelImage ? modelImage->sprite : nullptr, name);
    GAHelper::LogFireBaseEvent("profile_my_looks", "content_name", IsOffline() ? "singleplayer" : "multiplayer", false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "level", m_level, false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "level_name", name, false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "action", "tap", true);
    const auto parsed = pd::ParseLookName(m_file, IsOffline() ? GameMode::SinglePlayer : GameMode::Multiplayer);
    const std::string score = parsed ? std::to_string(parsed->score) : "";
    // Replay needs both a style-diary card and a valid level.
    page->FullScreenView(score + "/10", IsOffline() && m_level >= 0);
    // -1 makes ReplayStyleDiary refuse, so a multiplayer look cannot start a single-player level.
    page->singlePlayerLevelToReplay = IsOffline() ? m_level : -1;
    page->viewLevel = m_level;
    page->viewMode = IsOffline() ? GameMode::SinglePlayer : GameMode::Multiplayer;
    page->viewFile = m_file;
    page->showShareOption();
}

// The position passed as the second argument is not used.
void UnlockOutfitScript::initObject(const std::string& itemID, int) {
    m_itemId = itemID;
    StartRoutine(HandleImageDisplay(itemID));
}

// Takes the id by value because the routine goes on after its caller has returned, when a
// reference could be dangling. Both ways out set m_done, so an item without a picture also counts
// as finished.
engine::Routine UnlockOutfitScript::HandleImageDisplay(std::string itemID) {
    const auto thumb = pd::CardThumbId(itemID);
    const std::string bundle = pd::BundleOf(itemID);
    // "Dress_012" asks for "dress_thumb_12". An item without a whole number, or whose bundle name
    // is not valid, keeps the image it has.
    if (!thumb || !ProfilePage::instance || !bundle_locations::IsValidName(bundle)) {
        m_done = true;
        co_return;
    }
    // A null sprite is ignored, so a failed load also leaves the image alone.
    co_await ProfilePage::instance->Bundles().GetThumb(*thumb, bundle, [this](std::shared_ptr<engine::Sprite> s) {
        if (itemImage && s) itemImage->sprite = std::move(s);
    });
    m_done = true;
}

// ------------------------------------------------------------------ the page

void ProfilePage::Awake() {
    // Set before anything else, since cards and closet items reach the page through it.
    instance = this;
    if (storagePermission) storagePermission->gameObject().SetActive(true);
    // Starts the page with the viewer shut and empty.
    closeSharePanel();
    setDetails();
}

void ProfilePage::Start() {
    styleDiaryViewStartCounter = styleEventsViewStartCounter = 0;
    Show(btnLoadMore, false);
    // The call without an argument reads the value and the one with an argument writes it, so the
    // first-visit event is not sent again while the value stays 1.
    if (C::FTUEProfile() != 1) {
        QLNFireBaseEvents::FTUE_Tap("ftue_profile", "");
        C::FTUEProfile(1);
    }
    StartRoutine(StartLoadingItems());
}

void ProfilePage::OnDestroy() {
    m_bundles.UnloadAllBundles();
    // Cleared only while it still points here, so a newer page that has already registered itself
    // is not wiped out.
    if (instance == this) instance = nullptr;
}

void ProfilePage::setDetails() {
    const pd::Statistics s = pd::ComputeStatistics();
    const bool online = C::NetworkAvailable(false);
    const int maxMp = C::GetMaxLevel(GameMode::Multiplayer);
    // Holds the stored count at the number of events: 53 levels played with 50 events is written
    // back as 50.
    if (online && C::MultiPlayerLevelsPlayed() >= maxMp) C::MultiPlayerLevelsPlayed(maxMp);
    if (averageRate) averageRate->text = std::to_string(s.averageRating);
    if (userName) userName->text = profile_data::ShownPlayerName(C::GooglePlayerName());
    // The same wins rule on and off line: never more wins than levels played.
    if (eventParticipated) eventParticipated->text = s.totalWins;
    std::shared_ptr<engine::Sprite> avatar;
    // Offline, or without an avatar address, the pointer stays null. The player image and the
    // default image are switched by that one pointer, so exactly one of them is meant to show.
    if (online && !C::GooglePlayerAvatarUrl().empty())
        avatar = ResourceLoader::loadProfile(GameSave::AvatarPath(C::GooglePlayerAvatarUrl()).string());
    if (playerImage) {
        playerImage->sprite = avatar;
        playerImage->preserveAspect = true;
        playerImage->gameObject().SetActive(avatar != nullptr);
    }
    Show(defaultImage, avatar == nullptr);
    if (coinsEarned) coinsEarned->text = std::to_string(s.coinsEarned);
    // The page rounds the style diary's average up (7.2 shows as 8).
    const pd::ModeFigures diary = pd::StyleDiaryFiguresRoundedUp();
    if (levelsPlayed) levelsPlayed->text = std::to_string(diary.levelsPlayed);
    if (averageScore) averageScore->text = std::to_string(diary.average);
    if (progressBar) {
        // The range is set before the value, so the value is placed against the right maximum.
        progressBar->maxValue = static_cast<float>(C::GetMaxLevel(GameMode::SinglePlayer));
        progressBar->SetValue(static_cast<float>(diary.levelsPlayed), true);
    }
    if (closetValue) closetValue->text = std::to_string(CalculateTotalCoins());
    C::ProfileImageCounter(0);
    // The loading scene goes last, when the figures are already in place.
    LevelLoader::UnloadAdditive(Strings::SCENE_LOADING);
}

// Besides returning the coins spent, this stores them in the shared player state's CostCalc, so
// calling it is not a pure read.
int ProfilePage::CalculateTotalCoins() {
    const int value = QLNPlayerState::GetTotalValueSpent(CurrencyType::Coin);
    DataObjectHolder::Current().PlayerStateScriptObj.CostCalc = value;
    return value;
}

// Collects the cards among the holder's direct children. An empty result, also given for a missing
// holder, makes openStyleEvent load the first page.
std::vector<CreationScripts*> ProfilePage::Cards(bool styleDiary) const {
    std::vector<CreationScripts*> out;
    engine::GameObject* parent = styleDiary ? ParentOutfitHolderStyleDiary : ParentOutfitHolderStyleEvent;
    if (!parent) return out;
    for (engine::GameObject* c : parent->Children())
        if (auto* card = c->GetComponent<CreationScripts>()) out.push_back(card);
    return out;
}

// Adds the next page of cards to one gallery and then shows that gallery. A call made while
// another page is loading is dropped.
engine::Routine ProfilePage::LoadPage(bool styleDiary) {
    if (m_loading) co_return;
    m_loading = true;
    Show(loadingScreen, true);
    co_await engine::WaitSeconds(kPageWaitSeconds);
    // Set before the first card is made, because initObject reads the mode to parse the file name.
    currentMode = styleDiary ? OFFLINE : ONLINE;
    const GameMode mode = styleDiary ? GameMode::SinglePlayer : GameMode::Multiplayer;
    engine::GameObject* alert = styleDiary ? lookAlertStyleDiary : lookAlertStyleEvent;
    // A reference to the gallery's own counter, so one routine serves both. It stays valid across
    // the waits because the counter belongs to the page, not to this call.
    int& start = styleDiary ? styleDiaryViewStartCounter : styleEventsViewStartCounter;
    // Newest names first: the listing sorted by name, then reversed.
    auto files = pd::ListLooks(pd::LooksFolder(mode));
    // The order is by text, not by number: a listing with level 10 before level 2 becomes level 2
    // before level 10.
    std::reverse(files.begin(), files.end());
    const int count = static_cast<int>(files.size());
    Show(alert, count == 0);
    // Cuts the last page at the number of files, so the loop stays inside the listing.
    const int end = std::min(start + kPageSize, count);
    for (int i = start; i < end; ++i) {
        const auto& file = files[static_cast<size_t>(i)];
        // A picture that does not decode gives no card and still uses its place.
        if (!ResourceLoader::loadProfile(file.string())) continue;
        CreationScripts& card =
            CreationPrefab(*(styleDiary ? ParentOutfitHolderStyleDiary : ParentOutfitHolderStyleEvent));
        // The card takes the second part of the file name: "ZELM_3_8.bytes" gives "3". A name
        // without an underscore is used whole.
        const auto parts = QLNUtility::Split(file.filename().string(), '_');
        card.gameObject().name = parts.size() > 1 ? parts[1] : file.filename().string();
        card.initObject(file.string(), "", "", "", "");
        co_await engine::NextFrame();  // one picture a frame
    }
    // Moves past the whole page, undecodable files included, so they are not tried again on the
    // next page. With no files left the counter stays.
    if (end > start) start = end;
    Show(btnLoadMore, start < count);
    Show(loadingScreen, false);
    m_loading = false;
    // Opening the gallery also counts the files again and sets the alert and the load-more button
    // from that count.
    if (styleDiary) openStyleDiary();
    else DisplayStyleEvent();
}

engine::Routine ProfilePage::StartSinglePlayer() { return LoadPage(true); }
engine::Routine ProfilePage::FetchMultiplayerData() { return LoadPage(false); }

void ProfilePage::openLooks() {
    Show(btnLoadMore_Closet, false);
    currentMode = OFFLINE;
    StartRoutine(StartSinglePlayer());
}

// openLooks only starts the page routine, so this one carries on while the pictures are still
// loading.
engine::Routine ProfilePage::StartLoadingItems() {
    FlipButtonSprite(myLookButton, myLookText, true, kTabSelected);
    FlipButtonSprite(myClosetButton, myClosetText, false, kTabUnselected);
    openLooks();
    co_await engine::NextFrame();
    if (closetContentView) closetContentView->Rect().anchoredPosition = {0, 0};
}

// isSignal affects the caption colour alone and buttonName picks the art, so callers must pass a
// matching pair.
void ProfilePage::FlipButtonSprite(engine::Image* buttonImage, engine::Label* buttonText, bool isSignal,
                                   const std::string& buttonName) {
    if (buttonImage) buttonImage->sprite = ui::UiSprite(buttonName);
    // On the page's button art the selected caption is white, the other one dimmed.
    if (buttonText) buttonText->color = isSignal ? ui::colors::kWhite : engine::Color{1, 1, 1, 0.7f};
}

// Applies to both tabs; a tab without an image or a Button component is skipped.
void ProfilePage::disableButtons(bool isInteractable) {
    for (engine::GameObject* tab : {myLookButton ? &myLookButton->gameObject() : nullptr,
                                    myClosetButton ? &myClosetButton->gameObject() : nullptr})
        if (tab)
            if (auto* button = tab->GetComponent<engine::Button>()) button->interactable = isInteractable;
}

void ProfilePage::DisplayMultiplayer() { openStyleEvent(); }

// Adds a single multiplayer card from given texts, outside the paging, so the page counter does
// not move. Nothing is added when the picture does not load or either side is 8 pixels or less: 8
// by 200 is refused, 9 by 9 is accepted.
void ProfilePage::addmyLooks(const std::string& location, const std::string& theme, const std::string& score,
                             const std::string& bgURL, const std::string& isWon) {
    const auto picture = ResourceLoader::loadProfile(location);
    if (!picture || picture->SourceRect().w <= 8 || picture->SourceRect().h <= 8 || !CreationPrefab ||
        !ParentOutfitHolderStyleEvent)
        return;
    CreationPrefab(*ParentOutfitHolderStyleEvent).init(location, theme, score, bgURL, isWon);
    Show(lookAlertStyleEvent, false);
}

// Shows the closet scrolled back to its origin without building items; openCloset is the one that
// fills it.
void ProfilePage::openPageCloset() {
    engine::Log::Info("ClosetViewStartCounter::::0::ClosetViewEndCounter::0");
    if (closetContentView) closetContentView->Rect().anchoredPosition = {0, 0};
    currentMode = "closet";
    Show(closetScroller, true);
    Show(styleDiaryLooksPanel, false);
    Show(styleEventLooksPanel, false);
    Show(loadingScreen, false);
    disableButtons(true);
}

void ProfilePage::LoadMoreItems() {
    Show(btnLoadMore_Closet, false);
    // Keeps openStyleDiary from reporting a tab tap when the gallery opens again as a result of
    // this button.
    loadMoreClicked = true;
    GAHelper::LogFireBaseEvent("profile_more", "closet", "tap", true);
    StartRoutine(StartLoadingItems());
}

void ProfilePage::openStore() {
    // Set before the store scene is loaded, so the origin is already known when the store starts.
    C::storeAccessed = "profile";
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

void ProfilePage::profilePicClick() { GAHelper::LogFireBaseEvent("profile_image_tap", "tap", "tap", false); }

// Used both as the last step of a style-diary page and to show the gallery. It reads the folder
// again, so the alert and the button follow the files there now.
void ProfilePage::openStyleDiary() {
    currentMode = OFFLINE;
    Show(closetScroller, false);
    Show(styleEventLooksPanel, false);
    Show(styleDiaryLooksPanel, true);
    const int count = static_cast<int>(pd::ListLooks(pd::LooksFolder(GameMode::SinglePlayer)).size());
    Show(lookAlertStyleDiary, count == 0);
    Show(btnLoadMore, styleDiaryViewStartCounter < count);
    if (!loadMoreClicked) GAHelper::LogFireBaseEvent("profile_tap_mylooks_sd", "tap", "tap", false);
    Show(loadingScreen, false);
}

void ProfilePage::openStyleEvent() {
    // Coming through the tab counts as a tap again, so the report held back after load-more is let
    // through.
    loadMoreClicked = false;
    // Pages are loaded only while the gallery has no cards; after that the existing cards are
    // simply shown.
    if (Cards(false).empty()) StartRoutine(FetchMultiplayerData());
    else DisplayStyleEvent();
}

// Both the loading routine and openStyleEvent end here, so the panels and the button are set in
// one place for either path.
void ProfilePage::DisplayStyleEvent() {
    currentMode = ONLINE;
    Show(closetScroller, false);
    Show(styleDiaryLooksPanel, false);
    Show(styleEventLooksPanel, true);
    const int count = static_cast<int>(pd::ListLooks(pd::LooksFolder(GameMode::Multiplayer)).size());
    Show(lookAlertStyleEvent, count == 0);
    Show(btnLoadMore, styleEventsViewStartCounter < count);
    if (!loadMoreClicked) GAHelper::LogFireBaseEvent("profile_tap_mylooks_se", "tap", "tap", false);
}

void ProfilePage::LoadMoreEvents() {
    // Hidden at once so it cannot be tapped again during loading; the end of the page shows it
    // again if files remain.
    Show(btnLoadMore, false);
    loadMoreClicked = true;
    // The button is shared by both galleries, so the current mode decides which one gets the next
    // page.
    const bool diary = currentMode == OFFLINE;
    GAHelper::LogFireBaseEvent("profile_more", diary ? "singleplayer" : "multiplayer", "tap", false);
    StartRoutine(LoadPage(diary));
}

// Opens the closet tab. The tabs are locked while the panels change, and load-more is hidden
// because it belongs to the galleries.
void ProfilePage::openCloset() {
    disableButtons(false);
    currentMode = "closet";
    Show(styleDiaryLooksPanel, false);
    Show(styleEventLooksPanel, false);
    Show(btnLoadMore, false);
    Show(closetScroller, true);
    FlipButtonSprite(myClosetButton, myClosetText, true, kTabSelected);
    FlipButtonSprite(myLookButton, myLookText, false, kTabUnselected);
    // Items are built only while the content is empty, so coming back to the closet does not load
    // the thumbnails again.
    if (unlockItemContent && unlockItemContent->Children().empty()) initializeProfileData();
    disableButtons(true);
}

void ProfilePage::initializeProfileData() {
    if (!unlockItemContent || !unlockedItemPrefab) return;
    // Loops over a copy of the child list, so destroying a child cannot disturb the iteration.
    for (engine::GameObject* c : std::vector<engine::GameObject*>(unlockItemContent->Children()))
        engine::GameObject::Destroy(c);
    const auto items = pd::ClosetItems();
    Show(itemAlert, items.empty());
    for (size_t k = 0; k < items.size(); ++k)
        unlockedItemPrefab(*unlockItemContent).initObject(items[k], static_cast<int>(k));
    if (closetValue) closetValue->text = std::to_string(CalculateTotalCoins());
}

// ------------------------------------------------------------------ the look viewer

void ProfilePage::DisplayScreenShot(std::shared_ptr<engine::Sprite> sprite, const std::string& eventName) {
    if (m_displayScreenShot) m_displayScreenShot->sprite = std::move(sprite);
    // Both labels get the name; showShareOption later makes one of them visible according to the
    // mode.
    if (styleEventName) styleEventName->text = eventName;
    if (styleDiaryName) styleDiaryName->text = eventName;
}

void ProfilePage::FullScreenView(const std::string& scoreText, bool btnActive) {
    if (styleDiarySharePanelScore) styleDiarySharePanelScore->text = scoreText;
    Show(btnReplay, btnActive);
    // With replay hidden the share button moves from x 60 to 0, as it no longer needs to leave
    // room beside it.
    if (btnShare) btnShare->Rect().anchoredPosition = btnActive ? engine::Vec2{60, 149} : engine::Vec2{0, 149};
}

void ProfilePage::showShareOption() {
    const bool offline = currentMode == OFFLINE;
    GAHelper::LogFireBaseEvent("display_profile_image", "content_name", offline ? "singleplayer" : "multiplayer",
                               false);
    if (offline)
        GAHelper::LogFireBaseEvent(
            "display_profile_image", "level",
            (GameDatas::instance ? QLNUtility::TryParseToInt(GameDatas::instance->EventCount) : 0) + 1, false);
    GAHelper::LogFireBaseEvent("display_profile_image", "action", "shown", true);
    Show(styleEventName ? &styleEventName->gameObject() : nullptr, !offline);
    Show(styleDiaryName ? &styleDiaryName->gameObject() : nullptr, offline);
    // More designs only for a look with a level.
    Show(btnDesigns, viewLevel >= 0);
    Show(sharePanel, true);
    if (m_displayScreenShot) {
        m_displayScreenShot->gameObject().SetActive(true);
        // On phones the picture sits at the origin; on larger devices it is moved by 130.
        m_displayScreenShot->gameObject().Rect().anchoredPosition =
            Devices::IsIPhoneX() || Devices::IsPhone() ? engine::Vec2{0, 0} : engine::Vec2{0, 130};
    }
}

// Empties and hides the viewer. Dropping the sprite releases the page's hold on the picture and
// keeps an old look from flashing up at the next opening.
void ProfilePage::closeSharePanel() {
    if (m_displayScreenShot) {
        m_displayScreenShot->gameObject().SetActive(true);
        m_displayScreenShot->sprite = nullptr;
    }
    Show(sharePanel, false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "content_name",
                               currentMode == OFFLINE ? "singleplayer" : "multiplayer", false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "level", singlePlayerLevelToReplay, false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "level_name", styleEventName ? styleEventName->text : "", false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "action", "close", true);
}

void ProfilePage::SetActiveButtonScreenShot(bool active) {
    Show(closeButton, active);
    Show(shareButtons, active);
}

// Works on viewFile, which the tapped card has set, so a look must have been opened first.
void ProfilePage::generateScreenshot() {
    // Shared as saved: nothing is decoded, and a file that is no whole picture within the
    // limits is refused.
    screenShot = QLN::Pellucan::ReadPictureToShare(viewFile);
}

// A refused permission ends the tap here; a page without a permission object goes straight on to
// sharing.
void ProfilePage::ShowNativeShare() {
    if (storagePermission && !storagePermission->IsAccessGranted()) return;
    Share();
}

void ProfilePage::Share() {
    GAHelper::LogFireBaseEvent(currentMode == OFFLINE ? "share_sd" : "share_se", "tap", "tap", false);
    generateScreenshot();
    if (!uni) return;
    // Text and subject are filled in first, because the share call takes no arguments.
    uni->ShareText = TextLocalization::GetText("share_text");
    uni->ShareSubject = TextLocalization::GetText("orbelline1");
    uni->TakeScreenshotAndShare();
}

void ProfilePage::SocialShareFacebook() { SocialShare("facebook"); }
void ProfilePage::ShareInstagram() { SocialShare("instagram"); }

void ProfilePage::SocialShare(const char* source) {
    GAHelper::LogFireBaseEvent(currentMode == OFFLINE ? "share_sd" : "share_se", "source", source, false);
    generateScreenshot();
}

// Sets up a style-diary level for another play. It returns false and changes nothing when the
// level is not an index of the single-player events, as with the -1 of a multiplayer look.
bool ProfilePage::ReplayStyleDiary() {
    const int level = singlePlayerLevelToReplay;
    auto& events = GameDataManager::EventsContest(GameMode::SinglePlayer).eventData();
    // The negative test comes first, since the cast would turn -1 into a huge number.
    if (level < 0 || static_cast<size_t>(level) >= events.size()) return false;
    if (GameDatas* d = GameDatas::instance) {
        // The level is written both here and to SelectedEventID below; the two must name the same
        // event.
        d->gameMode = GameMode::SinglePlayer;
        d->contestId = level;
    }
    // A replay counts as a play as well.
    C::GamePlayCount(C::GamePlayCount() + 1);
    QLNPlayerState::SelectedEventID = level;
    QLN::GameManager::Instance().startLevelEventSource = "profile";
    // Static, so it is made at the first replay and outlives this call.
    static EventsHeaderReference headers;
    OEventsListsManager::mainEventHeaderSprite = headers.GetSprite(level, true);
    // A replay opens the level's own brief: the prompts and news of the level popup wait for
    // the next level played on.
    LevelInfoPopup::isReplayed = true;
    if (PreGameScript* pre = PreGameScript::Instance()) StartRoutine(pre->DoPrecaching());
    // True means the level was valid and has been set up, not that precaching has finished, since
    // that runs as a routine of its own.
    return true;
}

// Opens the designs for the look in the viewer; a look without a level has none.
void ProfilePage::MoreDesigns() {
    if (viewLevel < 0) return;
    if (GameDatas* d = GameDatas::instance) {
        d->contestId = viewLevel;
        // This label holds the name for multiplayer looks too, because DisplayScreenShot fills
        // both labels.
        d->eventName = styleDiaryName ? styleDiaryName->text : "";
    }
    // Levels count from 0 in the code and from 1 in this report: level 0 is sent as 1.
    GAHelper::LogFireBaseEvent("select_sop", "level", viewLevel + 1, false);
    GAHelper::LogFireBaseEvent("select_sop", "source", "profile", true);
    // The level and mode go with the opening, so the view shows this look's level.
    ProfilePageMoreDesigns::Open({viewLevel, viewMode, styleDiaryName ? styleDiaryName->text : ""});
}

// Closes one layer at a time, topmost first: the storage prompt, then the viewer, then the page.
// Another order would leave the page while a panel is still open.
void ProfilePage::OnBackButtonPressed() {
    if (storagePermission && storagePermission->IsStoragePanelActive()) {
        storagePermission->OnClickStorageCancel();
        return;
    }
    if (sharePanel && sharePanel->ActiveSelf()) {
        closeSharePanel();
        return;
    }
    goBack();
}

// The page is an additive scene, so going back only removes it and does not load the scene beneath
// again.
void ProfilePage::goBack() { LevelLoader::UnloadAdditive(Strings::SCENE_PROFILE); }
