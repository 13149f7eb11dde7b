#include "shell/InstallServices.h"

#include "shell/CoreHooks.h"
#include "shell/GameplayScreenHooks.h"
#include "shell/ShellScreens.h"

void InstallServices() {
    // The data layer's questions (special events, remote values, start-up steps, reports).
    CoreHooks::Install();

    // The screens the styling and result screens ask about or open.
    ConnectGameplayScreens();

    // The purchases.

    // The screens the lower layers open, ask about or tell something (core/Screens.h), the
    // styling screen's ad break and the game's sound for the ad wrapper, the ads' texts.
    InstallScreens();
}
