// Buying: what a completed purchase credits per pack kind, failures with and without their
// popup, offline, one purchase at a time, idempotent completions, the first-purchase
// achievement, the store's prices, and the remote product list.
#include <sqlite3.h>

#include <algorithm>
#include <fstream>

#include "PurchaseFixture.h"
#include "analytics/AnalyticsSink.h"
#include "support/TempDir.h"
#include "core/Strings.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "ui/LevelLoader.h"
#include "economy/IAPResponsePopup.h"
#include "economy/StoreSlot.h"
#include "economy/PromotionsManager.h"
#include "promo/EndScreenOffer.h"
#include "engine/ui/Image.h"
#include "promo/OfferPackSource.h"
#include "promo/PauseScreenOffer.h"
#include "ui/ScreenKit.h"
#include "ui/ScreenPresence.h"

namespace {

using C = QLNGameConstants;

class Purchases : public PurchaseFixture {};

TEST_F(Purchases, TheCatalogueHoldsEverySkuOnceAndKnowsItsCurrency) {
    ASSERT_TRUE(Manager().IsStoreLoaded());
    EXPECT_EQ(Manager().IAPProducts().size(), 29u);
    struct Case {
        const char* sku;
        CurrencyType currency;
    };
    // Coin and diamond packs answer with their currency. Remove-ads, the offers and unlockall
    // answer None: an offer can pay in both currencies, as the 500 coins and 5 diamonds of kOffers
    // show below.
    for (const Case& c : {Case{"com.quilloran.pmk.coinpack1", CurrencyType::Coin},
                          Case{"com.quilloran.pmk.coinpack10", CurrencyType::Coin},
                          Case{"com.quilloran.pmk.diamondpack7", CurrencyType::Diamond},
                          Case{"com.quilloran.pmk.removeads", CurrencyType::None},
                          Case{"com.quilloran.pmk.offers3", CurrencyType::None},
                          Case{"com.quilloran.pmk.unlockall", CurrencyType::None}}) {
        EXPECT_EQ(IAPManager::GetCurrencyTypeBySKU(c.sku), c.currency) << c.sku;
        ASSERT_NE(IAPManager::GetIAPProductWithSKU(c.sku), nullptr) << c.sku;
    }
    // Unknown names give a null product, a reward of 0 and an empty price instead of failing, so
    // callers must check the pointer. The name coinpack11 is one past the highest coin pack in the
    // list above.
    EXPECT_EQ(IAPManager::GetIAPProductWithSKU(""), nullptr);
    EXPECT_EQ(IAPManager::GetIAPProductWithSKU("com.quilloran.pmk.coinpack11"), nullptr);
    EXPECT_EQ(IAPManager::GetIAPReward("nothing"), 0);
    EXPECT_EQ(IAPManager::GetIAPDisplayPrice("nothing"), "");
    // The in-game pack orders find their products by short name.
    EXPECT_EQ(IAPManager::GetIAPProductWithProductName("coinpack8")->SKU, "com.quilloran.pmk.coinpack8");
    EXPECT_EQ(IAPManager::GetIAPDisplayPrice(kCoin4), "$4.99") << "the configured price before the store's";
}

TEST_F(Purchases, ACompletedPurchaseCreditsItsOwnRewardsOnceAndTurnsAdsOff) {
    struct Case {
        const char* sku;
        std::vector<RewardStruct> rewards;
        int coins, diamonds;
    };
    const int coin4 = IAPManager::GetIAPReward(kCoin4);
    const int diamond2 = IAPManager::GetIAPReward(kDiamond2);
    // Credits come from the rewards in the request: kOffers pays 500 coins and 5 diamonds, and
    // remove-ads pays nothing. Ads go off in all four cases, coin packs included.
    const Case cases[] = {
        {kCoin4, {{CurrencyType::Coin, coin4}}, coin4, 0},
        {kDiamond2, {{CurrencyType::Diamond, diamond2}}, 0, diamond2},
        {kOffers, {{CurrencyType::Coin, 500}, {CurrencyType::Diamond, 5}}, 500, 5},
        {kRemoveAds, {{CurrencyType::Coin, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        // The flag is held in two places; both are cleared per case, or the first purchase would
        // make the later checks pass by itself.
        State().RemoveAdsPurchased = 0;
        QLNPlayerState::RemoveAds(0);
        const int coins = Coins(), diamonds = Diamonds();
        const int boughtCoin = QLNPlayerState::BoughtCoin(), boughtDiamond = QLNPlayerState::BoughtDiamond();
        Outcome out;
        Buy(c.sku, c.rewards, out);
        ASSERT_EQ(fake->purchases.back(), c.sku);
        // Set while the purchase waits and empty again once it has ended.
        EXPECT_EQ(IAPManager::CurrentSKU, c.sku);
        const std::string id = fake->Pay(c.sku);
        EXPECT_EQ(Coins() - coins, c.coins) << c.sku;
        EXPECT_EQ(Diamonds() - diamonds, c.diamonds) << c.sku;
        EXPECT_EQ(QLNPlayerState::BoughtCoin() - boughtCoin, c.coins) << c.sku;
        EXPECT_EQ(QLNPlayerState::BoughtDiamond() - boughtDiamond, c.diamonds) << c.sku;
        EXPECT_EQ(State().RemoveAdsPurchased, 1) << c.sku;
        EXPECT_EQ(QLNPlayerState::RemoveAds(), 1) << c.sku;
        EXPECT_EQ(out.successes, 1);
        EXPECT_TRUE(out.lastValid);
        EXPECT_EQ(fake->acknowledged.back(), id);
        EXPECT_TRUE(IAPManager::CurrentSKU.empty());
        // The same transaction delivered again credits nothing.
        fake->Pay(c.sku, true, id);
        EXPECT_EQ(Coins() - coins, c.coins) << "once: " << c.sku;
        EXPECT_EQ(Diamonds() - diamonds, c.diamonds) << "once: " << c.sku;
    }
}

TEST_F(Purchases, TheCreditIsSavedAndAcknowledgedBeforeTheScreensHear) {
    Outcome out;
    // Noted inside the callback, because after Pay has returned the order of credit,
    // acknowledgement and callback can no longer be seen.
    bool acknowledgedFirst = false;
    int savedCoins = -1;
    PurchaseBuilder(kCoin4)
        .Rewards({{CurrencyType::Coin, 700}})
        .OnSuccess([&](bool) {
            acknowledgedFirst = !fake->acknowledged.empty();
            savedCoins = State().CoinBalance;
            // The exception runs through the manager and out of Pay. Whatever the manager must do
            // has to be done before the callback, or a throwing screen would lose it.
            throw std::runtime_error("a screen fails");
        })
        .Start();
    const int before = Coins();
    EXPECT_THROW(fake->Pay(kCoin4), std::runtime_error);
    EXPECT_TRUE(acknowledgedFirst);
    EXPECT_EQ(savedCoins, before + 700);
    // CoinBalance above is the value in memory; reading it after a restart shows that it had
    // reached the disk.
    Restart();
    EXPECT_EQ(Coins(), before + 700) << "saved before the screen's action ran";
}

TEST_F(Purchases, AFailureChangesNothingAndShowsItsPopupOnlyWhenAsked) {
    for (bool popup : {false, true}) {
        // A static; a name left by an earlier popup would spoil the comparison below.
        LevelLoader::activePanel.clear();
        State().RemoveAdsPurchased = 0;
        int pauseClosed = 0;
        std::vector<std::pair<bool, std::string>> results;
        // The listeners hold locals of this loop pass by reference, so they are removed before it
        // ends.
        const int a = IAPManager::DisablePauseScreen.AddListener([&] { ++pauseClosed; });
        const int b = IAPManager::OnIAPPurchaseResultStatus.AddListener(
            [&](bool ok, std::string sku) { results.emplace_back(ok, sku); });
        const int coins = Coins();
        Outcome out;
        Buy(kCoin4, {{CurrencyType::Coin, 12000}}, out);
        fake->Fail(kCoin4, "declined", popup);
        harness.Step(3);
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(State().RemoveAdsPurchased, 0);
        EXPECT_EQ(out.failures, 1);
        EXPECT_EQ(out.lastError, "declined");
        EXPECT_EQ(pauseClosed, 1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], std::make_pair(false, std::string(kCoin4)));
        EXPECT_EQ(IsOpen(Strings::SCENE_POPUP), popup);
        EXPECT_EQ(LevelLoader::activePanel == Strings::POPUP_IAP_RESPONSE_POPUP, popup);
        if (popup) {
            EXPECT_TRUE(Showing("PopUp/Canvas/IAPResponsePopup"));
            EXPECT_EQ(TextOf("PopUp/Canvas/IAPResponsePopup/Description"),
                      TextLocalization::Get(IAPResponsePopup::kTextKey));
            EXPECT_EQ(Events(IAPResponsePopup::kEvent).size(), 1u);
        }
        IAPManager::DisablePauseScreen.RemoveListener(a);
        IAPManager::OnIAPPurchaseResultStatus.RemoveListener(b);
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(3);
        // The failed purchase's rewards are gone with it.
        fake->Pay(kCoin4, true, "late" + std::to_string(popup));
        EXPECT_EQ(Coins(), coins + IAPManager::GetIAPReward(kCoin4))
            << "a late delivery is credited from the catalogue";
    }
}

TEST_F(Purchases, OfflineShowsTheAlertAndCallsNeither) {
    NetworkStatus::SetForcedOffline(true);
    Outcome out;
    Buy(kCoin4, {{CurrencyType::Coin, 12000}}, out);
    // A busy refusal arrives on a later frame; the steps give an offline one the same chance, and
    // still neither callback runs.
    harness.Step(5);
    EXPECT_TRUE(fake->purchases.empty());
    EXPECT_EQ(out.successes + out.failures, 0);
    EXPECT_TRUE(IAPManager::CurrentSKU.empty());
}

TEST_F(Purchases, ASecondPurchaseIsRefusedAndNeitherTouchesTheOthersRewards) {
    Outcome first, second, offline;
    const int coins = Coins(), diamonds = Diamonds();
    // The amounts 111, 999 and 555 differ from one another, so the final balances show whose
    // rewards were credited.
    Buy(kCoin4, {{CurrencyType::Coin, 111}}, first);
    Buy(kDiamond2, {{CurrencyType::Diamond, 999}}, second);
    EXPECT_EQ(second.failures, 0) << "refused on a later frame";
    harness.Step(2);
    // The busy failure is put off to a later frame, so the callback does not run while the caller
    // is still inside Start.
    EXPECT_EQ(second.failures, 1);
    EXPECT_EQ(second.lastError, IAPManager::kBusyText);
    EXPECT_EQ(fake->purchases.size(), 1u);
    // A screen that stops its buy offline leaves the purchase in progress alone.
    NetworkStatus::SetForcedOffline(true);
    // This start stops for want of a network and calls neither callback. It must not replace the
    // rewards of kCoin4, which still waits for payment.
    Buy(kDiamond2, {{CurrencyType::Diamond, 555}}, offline);
    NetworkStatus::SetForcedOffline(false);
    fake->Pay(kCoin4);
    EXPECT_EQ(Coins(), coins + 111);
    EXPECT_EQ(Diamonds(), diamonds);
    EXPECT_EQ(first.successes, 1);
    EXPECT_EQ(second.successes + offline.successes + offline.failures, 0);
}

TEST_F(Purchases, APaymentWithoutRewardsWaitingIsCreditedFromTheCatalogue) {
    const int coins = Coins();
    // No purchase was begun in this run, so no rewards are waiting and the catalogue's reward for
    // the SKU is used.
    fake->Pay(kCoin4, true, "from-an-earlier-run");
    EXPECT_EQ(Coins(), coins + IAPManager::GetIAPReward(kCoin4));
    EXPECT_EQ(fake->acknowledged, std::vector<std::string>{"from-an-earlier-run"});
    // The fake store is new after the restart and knows nothing of the id, so the manager has to
    // recognise it from saved data.
    Restart();
    fake->Pay(kCoin4, true, "from-an-earlier-run");
    EXPECT_EQ(Coins(), coins + IAPManager::GetIAPReward(kCoin4)) << "the credited ids are kept with the player state";
}

TEST_F(Purchases, TheFirstPurchaseAchievementIsReportedOnceWhileSignedIn) {
    struct Step {
        bool signedIn;
        std::size_t reports;
    };
    // The signed-out purchase reports nothing and leaves the flag down, so the next one, made
    // signed in, still counts as the first. The third finds the flag up and adds no report.
    for (const Step& s : {Step{false, 0}, Step{true, 1}, Step{true, 1}}) {
        testing_support::SetGameServiceSignedIn(s.signedIn);
        Outcome out;
        Buy(kCoin4, {{CurrencyType::Coin, 1}}, out);
        fake->Pay(kCoin4);
        EXPECT_EQ(GooglePlus::reportedAchievements.size(), s.reports);
        EXPECT_EQ(C::AchievementIapFirstTime(), s.reports == 1);
    }
    EXPECT_EQ(GooglePlus::reportedAchievements[0], C::PMK_IAP_FIRST);
}

TEST_F(Purchases, StorePricesReplaceTheConfiguredOnesAndTheFirstSignWins) {
    // Price amounts are in millionths: 4740000 is 4.74. The text for display is taken from the
    // store as it stands, with its comma.
    std::vector<platform::StoreProduct> products = {
        {"com.quilloran.pmk.coinpack1", "0,94 €", "EUR", 940000},
        {kCoin4, "4,74 €", "EUR", 4740000},
        {"com.quilloran.pmk.unknown", "1,00 €", "EUR", 1000000},
    };
    Manager().OnProductsArrived(products);
    EXPECT_EQ(IAPManager::GetIAPDisplayPrice(kCoin4), "4,74 €");
    EXPECT_DOUBLE_EQ(IAPManager::GetIAPAmount(kCoin4), 4.74);
    EXPECT_EQ(IAPManager::CurrencyCode, "EUR");
    EXPECT_EQ(Manager().currencySign(), "€");
    EXPECT_NE(C::currencySymbol.find("€"), std::string::npos) << "the format is taken from coinpack1";
    // The currency code follows the latest arrival while the sign stays with the first, so after
    // this the code is USD and the sign still €.
    Manager().OnProductsArrived({{"com.quilloran.pmk.coinpack1", "$0.99", "USD", 990000}});
    EXPECT_EQ(Manager().currencySign(), "€") << "later codes keep the first sign";
    EXPECT_EQ(IAPManager::CurrencyCode, "USD");
}

TEST_F(Purchases, TheRemoteListRenamesAndRepricesRewardsAndABadOneIsRefused) {
    // The entry ghost is well formed but not in the catalogue: it is passed over without making
    // the whole list fail, and the count stays 29.
    const std::string good = R"({"remoteIAPProductList":[
        {"productName":"coinpack4","productId":"com.quilloran.pmk.coinpack4","callOutTag":"most_popular_text",
         "discountTag":{"localizedKey":"offtext","discount":"20%"},"productRewards":15000,"isActive":1,"isFrame":0},
        {"productName":"ghost","productId":"com.quilloran.pmk.ghost","productRewards":5,"isActive":1,"isFrame":0}]})";
    IAPManager::DeserializeRemoteData(good);
    EXPECT_EQ(IAPManager::GetIAPReward(kCoin4), 15000);
    EXPECT_EQ(IAPManager::GetRemoteIAPProduct(kCoin4).discountTag.discount, "20%");
    EXPECT_EQ(IAPManager::GetIAPProductWithSKU("com.quilloran.pmk.ghost"), nullptr);
    EXPECT_EQ(Manager().IAPProducts().size(), 29u);
    // One defect per text: no JSON, an object where the array belongs, a negative reward, a reward
    // in words, an isActive of 7, an id that is a number.
    const char* bad[] = {
        "not json",
        R"({"remoteIAPProductList":{}})",
        R"({"remoteIAPProductList":[{"productId":"com.quilloran.pmk.coinpack4","productRewards":-5}]})",
        R"({"remoteIAPProductList":[{"productId":"com.quilloran.pmk.coinpack4","productRewards":"lots"}]})",
        R"({"remoteIAPProductList":[{"productId":"com.quilloran.pmk.coinpack4","isActive":7}]})",
        R"({"remoteIAPProductList":[{"productId":5}]})",
    };
    for (const char* text : bad) {
        EXPECT_THROW(IAPManager::DeserializeRemoteData(text), std::runtime_error) << text;
        // A refused list changes nothing: the 15000 of the accepted one stays in force.
        EXPECT_EQ(IAPManager::GetIAPReward(kCoin4), 15000) << text;
    }
    std::string many = R"({"remoteIAPProductList":[)";
    // Joins 65 entries, with a comma before each except the first; a list of that length is
    // refused like the malformed ones.
    for (int i = 0; i < 65; ++i) many += std::string(i ? "," : "") + R"({"productId":"x"})";
    EXPECT_THROW(IAPManager::DeserializeRemoteData(many + "]}"), std::runtime_error);
    // The accepted list was saved and is the one in use after a restart.
    Restart();
    EXPECT_EQ(IAPManager::GetIAPReward(kCoin4), 15000);
}

TEST_F(Purchases, ADamagedSavedListIsSetAsideAndTheBuiltInOneUsed) {
    // Cut off in the middle of an entry, as a write that stopped halfway would leave it.
    C::SaveData(IAPManager::FILE_PATH(), "{\"remoteIAPProductList\":[{\"productId\":");
    Restart();
    // The damaged text is kept under another name, so its contents can still be looked at.
    EXPECT_TRUE(std::filesystem::exists(IAPManager::FILE_PATH() + ".broken"));
    // Six coin packs, six diamond packs and remove-ads make 13, fewer than the catalogue's 29, so
    // a product may have no entry in this list.
    EXPECT_EQ(IAPManager::GetRemoteIAPProductList.size(), 13u) << "the built-in list: packs 1-6 of each and removeads";
    EXPECT_EQ(IAPManager::GetRemoteIAPProduct(kCoin4).callOutTag, "most_popular_text");
}

// The local store's receipts with the manager.
class Receipts : public PurchaseFixture {
protected:
    void BeforeFirstBoot() override { UseLocalStore(true); }
};

// Drops acknowledgements, as a kill right after the credit was saved would.
class KilledBeforeAcknowledging : public platform::StoreClient {
public:
    // Keeps a reference, so the wrapped store must outlive the wrapper.
    explicit KilledBeforeAcknowledging(platform::StoreClient& s) : m_s(s) {}
    void SetEvents(platform::StoreEvents e) override { m_s.SetEvents(std::move(e)); }
    void Init() override { m_s.Init(); }
    bool Purchase(const std::string& sku, const std::string& name) override { return m_s.Purchase(sku, name); }
    bool Busy() const override { return m_s.Busy(); }
    void Acknowledge(const std::string&) override {}
    void Tick(double s) override { m_s.Tick(s); }

private:
    platform::StoreClient& m_s;
};

TEST_F(Receipts, AKillBetweenSaveAndAcknowledgementCreditsOnce) {
    // The boot connected local directly; from here the manager talks to it through the wrapper,
    // which passes everything on but Acknowledge.
    KilledBeforeAcknowledging killed(*local);
    IAPManager::UseStore(&killed);
    const int coins = Coins();
    const int reward = IAPManager::GetIAPReward(kCoin4);
    Outcome out;
    Buy(kCoin4, {{CurrencyType::Coin, reward}}, out);
    // The local store needs frames to finish a purchase, so the test steps until the callback has
    // run, giving up after 120.
    ASSERT_TRUE(harness.StepUntil([&] { return out.successes == 1; }, 120));
    // The state paid means the store still owes a delivery; it becomes delivered on
    // acknowledgement.
    EXPECT_EQ(local->Receipts().back().state, "paid");
    // AddServices makes a new LocalStore here and puts the wrapper out of use, so this time the
    // acknowledgement gets through. The saved transaction id stops a second credit.
    Restart();  // the store redelivers the paid receipt
    harness.Step(5);
    EXPECT_EQ(Coins(), coins + reward);
    EXPECT_EQ(local->Receipts().back().state, "delivered");
    Restart();
    harness.Step(5);
    EXPECT_EQ(Coins(), coins + reward);
}

// The attribution rows of the analytics database, one text per row.
std::vector<std::string> AttributionRows(const std::filesystem::path& db) {
    sqlite3* h = nullptr;
    std::vector<std::string> rows;
    // Opened read-only on a connection of its own, next to the one the analytics code may hold.
    if (sqlite3_open_v2(db.string().c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails, and it has to be closed. The
        // made-up row keeps this failure from looking like an empty table.
        sqlite3_close(h);
        return {"<cannot open>"};
    }
    sqlite3_stmt* st = nullptr;
    const char* sql = "select name, token, revenue, currency, transaction_id from attribution where name = 'iap_buy'";
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Columns are joined with bars in the order of the select, so a purchase reads
            // name|token|revenue|currency|id. A column that is null in the database shows up as
            // NULL.
            std::string row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                row += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
            rows.push_back(row);
        }
    // Statements go before the connection: sqlite3_close refuses while one is open. Finalizing a
    // null statement after a failed prepare does nothing.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return rows;
}

TEST_F(Receipts, ACompletedPurchaseReportsItsRevenueToAttributionOnceAlsoWhenRedelivered) {
    testing_support::TempDir dir;
    const auto db = dir / "analytics.db";
    // Reports go to a real database file from here on, not to the fixture's sink, until SetSink at
    // the end.
    ASSERT_TRUE(Analytics::OpenDatabase(db.string()));
    NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
    // With acknowledgements dropped the receipt stays paid, which makes the store deliver it again
    // after the restart.
    KilledBeforeAcknowledging killed(*local);
    IAPManager::UseStore(&killed);
    Outcome out;
    Buy(kCoin4, {{CurrencyType::Coin, IAPManager::GetIAPReward(kCoin4)}}, out);
    ASSERT_TRUE(harness.StepUntil([&] { return out.successes == 1; }, 120));
    const std::string id = local->Receipts().back().id;
    ASSERT_FALSE(id.empty());
    // A failed purchase reports nothing.
    IAPManager::UseStore(local.get());
    Outcome failed;
    local->SetMode(platform::StoreMode::Fail);
    Buy(kDiamond2, {{CurrencyType::Diamond, 5}}, failed);
    ASSERT_TRUE(harness.StepUntil([&] { return failed.failures == 1; }, 120));
    // Rows must have been written out before AttributionRows opens the file.
    Analytics::Store()->Flush();
    // The store's price of the pack in its currency, with the purchase's transaction id.
    EXPECT_EQ(AttributionRows(db), std::vector<std::string>{"iap_buy|i2hn4c|4.99|USD|" + id});
    // Unacknowledged, the paid receipt comes back at the next start: credited before, not reported again.
    Analytics::CloseDatabase();
    Restart();
    // The same file again, so a second report would appear as a second row.
    ASSERT_TRUE(Analytics::OpenDatabase(db.string()));
    harness.Step(5);
    Analytics::Store()->Flush();
    // Copied once so that begin and end belong to the same vector. The receipt is found by id
    // because the failed purchase came after it.
    const auto receipts = local->Receipts();
    const auto paid = std::find_if(receipts.begin(), receipts.end(), [&](const auto& r) { return r.id == id; });
    ASSERT_NE(paid, receipts.end());
    EXPECT_EQ(paid->state, "delivered");
    EXPECT_EQ(AttributionRows(db).size(), 1u);
    Analytics::CloseDatabase();
    // Gives the reports back to the fixture's sink, which the database had replaced.
    Analytics::SetSink(&sink);
    NetworkStatus::SetOverrideForTests(std::nullopt);
}

TEST_F(Receipts, APendingPurchaseIsDeliveredOnceMarkedPaidAlsoAfterARestart) {
    for (bool restart : {false, true}) {
        local->SetMode(platform::StoreMode::Pending);
        const int coins = Coins();
        Outcome out;
        Buy(kCoin4, {{CurrencyType::Coin, 333}}, out);
        // Two seconds pass and the purchase is still waiting: in Pending mode time alone does not
        // complete it.
        harness.StepSeconds(2);
        ASSERT_EQ(local->Receipts().back().state, "pending");
        const std::string id = local->Receipts().back().id;
        // After a restart local is a new store that knows the receipt from the file, hence the id
        // copied beforehand.
        if (restart) Restart();
        local->MarkPaid(id);
        harness.StepSeconds(1.2f);
        EXPECT_EQ(local->Receipts().back().state, "delivered") << restart;
        // Paid in this run: its own rewards; after a restart: the catalogue's.
        EXPECT_EQ(Coins() - coins, restart ? IAPManager::GetIAPReward(kCoin4) : 333);
        // In the restart pass the callbacks were lost with the first run, so its Outcome hears
        // nothing.
        EXPECT_EQ(out.successes, restart ? 0 : 1);
    }
}

// What the receipts file holds at the next start, then two purchases: each is credited,
// each under an id of its own.
TEST_F(Receipts, ADamagedOrForgedReceiptsFileNeverMakesALaterPurchaseLookCredited) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
    } cases[] = {
        {"damaged", "{\"transactions\":[{\"id\":"},
        {"missing", nullptr},
        {"at the top of the range",
         R"({"transactions":[{"id":"LS-9223372036854775807","sku":"com.quilloran.pmk.coinpack1","state":"delivered","time":"t"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int reward = IAPManager::GetIAPReward(kCoin4);
        Outcome first;
        // Leaves a credited transaction id in the player state. A later purchase that got the same
        // id would be taken for a repeat and credit nothing.
        Buy(kCoin4, {{CurrencyType::Coin, reward}}, first);
        ASSERT_TRUE(harness.StepUntil([&] { return first.successes == 1; }, 120));
        const auto receipts = engine::Paths::PersistentData() / "Store/receipts.json";
        // The file is removed and, unless the case has none, written anew, so the next boot finds
        // just this content.
        std::filesystem::remove(receipts);
        if (c.file) std::ofstream(receipts) << c.file;
        Restart();
        harness.Step(5);
        std::vector<std::string> ids;
        // Two purchases, because the second must not reuse the id the first was given; after the
        // largest signed 64-bit number, 9223372036854775807, plain counting up has nowhere to go.
        for (int i = 0; i < 2; ++i) {
            const int coins = Coins();
            Outcome out;
            Buy(kCoin4, {{CurrencyType::Coin, reward}}, out);
            ASSERT_TRUE(harness.StepUntil([&] { return out.successes == 1; }, 120));
            EXPECT_EQ(Coins(), coins + reward) << "purchase " << i;
            EXPECT_EQ(local->Receipts().back().state, "delivered");
            ids.push_back(local->Receipts().back().id);
        }
        EXPECT_NE(ids[0], ids[1]);
    }
}

// One id on two receipts of different products (a forged or merged file): each is its own.
TEST_F(Receipts, ATransactionIsMatchedByItsIdAndItsProduct) {
    const auto receipts = engine::Paths::PersistentData() / "Store/receipts.json";
    std::filesystem::create_directories(receipts.parent_path());
    std::ofstream(receipts) << R"({"transactions":[)"
                               R"({"id":"LS-7","sku":"com.quilloran.pmk.coinpack4","state":"paid","time":"t"},)"
                               R"({"id":"LS-7","sku":"com.quilloran.pmk.diamondpack2","state":"paid","time":"t"}]})";
    const int coins = Coins(), diamonds = Diamonds();
    // Both receipts are paid and neither has been delivered. Matching by LS-7 alone would credit
    // one of them and drop the other as a repeat.
    Restart();
    harness.Step(5);
    EXPECT_EQ(Coins(), coins + IAPManager::GetIAPReward(kCoin4));
    EXPECT_EQ(Diamonds(), diamonds + IAPManager::GetIAPReward(kDiamond2));
    Restart();
    harness.Step(5);
    EXPECT_EQ(Coins(), coins + IAPManager::GetIAPReward(kCoin4)) << "credited once";
    EXPECT_EQ(Diamonds(), diamonds + IAPManager::GetIAPReward(kDiamond2));
}

// The file torn while a purchase waits for its payment: the wait goes on, and the payment
// marked later is delivered.
TEST_F(Receipts, APendingPurchaseOutlivesATornReceiptsFile) {
    local->SetMode(platform::StoreMode::Pending);
    const int coins = Coins();
    Outcome out;
    Buy(kCoin4, {{CurrencyType::Coin, 333}}, out);
    harness.StepSeconds(2);
    ASSERT_EQ(local->Receipts().back().state, "pending");
    const std::string id = local->Receipts().back().id;
    // Opening the stream empties the file and leaves broken text in it while the store is running,
    // so the pending purchase has to survive in the store's memory.
    std::ofstream(engine::Paths::PersistentData() / "Store/receipts.json") << "{\"transactions\":[{";
    // Time for the store to come across the torn file before the payment is marked.
    harness.StepSeconds(1.5f);
    ASSERT_TRUE(local->MarkPaid(id));
    harness.StepSeconds(1.5f);
    EXPECT_EQ(out.successes, 1);
    EXPECT_EQ(Coins(), coins + 333);
}

TEST_F(Receipts, ADeliveredRemoveAdsIsRestoredWhenTheSavedStateLacksIt) {
    Outcome out;
    Buy(kRemoveAds, {{CurrencyType::Coin, 0}}, out);
    ASSERT_TRUE(harness.StepUntil([&] { return out.successes == 1; }, 120));
    State().RemoveAdsPurchased = 0;  // the saved state lost it (a reinstall, an old backup)
    QLNPlayerState::RemoveAds(0);
    // Without this save the restart could read back the flag as the purchase had stored it, and
    // the test would prove nothing.
    QLNPlayerState::Save();
    // No purchase is made after this; the flag comes back from the delivered receipt, although its
    // transaction was already credited.
    Restart();
    harness.Step(5);
    EXPECT_EQ(State().RemoveAdsPurchased, 1);
    EXPECT_EQ(QLNPlayerState::RemoveAds(), 1);
}

}  // namespace

namespace {

class UpsellPurchase : public PurchaseFixture {};

TEST_F(UpsellPurchase, TheUpsellBuySellsItsEntrysProductForTheSpecialPackAndNeedsItsData) {
    engine::GameObject& holder = engine::SceneManager::PersistentScene().CreateObject("EndScreenOffer");
    EndScreenOffer& offer = holder.AddComponent<EndScreenOffer>();
    // Set before a frame has run, so the offer starts nothing on its own and the test makes the
    // calls.
    offer.startOnFirstFrame = false;
    // No upsell data, or no entry of that number: nothing is bought.
    for (const char* data : {"", R"({"1":{"promoted_iap_cost":"com.quilloran.pmk.coinpack4"}})"}) {
        // The second text has entry 1 while entry 2 is asked for. It stays in place after the loop
        // and serves the purchase of entry 1 below.
        PromotionsManager::UpsellIAPData = data;
        EndScreenOffer::currentOffer = 2;
        offer.buyProduct();
        EXPECT_TRUE(fake->purchases.empty()) << data;
    }
    EndScreenOffer::currentOffer = 1;
    offer.buyProduct();
    ASSERT_EQ(fake->purchases, std::vector<std::string>{kCoin4});
    EXPECT_EQ(offer.currentOfferId, kCoin4);
    ASSERT_NE(Manager().InProgress(), nullptr);
    EXPECT_EQ(Manager().InProgress()->source, "levelend");
    const auto intents = Events("iap_get");
    ASSERT_EQ(intents.size(), 1u);
    EXPECT_EQ(intents[0].Param("product_id"), kCoin4);
    const int coins = Coins();
    fake->Pay(kCoin4);
    // The special pack's coins are credited, not the catalogue reward of kCoin4.
    EXPECT_EQ(Coins(), coins + QLNGameConstants::Special_Pack());
    PromotionsManager::UpsellIAPData.clear();
    EndScreenOffer::currentOffer = 1;
}

class PauseOfferPurchase : public PurchaseFixture {};

TEST_F(PauseOfferPurchase, ATileOnThePauseScreenBuysItsPackAndClosesThePause) {
    // Its address serves as the owner of the presence entry; Clear must get the same one. The open
    // InGameScript screen is what makes the source pause.
    int stylingScreen = 0;
    ScreenPresence::Set(ScreenClass::InGameScript, &stylingScreen, {});
    int pauseClosed = 0;
    const int listener = IAPManager::DisablePauseScreen.AddListener([&] { ++pauseClosed; });
    engine::GameObject& holder = engine::SceneManager::PersistentScene().CreateObject("PauseTiles");
    CurrencySlot& tile = BuildCurrencySlot(holder, "coinpack4", CurrencyType::Coin, 0, 0);
    tile.InitSlot(kCoin4, StoreSlot::Type::COIN);
    const int coins = QLNPlayerState::CoinBalance();
    tile.OnClickBuyProduct();
    ASSERT_EQ(fake->purchases, std::vector<std::string>{kCoin4});
    ASSERT_NE(Manager().InProgress(), nullptr);
    EXPECT_EQ(Manager().InProgress()->source, "pause");
    fake->Pay(kCoin4);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + IAPManager::GetIAPReward(kCoin4));
    // A paid purchase closes the pause just as a failed one does.
    EXPECT_EQ(pauseClosed, 1);
    EXPECT_EQ(Manager().InProgress(), nullptr);
    IAPManager::DisablePauseScreen.RemoveListener(listener);
    ScreenPresence::Clear(ScreenClass::InGameScript, &stylingScreen);
    engine::GameObject::Destroy(&holder);
}

// The pause offer's older paths: the upsell entry's product bought from the pause screen for
// the coins of the product the entry names; the end-screen offers laid out in its area; the
// default picture on its two offer buttons.
TEST_F(PauseOfferPurchase, TheOlderUpsellPathSellsItsEntryAndTheAreaShowsTheEndScreenOffers) {
    constexpr const char* kCoin5 = "com.quilloran.pmk.coinpack5";
    engine::GameObject& holder = engine::SceneManager::PersistentScene().CreateObject("PauseOfferHolder");
    PauseScreenOffer& offer = PauseScreenOffer::Create(holder, 0, 0, 800, 420);
    PauseScreenOffer::currentOffer = 1;
    // Without the upsell sequence, or without its entry: nothing is bought.
    for (const nlohmann::json& seq :
         {nlohmann::json(), nlohmann::json{{"2", {{"promoted_iap_cost", kCoin4}, {"promoted_iap_id", kCoin5}}}}}) {
        // First no sequence, then one that has entry 2 while currentOffer is 1.
        PromotionsManager::UpsellSequence = seq;
        offer.buyProduct();
        EXPECT_TRUE(fake->purchases.empty()) << seq.dump();
    }
    // The field promoted_iap_cost names the product paid for, promoted_iap_id the one whose coins
    // are given. So kCoin4 is bought here and the reward of kCoin5 credited.
    PromotionsManager::UpsellSequence = {{"1", {{"promoted_iap_cost", kCoin4}, {"promoted_iap_id", kCoin5}}}};
    offer.buyProduct();
    ASSERT_EQ(fake->purchases, std::vector<std::string>{kCoin4});
    ASSERT_NE(Manager().InProgress(), nullptr);
    EXPECT_EQ(Manager().InProgress()->source, "pause");
    ASSERT_EQ(Events("iap_get").size(), 1u);
    // The intent names the product whose coins are given, while iap_buy below carries the one paid
    // for.
    EXPECT_EQ(Events("iap_get")[0].Param("iap_name"), kCoin5);
    const int coins = Coins();
    fake->Pay(kCoin4);
    EXPECT_EQ(Coins(), coins + IAPManager::GetIAPReward(kCoin5));
    const auto bought = Events("iap_buy");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].Param("product_id"), kCoin4);
    // The report has a source of its own here, unlike the request, which says pause.
    EXPECT_EQ(bought[0].Param("source"), "sd_pausescreen_sploffr");
    PromotionsManager::UpsellSequence = nullptr;

    // The end-screen offers, in place of what the area held.
    promo::OfferPack endScreen;
    endScreen.offerName = "End offer";
    endScreen.sku = "com.quilloran.pmk.offers3";
    endScreen.isActive = 1;
    endScreen.showOfferAt = {promo::OfferScreenType::EndScreen};
    // A copy of the active pack, so the place list is what keeps it out of the area. It also comes
    // first in SetPacks, which rules out that merely the first pack is shown.
    promo::OfferPack storeOnly = endScreen;
    storeOnly.offerName = "Store offer";
    storeOnly.sku = "com.quilloran.pmk.offers4";
    storeOnly.showOfferAt = {promo::OfferScreenType::Store};
    promo::OfferPackSource::SetPacks(std::vector<promo::OfferPack>{storeOnly, endScreen});
    offer.m_specialOfferContent->CreateChild("Earlier");
    offer.SelectOfferSequence();
    // Children are read after a frame, so that those marked for removal are gone.
    harness.Step(1);
    std::vector<std::string> shown;
    for (engine::GameObject* child : offer.m_specialOfferContent->Children()) shown.push_back(child->name);
    EXPECT_EQ(shown, std::vector<std::string>{"End offer"});
    promo::OfferPackSource::SetPacks(std::nullopt);

    // Both offer buttons take the default picture.
    engine::GameObject& buttons = holder.CreateChild("Buttons");
    offer.offerButtonOnline = &buttons.CreateChild("Online").AddComponent<engine::Image>();
    offer.offerButtonOffline = &buttons.CreateChild("Offline").AddComponent<engine::Image>();
    offer.offerDefaultAndroidImage = ui::UiSprite("offer_picture_1");
    // With a null picture the comparisons below could pass without anything having been set.
    ASSERT_NE(offer.offerDefaultAndroidImage, nullptr);
    offer.LoadOfferDefaultImage();
    EXPECT_EQ(offer.offerButtonOnline->sprite, offer.offerDefaultAndroidImage);
    EXPECT_EQ(offer.offerButtonOffline->sprite, offer.offerDefaultAndroidImage);
    engine::GameObject::Destroy(&holder);
    harness.Step(1);
}

// Store tiles on the results screen and on the styling screen's pause screen, bought in
// turn: each purchase credits its own pack and is reported (intent, purchase, failure popup)
// with the source of the screen it was sold on.
class ScreenOfferPurchase : public PurchaseFixture {};

TEST_F(ScreenOfferPurchase, TilesSoldOnTwoScreensInTurnAreEachCreditedAndReportedAsTheirOwn) {
    engine::GameObject& holder = engine::SceneManager::PersistentScene().CreateObject("OfferTiles");
    EndScreenOffer& endScreen = holder.AddComponent<EndScreenOffer>();
    endScreen.startOnFirstFrame = false;
    struct Case {
        ScreenClass screen;
        const char* sku;
        CurrencyType currency;
        const char* source;
        const char* count;  // the reward's parameter in the reports
    };
    // kCoin4 is sold under pause and then under levelend, so the source has to follow the open
    // screen and not the product; the return to levelend would show a source left over from the
    // pass before.
    const Case cases[] = {
        {ScreenClass::ScoreHandlerScript, kDiamond2, CurrencyType::Diamond, "levelend", "count_diamonds"},
        {ScreenClass::InGameScript, kCoin4, CurrencyType::Coin, "pause", "count_coins"},
        {ScreenClass::ScoreHandlerScript, kCoin4, CurrencyType::Coin, "levelend", "count_coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        int screen = 0;
        ScreenPresence::Set(c.screen, &screen, {});
        CurrencySlot& tile = BuildCurrencySlot(holder, c.sku, c.currency, 0, 0);
        tile.InitSlot(c.sku, c.currency == CurrencyType::Coin ? StoreSlot::Type::COIN : StoreSlot::Type::DIAMOND);
        const int reward = IAPManager::GetIAPReward(c.sku);
        const int coins = Coins(), diamonds = Diamonds();
        sink.events.clear();
        tile.OnClickBuyProduct();
        ASSERT_EQ(fake->purchases.back(), c.sku);
        fake->Pay(c.sku);
        EXPECT_EQ(Coins() - coins, c.currency == CurrencyType::Coin ? reward : 0);
        EXPECT_EQ(Diamonds() - diamonds, c.currency == CurrencyType::Diamond ? reward : 0);
        const auto intents = Events("iap_get");
        ASSERT_EQ(intents.size(), 1u);
        EXPECT_EQ(intents[0].Param("source"), c.source);
        EXPECT_EQ(intents[0].Param(c.count), std::to_string(reward));
        // The number of iap_buy events is left open; whichever there are must carry this screen's
        // source and reward.
        for (const auto& bought : Events("iap_buy")) {  // the pause offer reports the purchase too
            EXPECT_EQ(bought.Param("source"), c.source);
            EXPECT_EQ(bought.Param(c.count), std::to_string(reward));
        }
        // The same tile's purchase failing: its popup reports the screen's source.
        tile.OnClickBuyProduct();
        fake->Fail(c.sku, "declined", true);
        harness.Step(3);
        const auto popups = Events(IAPResponsePopup::kEvent);
        ASSERT_FALSE(popups.empty());
        EXPECT_EQ(popups.back().Param("source"), c.source);
        EXPECT_EQ(popups.back().Param("product_id"), c.sku);
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(3);
        ScreenPresence::Clear(c.screen, &screen);
    }
    engine::GameObject::Destroy(&holder);
}

// Two selling places start purchases while the first one waits for the store: the second is
// refused, and each is reported and credited with its own rewards and source.
TEST_F(ScreenOfferPurchase, APurchaseStartedWhileAnotherWaitsKeepsEachItsOwnRewardsAndSource) {
    // Announce reports the intent and OnSuccess the purchase, yet neither passes the rewards on.
    // The counts checked further down therefore have to come from the purchase being reported.
    auto sell = [&](const char* sku, std::vector<RewardStruct> rewards, const char* source, Outcome& out) {
        PurchaseBuilder(sku)
            .Rewards(std::move(rewards))
            .Source(source)
            .Placement(source)
            .Announce([](const PurchaseRequest& r) {
                QLNFireBaseEvents::IAPGet("pack", r.sku, "", r.source, "none", false, r.source);
            })
            .OnSuccess([&out, sku, source](bool valid) {
                ++out.successes;
                QLNFireBaseEvents::IAPBuy(0, sku, "pack", valid, "", source, "", false, source);
            })
            .OnFailure([&out](std::string e) { ++out.failures, out.lastError = std::move(e); })
            .Start();
    };
    const int coins = Coins(), diamonds = Diamonds();
    Outcome first, second, third;
    sell(kCoin4, {{CurrencyType::Coin, 111}}, "store", first);
    sell(kDiamond2, {{CurrencyType::Diamond, 999}}, "pause", second);
    harness.Step(2);
    EXPECT_EQ(second.failures, 1);
    EXPECT_EQ(second.lastError, IAPManager::kBusyText);
    ASSERT_NE(Manager().InProgress(), nullptr);
    EXPECT_EQ(Manager().InProgress()->source, "store") << "the refused purchase left the waiting one alone";
    fake->Pay(kCoin4);
    EXPECT_EQ(Coins(), coins + 111);
    EXPECT_EQ(Diamonds(), diamonds);
    // Started again once the first ended: its own rewards.
    sell(kDiamond2, {{CurrencyType::Diamond, 999}}, "pause", third);
    fake->Pay(kDiamond2);
    EXPECT_EQ(Coins(), coins + 111);
    EXPECT_EQ(Diamonds(), diamonds + 999);
    EXPECT_EQ(first.successes + third.successes, 2);

    const auto intents = Events("iap_get");
    // Three starts give three intents, the refused one included; iap_buy is sent from OnSuccess,
    // so there are two.
    ASSERT_EQ(intents.size(), 3u);
    const auto bought = Events("iap_buy");
    ASSERT_EQ(bought.size(), 2u);
    struct Report {
        // Refers into intents and bought, which stay unchanged while the reports are checked.
        const AnalyticsEvent& event;
        const char* source;
        const char* count;
        const char* amount;
        // The other currency's parameter, which must be empty: an amount there would mean that
        // rewards were mixed up.
        const char* other;
    };
    for (const Report& r : {Report{intents[0], "store", "count_coins", "111", "count_diamonds"},
                            Report{intents[1], "pause", "count_diamonds", "999", "count_coins"},
                            Report{intents[2], "pause", "count_diamonds", "999", "count_coins"},
                            Report{bought[0], "store", "count_coins", "111", "count_diamonds"},
                            Report{bought[1], "pause", "count_diamonds", "999", "count_coins"}}) {
        SCOPED_TRACE(r.event.name + " " + r.source);
        EXPECT_EQ(r.event.Param("source"), r.source);
        EXPECT_EQ(r.event.Param(r.count), r.amount);
        EXPECT_EQ(r.event.Param(r.other), "");
    }
    EXPECT_EQ(bought[0].Param("creative"), C::showOfferCreativeTemplate) << "reported from its own source";

    // The waiting purchase fails after another place was refused: its popup names its own source.
    Outcome fourth, fifth;
    sell(kCoin4, {{CurrencyType::Coin, 5}}, "store", fourth);
    sell(kDiamond2, {{CurrencyType::Diamond, 7}}, "pause", fifth);
    // Sent before a frame has run, so the busy refusal of fifth is still on its way; both failures
    // are counted after the steps. The last popup must belong to the store's decline and not to
    // that refusal.
    fake->Fail(kCoin4, "declined", true);
    harness.Step(3);
    EXPECT_EQ(fourth.failures + fifth.failures, 2);
    const auto popups = Events(IAPResponsePopup::kEvent);
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back().Param("source"), "store");
    EXPECT_EQ(popups.back().Param("product_id"), kCoin4);
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    harness.Step(3);
    EXPECT_EQ(Coins(), coins + 111);
    EXPECT_EQ(Diamonds(), diamonds + 999);
}

}  // namespace

namespace {

class ReceiptsWithoutSpace : public PurchaseFixture {
protected:
    void BeforeFirstBoot() override { UseLocalStore(true); }
    // Lifts the disk limit here as well as in the test, since a failed ASSERT would skip the line
    // there.
    void AfterLastShutdown() override {
        engine::SetFreeDiskMBForTests(std::nullopt);
        PurchaseFixture::AfterLastShutdown();
    }
};

TEST_F(ReceiptsWithoutSpace, AnUnsavedCreditLeavesItsReceiptPaidForTheNextStart) {
    const int coins = Coins();
    const int reward = IAPManager::GetIAPReward(kCoin4);
    engine::SetFreeDiskMBForTests(10);  // the player state cannot be written
    Outcome out;
    Buy(kCoin4, {{CurrencyType::Coin, reward}}, out);
    // The screen hears of success although the save failed; what depends on the save is the
    // acknowledgement.
    ASSERT_TRUE(harness.StepUntil([&] { return out.successes == 1; }, 120));
    EXPECT_EQ(local->Receipts().back().state, "paid") << "not acknowledged";
    engine::SetFreeDiskMBForTests(std::nullopt);
    // The credit of this run existed in memory alone and is lost here, so the redelivered receipt
    // gives the one credit that is left.
    Shutdown();  // a kill: nothing more of this run is saved
    Fresh();
    Boot();
    harness.Step(5);
    EXPECT_EQ(Coins(), coins + reward) << "credited at the next start, once";
    EXPECT_EQ(local->Receipts().back().state, "delivered");
}

}  // namespace
