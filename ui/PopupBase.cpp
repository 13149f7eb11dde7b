/*
 * Runs a message popup whose visibility lives in a canvas group and whose buttons each keep a
 * growing list of actions. Setup, called on waking, takes the open state from the canvas and hooks
 * the existing buttons to the Fire methods; Open and Close then switch canvas and flag together.
 * The lists are read when a tap arrives, so actions may be added before or after Setup.
 */
#include "ui/PopupBase.h"

#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

namespace {
constexpr const char* kTag = "[PopupBase:] ";

// Alpha alone would leave an invisible popup still catching taps, so the two input flags change
// with it.
void ShowCanvas(engine::CanvasGroup* canvas, bool shown) {
    if (!canvas) return;
    canvas->alpha = shown ? 1.0f : 0.0f;
    canvas->interactable = shown;
    canvas->blocksRaycasts = shown;
}
}  // namespace

PopupBase& PopupBase::SetPositiveAction(Action action) {
    m_positiveActions.push_back(std::move(action));
    return *this;
}
PopupBase& PopupBase::SetNegativeAction(Action action) {
    m_negativeActions.push_back(std::move(action));
    return *this;
}
PopupBase& PopupBase::SetNeutralAction(Action action) {
    m_neutralActions.push_back(std::move(action));
    return *this;
}
PopupBase& PopupBase::SetActions(Action positive, Action negative, Action neutral) {
    return SetPositiveAction(std::move(positive))
        .SetNegativeAction(std::move(negative))
        .SetNeutralAction(std::move(neutral));
}

// Listeners are added on each call, so running this twice on one popup would make a single tap run
// its actions twice.
void PopupBase::Setup() {
    canvas = gameObject().GetComponent<engine::CanvasGroup>();
    // A canvas set up see-through counts as closed, and then takes no taps either.
    m_isOpen = canvas && canvas->alpha > 0;
    ShowCanvas(canvas, m_isOpen);
    if (positiveButton) positiveButton->onClick.AddListener([this] { FirePositiveBtn(); });
    if (negativeButton) negativeButton->onClick.AddListener([this] { FireNegativeBtn(); });
    if (neutralButton) neutralButton->onClick.AddListener([this] { FireNeutralBtn(); });
}

void PopupBase::Open(const std::string& message) {
    if (!bodyText) return;
    bodyText->text = message;
    Open();
}

void PopupBase::Open(const std::string& message, const std::string& header) {
    if (!bodyText) return;
    bodyText->text = message;
    if (!headerText) return;
    headerText->text = header;
    Open();
}

// Both message overloads finish with a virtual call to this one, so a subclass that overrides it
// changes them too.
void PopupBase::Open() {
    ShowCanvas(canvas, true);
    m_isOpen = true;
}

void PopupBase::Close() {
    ShowCanvas(canvas, false);
    m_isOpen = false;
}

void PopupBase::Fire(const std::vector<Action>& actions) {
    const auto copy = actions;  // an action may add more; they run from the next tap
    for (const auto& action : copy) {
        // The setters store empty functions as well, for instance when SetActions is given nothing
        // for a button; calling one would throw and log a false failure.
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(kTag) + "a button action failed: " + e.what());
        } catch (...) {
            engine::Log::Error(std::string(kTag) + "a button action failed");
        }
    }
}

void PopupBase::FirePositiveBtn() { Fire(m_positiveActions); }
void PopupBase::FireNegativeBtn() { Fire(m_negativeActions); }
void PopupBase::FireNeutralBtn() { Fire(m_neutralActions); }
