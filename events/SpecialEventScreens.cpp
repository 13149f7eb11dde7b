/*
 * Runs the two special-event screens, the list of events and the level list of the selected event,
 * and builds both scenes in code. Tapping an event card stores its index as selectedSpecialEventId
 * on the handler and enters the event; the level list, its rows and the analytics then read that
 * selection through Handler() and CurrentProgression(). Either screen can open before its data is
 * there, so each one tries again from Update() until the event set or the levels have arrived.
 * Rows of the level list come from a pool and are bound again for each level index. A tap on a row
 * writes the chosen level to GameDatas and QLNPlayerState before GameManager starts it.
 */
#include "events/SpecialEventScreens.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "analytics/QLNFireBaseEvents.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/PrefsWrapper.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "events/EventListScenes.h"
#include "events/LevelRowTexts.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventPopupPanels.h"
#include "events/SpecialEventProgressBar.h"
#include "events/SpecialEventRewardPopups.h"
#include "events/SpecialEventProgression.h"
#include "events/SpecialEventSet.h"
#include "ui/LevelLoader.h"
#include "shell/MainMenuScript.h"
#include "shell/StartUpArt.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"
#include "ui/CurrecnyAnimObject.h"
#include "economy/CurrencyTransactionAnim.h"
#include "ui/Devices.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

using MyGame::GameMode;

namespace {

using C = QLNGameConstants;

// Half of the key of the update subscription: OnEnable() adds it under this name and the object,
// and OnDisable() must pass the same pair to take it off again.
constexpr const char* kUpdateMethod = "DoUpdate";
constexpr const char* kScoreSuffix = "_inGameScoreSE";

// Accepts null, so a part that a scene did not wire is skipped without a check at the call.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

SpecialEventHandler* Handler() { return SpecialEventHandler::instance; }

SpecialEventProgression* CurrentProgression() {
    return Handler() ? Handler()->getCurrentEventProgression() : nullptr;
}

// Stars required for the selected event's super prize; 0 without one.
float SuperPrizeStars() {
    // Without a handler this is nullopt as well, so a missing manager and an event without a super
    // prize both give 0.
    const auto mega = Handler() ? Handler()->getMegaReward() : std::nullopt;
    return mega ? static_cast<float>(mega->starsRequired) : 0.0f;
}

float CollectedStars() {
    const SpecialEventProgression* p = CurrentProgression();
    return p ? p->TotatlStars() : 0.0f;
}

int LevelsPlayedOfEvent() {
    const SpecialEventProgression* p = CurrentProgression();
    return p ? p->levelsPlayed : 0;
}

int MaxLevel() { return QLNGameConstants::GetMaxLevel(GameMode::SpecialEvents); }

// A picture of the set bundle or the game's art by name; null for none.
std::shared_ptr<engine::Sprite> Picture(const std::optional<std::string>& name) {
    return name && !name->empty() ? ArtSprite(*name) : nullptr;
}

// en-US title case of an English text: the first letter of every word upper-case, the
// rest lower-case.
std::string TitleCase(const std::string& text) {
    std::string lower = text;
    // Only ASCII bytes are lowered. Bytes of 0x80 and above belong to multi-byte UTF-8 characters
    // and must stay as they are, or an accented letter would be broken. "STAR Night" becomes "star
    // night" here and gets its capitals back from ToTitleCase.
    for (char& ch : lower)
        if (static_cast<unsigned char>(ch) < 0x80) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return MainMenuScript::ToTitleCase(lower);
}

// Whether the event at that index has claimed its super prize.
bool SuperPrizeClaimed(int eventIndex) {
    // A missing handler or a missing progression counts as not claimed, so an event the player has
    // never opened shows as incomplete.
    SpecialEventHandler* h = Handler();
    if (!h) return false;
    const SpecialEventProgression* p = h->getEventProgression(eventIndex);
    return p && p->isRewardClaimedForIndex(h->getMegaRewardIndex(eventIndex));
}

}  // namespace

// ---------------------------------------------------------------- event-set screen

void SpecialEventUI::BindTitle() {
    if (!title || !specialEvent) return;
    auto* key = title->gameObject().GetComponent<TextLocalize>();
    // The object is switched off while its key changes and on again afterwards. OnLocalize() is
    // then called directly, so the new text does not depend on what the reactivation does.
    // SetEnabled(true) is needed because EnableUI() leaves the key component disabled after
    // title-casing.
    title->gameObject().SetActive(false);
    if (key) {
        key->key = std::to_string(specialEvent->config.eventId) + kTitleSuffix;
        key->SetEnabled(true);
    }
    title->gameObject().SetActive(true);
    if (key) key->OnLocalize();
}

// Fills the card for the event at this index. The card keeps a pointer to the event, not a copy,
// so the event must outlive the card: the set's specialEvents must not be refilled or resized
// while cards exist. The order matters inside: isCompleted is settled before the texts, fills and
// colours that depend on it.
void SpecialEventUI::setData(int index, const SpecialEvent& event) {
    selectedIndex = index;
    specialEvent = &event;
    BindTitle();
    SpecialEventHandler* h = Handler();

    if (specialEventModel) {
        auto model = Picture(h ? h->getSpecialEventModel(index) : std::nullopt);
        // An event without a model picture hides the image. Its position and scale from the event
        // data are applied only when there is a picture.
        specialEventModel->gameObject().SetActive(model != nullptr);
        if (model) {
            specialEventModel->sprite = model;
            engine::RectTransform& rect = specialEventModel->gameObject().Rect();
            rect.anchoredPosition = {event.specialEventModelPos[0], event.specialEventModelPos[1]};
            rect.localScale = {event.specialEventModelScale[0], event.specialEventModelScale[1]};
        }
    }
    // Without a banner picture the image keeps the default banner that BuildCard() gave it.
    if (specialEventBg && h)
        if (auto banner = Picture(h->getSpecialEventBanner(index))) specialEventBg->sprite = banner;

    const SpecialEventProgression* p = h ? h->getEventProgression(index) : nullptr;
    isCompleted = SuperPrizeClaimed(index);
    Show(playButtonTextUI, !isCompleted);
    Show(ReplayButtonTextUI, isCompleted);

    // kLevelsWithoutData stands in as the level count while the event's levels are not loaded, so
    // the counter and the bar still have a total to show.
    const int levels = event.levelsData ? event.levelsData->gettMaxLevels() : kLevelsWithoutData;
    const int played = p ? p->levelsPlayed : 0;
    // Two separate measures are worked out here: stars collected against the stars the super prize
    // asks for, and levels played against all levels. With 30 of 120 stars sliderValue is 0.25;
    // with 3 of 12 levels played FillImage is also 0.25. Both are clamped, so extra stars cannot
    // push a bar past its end.
    if (p && p->hasUserEntered) {
        const auto mega = h->getMegaReward(index);
        const float required = mega ? static_cast<float>(mega->starsRequired) : 0.0f;
        // An event without a super prize has nothing to fill towards.
        sliderValue = required > 0 ? std::clamp(p->TotatlStars() / required, 0.0f, 1.0f) : 0.0f;
        if (FillImage) FillImage->fillAmount = levels > 0 ? std::clamp(static_cast<float>(played) / static_cast<float>(levels), 0.0f, 1.0f) : 0.0f;
    } else if (FillImage) {
        FillImage->fillAmount = 0;
    }
    // A claimed super prize overrides the measured values: both bars show full, whatever the star
    // and level counts say.
    if (starsFill) starsFill->fillAmount = isCompleted ? 1.0f : sliderValue;
    Show(sliderObject, true);
    Show(tickImage, isCompleted);
    if (FillImage) {
        if (isCompleted) FillImage->fillAmount = 1;
        FillImage->color = isCompleted ? completeColor : incompleteColor;
    }
    if (levelNumberText) {
        levelNumberText->gameObject().SetActive(!isCompleted);
        levelNumberText->text = std::to_string(played) + "/" + std::to_string(levels);
    }
}

// Shows the card and, in English only, replaces the title with its title-case form. Other
// languages keep the text the key gives.
void SpecialEventUI::EnableUI() {
    gameObject().SetActive(true);
    if (!title || TextLocalization::CurrentLanguage() != "English") return;
    auto* key = title->gameObject().GetComponent<TextLocalize>();
    try {
        // The text is fetched from the key again first, so title-casing starts from the localized
        // text and not from an earlier result left in the label.
        if (key) key->OnLocalize();
        const std::string shown = TitleCase(title->text);
        engine::Log::Info("Title Case " + shown);
        title->text = shown;
        // The key component is disabled once the label holds the title-case text, which no longer
        // equals the text of its key. BindTitle() enables it again when the card gets another
        // event.
        if (key) key->SetEnabled(false);
    } catch (const std::exception&) {
        // If the title cannot be converted, the card falls back to the plain localized title
        // instead of staying half changed.
        if (key) key->SetEnabled(true);
        BindTitle();
    }
}

void SpecialEventUI::inOnClickButton() {
    QLNFireBaseEvents::TapSpecialEventSelectScreen(selectedIndex, isCompleted ? "complete" : "incomplete");
    SpecialEventHandler* h = Handler();
    if (!h) return;
    // The selection has to be stored before EnterEvent(), because the progression and the level
    // list scene are looked up by the selected event.
    h->selectedSpecialEventId = selectedIndex;
    h->EnterEvent(true);
}

void SpecialEventsListUIHandler::Awake() {
    instance = this;
    // The back callback captures this, so OnDestroy() has to release the presence before the
    // object is gone.
    m_presence.Set(ScreenClass::SpecialEventsListUIHandler, this, {.back = [this] { OnBackPressed(true); }});
    BuildCards();
}

// Builds one card per event of the set, then the hidden closing card. Awake() calls it first; if
// the set, the parent or the card builder is missing, it returns before m_built is set and
// Update() calls it again on the next frame.
void SpecialEventsListUIHandler::BuildCards() {
    SpecialEventHandler* h = Handler();
    SpecialEventSet* set = h ? h->getEventSet() : nullptr;
    if (!set || !parent || !specialEventUiPrefab) return;
    // Set only after the guards and before any card is made, so the cards are built once and the
    // OnEnable() call at the end may show the closing card.
    m_built = true;
    std::vector<SpecialEventRecord> records;
    for (size_t i = 0; i < set->specialEvents.size(); ++i) {
        const int index = static_cast<int>(i);
        const SpecialEvent& event = set->specialEvents[i];
        engine::GameObject& card = specialEventUiPrefab(*parent, index);
        auto* ui = card.GetComponent<SpecialEventUI>();
        if (!ui) continue;
        ui->setData(index, event);
        eventsList.push_back(ui);
        records.push_back({std::to_string(event.config.eventId)});
        int mega = 0;
        // Finds the first milestone marked as the super prize. If none is marked, mega stays 0 and
        // the claim check below looks at milestone 0.
        for (size_t m = 0; m < event.config.milestoneRewards.size(); ++m)
            if (event.config.milestoneRewards[m].isMegaReward) {
                mega = static_cast<int>(m);
                break;
            }
        const SpecialEventProgression* p = h->getEventProgressionWithEventId(event.config.eventId);
        // One event without a claimed prize is enough to clear the flag, and nothing in this loop
        // sets it again. The analytics call and the closing card both read it, so they have to
        // come after the loop.
        if (!p || !p->isRewardClaimedForIndex(mega)) allEvnetsCompleted = false;
    }
    engine::Log::Info("special events screen: " + std::to_string(eventsList.size()) + " event cards");
    QLNFireBaseEvents::DisplaySpecialEventSelectScreen(records, allEvnetsCompleted ? "complete" : "incomplete");
    if (instaPrefab) {
        // The closing card is placed by the size of eventsList, so it can only be made once the
        // loop has added the event cards.
        instaObjectRef = &instaPrefab(*parent);
        instaObjectRef->SetActive(false);
    }
    // Called by hand because the cards did not exist when the screen was enabled; this shows them,
    // title-cases their names and reveals the closing card if all prizes are claimed.
    OnEnable();
}

void SpecialEventsListUIHandler::OnEnable() {
    for (SpecialEventUI* card : eventsList) card->EnableUI();
    if (allEvnetsCompleted && m_built) Show(instaObjectRef, true);
}

void SpecialEventsListUIHandler::Update() {
    // Covers the case where the event set arrives after the screen has opened.
    if (!m_built) BuildCards();
}

void SpecialEventsListUIHandler::OnDestroy() {
    // Another screen may already have put itself in instance, so it is cleared only while it still
    // points here.
    if (instance == this) instance = nullptr;
    m_presence.Release();
}

void SpecialEventsListUIHandler::OnBackPressed(bool /*deviceBack*/) {
    auto& gm = QLN::GameManager::Instance();
    gm.doOpenStyleDiary = gm.doOpenSpecialEvents = gm.doOpenWinner = gm.doOpenVoting = gm.doOpenStyleEvent = false;
    C::clickedOnStyleDiary = C::clickedOnStyleEvent = false;
    gm.MainMenuScreenNum = 1;
    QLNFireBaseEvents::TriggerLevelSelectBackSelectSpecialevnt(kBackSource, true);
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_SPECIAL_EVENTS);
}

// ---------------------------------------------------------------- level button

void SpecialEventLevelUtility::initObject(int index, const std::string& tag) {
    SpecialEventsListManager* list = SpecialEventsListManager::instance;
    SpecialEventHandler* h = Handler();
    // id has to be set before anything else, because isActive() reads it further down to decide on
    // the lock panel. List index and level id are the same number here.
    id = levelID = index;
    if (levelNo) levelNo->text = level_rows::LevelNumberText(index);
    // Rows are reused from a pool, so the texts of the level shown before are cleared first;
    // without a handler the row then stays blank instead of showing another level's name.
    if (txtEvent) txtEvent->text.clear();
    if (txtDescription) txtDescription->text.clear();
    if (h && txtEvent && txtDescription) h->HandleEventsData(index, *txtEvent, *txtDescription);
    Show(m_tapToStyle, index == 0);

    static const PreCachedConfig kNoTexts;
    // Without a list manager the theme is looked up in an empty config.
    m_TagName = level_rows::ThemeText(tag, list ? list->PreCachedConfig() : kNoTexts);
    if (m_TagText) m_TagText->text = m_TagName;

    const int played = LevelsPlayedOfEvent();
    try {
        // A failed lookup of the saved look is logged and leaves m_eventInfo null. The row is
        // still bound, only without a score.
        m_eventInfo = &EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, index);
    } catch (const std::exception& e) {
        m_eventInfo = nullptr;
        engine::Log::Error(std::string("QLN_ERROR SpecialEventLevelUtility.initObject() no saved look: ") + e.what());
    }
    // Levels below the played count are finished by definition. With 4 levels played, row 2 whose
    // saved look is not yet marked as cracked is completed here, before the score patch below
    // reads isCracked.
    if (m_eventInfo && index < played && !m_eventInfo->isCracked) m_eventInfo->levelComplete(0);
    Show(letsPlay, index == played);
    // The patch needs a finished level with a score above 0. The score is rounded up for display,
    // so 3.2 reads as 4.
    const bool scored = m_eventInfo && m_eventInfo->isCracked && m_eventInfo->score > 0;
    Show(scorePatch, scored);
    if (txtScore) txtScore->text = scored ? std::to_string(static_cast<int>(std::ceil(m_eventInfo->score))) : "";
    Show(levelCompletedImage, false);
    Show(inActivePanel, !isActive());
    if (mySprite) {
        // A row without a header picture hides the image, so a reused row does not go on showing
        // the picture of its previous level.
        mySprite->sprite = list ? list->GetEventHeader(index, GameMode::SpecialEvents) : nullptr;
        mySprite->gameObject().SetActive(mySprite->sprite != nullptr);
    }
}

// Levels open one after another: with 3 levels played, ids 0 to 3 can be tapped and id 4 is
// locked. The second test keeps the first level open in any case.
bool SpecialEventLevelUtility::isActive() const { return id <= LevelsPlayedOfEvent() || id <= 0; }

engine::RectTransform* SpecialEventLevelUtility::getScorePatchRectTransform() const {
    return scorePatch ? &scorePatch->Rect() : nullptr;
}

void SpecialEventLevelUtility::clickedButton() {
    SpecialEventsListManager* list = SpecialEventsListManager::instance;
    try {
        // A locked row only brings up the oops panel and returns before any selection or counter
        // is touched.
        if (!isActive()) {
            if (list) list->DisplayOopsPanel();
            return;
        }
        // GracePlay is compared with the 1-based level number. At a value of 3, ids 0 to 2 get
        // past this check without a network, while id 3 (3 < 4) needs one or opens the grace-play
        // popup.
        if (QLNPlayerState::GracePlay() < id + 1 && !C::NetworkAvailable(false)) {
            LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_GRACEPLAY);
            return;
        }
        const int played = LevelsPlayedOfEvent();
        // A level below the played count is a replay; the one equal to it is the next new level.
        // Both analytics fields get the same source.
        const std::string source = id < played ? "level_select_replay" : "level_select";
        C::LEVELSTARTSOURCE = source;
        QLN::GameManager::Instance().startLevelEventSource = source;
        C::GamePlayCount(C::GamePlayCount() + 1);
        if (GameDatas::instance) {
            GameDatas::instance->contestId = id;
            GameDatas::instance->EventCount = std::to_string(id);
            GameDatas::instance->SpecialEventID = levelID;
        }
        QLNPlayerState::SelectedEventID = levelID;
        SpecialEventHandler* h = Handler();
        if (h && h->isMultiplayerGame(QLNPlayerState::SelectedEventID))
            QLN::GameManager::Instance().InitBotBestScores(levelID);
        // Once all levels are played, levelsPlayed no longer tells which level was last opened, so
        // the tapped one is recorded as last played. The list uses that value, 1-based, to choose
        // its opening row.
        if (played >= MaxLevel())
            if (SpecialEventProgression* p = CurrentProgression()) p->LastLevelsPlayed(id + 1);
        if (GameDatas::instance) GameDatas::instance->_tagText = m_TagName;
        OEventsListsManager::mainEventHeaderSprite = mySprite ? mySprite->sprite : nullptr;
        // The loading patch goes up only after this check has passed, so a tap that stops here
        // leaves no patch over the list.
        if (!C::NetworkAvailable(true)) return;
        if (list) list->ShowLoadingPatch(true);
        QLN::GameManager::Instance().StartLevel([](bool) {});
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kErrorPrefix) + e.what());
    }
}

// ---------------------------------------------------------------- level list

int SpecialEventsListManager::LastPlayed() const {
    const SpecialEventProgression* p = CurrentProgression();
    return p ? p->lastLevelPlayed : 0;
}

// Called for a pool row whenever it takes on a level index. The event type is lower-cased first,
// since initObject() uses it as the tag for the theme text. A row without the level component is
// left alone.
void SpecialEventsListManager::BindRow(engine::GameObject& row, int index) {
    auto* button = row.GetComponent<SpecialEventLevelUtility>();
    if (!button) return;
    std::string tag = Handler() ? Handler()->getEventType(index) : std::string();
    std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    button->initObject(index, tag);
}

void SpecialEventsListManager::Awake() {
    m_sceneLoaded = LevelLoader::AddOnSceneLoadedAction([this](const std::string& s) { SceneLoaded(s); });
    C::SpecialEventSetProgression().unlockPopUpShown = true;
    C::clickedOnSpecialEvent = false;
    auto& gm = QLN::GameManager::Instance();
    gm.doOpenSpecialEvents = gm.doEnterSpecialEvent = false;
    instance = this;
    const SpecialEventProgression* p = CurrentProgression();
    // The score is stored per event: for event id 12 the key is "12_inGameScoreSE". Without a
    // progression or a stored value it is 0, which AddButtonToContest() takes as no stars to fly
    // in.
    inGameScore = p ? PrefsWrapper::GetInt(std::to_string(p->eventID) + kScoreSuffix, 0) : 0;
    // The header flies these stars in once it starts.
    SpecialEventProgressHandler::inGameScore = inGameScore;
    if (scrollView) scrollView->onValueChanged.AddListener([this](engine::Vec2) { onScrollstop(); });
    OEventsListsManager::Awake();
    // Must be settled before SpecialEvents(), which calls AddButtonToContest(): that method builds
    // no rows while this flag is true.
    m_waitingForLevels = !Handler() || !Handler()->LevelsData();
    SpecialEvents();
    Show(levelDropDown, false);
    Show(startButton, false);
    Show(backButton, true);
    const std::string colour = Handler() ? Handler()->LevelSelectBgColor() : SpecialEventHandler::kDefaultLevelSelectBgColor;
    // Only the form "#RRGGBB" is read; any other length or first character leaves
    // levelSelectBgColor unchanged.
    if (colour.size() == 7 && colour[0] == '#') {
        const auto channel = [&colour](int at) {
            return static_cast<float>(std::stoi(colour.substr(static_cast<size_t>(at), 2), nullptr, 16)) / 255.0f;
        };
        try {
            // Each channel is two hex digits divided by 255: "#FF8000" gives 1, 128/255 (about
            // 0.5) and 0. All three are parsed before the assignment, so if one of them throws,
            // the old colour stays whole.
            levelSelectBgColor = {channel(1), channel(3), channel(5), 1};
        } catch (const std::exception&) {
            engine::Log::Error("level-select colour does not read: " + colour);
        }
    }
    if (Handler()) Handler()->progressUICanvas = false;
}

void SpecialEventsListManager::Update() {
    // Polls only while the list was opened without its levels. It waits for the event set first,
    // then for the levels of the selected event, and then does once what had to be put off.
    if (!m_waitingForLevels) return;
    SpecialEventHandler* h = Handler();
    if (!h || !h->getEventSet()) return;
    if (!h->LevelsData()) {
        // The levels are asked for once; later frames just wait for LevelsData() to appear.
        if (!m_levelsAsked) h->EnterEvent(false);
        m_levelsAsked = true;
        return;
    }
    // Cleared before AddButtonToContest() below, which would otherwise return early again and
    // leave the list empty.
    m_waitingForLevels = false;
    if (SpecialEventProgression* p = CurrentProgression(); p && !p->hasUserEntered) {
        // The stars are set up from the level count, so this can only happen once the levels are
        // loaded. hasUserEntered is saved with it, so a later visit does not initialise the stars
        // again.
        p->initStars(h->gettMaxLevels());
        p->hasUserEntered = true;
        p->save();
    }
    AddButtonToContest();
    if (SpecialEventProgressHandler* header = SpecialEventProgressHandler::instance) header->Refresh();
}

void SpecialEventsListManager::OnEnable() {
    UpdateManager::OnUpdateAction.Add(this, kUpdateMethod, [this] { DoUpdate(); });
}

void SpecialEventsListManager::OnDisable() { UpdateManager::OnUpdateAction.Remove(this, kUpdateMethod); }

void SpecialEventsListManager::OnDestroy() {
    LevelLoader::RemoveOnSceneLoadedAction(m_sceneLoaded);
    m_sceneLoaded = 0;
    // ScrollTo() tags its tween with this object; ending it here keeps the tween from moving the
    // content after the list is gone.
    engine::Tweens::Kill(this);
    if (instance == this) instance = nullptr;
    OEventsListsManager::OnDestroy();
}

void SpecialEventsListManager::SpecialEvents() {
    auto& gm = QLN::GameManager::Instance();
    if (gm.fromIngame) gm.fromIngame = false;
    if (GameDatas::instance) GameDatas::instance->gameMode = GameMode::SpecialEvents;
    AddButtonToContest();
    QLNFireBaseEvents::LogSpecialEventLevelSelect(GameAction::shown, "", SuperPrizeStars(), CollectedStars(),
                                                  QLNFireBaseEvents::GetSpecialEventName());
}

void SpecialEventsListManager::AddButtonToContest() {
    // Rows wait for the event's levels (the level count and every row's texts come from them).
    if (m_waitingForLevels) {
        // There is no next level to offer until the level count is known; the button is decided on
        // again when the rows are built.
        Show(playNextButton, false);
        return;
    }
    OEventsListsManager::AddButtonToContest();
    engine::Log::Info("special event level list: " + std::to_string(MaxLevel()) + " levels");
    const int last = LastPlayed();
    const int max = MaxLevel();
    if (last >= max) C::LEVELSTARTSOURCE = "levelselect_replay";
    // With freshly earned stars the list opens on the level just played, so its score patch is in
    // place for the stars to start from. If the last played level is 6, that is row 5; without new
    // stars the list opens on row 6, the next level. A negative row is raised to 0 when the offset
    // is set.
    const int row = inGameScore > 0 && last <= max ? last - 1 : last;
    // The opening window starts at the first level; the rows on screen at the opening
    // offset are bound too, not left empty until the first swipe.
    if (endVal < max && row + kRowsOnScreen > endVal) LoadEventDetails(1);
    SetScrollOffsetY(static_cast<float>(std::max(0, row) * ButtonHeight));
    if (replayLevelsPatch) {
        const float k = Devices::IsIPhoneX() ? -120.0f : Devices::IsPhone() ? -60.0f : 120.0f;
        // Integer halving: 15 levels give 7, so the patch sits seven row heights down the content,
        // shifted by the device's own offset k.
        const int half = Handler() ? Handler()->getMaxLevels() / 2 : 0;
        engine::RectTransform& rect = replayLevelsPatch->Rect();
        rect.anchoredPosition = {0, k - static_cast<float>(ButtonHeight * half)};
        rect.sizeDelta.y = 220;
        replayLevelsPatch->SetAsLastSibling();
    }
    // With every level played there is no next level to offer.
    Show(playNextButton, LevelsPlayedOfEvent() < max);
}

// Scrolls to the row of the last played level whether or not stars were earned, unlike
// AddButtonToContest(), which does so only with inGameScore above 0.
void SpecialEventsListManager::rePosition() {
    const int last = LastPlayed();
    const int row = last <= MaxLevel() ? last - 1 : last;
    SetScrollOffsetY(static_cast<float>(std::max(0, row) * ButtonHeight));
}

void SpecialEventsListManager::scrollToPos(float seconds) { StartRoutine(ScrollTo(seconds)); }

engine::Routine SpecialEventsListManager::ScrollTo(float seconds) {
    rePosition();
    engine::Log::Info("scrollContent.offsetMin.y " + std::to_string(scrollContent ? scrollContent->LocalRect().y : 0.0f));
    co_await engine::WaitSeconds(seconds);
    // Read again after the wait, since the progression and the content may have changed while the
    // routine was suspended.
    const int last = LastPlayed();
    // After the last level there is no further row to glide to, so the list stays on the level
    // just played.
    if (last >= MaxLevel() || !scrollContent) co_return;
    engine::RectTransform* content = scrollContent;
    engine::Tweens::DOValue(content->anchoredPosition.y, static_cast<float>(last * ButtonHeight), seconds * 0.5f,
                            [content](float y) { content->anchoredPosition.y = y; })
        .SetTarget(this);
}

void SpecialEventsListManager::AddStars(float /*seconds*/, int count) {
    // lastLevelPlayed counts from 1, so the row is one less, kept at 0 or above. The pool is used
    // as a ring: with a pool of 8, for example, level 10 sits in slot 2.
    const int level = std::max(LastPlayed() - 1, 0);
    engine::GameObject* row = PrefabPool[static_cast<size_t>(level % kPoolSize)];
    auto* button = row ? row->GetComponent<SpecialEventLevelUtility>() : nullptr;
    starsFlying = count;
    // The count and the start point are stored even when no animation can run; without a score
    // patch the start point is the zero vector.
    starsFrom = button && button->scorePatch ? button->scorePatch->Rect().WorldPosition() : engine::Vec2{};
    if (auto* anim = gameObject().GetComponent<CurrencyTransactionAnim>(); anim && button && button->scorePatch)
        anim->StartAnimation(CurrencyType::Diamond, count, button->scorePatch, starBarPos, nullptr, nullptr);
}

engine::Rect SpecialEventsListManager::getInitialPosition(int levelIndex) const {
    // Finds the row by the same ring index as AddStars(). A missing row or score patch gives an
    // empty rectangle, which callers have to expect.
    engine::GameObject* row = PrefabPool[static_cast<size_t>(std::max(0, levelIndex) % kPoolSize)];
    auto* button = row ? row->GetComponent<SpecialEventLevelUtility>() : nullptr;
    engine::RectTransform* rect = button ? button->getScorePatchRectTransform() : nullptr;
    return rect ? rect->WorldRect() : engine::Rect{};
}

void SpecialEventsListManager::expandContainerAfterComplete() {
    // Only devices that are not phones rebuild the list and scroll on; phones keep the list as it
    // is.
    if (Devices::IsIPhoneX() || Devices::IsPhone()) return;
    AddButtonToContest();
    scrollToPos(0.3f);
}

void SpecialEventsListManager::Back() {
    if (!backButton || !backButton->ActiveSelf()) return;
    OEventsListsManager::Back();
    auto& gm = QLN::GameManager::Instance();
    gm.doOpenStyleDiary = gm.doOpenSpecialEvents = false;
    C::clickedOnStyleDiary = C::clickedOnStyleEvent = false;
}

// Each press closes one layer: the oops panel first, then the super prize, its information popup,
// the milestone popup, and only with none of them open does it leave for the event screen. A
// popup's own close() decides what closing means, so the press ends there in any case.
void SpecialEventsListManager::HandleBackButton() {
    if (OopsPanelShowing()) {
        HideOopsPanel();
        return;
    }
    if (auto* header = SpecialEventProgressHandler::instance) {
        if (header->megaRewardPopup && header->megaRewardPopup->shown) {
            header->megaRewardPopup->close();
            return;
        }
        if (header->megaRewardInfoPopup && header->megaRewardInfoPopup->shown) {
            header->megaRewardInfoPopup->close();
            return;
        }
        if (header->milestoneRewardPopup && header->milestoneRewardPopup->shown) {
            header->milestoneRewardPopup->close();
            return;
        }
    }
    if (!backButton || !backButton->ActiveSelf()) return;
    QLNFireBaseEvents::LogSpecialEventLevelSelect(GameAction::tap, "back_button", SuperPrizeStars(),
                                                  CollectedStars() - static_cast<float>(inGameScore),
                                                  QLNFireBaseEvents::GetSpecialEventName());
    auto& gm = QLN::GameManager::Instance();
    gm.fromIngame = gm.doOpenSpecialEvents = false;
    C::clickedOnSpecialEvent = false;
    gm.MainMenuScreenNum = 1;
    QLNFireBaseEvents::DisplaySpecialEventsSource = kBackSource;
    LevelLoader::LoadLevel(Strings::SCENE_SPECIAL_EVENTS, Strings::SCENE_SPECIAL_EVENTS_LISTS);
}

void SpecialEventsListManager::SceneLoaded(const std::string& sceneName) {
    // The action was registered for scene loads in general, so loads of other scenes, such as the
    // popup scene opened below, are ignored.
    if (sceneName != Strings::SCENE_SPECIAL_EVENTS_LISTS) return;
    if (showFtue) {
        SpecialEventHowToPlayHandler::FTUESpecialEvent = true;
        C::SpecialEventSetProgression().HelpShown(true);
        QLNFireBaseEvents::LogHowToPlay(true, GameAction::shown, "", QLNFireBaseEvents::GetSpecialEventName(),
                                        GameScreen::auto_);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FTUE_SPECIAL_EVENT);
    }
    // Cleared after the first load of the list, so the introduction is not opened a second time.
    showFtue = false;
}

void SpecialEventsListManager::openInfoPopup() {
    QLNFireBaseEvents::LogHowToPlay(false, GameAction::shown, "", QLNFireBaseEvents::GetSpecialEventName(),
                                    GameScreen::levelselect);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FTUE_SPECIAL_EVENT);
}

void SpecialEventsListManager::OpenLastPlayedLevel() {
    if (!C::NetworkAvailable(true)) return;
    const int max = MaxLevel();
    // With every level played there is no next level: play next replays the last one.
    const int n = std::clamp(LevelsPlayedOfEvent(), 0, std::max(0, max - 1));
    // The base call comes first because the fields set below must hold the values of the
    // special-event mode, whatever the base wrote to them.
    OEventsListsManager::OpenLastPlayedLevel();
    if (m_oopsPanel) m_oopsPanel->SetActive(false);
    if (GameDatas::instance) {
        // EventCount keeps the plain position n in the list, while SpecialEventID and
        // SelectedEventID hold the level that GetLevelOrder() gives for that position. The two can
        // differ, so they must not be swapped.
        GameDatas::instance->EventCount = std::to_string(n);
        GameDatas::instance->SpecialEventID = GameDataManager::GetLevelOrder(GameMode::SpecialEvents, n);
    }
    QLNPlayerState::SelectedEventID = GameDataManager::GetLevelOrder(GameMode::SpecialEvents, n);
    mainEventHeaderSprite = GetEventHeader(n, GameMode::SpecialEvents);
    QLNFireBaseEvents::TriggerSelectLevel("level_locked_popup", "unlocked", QLNPlayerState::SelectedEventID + 1);
    ShowLoadingPatch(true);
    QLN::GameManager::Instance().StartLevel([](bool) {});
}

// Looks for a picture from the most specific source to the most general: the base list's header,
// the event's own header for the level, the header of the replayed level, and last the banner of
// the selected event. The result can still be null, and the row then hides its image.
std::shared_ptr<engine::Sprite> SpecialEventsListManager::GetEventHeader(int levelID, GameMode gameMode) {
    if (auto sprite = OEventsListsManager::GetEventHeader(levelID, gameMode)) return sprite;
    SpecialEventHandler* h = Handler();
    if (!h) return nullptr;
    if (auto own = Picture(h->getEventHeader(levelID))) return own;
    // A level replaying a style-diary or style-events level shows that level's header.
    const int actual = h->getActualLevelNumber(levelID);
    // The actual level number counts from 1, so 12 is looked up as position 11, and 0 or less
    // means there is no replayed level. Events with new content or new levels skip this step. The
    // mode picks which of the two level orders applies.
    if (actual > 0 && !SpecialEventHandler::IsNewContentOrNewLevelsEvent()) {
        const GameMode mode = h->isMultiplayerGame(levelID) ? GameMode::Multiplayer : GameMode::SinglePlayer;
        if (auto replayed = m_eventsHeaderReference.GetSprite(GameDataManager::GetLevelOrder(mode, actual - 1), mode))
            return replayed;
    }
    return Picture(h->getSpecialEventBanner(h->selectedSpecialEventId));
}

// ---------------------------------------------------------------- scenes

namespace {

// Event-set screen, in reference-canvas units.
constexpr ui::Rect kHeaderBar{0, 1720, 1080, 200};
constexpr ui::Rect kBack{30, 35, 130, 130};
constexpr ui::Rect kTitle{180, 30, 720, 140};
// Rectangles are measured from the bottom left of the parent. The card area is 1720 high and ends
// exactly where the header bar begins.
constexpr ui::Rect kCards{0, 0, 1080, 1720};
// The pitch is the card height of 750 plus a gap of 40, and a 1000 wide card at x 40 leaves 40 on
// the right of the 1080 wide canvas. A change to kCardSize has to be carried over to both.
constexpr float kCardsTop = 40, kCardPitch = 790, kCardX = 40;
constexpr engine::Vec2 kCardSize{1000, 750};
constexpr engine::Vec2 kClosingSize{1000, 360};
// One card.
constexpr ui::Rect kBanner{20, 200, 960, 530};
constexpr ui::Rect kModel{560, 0, 380, 530};
constexpr ui::Rect kTitleStrip{0, 400, 960, 130};
constexpr ui::Rect kCardTitle{30, 0, 760, 130};
constexpr ui::Rect kTick{850, 10, 110, 110};
constexpr ui::Rect kStarIcon{30, 110, 80, 80};
constexpr ui::Rect kBarTrack{120, 125, 480, 50};
constexpr ui::Rect kLevelCount{610, 20, 130, 90};
constexpr ui::Rect kLevelsIcon{30, 25, 80, 80};
constexpr ui::Rect kLevelsTrack{120, 45, 480, 40};
constexpr ui::Rect kPlay{750, 35, 220, 150};
constexpr ui::Rect kPlayText{10, 0, 200, 150};
// The closing card.
constexpr ui::Rect kClosingIcon{440, 200, 120, 120};
constexpr ui::Rect kClosingText{60, 30, 880, 170};

// Level list.
constexpr float kListHeight = 1720 - SpecialEventProgressHandler::kHeight;
// The header fills the strip between the shortened list and the title bar, because kListHeight is
// 1720 less the header's own height. Both sizes follow from kHeight, so they cannot drift apart.
constexpr ui::Rect kStarHeader{0, kListHeight, SpecialEventProgressHandler::kWidth, SpecialEventProgressHandler::kHeight};
// Where the flown-in stars land: the end of the header's bar.
constexpr ui::Rect kStarBarEnd{920, 100, 60, 60};
// Narrower than the title of the event screen: it ends at 180 + 560 = 740, clear of the
// information button at 770.
constexpr ui::Rect kListTitle{180, 30, 560, 140};
constexpr ui::Rect kInfo{770, 35, 130, 130};
constexpr ui::Rect kInfoText{0, 0, 130, 130};
constexpr ui::Rect kPlayNext{290, 40, 500, 140};
// One row (1080 x 440).
constexpr ui::Rect kRowCard{40, 15, 1000, 410};
constexpr ui::Rect kRowHeader{60, 40, 360, 240};
constexpr ui::Rect kRowBadge{75, 300, 150, 90};
constexpr ui::Rect kRowBadgeText{0, 0, 150, 90};
constexpr ui::Rect kRowName{450, 290, 570, 100};
constexpr ui::Rect kRowDescription{450, 140, 570, 150};
constexpr ui::Rect kRowTag{450, 40, 260, 80};
constexpr ui::Rect kRowTagText{10, 0, 240, 80};
constexpr ui::Rect kRowScore{760, 30, 250, 100};
constexpr ui::Rect kRowScoreStar{10, 10, 80, 80};
constexpr ui::Rect kRowScoreText{90, 0, 160, 100};
constexpr ui::Rect kRowLetsPlay{740, 35, 270, 90};
constexpr ui::Rect kRowLetsPlayText{10, 0, 250, 90};
constexpr ui::Rect kRowTapToStyle{930, 300, 90, 90};
// Shares its place with the tap-to-style hand; initObject() keeps this mark hidden, so the two do
// not cover each other.
constexpr ui::Rect kRowCompleted{930, 300, 90, 90};
constexpr ui::Rect kRowLockIcon{470, 130, 140, 140};
constexpr ui::Rect kStarIconRect{0, 0, 90, 90};

constexpr engine::Color kShade{0.15f, 0.08f, 0.12f, 0.40f};
constexpr engine::Color kTrack{0.88f, 0.80f, 0.84f, 1};
constexpr engine::Color kStarGold{0.98f, 0.74f, 0.20f, 1};
constexpr engine::Color kLockShade{0.35f, 0.30f, 0.34f, 0.55f};

constexpr const char* kTitleKey = "hub_special_events";
constexpr const char* kPlayKey = "se_card_play";
constexpr const char* kReplayKey = "se_card_replay";
constexpr const char* kAllDoneKey = "se_all_events_done";
constexpr const char* kLetsPlayKey = "se_lets_play";

// Places go below the top of its parent (which grows downwards as cards are added).
void PlaceFromTop(engine::GameObject& go, float x, float top, engine::Vec2 size) {
    // Anchor and pivot are both the parent's top left corner and y points up, so the distance from
    // the top goes in as a negative value. Cards already placed keep their distance from the top
    // when the content grows.
    engine::RectTransform& r = go.Rect();
    r.SetAnchor({0, 1});
    r.pivot = {0, 1};
    r.sizeDelta = size;
    r.anchoredPosition = {x, -top};
}

void GrowContent(engine::GameObject& content, float bottom) {
    // Only ever grows the content, and adds the top margin again below the lowest card. A smaller
    // bottom value leaves the height unchanged.
    content.Rect().sizeDelta.y = std::max(content.Rect().sizeDelta.y, bottom + kCardsTop);
}

// A horizontal bar: a track and a fill image (0..1) over it.
engine::Image& Bar(engine::GameObject& parent, const char* name, ui::Rect r, engine::Color fill) {
    engine::GameObject& track = ui::SlicedPanel(parent, name, r, "bar_track", kTrack);
    auto& image = ui::Fill(track, "Fill").AddComponent<engine::Image>();
    image.sprite = ui::UiSprite("panel_rounded");  // a light face the fill colour tints
    image.type = engine::Image::Type::Filled;
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    // Starts empty; the owner of the bar sets the fill later, here through
    // SpecialEventUI::setData().
    image.fillAmount = 0;
    image.color = fill;
    return image;
}

engine::GameObject& BuildCard(engine::GameObject& content, int index) {
    engine::GameObject& card = ui::SlicedPanel(content, "Card" + std::to_string(index), {0, 0, kCardSize.x, kCardSize.y},
                                               "panel_rounded");
    // Card 2 starts at 40 + 2 * 790 = 1620 below the top and ends at 2370, which makes the content
    // 2410 high.
    const float top = kCardsTop + kCardPitch * static_cast<float>(index);
    PlaceFromTop(card, kCardX, top, kCardSize);
    GrowContent(content, top + kCardSize.y);
    auto& ui = card.AddComponent<SpecialEventUI>();
    engine::GameObject& banner = ui::Place(card, "Banner", kBanner);
    ui.specialEventBg = &banner.AddComponent<engine::Image>();
    ui.specialEventBg->sprite = ArtSprite(SpecialEventHandler::kDefaultBanner);
    ui.specialEventModel = &ui::Place(banner, "Model", kModel).AddComponent<engine::Image>();
    ui.specialEventModel->preserveAspect = true;
    // Hidden until setData() finds a model picture, so no empty image shows over the banner.
    ui.specialEventModel->gameObject().SetActive(false);
    engine::GameObject& strip = ui::Place(banner, "TitleStrip", kTitleStrip);
    strip.AddComponent<engine::Image>().color = kShade;
    ui.title = &ui::Label(strip, "Title", kCardTitle, kTitleKey, {64, ui::colors::kWhite, engine::TextStyle::MiddleLeft});
    ui.tickImage = &ui::Icon(strip, "Tick", kTick, "icon_check").gameObject();

    engine::GameObject& progress = ui::Place(card, "Progress", {0, 0, 1000, 200});
    ui.sliderObject = &progress;
    ui::Icon(progress, "Star", kStarIcon, "icon_star");
    ui.starsFill = &Bar(progress, "Stars", kBarTrack, kStarGold);
    ui::Icon(progress, "Levels", kLevelsIcon, "icon_play");
    ui.FillImage = &Bar(progress, "LevelsBar", kLevelsTrack, ui.incompleteColor);
    ui.levelNumberText = &ui::Text(progress, "LevelCount", kLevelCount, "", {52, ui::colors::kInk});
    engine::GameObject& play = ui::SlicedPanel(card, "Play", kPlay, "button_green");
    // The play and replay texts lie on top of each other on one button; setData() shows one of
    // them, depending on whether the super prize is claimed.
    ui.playButtonTextUI = &ui::Label(play, "PlayText", kPlayText, kPlayKey, {56, ui::colors::kWhite}).gameObject();
    ui.ReplayButtonTextUI = &ui::Label(play, "ReplayText", kPlayText, kReplayKey, {56, ui::colors::kWhite}).gameObject();
    auto& button = card.AddComponent<engine::Button>();
    // The listener holds a plain pointer to a component of the same card, so button and target go
    // away together.
    SpecialEventUI* u = &ui;
    button.onClick.AddListener([u] { u->inOnClickButton(); });
    return card;
}

engine::GameObject& BuildClosingCard(engine::GameObject& content, int cards) {
    engine::GameObject& card = ui::SlicedPanel(content, "AllEventsDone", {0, 0, kClosingSize.x, kClosingSize.y},
                                               "panel_rounded");
    // Takes the slot after the last event card: with 3 cards it starts at 40 + 3 * 790 = 2410 and
    // stretches the content to 2410 + 360 + 40 = 2810. It does so as soon as it is built, even
    // while the card is hidden.
    const float top = kCardsTop + kCardPitch * static_cast<float>(cards);
    PlaceFromTop(card, kCardX, top, kClosingSize);
    GrowContent(content, top + kClosingSize.y);
    ui::Icon(card, "Icon", kClosingIcon, "icon_gift");
    ui::Label(card, "Text", kClosingText, kAllDoneKey, {54, ui::colors::kRose});
    return card;
}

engine::GameObject& BuildLevelRow(engine::GameObject& parent, int slot) {
    engine::GameObject& row = parent.CreateChild("Row" + std::to_string(slot));
    row.Rect().sizeDelta = {engine::kCanvasWidth, static_cast<float>(SpecialEventsListManager::ButtonHeight)};
    auto& button = row.AddComponent<engine::Button>();
    auto& u = row.AddComponent<SpecialEventLevelUtility>();
    ui::SlicedPanel(row, "Card", kRowCard, "panel_rounded");
    u.mySprite = &ui::Icon(row, "Header", kRowHeader, "panel_header");
    // The sprite given at creation is only a placeholder; initObject() sets the real header or
    // hides the image.
    u.mySprite->sprite = nullptr;
    engine::GameObject& badge = ui::SlicedPanel(row, "LevelBadge", kRowBadge, "button_pink");
    u.levelNo = &ui::Text(badge, "LevelNo", kRowBadgeText, "", {56, ui::colors::kWhite});
    u.txtEvent = &ui::Text(row, "EventName", kRowName, "", {52, ui::colors::kRose, engine::TextStyle::MiddleLeft});
    u.txtDescription = &ui::Text(row, "Description", kRowDescription, "",
                                 {38, ui::colors::kInk, engine::TextStyle::UpperLeft});
    engine::GameObject& tag = ui::SlicedPanel(row, "TagPatch", kRowTag, "button_purple");
    u.m_TagText = &ui::Text(tag, "Tag", kRowTagText, "", {38, ui::colors::kWhite});
    engine::GameObject& score = ui::Place(row, "ScorePatch", kRowScore);
    ui::Icon(score, "Star", kRowScoreStar, "icon_star");
    u.txtScore = &ui::Text(score, "Score", kRowScoreText, "", {56});
    u.scorePatch = &score;
    engine::GameObject& letsPlay = ui::SlicedPanel(row, "LetsPlay", kRowLetsPlay, "button_green");
    ui::Label(letsPlay, "Text", kRowLetsPlayText, kLetsPlayKey, {44, ui::colors::kWhite});
    u.letsPlay = &letsPlay;
    u.m_tapToStyle = &ui::Icon(row, "TapToStyle", kRowTapToStyle, "icon_hand").gameObject();
    u.levelCompletedImage = &ui::Icon(row, "Completed", kRowCompleted, "icon_check").gameObject();
    // Made last and as large as the card, so its shade lies over the other parts of a locked row.
    // The tap is still handled by the row's button, and clickedButton() answers it with the oops
    // panel.
    engine::GameObject& locked = ui::SlicedPanel(row, "Locked", kRowCard, "panel_rounded", kLockShade);
    ui::Icon(locked, "Lock", kRowLockIcon, "icon_lock");
    u.inActivePanel = &locked;
    SpecialEventLevelUtility* p = &u;
    button.onClick.AddListener([p] { p->clickedButton(); });
    return row;
}

CurrecnyAnimObject& BuildFlyingStar(engine::GameObject& parent) {
    engine::GameObject& go = ui::Icon(parent, "FlyingStar", kStarIconRect, "icon_star").gameObject();
    // Stays inactive after being built; the animation that asked for the star has to switch it on.
    go.SetActive(false);
    return go.AddComponent<CurrecnyAnimObject>();
}

}  // namespace

void BuildSpecialEventsScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    ui::Fill(canvas, "Backdrop").AddComponent<engine::Image>().color = ui::colors::kBackdrop;

    engine::GameObject& viewport = ui::Place(canvas, "Viewport", kCards);
    viewport.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = viewport.CreateChild("Content");
    // Anchor and pivot at the top centre keep the first card in place while GrowContent() extends
    // the content downwards. The height starts at 0 because no cards exist yet.
    content.Rect().SetAnchor({0.5f, 1});
    content.Rect().pivot = {0.5f, 1};
    content.Rect().sizeDelta = {kCards.w, 0};
    viewport.AddComponent<engine::ScrollView>().content = &content;

    engine::GameObject& bar = ui::SlicedPanel(canvas, "HeaderBar", kHeaderBar, "panel_header");
    auto& back = ui::IconButton(bar, "Back", kBack, "icon_back");
    ui::Label(bar, "Title", kTitle, kTitleKey, {72, ui::colors::kWhite});

    auto& screen = canvas.AddComponent<SpecialEventsListUIHandler>();
    screen.parent = &content;
    screen.specialEventUiPrefab = [](engine::GameObject& parent, int index) -> engine::GameObject& {
        return BuildCard(parent, index);
    };
    SpecialEventsListUIHandler* s = &screen;
    // The card count is read when the builder is called, not when it is stored here, so it sees
    // the cards that BuildCards() has added by then.
    screen.instaPrefab = [s](engine::GameObject& parent) -> engine::GameObject& {
        return BuildClosingCard(parent, static_cast<int>(s->eventsList.size()));
    };
    back.onClick.AddListener([s] { s->OnBackPressed(false); });
}

void BuildSpecialEventsListsScene(engine::Scene& scene) {
    SpecialEventHandler* h = Handler();
    // The title key is made from the id of the selected event and must have the same form as in
    // SpecialEventUI::BindTitle(). Without a handler or an event the general title is used.
    const SpecialEvent* event = h ? h->getSpeciEventFromSet(h->selectedSpecialEventId) : nullptr;
    const std::string title = event ? std::to_string(event->config.eventId) + SpecialEventUI::kTitleSuffix : kTitleKey;
    event_list_scenes::ListParts p = event_list_scenes::BuildListFrame(scene, title);
    // The shared list frame is shortened here to leave room for the star header above the rows.
    p.viewport->Rect().sizeDelta.y = kListHeight;
    if (engine::GameObject* t = p.back->gameObject().Parent()->Find("Title")) t->Rect().sizeDelta.x = kListTitle.w;
    engine::GameObject& infoPatch = ui::SlicedPanel(*p.back->gameObject().Parent(), "Info", kInfo, "button_purple");
    ui::Text(infoPatch, "Text", kInfoText, "?", {72, ui::colors::kWhite});
    auto& info = infoPatch.AddComponent<engine::Button>();

    // The star header (its bar, markers, timer and reward popups) over the list.
    engine::GameObject& header = ui::Place(*p.canvas, "StarHeader", kStarHeader);
    header.AddComponent<SpecialEventProgressHandler>();  // lays out its bar and makes its reward popups
    engine::GameObject& barEnd = ui::Place(header, "StarBarPos", kStarBarEnd);

    auto& playNext = ui::TextButton(*p.canvas, "PlayNext", kPlayNext, "oops_play_next", "button_green");
    engine::GameObject& replayPatch = p.content->CreateChild("ReplayLevelsPatch");
    // Has to sit on the same object as SpecialEventsListManager, because AddStars() looks for it
    // among the components of its own object.
    auto& fly = p.canvas->AddComponent<CurrencyTransactionAnim>();
    fly.m_diamondTemplate = [](engine::GameObject& parent) -> CurrecnyAnimObject& { return BuildFlyingStar(parent); };
    // Both currency templates make a star, so the flight started by AddStars() as a diamond payout
    // shows stars.
    fly.m_coinTemplate = fly.m_diamondTemplate;
    // The star header and the play-next button were added after the shared frame, so the oops
    // panel is moved in front of them again. The loading patch follows last and thereby covers the
    // oops panel too.
    p.oops->SetAsLastSibling();
    p.loading->SetAsLastSibling();

    auto& list = p.canvas->AddComponent<SpecialEventsListManager>();
    event_list_scenes::WireBase(list, p);
    list.eventPrefab = [](engine::GameObject& parent, int slot) -> engine::GameObject& {
        return BuildLevelRow(parent, slot);
    };
    list.backButton = &p.back->gameObject();
    list.playNextButton = &playNext.gameObject();
    list.replayLevelsPatch = &replayPatch;
    // The end point of the star flight is a child of the header, so the stars land on the bar
    // wherever the header is placed.
    list.starBarPos = &barEnd;
    SpecialEventsListManager* l = &list;
    info.onClick.AddListener([l] { l->openInfoPopup(); });
    playNext.onClick.AddListener([l] { l->OpenLastPlayedLevel(); });
}
