#pragma once
// A message popup on its own canvas: a body text, an optional header and up to three
// buttons (positive, negative, neutral), each calling the actions added for it. The popup is
// open exactly while its canvas shows (the canvas group on the same object).
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
}  // namespace engine

class PopupBase : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    engine::CanvasGroup* canvas = nullptr;  // found when the popup wakes
    engine::Label* bodyText = nullptr;
    engine::Label* headerText = nullptr;
    engine::Button* positiveButton = nullptr;
    engine::Button* negativeButton = nullptr;
    engine::Button* neutralButton = nullptr;

    bool IsOpen() const { return m_isOpen; }

    // Add an action to that button's list (earlier ones stay); return the popup for chaining.
    PopupBase& SetPositiveAction(Action action);
    PopupBase& SetNegativeAction(Action action);
    PopupBase& SetNeutralAction(Action action);
    PopupBase& SetActions(Action positive, Action negative, Action neutral);

    // Finds the canvas and wires every existing button to its action list.
    virtual void Setup();
    // With a body text: shows message and opens; without one nothing happens.
    virtual void Open(const std::string& message);
    // With a body text: shows message; then, only with a header text too, shows header and
    // opens (a body without a header changes and stays closed).
    virtual void Open(const std::string& message, const std::string& header);
    virtual void Open();
    virtual void Close();

    // Runs that button's actions (a throwing action is logged; the rest still run).
    void FirePositiveBtn();
    void FireNegativeBtn();
    void FireNeutralBtn();

    void Awake() override { Setup(); }

protected:
    std::vector<Action> m_positiveActions, m_negativeActions, m_neutralActions;

private:
    static void Fire(const std::vector<Action>& actions);
    bool m_isOpen = false;
};
