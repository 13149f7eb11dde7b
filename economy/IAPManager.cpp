#include "economy/IAPManager.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/Messenger.h"

void IAPManager::DeserializeRemoteData(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !(doc.is_object() || doc.is_array()))
        throw std::runtime_error("remote pack data is not a JSON document");
    activePackData = text;
}

void IAPManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void IAPManager::Start() {
    if (instance != this) return;
    // The local store has nothing to connect to: it is ready as soon as it starts.
    isInitialized = true;
    engine::Log::Info(std::string(kTag) + "store initialised");
    engine::Messenger::Broadcast(kDownloadResponseMessage, kInitializedResponse);
}

void IAPManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void IAPManager::PurchaseProduct(const std::string& sku, std::function<void(bool)> purchaseSuccessAction,
                                 std::function<void(std::string)> purchaseFailureAction) {
    (void)purchaseSuccessAction;
    engine::Log::Info(std::string(kTag) + "purchase of " + sku + ": not available");
    // Answered on a later frame, as a store answers, never inside the caller's own tap.
    engine::Invoker::Invoke(this, "PurchaseProduct", 0.0f, [failure = std::move(purchaseFailureAction)] {
        if (failure) failure("not available");
    });
}
