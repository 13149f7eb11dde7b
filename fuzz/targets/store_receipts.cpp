// The local store's receipts file ("Store/receipts.json"), read as a start reads it: the paid
// receipts are delivered, then a purchase takes a new id, which must be one no receipt holds.
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "fuzz/FuzzSupport.h"
#include "platform/LocalStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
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
    o.productsFile = std::filesystem::path(GAME_FUZZ_ASSETS_DIR) / "Store/store_products.json";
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
