// The hub's special-event tile: the running event's banner, model, title and time left;
// the next event's banner once it has ended; the levels still to play while it is locked.
#include <cctype>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventHandler.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventSet.h"
#include "shell/MainMenuScript.h"
#include "ui/StartUpArt.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"
#include "ui/ScreenKit.h"
#include "ui/TitleCase.h"

namespace {

using C = QLNGameConstants;

// Y positions of the upsell image. It sits 130 units lower while an event tile is laid out (-200
// against -70).
constexpr float kUpsellWithoutTile = -70, kUpsellWithTile = -200;
// The countdown is started and cancelled under this one tag, so a repeated layout replaces the
// running countdown instead of adding a second one.
constexpr const char* kSpecialEventTimerTag = "SpecialEventTimer";

// A tile picture by its art path; null when the build has none.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) { return name.empty() ? nullptr : ArtSprite(name); }

// The state sent with the display events comes from the unlock popup flag alone, while the lock
// overlay also looks at the levels played, so the two can differ.
std::string SeState() { return C::SpecialEventSetProgression().unlockPopUpShown ? "unlocked" : "locked"; }

// Fills the first "{0}" only. A text without the marker comes back unchanged, so a wording with no
// number in it needs no special case.
std::string ReplaceCount(std::string text, int count) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(count));
    return text;
}

}  // namespace

// With an unlock level of 5: 0 levels played gives "se_playXlevels" with 5, 3 played gives
// "se_playXmorelevels" with 2, and 4 played gives "se_play1morelevel" with 1. The first test comes
// first so that an unlock level of 1 with nothing played still gets the "none played yet" text. A
// remainder of zero or below also ends in the last case.
MainMenuScript::LockText MainMenuScript::SpecialEventLockText(int unlockLevel, int levelsPlayed) {
    const int remaining = unlockLevel - levelsPlayed;
    if (remaining == unlockLevel) return {"se_playXlevels", remaining};
    if (remaining >= 2) return {"se_playXmorelevels", remaining};
    return {"se_play1morelevel", remaining};
}

std::string MainMenuScript::ToTitleCase(const std::string& text) { return ui::ToTitleCase(text); }

void MainMenuScript::SetUpsellY(float y) {
    if (IAPUpsellPAVU) IAPUpsellPAVU->Rect().anchoredPosition.y = y;
}

// Picture, position and scale are all read for index 0, the first event, so they must change
// together.
void MainMenuScript::ShowSpecialEventModel() {
    SpecialEventHandler* handler = SpecialEventHandler::instance;
    if (!handler || !specialEventModel) return;
    const std::optional<std::string> name = handler->getSpecialEventModel(0);
    // A missing name and a missing picture are treated alike: the model object is hidden, so the
    // picture of an earlier event does not stay on the tile.
    if (auto picture = name ? Picture(*name) : nullptr) {
        specialEventModel->gameObject().SetActive(true);
        specialEventModel->sprite = picture;
        engine::RectTransform& rect = specialEventModel->gameObject().Rect();
        const auto pos = handler->getSpecialEventModelPos(0);
        const auto scale = handler->getSpecialEventModelScale(0);
        rect.anchoredPosition = {pos[0], pos[1]};
        rect.localScale = {scale[0], scale[1]};
    } else {
        specialEventModel->gameObject().SetActive(false);
    }
}

void MainMenuScript::handleSpecialEventsLayout() {
    // Set before the layout runs, because the layout can return early when there is no handler or
    // no event. It moves the image down only once it knows that an event is available.
    SetUpsellY(kUpsellWithoutTile);
    try {
        LayoutSpecialEventTile();
    } catch (const std::exception& e) {
        // A failure while laying out the tile is logged and ends here, so the caller carries on
        // with the rest of the hub.
        engine::Log::Error(std::string(kTag) + ": Exception in handleSpecialEventsLayout  " + e.what());
    }
}

void MainMenuScript::LayoutSpecialEventTile() {
    SpecialEventHandler* handler = SpecialEventHandler::instance;
    if (!handler) return;
    const std::string name = QLNFireBaseEvents::GetSpecialEventName();
    if (!handler->isSpecialEventAvailable()) {
        // With no event available, the tile is hidden and reported as inactive only while this
        // flag is false. Once it is true, the tile's objects keep the state they have.
        if (SpecialEventHandler::isLoadedConfigration) return;
        QLNFireBaseEvents::LogDisplaySpecialEvent(SeState(), "inactive", name, "hide");
        ui::Show(btnSpecialEvent, false);
        ui::Show(m_specialEventTitleText, false);
        SetUpsellY(kUpsellWithoutTile);
        return;
    }
    isSpecialEventLayoutHandled = true;
    const SpecialEvent* first = handler->getFirstSpeciEventFromSet();
    const std::optional<int> firstId = first ? std::optional<int>(first->config.EventId()) : std::nullopt;
    TextLocalize* titleKey = m_specialEventActualTitleText
                                 ? m_specialEventActualTitleText->gameObject().GetComponent<TextLocalize>()
                                 : nullptr;
    // The key is changed while the label is hidden, then the label is shown again with the new key
    // in place. Event id 12 gives the key "12_specialevents".
    auto reloadTitle = [this, titleKey](int eventId) {
        ui::Show(m_specialEventActualTitleText, false);
        if (titleKey) titleKey->key = std::to_string(eventId) + "_specialevents";
        ui::Show(m_specialEventActualTitleText, true);
    };
    if (firstId) reloadTitle(*firstId);
    SetUpsellY(kUpsellWithTile);

    SpecialEventProgression* progression = handler->getFirstEventProgression();
    if (!progression) {
        engine::Log::Info(std::string(kTag) + "no progression for the first special event");
    } else if (progression->isCurrentEventRunning()) {
        if (auto banner = Picture(handler->getSpecialEventBanner(0)); banner && specialEventBg)
            specialEventBg->sprite = banner;
        ShowSpecialEventModel();
        if (m_specialEventTimerText) m_specialEventTimerText->text = progression->getRemainingTime1();
        // The time left counts down while the hub is up; at the end the tile shows the next event.
        engine::Invoker::Cancel(this, kSpecialEventTimerTag);
        engine::Invoker::InvokeRepeating(this, kSpecialEventTimerTag, 1.0f, 1.0f, [this] {
            // Handler and progression are looked up again on each tick rather than captured, since
            // either may be gone or changed a second later. A missing one counts as an event that
            // has ended.
            SpecialEventHandler* h = SpecialEventHandler::instance;
            SpecialEventProgression* p = h ? h->getFirstEventProgression() : nullptr;
            if (p && p->isCurrentEventRunning()) {
                if (m_specialEventTimerText) m_specialEventTimerText->text = p->getRemainingTime1();
                return;
            }
            // Cancel must come before the new layout: if another event is running, the layout
            // starts a countdown under the same tag, and a later cancel would stop that one.
            engine::Invoker::Cancel(this, kSpecialEventTimerTag);
            handleSpecialEventsLayout();
        });
        ui::Show(btnSpecialEvent, true);
        if (specialEventButton) specialEventButton->interactable = true;
        ui::Show(m_specialEventTitleText, true);

        const int played = C::LevelsPlayed() + C::MultiPlayerLevelsPlayed();
        const int unlockLevel = SpecialEventHandler::getSpecialEventUnlockLevel();
        // Either condition is enough. With an unlock level of 5, 3 style-diary and 2 multiplayer
        // levels open the tile, and once the popup flag is set it stays open whatever the count
        // says.
        const bool unlocked = played >= unlockLevel || C::SpecialEventSetProgression().unlockPopUpShown;
        // The mark is set before the events are sent, so later layouts of an unlocked tile do not
        // report the unlock again.
        if (unlocked && C::TriggeredUnlockSpecialEvent() != 1) {
            C::TriggeredUnlockSpecialEvent(1);
            GAHelper::UserProperty("unlock_special_event", 1);
            QLNFireBaseEvents::LogUnlock_chapter("SE");
            QLNFireBaseEvents::SpecialEventUnlock("home", "chapter_locked", "chapter", "none", 0, "none", false);
        }
        ui::Show(lockedSpecialEvent, !unlocked);
        // The count leaves out the first levels the lists open counted before they are played.
        const LockText lock = SpecialEventLockText(unlockLevel, SpecialEventHandler::LevelsPlayedTowardsUnlock());
        if (specialEventunlocksAt)
            specialEventunlocksAt->text = ReplaceCount(TextLocalization::GetText(lock.key), lock.remaining);
        // Reads the overlay's state, so it has to follow the line that sets the overlay. Without
        // an overlay in the scene the play button is shown.
        ui::Show(playNowButtonSpecialEvent, !lockedSpecialEvent || !lockedSpecialEvent->ActiveSelf());
        ui::Show(nextSpecialEvent, false);
        // An event that never ends has no time left to count: no pill rather than zeros.
        if (m_specialEventTimerText && m_specialEventTimerText->gameObject().Parent())
            m_specialEventTimerText->gameObject().Parent()->SetActive(progression->EventEndTime() > 0);
        QLNFireBaseEvents::LogDisplaySpecialEvent(SeState(), "active", name, "shown");
    } else {
        if (auto next = Picture(handler->getNextSpecialEventBanner(0)); next && specialEventBg)
            specialEventBg->sprite = next;
        ui::Show(nextSpecialEvent, true);
        // The tile stays visible to announce the next event but cannot be pressed. The lock
        // overlay and the play button are hidden too, as nothing can be entered yet.
        if (specialEventButton) specialEventButton->interactable = false;
        ui::Show(m_specialEventTitleText, false);
        if (m_specialEventTimerText && m_specialEventTimerText->gameObject().Parent())
            m_specialEventTimerText->gameObject().Parent()->SetActive(false);
        ui::Show(lockedSpecialEvent, false);
        ui::Show(playNowButtonSpecialEvent, false);
        ui::Show(btnSpecialEvent, true);
        QLNFireBaseEvents::LogDisplaySpecialEvent(SeState(), "active", name, "shown");
    }

    // English titles are shown in title case; other languages keep their text.
    if (m_specialEventActualTitleText && TextLocalization::CurrentLanguage() == "English") {
        try {
            std::string lower = TextLocalization::GetText(titleKey ? titleKey->key : "");
            // Only ASCII bytes are lowered, which leaves the bytes of multi-byte UTF-8 characters
            // intact. "SPRING GALA" becomes "spring gala" here and "Spring Gala" after
            // ToTitleCase.
            for (char& ch : lower)
                if (static_cast<unsigned char>(ch) < 0x80)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            m_specialEventActualTitleText->text = ToTitleCase(lower);
            // The localizing component is switched off so that it cannot write its own text over
            // the title-cased one. If the conversion throws, it is switched on again and the title
            // is reloaded by key.
            if (titleKey) titleKey->SetEnabled(false);
        } catch (const std::exception&) {
            if (titleKey) titleKey->SetEnabled(true);
            if (progression) reloadTitle(progression->eventID);
        }
    }
}

// Refreshes the pictures only: title, lock, timer and upsell position stay as the last full layout
// left them. A banner that cannot be found leaves the current one in place.
void MainMenuScript::updateSpecialEventBannerUpdate() {
    SpecialEventHandler* handler = SpecialEventHandler::instance;
    if (!handler || !handler->isSpecialEventAvailable()) return;
    SpecialEventProgression* progression = handler->getFirstEventProgression();
    const bool running = progression && progression->isCurrentEventRunning();
    auto banner = Picture(running ? handler->getSpecialEventBanner(0) : handler->getNextSpecialEventBanner(0));
    if (banner && specialEventBg) specialEventBg->sprite = banner;
    ShowSpecialEventModel();
}

void MainMenuScript::specialEventAssetInitilizeComplete() {
    // A set that arrives after the hub opened gets its tile at once, also before the first
    // level tap: the hub's creation lays it out the same way, and a hub left without it
    // would show an empty space until the next visit.
    handleSpecialEventsLayout();
    if (C::FTUETapLevel() == 1 && openSpecialEvents) onClickSpecialEvent();
    // Cleared whether or not the event was opened, so a request to open special events is acted on
    // at most once and does not fire when a later set arrives.
    openSpecialEvents = false;
}
