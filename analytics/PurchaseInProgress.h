#pragma once
// What the analytics catalogue asks about the purchase being made when it reports one:
// the rewards it pays and the source it was started from. The store answers (economy/).
#include <string>
#include <vector>

#include "analytics/RewardStruct.h"

class PurchaseInProgress {
public:
    virtual ~PurchaseInProgress() = default;
    // The rewards of the purchase in progress (empty when none is).
    virtual std::vector<RewardStruct> Rewards() = 0;
    // The source the purchase in progress was started from ("" when none is).
    virtual std::string Source() = 0;
};
