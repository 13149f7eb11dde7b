#include "shell/InstallServices.h"

#include "shell/CoreHooks.h"
#include "shell/GameplayScreenHooks.h"
#include "shell/PurchaseServices.h"

void InstallServices() {
    // The data layer's questions (special events, remote values, start-up steps, reports).
    CoreHooks::Install();

    // The screens the styling and result screens ask about or open.
    ConnectGameplayScreens();

    // The purchases.
    InstallPurchaseServices();
}
