#include "economy/IAPPurchaseInProgress.h"

#include "analytics/PurchaseInProgress.h"
#include "core/QLNGameConstants.h"
#include "economy/IAPManager.h"

namespace {

// Reads what the store keeps of the purchase it is making: the rewards waiting to be
// credited and the source the purchase was started from.
class IAPManagerPurchaseInProgress : public PurchaseInProgress {
public:
    std::vector<RewardStruct> Rewards() override { return IAPManager::IapRewardToBeAdded; }
    std::string Source() override { return QLNGameConstants::Firebase_Event_IAP_Source; }
};

}  // namespace

PurchaseInProgress& IAPPurchaseInProgress() {
    static IAPManagerPurchaseInProgress purchase;
    return purchase;
}
