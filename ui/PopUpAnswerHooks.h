#pragma once
// The answers of the popup's stop-downloading question, for screens below the popup scene.
// The pack download screen sets them while it waits for an answer and clears them when it
// goes; the popup (shell/PopUp, which inherits them as PopUp::OnClickYesEvent and
// PopUp::OnClickNoEvent) calls them instead of its own yes / no action while they are set.
#include <functional>

struct PopUpAnswerHooks {
    static inline std::function<void()> OnClickYesEvent;
    static inline std::function<void()> OnClickNoEvent;
};
