#pragma once
// A local in-app store: nothing leaves the machine. Product details come from a shipped
// file (one currency of several, chosen by the options) and arrive one tick after start;
// purchases resolve a short simulated time later by mode; receipts are kept in a file of
// the data folder ("Store/receipts.json", written atomically):
//   {"transactions":[{"id","sku","state","time"}]}, state pending|paid|delivered|cancelled|failed.
// A paid transaction is delivered until the game acknowledges it (then "delivered"), also
// at every later start; a pending one is watched (the file is read again every second) and
// delivered once something marks it "paid". Notifications are queued and delivered by Tick,
// which the frame loop calls on the main thread.
// Modes: ask (the view asks "Buy NAME for PRICE?"), approve, cancel, fail (with a message),
// invalid (paid, receipt check false), pending (waits for its receipt to be marked paid).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StoreClient.h"

namespace platform {

enum class StoreMode { Ask, Approve, Cancel, Fail, Invalid, Pending };

// "ask", "approve", "cancel", "fail", "invalid", "pending"; nullopt for anything else.
std::optional<StoreMode> ParseStoreMode(std::string_view text);

struct LocalStoreOptions {
    StoreMode mode = StoreMode::Approve;
    std::filesystem::path productsFile;  // the shipped product details
    std::string currencyCode = "USD";    // which of the file's currencies prices the products
    std::filesystem::path receiptsFile;  // Store/receipts.json of the data folder
    double resolveSeconds = 0.5;         // from the purchase (or the confirm tap) to its outcome
    double watchSeconds = 1.0;           // how often pending receipts are looked at again
    std::function<bool()> online;        // empty: always online
    std::function<std::string()> now;    // the receipts' time text; empty: UTC ISO 8601
};

// What the confirm step shows; the scene view fills it in, tests may leave it out (then an
// ask is answered by Answer()).
class LocalStoreView {
public:
    virtual ~LocalStoreView() = default;
    virtual void AskToBuy(const std::string& productName, const std::string& priceText) = 0;
    virtual void CloseAsk() = 0;
};

// One receipt of the file.
struct StoreReceipt {
    std::string id, sku, state, time;
};

class LocalStore : public StoreClient {
public:
    static constexpr const char* kTag = "[LocalStore:] ";
    static constexpr const char* kCancelledText = "UserCancelled";
    static constexpr const char* kFailedText = "The payment was declined by the store";
    static constexpr const char* kOfflineText = "No connection to the store";
    static constexpr const char* kUnknownProductText = "The product is not sold by the store";

    explicit LocalStore(LocalStoreOptions options);
    void SetView(LocalStoreView* view) { m_view = view; }
    const LocalStoreOptions& Options() const { return m_options; }
    void SetMode(StoreMode mode) { m_options.mode = mode; }

    // Advances the simulated time and delivers the queued notifications in order.
    void Tick(double seconds) override;
    // The player's answer to the confirm step: buy, or cancel.
    void Answer(bool buy);
    bool Asking() const { return m_asking; }
    // The receipts as last read or written.
    const std::vector<StoreReceipt>& Receipts() const { return m_receipts; }
    // The products of the chosen currency (after Init).
    const std::vector<StoreProduct>& Products() const { return m_products; }
    // Marks a pending receipt paid, as the payment service would (tests, by hand: edit the file).
    bool MarkPaid(const std::string& transactionId);

    void SetEvents(StoreEvents events) override { m_events = std::move(events); }
    void Init() override;
    bool Purchase(const std::string& sku, const std::string& displayName) override;
    bool Busy() const override { return m_inFlight.has_value(); }
    void Acknowledge(const std::string& transactionId) override;

private:
    struct InFlight {
        std::string sku;
        std::string transactionId;  // set once a pending receipt exists
    };
    struct Scheduled {
        double due;
        std::function<void()> fn;
    };
    void After(double seconds, std::function<void()> fn) { m_scheduled.push_back({m_now + seconds, std::move(fn)}); }
    void Post(std::function<void()> fn) { m_queue.push_back(std::move(fn)); }
    bool Online() const { return !m_options.online || m_options.online(); }
    bool LoadProducts();
    bool LoadReceipts();  // false when the file was damaged (then set aside)
    bool SaveReceipts();
    bool WriteReceipts(const std::vector<StoreReceipt>& receipts) const;
    std::string NewTransactionId() const;
    std::string Now() const;
    bool IsConsumable(const std::string& sku) const;
    const StoreProduct* Find(const std::string& sku) const;
    void Resolve();        // the in-flight purchase reaches its mode's outcome
    void Pay(bool valid);  // receipt "paid", then the success
    void Fail(const std::string& state, const std::string& error, bool showPopup);
    void WatchPending();
    void DeliverProducts();

    LocalStoreOptions m_options;
    LocalStoreView* m_view = nullptr;
    StoreEvents m_events;
    double m_now = 0;
    double m_nextWatch = 0;
    bool m_initialised = false;
    bool m_productsDelivered = false;
    bool m_asking = false;
    std::vector<StoreProduct> m_products;
    std::vector<std::string> m_nonConsumables;
    std::vector<StoreReceipt> m_receipts;
    std::optional<InFlight> m_inFlight;
    std::vector<std::function<void()>> m_queue;
    std::vector<Scheduled> m_scheduled;
};

}  // namespace platform
