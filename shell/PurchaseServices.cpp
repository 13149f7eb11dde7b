/*
 * Registers three providers by address in their Installed slots. The slots are given pointers, so
 * the objects must outlive every use made through them.
 */
#include "shell/PurchaseServices.h"

#include "analytics/PurchaseInProgress.h"
#include "core/Installed.h"
#include "economy/GameServiceAccount.h"
#include "economy/IAPPurchaseInProgress.h"
#include "economy/ScreenOffers.h"
#include "promo/ScreenOfferPurchases.h"
#include "services/GooglePlus.h"

void InstallPurchaseServices() {
    Installed<PurchaseInProgress>::Install(&IAPPurchaseInProgress());
    Installed<GameServiceAccount>::Install(&GooglePlus::Account());
    Installed<ScreenOffers>::Install(&ScreenOfferPurchases());
}
