/*
 * Boots the shared game run with a purchases manager on a store the test controls. AddServices
 * picks FakeStore or LocalStore and hands it to IAPManager before the manager component is added.
 * FakeStore notes a purchase and stays busy until Pay or Fail sends the result through the events
 * it was given; Buy counts what comes back in an Outcome. LocalStore ends purchases itself as
 * frames are stepped and keeps its receipts in the run's data folder, so they last over a restart.
 * A choice made with UseLocalStore takes effect at the next boot.
 */
#pragma once
// The purchases manager on the shared start-up run, with a store the test drives by hand
// (FakeStore) or the local store on the run's data folder. "Restart" boots again on the
// same folder, with a new local store on the same receipts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/DataObjectHolder.h"
#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "economy/IAPManager.h"
#include "engine/Paths.h"
#include "platform/LocalStore.h"
#include "services/GooglePlus.h"
#include "shell/PopUpScene.h"
#include "core/Strings.h"
#include "support/GameBootFixture.h"
#include "support/GameServicesStandIn.h"

// A store whose outcomes the test delivers.
class FakeStore : public platform::StoreClient {
public:
    std::vector<std::string> purchases, acknowledged;
    platform::StoreEvents events;
    // True from an accepted Purchase until Pay or Fail ends it; a second Purchase in between is
    // refused and not recorded.
    bool busy = false;
    int nextId = 1;
    void SetEvents(platform::StoreEvents e) override { events = std::move(e); }
    void Init() override {}
    bool Purchase(const std::string& sku, const std::string&) override {
        if (busy) return false;
        purchases.push_back(sku);
        busy = true;
        return true;
    }
    bool Busy() const override { return busy; }
    void Acknowledge(const std::string& id) override { acknowledged.push_back(id); }
    void Tick(double) override {}
    // The store ends the purchase in progress (or redelivers one).
    std::string Pay(const std::string& sku, bool redelivered = false, std::string id = "") {
        // Ids run T1, T2 and so on unless the test passes one, which it does to deliver the same
        // transaction twice.
        if (id.empty()) id = "T" + std::to_string(nextId++);
        // A redelivery belongs to no purchase in progress, so a waiting one stays open.
        if (!redelivered) busy = false;
        platform::StorePurchase p;
        p.success = true;
        p.sku = sku;
        p.transactionId = id;
        p.redelivered = redelivered;
        events.purchaseEnded(p);
        return id;
    }
    void Fail(const std::string& sku, const std::string& error, bool popup) {
        busy = false;
        platform::StorePurchase p;
        p.sku = sku;
        p.error = error;
        p.showPopup = popup;
        events.purchaseEnded(p);
    }
};

class PurchaseFixture : public GameBootFixture {
protected:
    using C = QLNGameConstants;
    static constexpr const char* kCoin4 = "com.quilloran.pmk.coinpack4";
    static constexpr const char* kDiamond2 = "com.quilloran.pmk.diamondpack2";
    static constexpr const char* kRemoveAds = "com.quilloran.pmk.removeads";
    static constexpr const char* kOffers = "com.quilloran.pmk.offers";

    // These are statics that outlive a boot; listeners left by an earlier test would refer to
    // locals that are gone.
    void ForgetRunFlags() override {
        IAPManager::ResetForTests();
        IAPManager::OnPurchaseCredited.RemoveAllListeners();
        IAPManager::OnIAPPurchaseResultStatus.RemoveAllListeners();
        IAPManager::DisablePauseScreen.RemoveAllListeners();
        testing_support::SetGameServiceSignedIn(false);
        GooglePlus::reportedAchievements.clear();
        C::storeAccessed = "MainMenu";
    }
    void BeforeFirstBoot() override { UseLocalStore(false); }
    // The store of the next boots: the fake (default) or the local one on the data folder.
    void UseLocalStore(bool local, platform::StoreMode mode = platform::StoreMode::Approve) {
        m_local = local;
        m_mode = mode;
    }
    void AddServices(const Keep& keep) override {
        if (m_local) {
            platform::LocalStoreOptions o;
            o.mode = m_mode;
            o.productsFile = std::filesystem::path(std::getenv("GAME_ASSETS_DIR")) / "Store/store_products.json";
            o.receiptsFile = engine::Paths::PersistentData() / "Store/receipts.json";
            // Asked at the time of use, so a test can go offline after the boot.
            o.online = [] { return QLNGameConstants::NetworkAvailable(false); };
            local = std::make_unique<platform::LocalStore>(o);
            IAPManager::UseStore(local.get());
        } else {
            fake = std::make_unique<FakeStore>();
            IAPManager::UseStore(fake.get());
        }
        keep("IAPManager").AddComponent<IAPManager>();
    }
    // The manager is given a raw pointer to a store this fixture owns, so it is taken back before
    // the fixture is destroyed.
    void AfterLastShutdown() override { IAPManager::UseStore(nullptr); }
    void RegisterScenes() override { engine::SceneManager::Register(Strings::SCENE_POPUP, BuildPopUpScene); }

    IAPManager& Manager() { return *IAPManager::instance; }
    static int Coins() { return QLNPlayerState::CoinBalance(); }
    static int Diamonds() { return QLNPlayerState::DiamondBalance(); }
    static auto& State() { return DataObjectHolder::Current().PlayerStateScriptObj; }

    // Starts buying sku with these rewards (and source), recording the outcome.
    struct Outcome {
        int successes = 0, failures = 0;
        bool lastValid = false;
        std::string lastError;
    };
    // The callbacks hold out by reference, so it must live until the purchase has ended or its
    // manager is gone.
    void Buy(const std::string& sku, std::vector<RewardStruct> rewards, Outcome& out, std::string source = "test") {
        PurchaseBuilder(sku)
            .Rewards(std::move(rewards))
            .Source(std::move(source))
            .Placement("test")
            .OnSuccess([&out](bool valid) { ++out.successes, out.lastValid = valid; })
            .OnFailure([&out](std::string e) { ++out.failures, out.lastError = std::move(e); })
            .Start();
    }

    // Made anew by AddServices, so a pointer taken before a restart no longer holds, and what a
    // FakeStore had recorded is gone by then.
    std::unique_ptr<FakeStore> fake;
    std::unique_ptr<platform::LocalStore> local;
    bool m_local = false;
    platform::StoreMode m_mode = platform::StoreMode::Approve;
};
