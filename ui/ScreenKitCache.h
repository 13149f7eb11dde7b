#pragma once
// The screen kit's picture cache (ui/ScreenKit.h): what is loaded and which missing
// pictures were already reported.
namespace ui {

// Forgets the loaded pictures and the missing ones already reported (tests: each starts
// as a new process would).
void ForgetUiSpritesForTests();

}  // namespace ui
