#pragma once
#include "core/GameVariables.h"

// A reward of a store product (rewardType Coin or Diamond, its amount).
struct RewardStruct {
    CurrencyType rewardType = CurrencyType::Coin;
    int rewardValue = 0;
};
