#pragma once
// Installs what the purchases ask through (called from InstallServices): the purchase in
// progress for the analytics catalogue, the game service's account for the first-purchase
// achievement, and the offer panels that sell outside the store.
void InstallPurchaseServices();
