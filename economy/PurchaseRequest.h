#pragma once
// A purchase as a selling place starts it: the product, what it credits, where it was sold
// and what to do when it ends. The IAP manager keeps the request with its purchase until the
// purchase ends; the credit, the purchase-failed popup and the purchase reports read the
// rewards and the source from it, so two selling places never take each other's.
#include <functional>
#include <string>
#include <vector>

#include "analytics/RewardStruct.h"

struct PurchaseRequest {
    // The product's SKU ("com.quilloran.pmk.coinpack4").
    std::string sku;
    // What a completed purchase credits, in order (a zero reward credits nothing).
    std::vector<RewardStruct> rewards;
    // The analytics source it is reported with ("store", "pause", "levelend", ...); may be empty.
    std::string source;
    // Where it was sold (the selling place: "store", "pause_offer", ...), for the log.
    std::string placement;
    // Runs when the purchase is handed to the manager, before anything else, with this request
    // as the purchase in progress: the selling place's purchase-intent report.
    std::function<void(const PurchaseRequest&)> announce;
    // Exactly one of the two runs when the purchase ends (see IAPManager::Purchase), with
    // this request as the purchase in progress.
    std::function<void(bool isValid)> onSuccess;
    std::function<void(std::string error)> onFailure;
};

// The one way a selling place builds and starts a purchase:
//
//   PurchaseBuilder(sku).Rewards(rewards).Source("pause").Placement("pause_offer")
//       .Announce([](const PurchaseRequest& r) { QLNFireBaseEvents::IAPGet(...); })
//       .OnSuccess([](bool valid) { ... }).OnFailure([](std::string error) { ... }).Start();
class PurchaseBuilder {
public:
    explicit PurchaseBuilder(std::string sku);
    PurchaseBuilder& Rewards(std::vector<RewardStruct> rewards);
    PurchaseBuilder& Source(std::string source);
    PurchaseBuilder& Placement(std::string placement);
    PurchaseBuilder& Announce(std::function<void(const PurchaseRequest&)> report);
    PurchaseBuilder& OnSuccess(std::function<void(bool isValid)> action);
    PurchaseBuilder& OnFailure(std::function<void(std::string error)> action);
    // The request as built so far.
    const PurchaseRequest& Request() const { return m_request; }
    // Hands the request to the IAP manager (IAPManager::Purchase). Without a manager nothing
    // starts, no action runs and false is returned (logged).
    bool Start();

private:
    PurchaseRequest m_request;
};
