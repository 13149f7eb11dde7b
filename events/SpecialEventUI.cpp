/*
 * Fills one event card from the event, its progression and the handler, and enters the event on a
 * tap. setData comes first: it stores the position and event, binds the title key, and works out
 * the completed state that the tap later reports. EnableUI then shows the card and, in English
 * only, replaces the localised title with a title-cased one. BindTitle serves both, as the normal
 * binding and as the way back when title casing fails.
 */
#include "events/SpecialEventUI.h"

#include <cctype>
#include <exception>

#include "analytics/QLNFireBaseEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventHandler.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventScreenData.h"
#include "events/SpecialEventSet.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"
#include "ui/TitleCase.h"

using namespace special_event_screen;

namespace {

// en-US title case of an English text: the first letter of every word upper-case, the
// rest lower-case.
std::string TitleCase(const std::string& text) {
    // Only ASCII bytes are lowered. Bytes from 0x80 up belong to multi-byte UTF-8 characters and
    // would be damaged if changed one by one.
    std::string lower = text;
    for (char& ch : lower)
        if (static_cast<unsigned char>(ch) < 0x80) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ui::ToTitleCase(lower);
}

// Whether the event at that index has claimed its super prize.
bool SuperPrizeClaimed(int eventIndex) {
    // A missing handler or progression counts as not claimed, so the card then offers play rather
    // than replay.
    SpecialEventHandler* h = Handler();
    if (!h) return false;
    const SpecialEventProgression* p = h->getEventProgression(eventIndex);
    return p && p->isRewardClaimedForIndex(h->getMegaRewardIndex(eventIndex));
}

}  // namespace

void SpecialEventUI::BindTitle() {
    if (!title || !specialEvent) return;
    auto* key = title->gameObject().GetComponent<TextLocalize>();
    title->gameObject().SetActive(false);
    if (key) {
        // Event id 12 gives the key "12_specialevents". The component is enabled again here
        // because EnableUI may have switched it off.
        key->key = std::to_string(specialEvent->config.eventId) + kTitleSuffix;
        key->SetEnabled(true);
    }
    title->gameObject().SetActive(true);
    if (key) key->OnLocalize();
}

void SpecialEventUI::setData(int index, const SpecialEvent& event) {
    selectedIndex = index;
    // The address is kept, not a copy, so the event must outlive the card and its list must not
    // reallocate meanwhile.
    specialEvent = &event;
    BindTitle();
    SpecialEventHandler* h = Handler();

    if (specialEventModel) {
        auto model = Picture(h ? h->getSpecialEventModel(index) : std::nullopt);
        specialEventModel->gameObject().SetActive(model != nullptr);
        if (model) {
            specialEventModel->sprite = model;
            engine::RectTransform& rect = specialEventModel->gameObject().Rect();
            rect.anchoredPosition = {event.specialEventModelPos[0], event.specialEventModelPos[1]};
            rect.localScale = {event.specialEventModelScale[0], event.specialEventModelScale[1]};
        }
    }
    // Without a banner the image keeps the sprite it already has, whereas a missing model hides
    // its image.
    if (specialEventBg && h)
        if (auto banner = Picture(h->getSpecialEventBanner(index))) specialEventBg->sprite = banner;

    const SpecialEventProgression* p = h ? h->getEventProgression(index) : nullptr;
    isCompleted = SuperPrizeClaimed(index);
    Show(playButtonTextUI, !isCompleted);
    Show(ReplayButtonTextUI, isCompleted);

    // The real count whenever the levels are on this machine, entered or not.
    const std::optional<int> known = event.levelsData ? std::optional<int>(event.levelsData->gettMaxLevels())
                                                      : (h ? h->LocalLevelCount(index) : std::nullopt);
    // The count comes from the loaded levels data first, then from the handler's local count, and
    // last from kLevelsWithoutData.
    const int levels = known.value_or(kLevelsWithoutData);
    const int played = p ? p->levelsPlayed : 0;
    // p can only be set when h is, so h needs no check inside this branch. With 30 stars of 40
    // required the slider value is 0.75, and 5 of 8 levels played fill the other bar to 0.625.
    if (p && p->hasUserEntered) {
        const auto mega = h->getMegaReward(index);
        const float required = mega ? static_cast<float>(mega->starsRequired) : 0.0f;
        // An event without a super prize has nothing to fill towards.
        sliderValue = required > 0 ? std::clamp(p->TotatlStars() / required, 0.0f, 1.0f) : 0.0f;
        if (FillImage)
            FillImage->fillAmount =
                levels > 0 ? std::clamp(static_cast<float>(played) / static_cast<float>(levels), 0.0f, 1.0f) : 0.0f;
    } else if (FillImage) {
        FillImage->fillAmount = 0;
    }
    if (starsFill) starsFill->fillAmount = isCompleted ? 1.0f : sliderValue;
    Show(sliderObject, true);
    Show(tickImage, isCompleted);
    if (FillImage) {
        // Completion follows the claimed super prize, not the levels. A completed event with 5 of
        // 8 levels played still shows a full bar.
        if (isCompleted) FillImage->fillAmount = 1;
        FillImage->color = isCompleted ? completeColor : incompleteColor;
    }
    if (levelNumberText) {
        levelNumberText->gameObject().SetActive(!isCompleted);
        levelNumberText->text = std::to_string(played) + "/" + std::to_string(levels);
    }
}

void SpecialEventUI::EnableUI() {
    gameObject().SetActive(true);
    if (!title || TextLocalization::CurrentLanguage() != "English") return;
    auto* key = title->gameObject().GetComponent<TextLocalize>();
    try {
        // The text is localised afresh before casing, and the component is disabled afterwards so
        // that it does not put the uncased text back.
        if (key) key->OnLocalize();
        const std::string shown = TitleCase(title->text);
        engine::Log::Info("Title Case " + shown);
        title->text = shown;
        if (key) key->SetEnabled(false);
    } catch (const std::exception&) {
        if (key) key->SetEnabled(true);
        BindTitle();
    }
}

void SpecialEventUI::inOnClickButton() {
    QLNFireBaseEvents::TapSpecialEventSelectScreen(selectedIndex, isCompleted ? "complete" : "incomplete");
    SpecialEventHandler* h = Handler();
    if (!h) return;
    // Despite its name this member takes the event's position in the set, not its config.eventId.
    // It must be set before EnterEvent, which is not told the event.
    h->selectedSpecialEventId = selectedIndex;
    h->EnterEvent(true);
}
