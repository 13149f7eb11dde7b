#pragma once
// The hub with the real store, popup, no-internet and buy-these-items scenes, the purchases
// manager and the local store (with its confirm dialog) on the run's data folder.
#include <cstdlib>
#include <memory>

#include "PurchaseFixture.h"
#include "economy/AssetPurchase.h"
#include "economy/StoreConfirmDialog.h"
#include "economy/StoreScene.h"
#include "shell/HubFixture.h"
#include "shell/NoInternetScene.h"
#include "shell/PopUpScene.h"

// The hub with the real store, popup and no-internet scenes, the purchases manager and the
// local store on the run's data folder.
class StoreRun : public HubFixture {
protected:
    static constexpr const char* kCoin4 = "com.quilloran.pmk.coinpack4";
    platform::StoreMode mode = platform::StoreMode::Approve;
    std::unique_ptr<platform::LocalStore> store;
    std::unique_ptr<StoreConfirmDialog> dialog;

    void ForgetRunFlags() override {
        HubFixture::ForgetRunFlags();
        IAPManager::ResetForTests();
        IAPManager::OnPurchaseCredited.RemoveAllListeners();
    }
    void AddServices(const Keep& keep) override {
        platform::LocalStoreOptions o;
        o.mode = mode;
        o.productsFile = std::filesystem::path(std::getenv("GAME_ASSETS_DIR")) / "Store/store_products.json";
        o.receiptsFile = engine::Paths::PersistentData() / "Store/receipts.json";
        o.online = [] { return QLNGameConstants::NetworkAvailable(false); };
        dialog.reset();  // it holds the store it answers
        store = std::make_unique<platform::LocalStore>(o);
        dialog = std::make_unique<StoreConfirmDialog>(*store);
        dialog->Attach();
        IAPManager::UseStore(store.get());
        keep("IAPManager").AddComponent<IAPManager>();
    }
    void AfterLastShutdown() override {
        HubFixture::AfterLastShutdown();
        IAPManager::UseStore(nullptr);
    }
    void RegisterScenes() override {
        HubFixture::RegisterScenes();
        engine::SceneManager::Register(Strings::SCENE_STORE, BuildStoreScene);
        engine::SceneManager::Register(Strings::SCENE_POPUP, BuildPopUpScene);
        engine::SceneManager::Register(Strings::SCENE_NO_INTERNET, BuildNoInternetScene);
        engine::SceneManager::Register(Strings::SCENE_ASSET_PURCHASE, BuildAssetPurchaseScene);
    }
    // Hub, then the header's coin button opens the store.
    void OpenStoreFromHeader() {
        OpenHub();
        ASSERT_TRUE(harness.Tap("MainMenu/Canvas/CurrencyHeader/Coins"));
        ASSERT_TRUE(harness.StepUntil([] { return StoreScene::Instance != nullptr; }, 30));
        harness.Step(3);
    }
    std::string Tile(const std::string& name) { return "Store/Canvas/Viewport/Content/Coins/" + name; }
    static auto& State() { return DataObjectHolder::Current().PlayerStateScriptObj; }
};
