// The local store's receipts file ("Store/receipts.json"), read as a start reads it: the paid
// receipts are delivered, then a purchase takes a new id, which must be one no receipt holds.
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "fuzz/FuzzSupport.h"
#include "platform/LocalStore.h"

namespace {

constexpr const char* kCurrency = "USD";

// The shipped product details as the receipts meet them: the first product (the one the
// target buys) and every product that is not consumable (what a delivered receipt of one
// owns), with their ids and prices in the target's currency, in the shipped order. Nothing
// else of the catalogue reaches a receipt, and reading the whole file at every input's start
// was most of the target's time; the receipts are what is fuzzed.
std::filesystem::path CatalogueAsRead() {
    const auto shipped = std::filesystem::path(GAME_FUZZ_ASSETS_DIR) / "Store/store_products.json";
    const auto trimmed = engine::Paths::PersistentData() / "store_products.json";
    nlohmann::json doc = nlohmann::json::parse(engine::ReadFileBytes(shipped).value_or(""), nullptr, false);
    if (!doc.is_object() || !doc.contains("products") || !doc["products"].is_array()) return shipped;
    nlohmann::json kept = nlohmann::json::array();
    for (auto& product : doc["products"]) {
        if (!product.is_object()) continue;
        const bool consumable = !product.contains("consumable") || product["consumable"] != false;
        if (!kept.empty() && consumable) continue;
        if (product.contains("prices") && product["prices"].is_object()) {
            nlohmann::json& prices = product["prices"];
            nlohmann::json inCurrency = nlohmann::json::object();
            if (prices.contains(kCurrency)) inCurrency[kCurrency] = prices[kCurrency];
            prices = std::move(inCurrency);
        }
        kept.push_back(std::move(product));
    }
    doc["products"] = std::move(kept);
    std::filesystem::create_directories(trimmed.parent_path());
    return engine::WriteFileAtomic(trimmed, doc.dump()) ? trimmed : shipped;
}

std::filesystem::path g_catalogue;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    g_catalogue = CatalogueAsRead();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto receipts = engine::Paths::PersistentData() / "Store" / "receipts.json";
    std::filesystem::create_directories(receipts.parent_path());
    {
        std::ofstream out(receipts, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::LocalStoreOptions o;
    o.mode = platform::StoreMode::Approve;
    o.productsFile = g_catalogue;
    o.currencyCode = kCurrency;
    o.receiptsFile = receipts;
    o.resolveSeconds = 0;
    o.now = [] { return std::string("2026-12-31T00:00:00Z"); };
    platform::LocalStore store(o);
    std::set<std::string> before;
    store.Init();
    for (const auto& r : store.Receipts()) before.insert(r.id);
    platform::StoreEvents events;
    events.purchaseEnded = [&](const platform::StorePurchase& p) {
        if (!p.transactionId.empty()) store.Acknowledge(p.transactionId);
    };
    store.SetEvents(events);
    store.Tick(0);
    if (store.Products().empty()) return 0;
    if (!store.Purchase(store.Products().front().productId, "")) return 0;
    store.Tick(0);
    store.Tick(0);
    if (store.Receipts().empty()) fuzzing::Broken("a paid purchase left no receipt");
    if (before.count(store.Receipts().back().id)) fuzzing::Broken("a new transaction took an id a receipt holds");
    std::filesystem::remove(receipts);
    return 0;
}
