#pragma once
// Analytics front: events are built one parameter at a time and sent with the last one.
#include <string>
#include <vector>

#include "core/GameVariables.h"

class GAHelper {
public:
    // Queues one parameter; when send is true, logs eventName with every queued parameter
    // and empties the queue.
    static void LogFireBaseEvent(const std::string& eventName, const std::string& paramName,
                                 const std::string& paramValue, bool send);
    static void LogFireBaseEvent(const std::string& eventName, const std::string& paramName, int paramValue,
                                 bool send);
    // Sets an analytics user property.
    static void UserProperty(const std::string& name, int value);
    // Charges a spend to the player's bought or earned total of that currency: the bought
    // total when 80 % of amount is at most it, else the earned total (Coin and Diamond only;
    // the totals stay at 0 or more). The balance itself is lowered by the caller.
    static void spendVirtualCurrency(int amount, CurrencyType type, const std::string& itemName);
    // Drops queued parameters (tests).
    static void ClearPendingForTests();
};
