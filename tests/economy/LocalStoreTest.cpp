// The local store on its own: details one tick after start, one purchase at a time with one
// outcome each, the modes, the receipts file and its redelivery until acknowledged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/LocalStore.h"
#include "support/TempDir.h"

namespace {

using platform::LocalStore;
using platform::LocalStoreOptions;
using platform::StoreMode;
using platform::StorePurchase;

// The tests drive the store by hand: events are connected before Init, time passes through Tick,
// and a recorder collects what the store reports. The receipts file lies in a temporary folder
// that outlives a single store object, so building a second store on the same options plays the
// part of a restarted game. Purchase only accepts or refuses a request; its outcome comes later as
// an event, and Acknowledge is what ends the redelivery of a paid receipt.
const std::string kCoin4 = "com.quilloran.pmk.coinpack4";
const std::string kRemoveAds = "com.quilloran.pmk.removeads";

// Keeps what each event brought, in order of arrival. The callbacks hold a pointer to this object,
// so it must stay where it is while the store is ticking.
struct Recorder {
    std::vector<StorePurchase> ended;
    std::vector<std::string> owned;
    std::vector<std::string> pending;
    int productBatches = 0;
    std::size_t productCount = 0;
    std::string firstPrice;
    platform::StoreEvents Events() {
        platform::StoreEvents e;
        e.productsArrived = [this](const std::vector<platform::StoreProduct>& p) {
            ++productBatches;
            productCount = p.size();
            // An empty list has no front element, so the last price seen stays.
            if (!p.empty()) firstPrice = p.front().priceText;
        };
        e.purchaseEnded = [this](const StorePurchase& p) { ended.push_back(p); };
        e.owned = [this](const std::string& sku) { owned.push_back(sku); };
        e.purchasePending = [this](const std::string& sku) { pending.push_back(sku); };
        return e;
    }
};

class LocalStoreTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    // GAME_ASSETS_DIR must be set, since a path cannot be built from the null that getenv returns
    // otherwise. Products come from the game's own assets, while receipts go to the temporary
    // folder.
    LocalStoreOptions Options(StoreMode mode) {
        LocalStoreOptions o;
        o.mode = mode;
        o.productsFile = std::filesystem::path(std::getenv("GAME_ASSETS_DIR")) / "Store/store_products.json";
        o.receiptsFile = dir / "Store/receipts.json";
        // A fixed time, so that nothing written depends on the day the test runs.
        o.now = [] { return std::string("2026-12-31T00:00:00Z"); };
        return o;
    }
    // The default 20 ticks of 0.1 make two seconds of store time without any real waiting.
    static void Run(LocalStore& s, int ticks = 20) {
        for (int i = 0; i < ticks; ++i) s.Tick(0.1);
    }
    // Reads the disk anew at each call, so it shows what was really saved. The parser throws on a
    // missing or broken file, so call it after the store has written one.
    nlohmann::json ReceiptsFile() {
        std::ifstream in(dir / "Store/receipts.json");
        return nlohmann::json::parse(in);
    }
};

TEST_F(LocalStoreTest, DetailsArriveOneTickAfterStartInTheChosenCurrency) {
    for (const char* code : {"USD", "EUR"}) {
        auto o = Options(StoreMode::Approve);
        o.currencyCode = code;
        LocalStore store(o);
        Recorder r;
        store.SetEvents(r.Events());
        store.Init();
        EXPECT_EQ(r.productBatches, 0) << "never inside Init";
        store.Tick(0.016);
        EXPECT_EQ(r.productBatches, 1);
        EXPECT_EQ(r.productCount, 29u);  // every product id the game sells
        // The code is turned into a string because comparing two char pointers would compare
        // addresses. The euro price also checks the decimal comma and the sign behind the number.
        EXPECT_EQ(r.firstPrice, std::string(code) == "USD" ? "$0.99" : "0,94 €");
        Run(store);
        EXPECT_EQ(r.productBatches, 1) << "once";
    }
}

TEST_F(LocalStoreTest, EachModeEndsAPurchaseExactlyOnceLaterWithItsReceipt) {
    struct Case {
        StoreMode mode;
        bool success, valid, popup;
        const char* state;
    };
    // Invalid still counts as a success with a paid receipt; only its valid flag differs. Cancel
    // and Fail both end without success, but only Fail asks for a popup.
    const Case cases[] = {
        {StoreMode::Approve, true, true, false, "paid"},
        {StoreMode::Invalid, true, false, false, "paid"},
        {StoreMode::Cancel, false, true, false, "cancelled"},
        {StoreMode::Fail, false, true, true, "failed"},
    };
    for (const Case& c : cases) {
        // Each mode gets its own folder. A paid receipt left by the Approve case would be
        // delivered again at the next store's start and spoil the count of one ended purchase.
        testing_support::TempDir fresh;
        auto o = Options(c.mode);
        o.receiptsFile = fresh / "Store/receipts.json";
        LocalStore store(o);
        Recorder r;
        store.SetEvents(r.Events());
        store.Init();
        store.Tick(0.016);
        ASSERT_TRUE(store.Purchase(kCoin4, "Coin pack 4"));
        EXPECT_TRUE(r.ended.empty()) << "never inside the call";
        EXPECT_FALSE(store.Purchase(kCoin4, "again")) << "one purchase at a time";
        Run(store, 40);
        ASSERT_EQ(r.ended.size(), 1u);
        EXPECT_EQ(r.ended[0].success, c.success);
        EXPECT_EQ(r.ended[0].isValid, c.valid);
        EXPECT_EQ(r.ended[0].showPopup, c.popup);
        EXPECT_EQ(r.ended[0].sku, kCoin4);
        // The error text is empty exactly when the purchase succeeded, which includes the Invalid
        // mode.
        EXPECT_EQ(r.ended[0].error.empty(), c.success);
        ASSERT_EQ(store.Receipts().size(), 1u);
        EXPECT_EQ(store.Receipts()[0].state, c.state);
        EXPECT_FALSE(store.Busy());
    }
}

TEST_F(LocalStoreTest, OfflineAndUnknownProductsFailWithoutAReceipt) {
    bool online = false;
    auto o = Options(StoreMode::Approve);
    // The store asks through a reference to the local flag, so changing the flag later takes
    // effect on the same store.
    o.online = [&online] { return online; };
    LocalStore store(o);
    Recorder r;
    store.SetEvents(r.Events());
    store.Init();
    Run(store);
    EXPECT_EQ(r.productBatches, 0) << "no details without a connection";
    // Being offline does not make the call return false. The request is accepted and the failure
    // follows as an event.
    ASSERT_TRUE(store.Purchase(kCoin4, ""));
    Run(store);
    ASSERT_EQ(r.ended.size(), 1u);
    EXPECT_FALSE(r.ended[0].success);
    EXPECT_EQ(r.ended[0].error, LocalStore::kOfflineText);
    online = true;
    Run(store);
    EXPECT_EQ(r.productBatches, 1) << "the details follow the connection";
    ASSERT_TRUE(store.Purchase("com.quilloran.pmk.coinpack99", ""));
    Run(store);
    ASSERT_EQ(r.ended.size(), 2u);
    EXPECT_FALSE(r.ended[1].success);
    EXPECT_TRUE(r.ended[1].showPopup);
    // Neither the offline attempt nor the unknown product left a receipt, so nothing can be
    // redelivered at a later start.
    EXPECT_TRUE(store.Receipts().empty());
}

TEST_F(LocalStoreTest, AskWaitsForThePlayersAnswer) {
    LocalStore store(Options(StoreMode::Ask));
    Recorder r;
    store.SetEvents(r.Events());
    store.Init();
    store.Tick(0.016);
    store.Purchase(kCoin4, "Coin pack 4");
    // Five seconds pass without an answer, and the purchase must neither end by itself nor time
    // out.
    Run(store, 50);
    EXPECT_TRUE(store.Asking());
    EXPECT_TRUE(r.ended.empty());
    store.Answer(false);
    Run(store);
    ASSERT_EQ(r.ended.size(), 1u);
    EXPECT_EQ(r.ended[0].error, LocalStore::kCancelledText);
    store.Purchase(kCoin4, "Coin pack 4");
    // The answer may come straight after the request, with no tick in between.
    store.Answer(true);
    Run(store);
    ASSERT_EQ(r.ended.size(), 2u);
    EXPECT_TRUE(r.ended[1].success);
}

TEST_F(LocalStoreTest, APaidReceiptIsRedeliveredAtEveryStartUntilAcknowledged) {
    std::string id;
    {
        LocalStore store(Options(StoreMode::Approve));
        Recorder r;
        store.SetEvents(r.Events());
        store.Init();
        store.Purchase(kCoin4, "");
        Run(store);
        ASSERT_EQ(r.ended.size(), 1u);
        id = r.ended[0].transactionId;
        // The game is killed before it acknowledges.
    }
    EXPECT_EQ(ReceiptsFile()["transactions"][0]["state"], "paid");
    // The first start leaves the receipt unacknowledged, so the second must deliver it again under
    // the same id. Only the second acknowledges, and the third store, built after the loop, must
    // stay silent.
    for (int start = 0; start < 2; ++start) {
        LocalStore store(Options(StoreMode::Approve));
        Recorder r;
        store.SetEvents(r.Events());
        store.Init();
        Run(store);
        ASSERT_EQ(r.ended.size(), 1u) << "start " << start;
        EXPECT_TRUE(r.ended[0].redelivered);
        EXPECT_EQ(r.ended[0].transactionId, id);
        if (start == 1) store.Acknowledge(id);
    }
    LocalStore store(Options(StoreMode::Approve));
    Recorder r;
    store.SetEvents(r.Events());
    store.Init();
    Run(store);
    EXPECT_TRUE(r.ended.empty()) << "acknowledged: not delivered again";
    EXPECT_EQ(ReceiptsFile()["transactions"][0]["state"], "delivered");
}

TEST_F(LocalStoreTest, APendingPurchaseMarkedPaidInTheFileIsDeliveredWithinASecond) {
    LocalStore store(Options(StoreMode::Pending));
    Recorder r;
    store.SetEvents(r.Events());
    store.Init();
    store.Purchase(kCoin4, "");
    Run(store, 30);
    EXPECT_TRUE(r.ended.empty());
    EXPECT_EQ(r.pending, (std::vector<std::string>{kCoin4})) << "the game hears once that it waits";
    EXPECT_TRUE(store.Busy());
    auto doc = ReceiptsFile();
    ASSERT_EQ(doc["transactions"][0]["state"], "pending");
    doc["transactions"][0]["state"] = "paid";  // by hand, as the payment service would
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the store ticks again.
    std::ofstream(dir / "Store/receipts.json") << doc.dump();
    // Eleven ticks make 1.1 seconds, just over the one second in which the store must notice the
    // edited file.
    Run(store, 11);
    ASSERT_EQ(r.ended.size(), 1u);
    EXPECT_TRUE(r.ended[0].success);
    EXPECT_FALSE(r.ended[0].redelivered) << "the purchase in progress ends with it";
    EXPECT_EQ(r.pending.size(), 1u);
    EXPECT_FALSE(store.Busy());
}

TEST_F(LocalStoreTest, ADeliveredNonConsumableIsReportedOwnedAtStart) {
    {
        LocalStore store(Options(StoreMode::Approve));
        Recorder r;
        store.SetEvents(r.Events());
        store.Init();
        store.Purchase(kRemoveAds, "");
        // Refused, because the first purchase is still running; that is why only one has ended
        // after the ticks. The coin pack is bought again once the store is free.
        store.Purchase(kCoin4, "");
        Run(store);
        ASSERT_EQ(r.ended.size(), 1u);
        store.Acknowledge(r.ended[0].transactionId);
        store.Purchase(kCoin4, "");
        Run(store);
        store.Acknowledge(r.ended[1].transactionId);
    }
    LocalStore store(Options(StoreMode::Approve));
    Recorder r;
    store.SetEvents(r.Events());
    store.Init();
    Run(store);
    // Both receipts were acknowledged, so neither is redelivered, and only the lasting product is
    // reported as owned.
    EXPECT_EQ(r.owned, std::vector<std::string>{kRemoveAds}) << "consumables are not restored";
}

TEST_F(LocalStoreTest, ADamagedReceiptsFileIsSetAside) {
    std::filesystem::create_directories(dir / "Store");
    // The text stops in the middle of a value, like a write that was cut off. The folder is made
    // first because a file stream does not create it.
    std::ofstream(dir / "Store/receipts.json") << "{\"transactions\":[{\"id\":";
    LocalStore store(Options(StoreMode::Approve));
    Recorder r;
    store.SetEvents(r.Events());
    store.Init();
    Run(store);
    EXPECT_TRUE(std::filesystem::exists(dir / "Store/receipts.json.broken"));
    store.Purchase(kCoin4, "");
    Run(store);
    // The new file holds just the new purchase; nothing of the damaged one is carried over.
    EXPECT_EQ(ReceiptsFile()["transactions"].size(), 1u);
}

}  // namespace
