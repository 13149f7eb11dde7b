#include "shell/InstallServices.h"

#include "shell/AnalyticsFacts.h"
#include "shell/CoreHooks.h"
#include "shell/GameplayScreenHooks.h"

void InstallServices() {
    // The data layer's questions (special events, remote values, start-up steps, reports).
    CoreHooks::Install();

    // The screens the styling and result screens ask about or open.
    ConnectGameplayScreens();

    // The analytics catalogue's questions about the rest of the game (special events, the
    // level context, the screens, the purchase in progress) and the content loaders'
    // questions about the styling screen.
    InstallAnalyticsFacts();

    // The purchases.
}
