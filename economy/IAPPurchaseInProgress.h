#pragma once
// The store's answer to the analytics catalogue's question about the purchase in progress
// (analytics/PurchaseInProgress.h). Installed at start-up.
class PurchaseInProgress;

// The one answer: the rewards and source of the purchase the in-app purchase manager is making.
PurchaseInProgress& IAPPurchaseInProgress();
