#include "analytics/GAHelper.h"

#include <utility>

#include "analytics/AnalyticsSink.h"
#include "core/QLNPlayerState.h"

namespace {
std::vector<std::pair<std::string, std::string>>& Pending() {
    static std::vector<std::pair<std::string, std::string>> pending;
    return pending;
}
}  // namespace

void GAHelper::LogFireBaseEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& paramValue, bool send) {
    Pending().emplace_back(paramName, paramValue);
    if (!send) return;
    AnalyticsEvent event{eventName, std::move(Pending())};
    Pending().clear();
    Analytics::Sink().LogEvent(event);
}

void GAHelper::LogFireBaseEvent(const std::string& eventName, const std::string& paramName, int paramValue,
                                bool send) {
    LogFireBaseEvent(eventName, paramName, std::to_string(paramValue), send);
}

void GAHelper::UserProperty(const std::string& name, int value) { Analytics::Sink().SetUserProperty(name, value); }

void GAHelper::spendVirtualCurrency(int amount, CurrencyType type, const std::string& /*itemName*/) {
    // 80 % of the amount, compared in whole numbers: 0.8 * amount <= bought  <=>  4 * amount <= 5 * bought.
    const auto fitsBought = [amount](int bought) {
        return 4LL * amount <= 5LL * bought;
    };
    if (type == CurrencyType::Coin) {
        if (fitsBought(QLNPlayerState::BoughtCoin()))
            QLNPlayerState::BoughtCoin(QLNPlayerState::BoughtCoin() - amount);
        else
            QLNPlayerState::EarnedCoin(QLNPlayerState::EarnedCoin() - amount);
    } else if (type == CurrencyType::Diamond) {
        if (fitsBought(QLNPlayerState::BoughtDiamond()))
            QLNPlayerState::BoughtDiamond(QLNPlayerState::BoughtDiamond() - amount);
        else
            QLNPlayerState::EarnedDiamond(QLNPlayerState::EarnedDiamond() - amount);
    }
}

void GAHelper::ClearPendingForTests() { Pending().clear(); }
