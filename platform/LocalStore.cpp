#include "platform/LocalStore.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>
#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace platform {
namespace {

constexpr uint64_t kMaxFileBytes = 4u << 20;
constexpr std::size_t kMaxProducts = 200;
constexpr const char* kPending = "pending";
constexpr const char* kPaid = "paid";
constexpr const char* kDelivered = "delivered";
constexpr const char* kCancelled = "cancelled";
constexpr const char* kFailed = "failed";

bool KnownState(const std::string& s) {
    return s == kPending || s == kPaid || s == kDelivered || s == kCancelled || s == kFailed;
}

std::string Text(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<StoreMode> ParseStoreMode(std::string_view t) {
    if (t == "ask") return StoreMode::Ask;
    if (t == "approve") return StoreMode::Approve;
    if (t == "cancel") return StoreMode::Cancel;
    if (t == "fail") return StoreMode::Fail;
    if (t == "invalid") return StoreMode::Invalid;
    if (t == "pending") return StoreMode::Pending;
    return std::nullopt;
}

LocalStore::LocalStore(LocalStoreOptions options) : m_options(std::move(options)) {}

std::string LocalStore::Now() const {
    if (m_options.now) return m_options.now();
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

bool LocalStore::LoadProducts() {
    m_products.clear();
    m_nonConsumables.clear();
    auto bytes = engine::ReadFileBytes(m_options.productsFile, kMaxFileBytes, engine::TooLarge::Refuse);
    if (!bytes) {
        engine::Log::Error(std::string(kTag) + "no product details at " + m_options.productsFile.string());
        return false;
    }
    auto doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("products") || !doc["products"].is_array()) {
        engine::Log::Error(std::string(kTag) +
                           "the product details are not a product list: " + m_options.productsFile.string());
        return false;
    }
    for (const auto& p : doc["products"]) {
        if (m_products.size() >= kMaxProducts) break;
        if (!p.is_object()) continue;
        StoreProduct product;
        product.productId = Text(p, "productId");
        auto prices = p.find("prices");
        if (product.productId.empty() || prices == p.end() || !prices->is_object()) continue;
        auto price = prices->find(m_options.currencyCode);
        if (price == prices->end() || !price->is_object()) continue;
        product.priceText = Text(*price, "text");
        product.currencyCode = m_options.currencyCode;
        auto micros = price->find("micros");
        if (micros != price->end() && micros->is_number_integer() && micros->get<long long>() >= 0)
            product.priceMicros = micros->get<long long>();
        auto consumable = p.find("consumable");
        if (consumable != p.end() && consumable->is_boolean() && !consumable->get<bool>())
            m_nonConsumables.push_back(product.productId);
        m_products.push_back(std::move(product));
    }
    return true;
}

bool LocalStore::LoadReceipts() {
    m_receipts.clear();
    std::error_code ec;
    if (!std::filesystem::exists(m_options.receiptsFile, ec)) return true;
    auto bytes = engine::ReadFileBytes(m_options.receiptsFile, kMaxFileBytes);
    auto doc = bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
    if (!bytes || doc.is_discarded() || !doc.is_object() || !doc.contains("transactions") ||
        !doc["transactions"].is_array()) {
        if (bytes) engine::KeepAsideBroken(m_options.receiptsFile, "the store's receipts are damaged");
        return false;
    }
    for (const auto& t : doc["transactions"]) {
        if (!t.is_object()) continue;
        StoreReceipt r{Text(t, "id"), Text(t, "sku"), Text(t, "state"), Text(t, "time")};
        if (r.id.empty() || r.sku.empty() || !KnownState(r.state)) continue;
        m_receipts.push_back(std::move(r));
    }
    return true;
}

bool LocalStore::SaveReceipts() { return WriteReceipts(m_receipts); }

bool LocalStore::WriteReceipts(const std::vector<StoreReceipt>& receipts) const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : receipts) list.push_back({{"id", r.id}, {"sku", r.sku}, {"state", r.state}, {"time", r.time}});
    nlohmann::json doc = {{"transactions", list}};
    return engine::WriteFileAtomic(m_options.receiptsFile, doc.dump(1));
}

namespace {

// The number of an id "LS-<digits>", or nullopt for any other id.
std::optional<long long> IdNumber(const std::string& id) {
    if (id.rfind("LS-", 0) != 0 || id.size() <= 3) return std::nullopt;
    long long n = 0;
    const char* first = id.data() + 3;
    const char* last = id.data() + id.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last || n < 1) return std::nullopt;
    return n;
}

}  // namespace

std::string LocalStore::NewTransactionId() const {
    // Above every id of the receipts and of what the game credited; a number at the top of
    // the range (a damaged or forged file) is passed over, never wrapped or repeated.
    std::set<long long> used;
    for (const auto& r : m_receipts)
        if (auto n = IdNumber(r.id)) used.insert(*n);
    if (m_events.creditedIds)
        for (const auto& id : m_events.creditedIds())
            if (auto n = IdNumber(id)) used.insert(*n);
    long long next = 1;
    for (auto it = used.rbegin(); it != used.rend(); ++it)
        if (*it < LLONG_MAX) {
            next = *it + 1;
            break;
        }
    while (used.count(next) && next < LLONG_MAX) ++next;
    if (used.count(next)) {
        next = 1;  // every number above is taken: the lowest free one
        while (used.count(next)) ++next;
    }
    return "LS-" + std::to_string(next);
}

const StoreProduct* LocalStore::Find(const std::string& sku) const {
    for (const auto& p : m_products)
        if (p.productId == sku) return &p;
    return nullptr;
}

bool LocalStore::IsConsumable(const std::string& sku) const {
    return std::find(m_nonConsumables.begin(), m_nonConsumables.end(), sku) == m_nonConsumables.end();
}

void LocalStore::Init() {
    if (m_initialised) return;
    m_initialised = true;
    LoadProducts();
    LoadReceipts();
    // One tick later: the details, then what was paid and not yet acknowledged, then what
    // the player owns.
    Post([this] {
        DeliverProducts();
        for (const auto& r : m_receipts) {
            if (r.state != kPaid) continue;
            StorePurchase p;
            p.success = true;
            p.sku = r.sku;
            p.transactionId = r.id;
            p.redelivered = true;
            const StorePurchase copy = p;
            if (m_events.purchaseEnded) m_events.purchaseEnded(copy);
        }
        for (const auto& r : m_receipts)
            if (r.state == kDelivered && !IsConsumable(r.sku) && m_events.owned) m_events.owned(r.sku);
    });
}

void LocalStore::DeliverProducts() {
    if (m_productsDelivered || !Online()) return;
    m_productsDelivered = true;
    if (m_events.productsArrived) m_events.productsArrived(m_products);
}

bool LocalStore::Purchase(const std::string& sku, const std::string& displayName) {
    if (m_inFlight) {
        engine::Log::Info(std::string(kTag) + "a purchase is in progress; " + sku + " is not started");
        return false;
    }
    m_inFlight = InFlight{sku, ""};
    if (!Online()) {
        After(m_options.resolveSeconds, [this] { Fail("", kOfflineText, false); });
        return true;
    }
    const StoreProduct* product = Find(sku);
    if (!product) {
        After(m_options.resolveSeconds, [this] { Fail("", kUnknownProductText, true); });
        return true;
    }
    if (m_options.mode == StoreMode::Ask && m_view) {
        m_asking = true;
        m_view->AskToBuy(displayName.empty() ? sku : displayName, product->priceText);
        return true;
    }
    if (m_options.mode == StoreMode::Ask) {
        m_asking = true;  // no view: the answer comes through Answer()
        return true;
    }
    After(m_options.resolveSeconds, [this] { Resolve(); });
    return true;
}

void LocalStore::Answer(bool buy) {
    if (!m_asking || !m_inFlight) return;
    m_asking = false;
    if (m_view) m_view->CloseAsk();
    After(m_options.resolveSeconds, [this, buy] {
        if (buy) Pay(true);
        else Fail(kCancelled, kCancelledText, false);
    });
}

void LocalStore::Resolve() {
    if (!m_inFlight) return;
    switch (m_options.mode) {
        case StoreMode::Ask:
        case StoreMode::Approve: Pay(true); break;
        case StoreMode::Invalid: Pay(false); break;
        case StoreMode::Cancel: Fail(kCancelled, kCancelledText, false); break;
        case StoreMode::Fail: Fail(kFailed, kFailedText, true); break;
        case StoreMode::Pending: {
            StoreReceipt r{NewTransactionId(), m_inFlight->sku, kPending, Now()};
            m_inFlight->transactionId = r.id;
            m_receipts.push_back(r);
            SaveReceipts();
            engine::Log::Info(std::string(kTag) + "purchase " + r.id + " of " + r.sku + " is pending");
            if (m_events.purchasePending) m_events.purchasePending(r.sku);
            break;
        }
    }
}

void LocalStore::Pay(bool valid) {
    if (!m_inFlight) return;
    StoreReceipt r{NewTransactionId(), m_inFlight->sku, kPaid, Now()};
    m_receipts.push_back(r);
    // The receipt is kept before the game hears of it: a kill now redelivers it.
    SaveReceipts();
    m_inFlight.reset();
    StorePurchase p;
    p.success = true;
    p.sku = r.sku;
    p.transactionId = r.id;
    p.isValid = valid;
    if (m_events.purchaseEnded) m_events.purchaseEnded(p);
}

void LocalStore::Fail(const std::string& state, const std::string& error, bool showPopup) {
    if (!m_inFlight) return;
    StorePurchase p;
    p.sku = m_inFlight->sku;
    p.error = error;
    p.showPopup = showPopup;
    if (!state.empty()) {
        StoreReceipt r{NewTransactionId(), p.sku, state, Now()};
        m_receipts.push_back(r);
        SaveReceipts();
    }
    m_inFlight.reset();
    if (m_events.purchaseEnded) m_events.purchaseEnded(p);
}

bool LocalStore::MarkPaid(const std::string& transactionId) {
    // Only the file changes, as when the payment service writes it: the watch finds it.
    std::vector<StoreReceipt> receipts = m_receipts;
    for (auto& r : receipts)
        if (r.id == transactionId && r.state == kPending) {
            r.state = kPaid;
            return WriteReceipts(receipts);
        }
    return false;
}

void LocalStore::WatchPending() {
    // Someone may have marked a pending receipt paid in the file.
    const bool anyPending =
        std::any_of(m_receipts.begin(), m_receipts.end(), [](const StoreReceipt& r) { return r.state == kPending; });
    if (!anyPending) return;
    const std::vector<StoreReceipt> before = m_receipts;
    if (!LoadReceipts() || !std::filesystem::exists(m_options.receiptsFile)) {
        // Torn, damaged or gone: the receipts as last known are kept and written again, so
        // the pending purchase is still watched.
        m_receipts = before;
        SaveReceipts();
        engine::Log::Warning(std::string(kTag) + "the receipts file was unreadable during a pending purchase; " +
                             "the known receipts are kept");
        return;
    }
    for (const auto& r : m_receipts) {
        auto was = std::find_if(before.begin(), before.end(), [&](const StoreReceipt& b) { return b.id == r.id; });
        if (was == before.end() || was->state != kPending || r.state != kPaid) continue;
        StorePurchase p;
        p.success = true;
        p.sku = r.sku;
        p.transactionId = r.id;
        const bool ownPurchase = m_inFlight && m_inFlight->transactionId == r.id;
        p.redelivered = !ownPurchase;
        if (ownPurchase) m_inFlight.reset();
        if (m_events.purchaseEnded) m_events.purchaseEnded(p);
    }
}

void LocalStore::Acknowledge(const std::string& transactionId) {
    for (auto& r : m_receipts)
        if (r.id == transactionId && r.state == kPaid) {
            r.state = kDelivered;
            SaveReceipts();
            return;
        }
}

void LocalStore::Tick(double seconds) {
    m_now += seconds;
    if (m_initialised && !m_productsDelivered && Online()) Post([this] { DeliverProducts(); });
    if (m_initialised && m_now >= m_nextWatch) {
        m_nextWatch = m_now + m_options.watchSeconds;
        WatchPending();
    }
    for (std::size_t i = 0; i < m_scheduled.size();) {
        if (m_scheduled[i].due <= m_now) {
            auto fn = std::move(m_scheduled[i].fn);
            m_scheduled.erase(m_scheduled.begin() + static_cast<std::ptrdiff_t>(i));
            Post(std::move(fn));
        } else {
            ++i;
        }
    }
    auto queue = std::move(m_queue);
    m_queue.clear();
    for (auto& fn : queue) fn();
}

}  // namespace platform
