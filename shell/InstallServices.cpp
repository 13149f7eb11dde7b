#include "shell/InstallServices.h"

#include "shell/AnalyticsFacts.h"
#include "shell/DataLayerServices.h"
#include "shell/ShellGameplay.h"
#include "shell/ShellScreens.h"
#include "shell/PurchaseServices.h"

void InstallServices() {
    // The data layer's questions (special events, remote values, start-up steps, reports).
    InstallDataLayerServices();

    // The screens the lower layers open, ask about or tell something (core/Screens.h), the
    // styling screen's ad break and the game's sound for the ad wrapper, the ads' texts.
    InstallScreens();

    // What the gameplay screens ask of the shell (events/GameplayShell.h).
    InstallGameplayShell();

    // The analytics catalogue's questions about the rest of the game (special events, the
    // level context, the screens, the purchase in progress) and the content loaders'
    // questions about the styling screen.
    InstallAnalyticsFacts();

    // The purchases.
    InstallPurchaseServices();
}
