/*
 * Fills the event-set screen as soon as a set is there, and takes the player back to the main
 * menu. Awake makes the first attempt and Update repeats it until BuildCards sets m_built; after
 * that the cards are not built again. Attempts that find no set are followed by the offline check,
 * which can put up the no-internet panel once and then waits for its scene to unload. The closing
 * card hangs on allEvnetsCompleted, which starts true and is cleared by an event whose super prize
 * is unclaimed.
 */
#include "events/SpecialEventsListUIHandler.h"

#include <string>

#include "analytics/QLNFireBaseEvents.h"
#include "core/GameManager.h"
#include "core/NetworkStatus.h"
#include "core/QLNServicesConstants.h"
#include "core/QLNGameConstants.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "events/SpecialEventHandler.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventScreenData.h"
#include "events/SpecialEventSet.h"
#include "events/SpecialEventUI.h"
#include "ui/LevelLoader.h"

using namespace special_event_screen;

namespace {

using C = QLNGameConstants;

}  // namespace

void SpecialEventsListUIHandler::Awake() {
    instance = this;
    m_presence.Set(ScreenClass::SpecialEventsListUIHandler, this, {.back = [this] { OnBackPressed(true); }});
    BuildCards();
    CheckForNoSetOffline();
}

void SpecialEventsListUIHandler::CheckForNoSetOffline() {
    if (m_built || m_promptedNoInternet) return;
    if (NetworkStatus::Reachability() != NetworkStatus::NotReachable) return;
    const SpecialEventHandler* h = Handler();
    // A set that is loaded or being taken in will still give cards, so the panel is held back.
    // Without a handler the panel does show.
    if (h && (h->getEventSet() || h->IsTakingInSet())) return;
    // Update keeps coming back here while there are no cards; the flag limits the screen to one
    // panel.
    m_promptedNoInternet = true;
    engine::Log::Info("special events screen: no set offline, the no-internet panel");
    // Subscribed before the panel is requested, so that its unloading can't be missed.
    m_unloadedSubscription = LevelLoader::AddOnSceneUnloadedAction([this](const std::string& scene) {
        if (scene != Strings::SCENE_NO_INTERNET) return;
        LevelLoader::RemoveOnSceneUnloadedAction(m_unloadedSubscription);
        m_unloadedSubscription = 0;
        // A set may have arrived while the panel was up; the screen then stays open with its
        // cards.
        if (!m_built) LeaveForMainMenu(false);
    });
    QLNServicesConstants::NetworkAvailable(true, SpecialEventHandler::kNoInternetMessage,
                                           SpecialEventHandler::kNoInternetButton);
}

void SpecialEventsListUIHandler::BuildCards() {
    SpecialEventHandler* h = Handler();
    SpecialEventSet* set = h ? h->getEventSet() : nullptr;
    // Leaves m_built false, so the next Update tries again.
    if (!set || !parent || !specialEventUiPrefab) return;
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
        // Index of the first mega milestone, or 0 if none is marked: flags false, false, true give
        // 2.
        int mega = 0;
        for (size_t m = 0; m < event.config.milestoneRewards.size(); ++m)
            if (event.config.milestoneRewards[m].isMegaReward) {
                mega = static_cast<int>(m);
                break;
            }
        const SpecialEventProgression* p = h->getEventProgressionWithEventId(event.config.eventId);
        // An event without a progression counts as unclaimed.
        if (!p || !p->isRewardClaimedForIndex(mega)) allEvnetsCompleted = false;
    }
    engine::Log::Info("special events screen: " + std::to_string(eventsList.size()) + " event cards");
    QLNFireBaseEvents::DisplaySpecialEventSelectScreen(records, allEvnetsCompleted ? "complete" : "incomplete");
    if (instaPrefab) {
        // Must come after the loop, since the closing card's position is taken from
        // eventsList.size().
        instaObjectRef = &instaPrefab(*parent);
        instaObjectRef->SetActive(false);
    }
    // An OnEnable that ran before the cards existed had an empty list to go through, so the new
    // cards are enabled here.
    OnEnable();
}

void SpecialEventsListUIHandler::OnEnable() {
    for (SpecialEventUI* card : eventsList) card->EnableUI();
    if (allEvnetsCompleted && m_built) Show(instaObjectRef, true);
}

void SpecialEventsListUIHandler::Update() {
    if (m_built) return;
    BuildCards();
    CheckForNoSetOffline();
}

void SpecialEventsListUIHandler::OnDestroy() {
    // The action captures this and must not outlive the screen.
    if (m_unloadedSubscription) LevelLoader::RemoveOnSceneUnloadedAction(m_unloadedSubscription);
    m_unloadedSubscription = 0;
    // Another screen may have put itself in instance since; that entry is kept.
    if (instance == this) instance = nullptr;
    m_presence.Release();
}

void SpecialEventsListUIHandler::OnBackPressed(bool /*deviceBack*/) { LeaveForMainMenu(true); }

void SpecialEventsListUIHandler::LeaveForMainMenu(bool reportBack) {
    auto& gm = QLN::GameManager::Instance();
    gm.doOpenStyleDiary = gm.doOpenSpecialEvents = gm.doOpenWinner = gm.doOpenVoting = gm.doOpenStyleEvent = false;
    C::clickedOnStyleDiary = C::clickedOnStyleEvent = false;
    gm.MainMenuScreenNum = 1;
    // Skipped when the closed no-internet panel led here, as no back button was pressed.
    if (reportBack) QLNFireBaseEvents::TriggerLevelSelectBackSelectSpecialevnt(kBackSource, true);
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_SPECIAL_EVENTS);
}
