#include "shell/InstallServices.h"

#include "shell/CoreHooks.h"
#include "shell/DataLayerServices.h"
#include "shell/ShellGameplay.h"
#include "shell/ShellScreens.h"
#include "shell/PurchaseServices.h"

void InstallServices() {
    // The data layer's questions (special events, remote values, start-up steps, reports).
    InstallDataLayerServices();
    CoreHooks::Install();

    // The screens the lower layers open, ask about or tell something (core/Screens.h), the
    // styling screen's ad break and the game's sound for the ad wrapper, the ads' texts.
    InstallScreens();

    // What the gameplay screens ask of the shell (events/GameplayShell.h).
    InstallGameplayShell();

    // The purchases.
    InstallPurchaseServices();
}
