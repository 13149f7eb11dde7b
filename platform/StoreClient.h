#pragma once
// The in-app store as the game's purchases manager sees it: product details that arrive
// after start-up, one purchase at a time with exactly one outcome each, receipts that stay
// until the game acknowledges them, and the non-consumables the player already owns.
// Every notification is delivered on the main thread, never inside the call that caused it.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// One product's details as the store prices it.
struct StoreProduct {
    std::string productId;
    std::string priceText;      // localised, with its currency sign ("$0.99", "0,99 €")
    std::string currencyCode;   // ISO 4217 ("USD")
    long long priceMicros = 0;  // the price in millionths of the currency unit; 0 when unknown
};

// The outcome of one purchase, or a paid one redelivered.
struct StorePurchase {
    bool success = false;
    std::string sku;
    std::string transactionId;  // empty for a purchase that never reached payment
    bool isValid = true;        // the receipt's check; a success may still be invalid
    std::string error;          // why it failed
    bool showPopup = false;     // the failure should be shown to the player
    bool redelivered = false;   // paid earlier (another run, or a pending one paid by hand)
};

struct StoreEvents {
    std::function<void(const std::vector<StoreProduct>&)> productsArrived;
    std::function<void(const StorePurchase&)> purchaseEnded;
    // The purchase was approved but its payment is still to come (purchaseEnded follows once
    // it is paid).
    std::function<void(const std::string& sku)> purchasePending;
    // A non-consumable whose delivery was acknowledged in an earlier run (restore).
    std::function<void(const std::string& sku)> owned;
    // The transaction ids the game has credited, as it keeps them with its own records: a new
    // transaction never takes one of them, also when the store's receipts were lost.
    std::function<std::vector<std::string>()> creditedIds;
};

class StoreClient {
public:
    virtual ~StoreClient() = default;
    // Replaces the notification handlers.
    virtual void SetEvents(StoreEvents events) = 0;
    // Connects; product details, redeliveries and owned products follow on later frames.
    virtual void Init() = 0;
    // Starts buying sku (shown to the player as displayName). False, nothing started, while
    // another purchase is in progress; otherwise exactly one purchaseEnded follows.
    virtual bool Purchase(const std::string& sku, const std::string& displayName) = 0;
    virtual bool Busy() const = 0;
    // The game credited and saved the transaction: it is not delivered again.
    virtual void Acknowledge(const std::string& transactionId) = 0;
    // Delivers what arrived since the last call; the frame loop calls it on the main thread.
    virtual void Tick(double seconds) = 0;
};

}  // namespace platform
