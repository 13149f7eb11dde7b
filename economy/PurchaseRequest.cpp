/*
 * Collects a purchase step by step and hands it to the purchases manager. Each setter moves its
 * argument into the one held request and returns the same builder, so the setters chain in any
 * order and a repeated call replaces the earlier value. Start comes last, because it gives the
 * request away.
 */
#include "economy/PurchaseRequest.h"

#include "economy/IAPManager.h"
#include "engine/Log.h"

PurchaseBuilder::PurchaseBuilder(std::string sku) { m_request.sku = std::move(sku); }

PurchaseBuilder& PurchaseBuilder::Rewards(std::vector<RewardStruct> rewards) {
    m_request.rewards = std::move(rewards);
    return *this;
}

PurchaseBuilder& PurchaseBuilder::Source(std::string source) {
    m_request.source = std::move(source);
    return *this;
}

PurchaseBuilder& PurchaseBuilder::Placement(std::string placement) {
    m_request.placement = std::move(placement);
    return *this;
}

PurchaseBuilder& PurchaseBuilder::Announce(std::function<void(const PurchaseRequest&)> report) {
    m_request.announce = std::move(report);
    return *this;
}

PurchaseBuilder& PurchaseBuilder::OnSuccess(std::function<void(bool isValid)> action) {
    m_request.onSuccess = std::move(action);
    return *this;
}

PurchaseBuilder& PurchaseBuilder::OnFailure(std::function<void(std::string error)> action) {
    m_request.onFailure = std::move(action);
    return *this;
}

bool PurchaseBuilder::Start() {
    if (!IAPManager::instance) {
        engine::Log::Info(std::string(IAPManager::DEBUG_TAG) + "no purchases manager: " + m_request.sku + " from " +
                          m_request.placement + " not bought");
        return false;
    }
    // The request is moved out, so don't read or start this builder again. True says only that it
    // was handed over, not that it was paid.
    IAPManager::instance->Purchase(std::move(m_request));
    return true;
}
