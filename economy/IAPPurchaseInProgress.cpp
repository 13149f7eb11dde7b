#include "economy/IAPPurchaseInProgress.h"

#include "analytics/PurchaseInProgress.h"
#include "economy/IAPManager.h"

namespace {

// Reads the request of the purchase the manager is making (IAPManager::InProgress): its
// rewards and the source it was sold with; none without a manager or a purchase.
class IAPManagerPurchaseInProgress : public PurchaseInProgress {
public:
    std::vector<RewardStruct> Rewards() override {
        const PurchaseRequest* r = Request();
        return r ? r->rewards : std::vector<RewardStruct>{};
    }
    std::string Source() override {
        const PurchaseRequest* r = Request();
        return r ? r->source : std::string();
    }

private:
    static const PurchaseRequest* Request() {
        return IAPManager::instance ? IAPManager::instance->InProgress() : nullptr;
    }
};

}  // namespace

PurchaseInProgress& IAPPurchaseInProgress() {
    static IAPManagerPurchaseInProgress purchase;
    return purchase;
}
