#pragma once
// The purchases manager as the rest of the game sees it so far: a service manager that,
// once started, takes the store's configuration and answers the start-up handshake
// ("DownloadResponse" with "IAP Initialized"); and the remotely replaced pack data.
// A stand-in for the store until purchases are built: it sells nothing.
#include <functional>
#include <string>

#include "engine/ui/UiEvent.h"
#include "ui/BaseManager.h"

class IAPManager : public BaseManager {
public:
    static constexpr const char* kDownloadResponseMessage = "DownloadResponse";
    static constexpr const char* kInitializedResponse = "IAP Initialized";
    static constexpr const char* kTag = "[IAPManager:] ";
    // The first manager; a later one removes its own object.
    static inline IAPManager* instance = nullptr;
    static inline std::string Remote_IAP_Data;
    static inline std::string activePackData;
    // True once the store answered the handshake.
    static inline bool isInitialized = false;

    // Takes a remote pack document; throws std::runtime_error when it is not JSON.
    static void DeserializeRemoteData(const std::string& text);
    // Raised when a purchase finishes (the pause screen closes).
    static inline engine::UiEvent<> DisablePauseScreen;

    // Starts the purchase of the product; the outcome is told later, on the main thread, to one
    // of the two actions. The local store sells nothing yet: every purchase fails with
    // "not available".
    void PurchaseProduct(const std::string& sku, std::function<void(bool)> purchaseSuccessAction,
                         std::function<void(std::string)> purchaseFailureAction);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
