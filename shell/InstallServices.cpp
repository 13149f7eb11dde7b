#include "shell/InstallServices.h"

#include "shell/CoreHooks.h"
#include "shell/DataLayerServices.h"
#include "shell/ShellGameplay.h"

void InstallServices() {
    // The data layer's questions (special events, remote values, start-up steps, reports).
    InstallDataLayerServices();
    CoreHooks::Install();

    // The screens the styling and result screens ask about or open.
    InstallGameplayShell();

    // The purchases.
}
