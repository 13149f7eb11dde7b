/*
 * Sells products through the platform's store client and credits what was paid for. Start copies
 * the configured catalogue, lays the remote list's names and rewards over it and then connects the
 * client, whose events come back to the live manager. Purchase holds one request at a time in
 * m_pending and CurrentSKU; the store's answer ends in Credit or FinishFailure, which let go of
 * that request before listeners and end actions run. A redelivered payment takes the same path
 * through Credit without a request. The lookups are static and search the live manager's
 * catalogue, while the remote list and the store pointer are process-wide.
 */
#include "economy/IAPManager.h"

#include "economy/PurchaseWaitNotice.h"
#include "economy/PromotionsManager.h"

#include "economy/SpecialOfferHandler.h"
#include "economy/GameServiceAccount.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads/QLNAdHelper.h"
#include "analytics/AdjustEventHandler.h"
#include "core/DataObjectHolder.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Resources.h"
#include "core/Strings.h"
#include "core/Wallet.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Messenger.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "ui/LevelLoader.h"
#include "ui/TextLocalization.h"

namespace {

using C = QLNGameConstants;
// Not tied to a manager's life: UseStore may set it before a manager exists, and Start then
// connects it.
platform::StoreClient* g_store = nullptr;
bool g_remoteInit = false;  // the saved or built-in list was loaded this run
constexpr const char* kRemoveAdsSku = "com.quilloran.pmk.removeads";
constexpr const char* kUnlockAllSku = "com.quilloran.pmk.unlockall";
constexpr const char* kCoinPack1 = "com.quilloran.pmk.coinpack1";

// Matches anywhere in the text, so a family of SKUs is recognised by its shared stem:
// "com.quilloran.pmk.coinpack1" contains "com.quilloran.pmk.coinpack".
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// What the store's confirm step calls the product, in the player's language.
std::string ShownName(const IAPProduct& p) {
    // Puts the value in place of the first "{0}" of the translated text; a translation without
    // that mark is shown unchanged.
    auto fill = [](const char* key, const std::string& value) {
        std::string text = TextLocalization::Get(key);
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
        return text;
    };
    if (Contains(p.SKU, "com.quilloran.pmk.coinpack")) return fill("store_coins_amount", C::NumericFormat(p.Reward));
    if (Contains(p.SKU, "com.quilloran.pmk.diamondpack"))
        return fill("store_diamonds_amount", C::NumericFormat(p.Reward));
    if (p.SKU == kRemoveAdsSku) return TextLocalization::Get("store_removeads");
    if (p.SKU == kUnlockAllSku) return TextLocalization::Get("store_unlockall");
    if (Contains(p.SKU, "com.quilloran.pmk.offers")) return TextLocalization::Get("store_special_offer");
    // A product outside the known families falls back to its catalogue name, and to the bare SKU
    // when that is empty.
    return p.DisplayName.empty() ? p.SKU : p.DisplayName;
}

// A string member of at most kMaxRemoteText characters; absent reads as empty.
bool ReadText(const nlohmann::json& o, const char* key, std::string& out, std::string* error) {
    auto it = o.find(key);
    // Absent and null both succeed and leave out as the caller set it. A refusal also leaves it
    // untouched and gives its reason through error, which may be null.
    if (it == o.end() || it->is_null()) return true;
    // size() counts bytes, so text in a non-Latin script reaches the cap with fewer visible
    // characters.
    if (!it->is_string() || it->get_ref<const std::string&>().size() > IAPManager::kMaxRemoteText) {
        if (error) *error = std::string("\"") + key + "\" is not a short text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A whole number from 0 to max; absent reads as 0.
bool ReadCount(const nlohmann::json& o, const char* key, int max, int& out, std::string* error) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    // The value is read as long long before the range test, so one too large for int is refused
    // instead of being cut down. With max 1, the values 0 and 1 pass, while 2, -1, 1.0 and "1" are
    // refused. Unlike in ReadText, an explicit null is refused too, since it is not an integer.
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > max) {
        if (error) *error = std::string("\"") + key + "\" is not a whole number from 0 to " + std::to_string(max);
        return false;
    }
    out = it->get<int>();
    return true;
}

}  // namespace

// ---------------------------------------------------------------- the store client

void IAPManager::UseStore(platform::StoreClient* store) {
    g_store = store;
    // Without a manager the client is just remembered; Start calls this again with the stored
    // pointer to connect it.
    if (instance && store) {
        IAPManager* m = instance;
        platform::StoreEvents e;
        e.productsArrived = [m](const std::vector<platform::StoreProduct>& p) { m->OnProductsArrived(p); };
        e.purchaseEnded = [m](const platform::StorePurchase& p) { m->OnStorePurchase(p); };
        e.purchasePending = [m](const std::string& sku) { m->OnStorePending(sku); };
        e.owned = [m](const std::string& sku) { m->OnOwned(sku); };
        e.creditedIds = [] {
            std::vector<std::string> ids;
            // Gives the client the bare transaction ids: an entry "T1 com.quilloran.pmk.coinpack1"
            // yields "T1". In an entry without a space, find returns npos and substr keeps the
            // whole string, which is the id itself.
            for (const std::string& entry : DataObjectHolder::Current().PlayerStateScriptObj.CreditedPurchases)
                ids.push_back(entry.substr(0, entry.find(' ')));
            return ids;
        };
        // The events are set before Init, so whatever the client reports while starting up already
        // finds its handlers.
        store->SetEvents(std::move(e));
        store->Init();
    }
}

platform::StoreClient* IAPManager::Store() { return g_store; }

// ---------------------------------------------------------------- lifecycle

void IAPManager::Awake() {
    // A second manager leaves the first one in place and destroys its own object. Until it is
    // gone, its Start and Update return early on the same instance test.
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void IAPManager::Start() {
    if (instance != this) return;
    // The catalogue has to be filled before InitRemoteIAPData, which writes names and rewards into
    // its entries, and before the store connects, whose prices are written there too.
    if (C::IAP_CONFIG) m_products = C::IAP_CONFIG->IAPProducts;
    InitRemoteIAPData();
    UseStore(g_store);
    isInitialized = true;
    engine::Log::Info(std::string(kTag) + "store initialised");
    // Sent last, so a listener that reacts at once sees isInitialized true and the remote list
    // applied.
    engine::Messenger::Broadcast(kDownloadResponseMessage, kInitializedResponse);
}

void IAPManager::Update() {
    if (instance != this) return;
    if (g_store) g_store->Tick(engine::Time::unscaledDeltaTime());
    // The queue is emptied before its actions run. An action may call Purchase and be refused
    // again, which adds to m_later; that entry waits for the next Update instead of growing the
    // list being walked.
    auto later = std::move(m_later);
    m_later.clear();
    for (auto& fn : later) fn();
}

void IAPManager::OnDestroy() {
    // The test keeps a rejected duplicate from clearing the pointer to the live manager when its
    // own object is destroyed.
    if (instance == this) instance = nullptr;
}

void IAPManager::ResetForTests() {
    // With this flag down, the next InitRemoteIAPData reads the lists from their sources again.
    // The instance pointer, the store client and the manager's own members are left as they are.
    g_remoteInit = false;
    CurrentSKU.clear();
    LastFailedSku.clear();
    DisablePauseScreen.RemoveAllListeners();
    OnIAPPurchaseResultStatus.RemoveAllListeners();
    OnPurchaseCredited.RemoveAllListeners();
    CurrencyCode = "USD";
    GetRemoteIAPProductList.clear();
    LastFailedSku.clear();
    LastFailedSource.clear();
    Remote_IAP_Data.clear();
    isInitialized = false;
}

// ---------------------------------------------------------------- buying

void IAPManager::Purchase(PurchaseRequest request) {
    // Runs ahead of the checks below, so a purchase that is then refused has been announced as
    // well. The inner scope ends the Reporting with the action; from there on InProgress no longer
    // answers with this request.
    if (request.announce) {
        Reporting reporting(*this, &request);
        request.announce(request);
    }
    m_lastSource = request.source;
    // Logs first and then moves the request away, so each use of refuse must be the last thing
    // done with it.
    auto refuse = [this, &request](const std::string& why) {
        engine::Log::Info(std::string(DEBUG_TAG) + "Purchase of " + request.sku + " from " + request.placement +
                          " refused: " + why);
        FailLater(std::move(request), why);
    };
    // Both marks are tested because CurrentSKU is static and public: it can outlive the manager
    // that set it, whereas m_pending goes with its manager.
    if (m_pending || !CurrentSKU.empty()) return refuse(kBusyText);
    if (!C::NetworkAvailable(false)) {
        C::ShowNativeNoInternetPopup();
        return;
    }
    const IAPProduct* product = GetIAPProductWithSKU(request.sku);
    if (!product) {
        engine::Log::Error(std::string(DEBUG_TAG) + "Purchase: no catalogue entry for " + request.sku);
        return refuse(kUnknownProductText);
    }
    if (!g_store) return refuse(kNoStoreText);
    // Copied out because the request, with its own sku string, is moved into m_pending on the next
    // line.
    const std::string sku = request.sku;
    // The purchase is marked as in progress before the notice and the store are called, so code
    // they run finds it through InProgress and a nested Purchase is refused as busy.
    m_pending = std::move(request);
    CurrentSKU = sku;
    PurchaseWaitNotice::Show(*this);
    // A false return means the store did not take the order. The marks are undone so that the next
    // purchase is not refused, and the request's failure action is queued. LastFailedSku, the
    // result event and the failure popup belong to FinishFailure and are not touched here.
    if (!g_store->Purchase(sku, ShownName(*product))) {
        PurchaseRequest refused = std::move(*m_pending);
        m_pending.reset();
        CurrentSKU.clear();
        FailLater(std::move(refused), kBusyText);
    }
}

void IAPManager::FailLater(PurchaseRequest request, const std::string& why) {
    if (!request.onFailure) return;
    // The shared pointer keeps one request at a fixed address however often the std::function is
    // copied; Reporting holds a raw pointer to it while the failure action runs.
    auto refused = std::make_shared<PurchaseRequest>(std::move(request));
    Later([this, refused, why] {
        Reporting reporting(*this, refused.get());
        refused->onFailure(why);
    });
}

const PurchaseRequest* IAPManager::InProgress() const {
    // The reporting request goes first because during an end action m_pending is already empty, or
    // holds a new purchase which that action started. The pointer is good just until the action
    // returns or the purchase ends, so callers should not keep it.
    if (m_reporting) return m_reporting;
    return m_pending ? &*m_pending : nullptr;
}

void IAPManager::OnStorePending(const std::string& sku) {
    // The request stays in hand: the payment, when it comes in this run, is credited with it.
    if (!m_pending || m_pending->sku != sku) return;
    engine::Log::Info(std::string(DEBUG_TAG) + "purchase of " + sku + " waits for its payment");
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_PURCHASE_WAITING);
}

void IAPManager::OnStorePurchase(const platform::StorePurchase& p) {
    // An outcome belongs to the request in hand if it is fresh and names the same SKU. A
    // redelivered payment for that SKU is credited from the catalogue instead, and the request
    // goes on waiting for its own answer.
    const bool own = !p.redelivered && m_pending && m_pending->sku == p.sku;
    if (!p.success) {
        // A failure that matches no request is dropped without a message, as there is no player
        // action it could answer.
        if (own) OnPurchaseComplete(false, p.sku, p.error, p.showPopup);
        return;
    }
    Credit(p.transactionId, p.sku, p.isValid, own);
}

void IAPManager::OnPurchaseComplete(bool success, const std::string& sku, const std::string& errorMsg, bool showPop) {
    if (success) {
        // The empty id has consequences in Credit: IsCredited answers false, no record is kept and
        // the store gets no acknowledgement. Each successful call therefore credits again, and the
        // caller must make it once per purchase.
        Credit("", sku, true, m_pending && m_pending->sku == sku);
        return;
    }
    FinishFailure(errorMsg, showPop);
}

// Reports CurrentSKU as the failed product. The request is taken out and both marks are cleared
// before the events fire, so a listener or the failure action can start a new purchase straight
// away. LastFailedSku and LastFailedSource are set ahead of the popup that reads them.
void IAPManager::FinishFailure(const std::string& errorMsg, bool showPop) {
    const std::string sku = CurrentSKU;
    std::optional<PurchaseRequest> pending = std::move(m_pending);
    // A moved-from optional still counts as holding a value; without the reset the next Purchase
    // would be refused as busy.
    m_pending.reset();
    LastFailedSku = sku;
    // The popup reports the failed purchase's own source; without a request, the last one handed over.
    LastFailedSource = pending ? pending->source : m_lastSource;
    CurrentSKU.clear();
    DisablePauseScreen.Invoke();
    OnIAPPurchaseResultStatus.Invoke(false, sku);
    if (showPop) LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_IAP_RESPONSE_POPUP);
    if (pending && pending->onFailure) {
        Reporting reporting(*this, &*pending);
        pending->onFailure(errorMsg);
    }
}

std::string IAPManager::CreditedEntry(const std::string& id, const std::string& sku) { return id + " " + sku; }

bool IAPManager::IsCredited(const std::string& id, const std::string& sku) {
    // Entries are "id product"; a bare id was kept by earlier builds and matches any product.
    const auto& list = DataObjectHolder::Current().PlayerStateScriptObj.CreditedPurchases;
    // A purchase without an id cannot be recognised again, so it counts as not credited.
    if (id.empty()) return false;
    const std::string entry = CreditedEntry(id, sku);
    return std::find_if(list.begin(), list.end(), [&](const std::string& e) { return e == entry || e == id; }) !=
           list.end();
}

// Pays out a purchase once per transaction id and product. The steps run in a fixed order: take
// the request, change the state, save it, report revenue, acknowledge to the store, then tell the
// screens and the request's success action. A repeat of a recorded transaction skips the payout
// and the revenue but still goes through the acknowledgement and the events.
void IAPManager::Credit(const std::string& transactionId, const std::string& sku, bool isValid, bool ownPurchase) {
    std::optional<PurchaseRequest> pending;
    if (ownPurchase) {
        // Taken into a local so that the busy marks are clear by the time listeners run, while the
        // request itself lives on until its success action has returned.
        pending = std::move(m_pending);
        m_pending.reset();
        CurrentSKU.clear();
    }
    const bool already = IsCredited(transactionId, sku);
    // Starts as true so that a transaction already on record, which needs no new save, is still
    // acknowledged to the store.
    bool saved = true;
    if (already) {
        engine::Log::Info(std::string(DEBUG_TAG) + "purchase " + transactionId + " of " + sku + " was credited before");
    } else {
        std::vector<RewardStruct> rewards;
        if (pending) {
            // The request's own rewards count, not the catalogue's, so later changes to the
            // catalogue do not alter what this purchase pays.
            rewards = pending->rewards;
        } else {
            rewards = RewardsFromCatalogue(sku);
            engine::Log::Info(std::string(DEBUG_TAG) + "purchase " + transactionId + " of " + sku +
                              " has no request of this run; credited from the catalogue");
        }
        // Credit, grant and record the transaction in one save, before anything else.
        {
            QLNPlayerState::SaveTogether together;
            for (const RewardStruct& r : rewards) {
                // Whatever is not Coin is paid as Diamond; rewards of 0 or less are skipped.
                const CurrencyType type =
                    r.rewardType == CurrencyType::Coin ? CurrencyType::Coin : CurrencyType::Diamond;
                if (r.rewardValue > 0) Wallet::Credit(type, r.rewardValue, WalletSource::Purchase);
            }
            auto& state = DataObjectHolder::Current().PlayerStateScriptObj;
            // Done for each credited product, coin packs included. The saved state and
            // QLNPlayerState keep separate marks, and both are set here; OnOwned compares the two.
            state.RemoveAdsPurchased = 1;
            QLNPlayerState::RemoveAds(1);
            if (sku == kUnlockAllSku) state.UnlockAllMode = state.UnlockAllOutfits = true;
            if (!transactionId.empty()) state.CreditedPurchases.push_back(CreditedEntry(transactionId, sku));
        }
        // The store hears of the delivery only once the credit is on disk; unsaved, the
        // receipt stays paid and comes back at the next start (credited then, once).
        saved = QLNPlayerState::Behaviour().SavePlayerState();
        if (!saved)
            engine::Log::Error(std::string(DEBUG_TAG) + "purchase " + transactionId + " of " + sku +
                               " could not be saved; it is delivered again at the next start");
        engine::Prefs::Save();
        // Inside the branch for new credits, so a redelivered transaction does not count its
        // revenue twice.
        const auto [amount, currency] = RevenueOf(sku);
        AdjustEventHandler::TrackRevenue("iap_buy", amount, currency, transactionId);
    }
    // Skipped without an id, as there is nothing to name to the store, and after a failed save.
    if (g_store && !transactionId.empty() && saved) g_store->Acknowledge(transactionId);
    // Then the screens.
    DisablePauseScreen.Invoke();
    OnIAPPurchaseResultStatus.Invoke(true, sku);
    if (QLNAdHelper::instance) QLNAdHelper::instance->DestroyBanners();
    OnPurchaseCredited.Invoke();
    if (pending && pending->onSuccess) {
        Reporting reporting(*this, &*pending);
        pending->onSuccess(isValid);
    }
    // The flag is raised after the report and just for a signed-in player. Someone signed out
    // keeps it down and gets the achievement with a later purchase made while signed in.
    if (!C::AchievementIapFirstTime() && DataObjectHolder::Current().PlayerStateScriptObj.RemoveAdsPurchased == 1) {
        GameServiceAccount& account = Installed<GameServiceAccount>::Get();
        if (account.IsSignedIn()) {
            account.ReportAchievement(C::PMK_IAP_FIRST);
            C::AchievementIapFirstTime(true);
        }
    }
}

// Restores the two lasting products, ad removal and the full unlock, and ignores other SKUs. It
// pays no currency and reports no revenue. When the state already agrees nothing is written, so
// the store may repeat the event at each start.
void IAPManager::OnOwned(const std::string& sku) {
    auto& state = DataObjectHolder::Current().PlayerStateScriptObj;
    bool changed = false;
    // Either mark being out of step is enough to set both again.
    if (sku == kRemoveAdsSku && (state.RemoveAdsPurchased != 1 || QLNPlayerState::RemoveAds() != 1)) {
        state.RemoveAdsPurchased = 1;
        QLNPlayerState::RemoveAds(1);
        changed = true;
    } else if (sku == kUnlockAllSku && !(state.UnlockAllMode && state.UnlockAllOutfits)) {
        state.UnlockAllMode = state.UnlockAllOutfits = true;
        changed = true;
    }
    if (!changed) return;
    engine::Log::Info(std::string(DEBUG_TAG) + "restored " + sku);
    QLNPlayerState::Save();
    if (QLNAdHelper::instance) QLNAdHelper::instance->DestroyBanners();
}

std::vector<RewardStruct> IAPManager::RewardsFromCatalogue(const std::string& sku) {
    // A special offer grants its pack's rewards.
    if (SpecialOfferHandler::GetOfferPackBySKU(sku)) return SpecialOfferHandler::PackRewards(sku);
    const IAPProduct* p = GetIAPProductWithSKU(sku);
    const CurrencyType type = GetCurrencyTypeBySKU(sku);
    // Products such as ad removal carry no currency and yield an empty list; Credit still applies
    // their unlocks.
    if (!p || type == CurrencyType::None) return {};
    return {RewardStruct{type, p->Reward}};
}

// ---------------------------------------------------------------- prices

std::pair<double, std::string> IAPManager::RevenueOf(const std::string& sku) const {
    // The store's amount and currency are kept as a pair, so revenue is not reported as one
    // product's price in another's currency.
    if (auto it = m_storePrices.find(sku); it != m_storePrices.end()) return it->second;
    // Not detailed by the store (yet): the catalogue's price in the store's currency.
    return {GetIAPAmount(sku), CurrencyCode};
}

void IAPManager::OnProductsArrived(const std::vector<platform::StoreProduct>& products) {
    try {
        for (const auto& p : products) {
            // Prices come in millionths of the currency unit: 4990000 becomes 4.99. A price of 0
            // or less is taken as not given, which leaves RevenueOf on the catalogue's amount.
            if (p.priceMicros > 0)
                m_storePrices[p.productId] = {static_cast<double>(p.priceMicros) / 1000000.0, p.currencyCode};
            // The last product of the batch decides CurrencyCode, whereas the sign on the next
            // line is settled by the first.
            CurrencyCode = p.currencyCode;
            InitCurrencySign(p.currencyCode);
            TryOverwritingStorePrice(p);
            if (p.priceMicros > 0)
                if (IAPProduct* entry = GetIAPProductWithSKU(p.productId))
                    entry->DecimalPrice = static_cast<double>(p.priceMicros) / 1000000.0;
        }
    } catch (const std::exception& e) {
        // An exception ends the loop, but the products handled before it keep their prices and the
        // steps below still run.
        engine::Log::Error(std::string(DEBUG_TAG) + " :: " + e.what());
    }
    // Comes after the loop because it needs the localised price text that the loop stored for this
    // pack.
    if (GetIAPProductWithSKU(kCoinPack1)) C::InitCurrencySymbol(CurrencyCode, GetIAPDisplayPrice(kCoinPack1));
    // The offer packs take the store's local prices.
    if (SpecialOfferHandler::IsLoaded) {
        for (const auto& p : products) SpecialOfferHandler::TryOverwritingSpecialOfferPrice(p.productId, p.priceText);
        SpecialOfferHandler::SaveData();
    }
}

void IAPManager::InitCurrencySign(const std::string& currencyCode) {
    if (m_hasInitializedCurrencySign) return;
    // Raised before the lookup, so just the first currency code is tried; if it has no known
    // symbol, the sign stays empty.
    m_hasInitializedCurrencySign = true;
    std::string symbol;
    if (C::TryGetCurrencySymbol(currencyCode, symbol)) m_currencySign = symbol;
}

void IAPManager::TryOverwritingStorePrice(const std::string& sku, const std::string& displayPrice) {
    if (IAPProduct* p = GetIAPProductWithSKU(sku)) p->StorePrice = displayPrice;
}

void IAPManager::TryOverwritingStorePrice(const platform::StoreProduct& product) {
    TryOverwritingStorePrice(product.productId, product.priceText);
}

// ---------------------------------------------------------------- lookups

IAPProduct* IAPManager::GetIAPProductWithSKU(const std::string& sku) {
    if (!instance || sku.empty()) return nullptr;
    for (auto& p : instance->m_products)
        if (p.SKU == sku) return &p;
    return nullptr;
}

IAPProduct* IAPManager::GetIAPProductWithProductName(const std::string& name) {
    if (!instance || name.empty()) return nullptr;
    for (auto& p : instance->m_products)
        if (p.ImageName == name) return &p;
    return nullptr;
}

int IAPManager::GetIAPReward(const std::string& sku) {
    const IAPProduct* p = GetIAPProductWithSKU(sku);
    return p ? p->Reward : 0;
}

std::string IAPManager::GetIAPDisplayPrice(const std::string& sku) {
    const IAPProduct* p = GetIAPProductWithSKU(sku);
    return p ? p->StorePrice : std::string();
}

double IAPManager::GetIAPAmount(const std::string& sku) {
    const IAPProduct* p = GetIAPProductWithSKU(sku);
    return p ? p->DecimalPrice : 0.0;
}

CurrencyType IAPManager::GetCurrencyTypeBySKU(const std::string& id) {
    if (Contains(id, "com.quilloran.pmk.coinpack")) return CurrencyType::Coin;
    if (Contains(id, "com.quilloran.pmk.diamondpack")) return CurrencyType::Diamond;
    // Offers, ad removal and the full unlock end here; None tells callers that no currency follows
    // from the SKU.
    return CurrencyType::None;
}

RemoteIAPProduct IAPManager::GetRemoteIAPProduct(const std::string& id) {
    for (const auto& r : GetRemoteIAPProductList)
        if (r.productId == id) return r;
    return {};
}

std::string IAPManager::GetRemoteIAPRemoteKey(const std::string& sku) const {
    const IAPProduct* p = GetIAPProductWithSKU(sku);
    return p ? p->ImageName : std::string();
}

bool IAPManager::IsStoreLoaded() {
    // Fills an empty catalogue from the configuration, so the question can be asked before Start
    // has run.
    if (m_products.empty() && C::IAP_CONFIG) m_products = C::IAP_CONFIG->IAPProducts;
    return !m_products.empty();
}

// ---------------------------------------------------------------- remote product list

std::string IAPManager::FILE_PATH() { return engine::Paths::PersistentData().string() + kRemoteFile; }

std::optional<std::vector<RemoteIAPProduct>> IAPManager::ParseRemoteList(const std::string& text, std::string* error) {
    // The false argument makes the parser return a discarded value on bad syntax instead of
    // throwing, and the test below turns that into a refusal.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    auto list = doc.is_object() ? doc.find("remoteIAPProductList") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array()) {
        if (error) *error = "not a product list";
        return std::nullopt;
    }
    // 64 entries pass and 65 refuse the whole list; nothing is cut to fit.
    if (list->size() > kMaxRemoteProducts) {
        if (error) *error = "more than " + std::to_string(kMaxRemoteProducts) + " products";
        return std::nullopt;
    }
    std::vector<RemoteIAPProduct> out;
    for (const auto& e : *list) {
        if (!e.is_object()) {
            if (error) *error = "an entry is not an object";
            return std::nullopt;
        }
        RemoteIAPProduct r;
        // The && chain stops at the first bad field, so error names that one. One bad entry
        // refuses the complete list, which spares callers a half-applied one. Missing fields keep
        // the defaults of RemoteIAPProduct, and unknown keys are ignored.
        bool ok = ReadText(e, "productName", r.productName, error) && ReadText(e, "productId", r.productId, error) &&
                  ReadText(e, "callOutTag", r.callOutTag, error) &&
                  ReadCount(e, "productRewards", 100000000, r.productRewards, error) &&
                  ReadCount(e, "isActive", 1, r.isActive, error) && ReadCount(e, "isFrame", 1, r.isFrame, error);
        // contains comes first because operator[] on a const object needs the key to exist.
        if (ok && e.contains("discountTag") && !e["discountTag"].is_null()) {
            const auto& tag = e["discountTag"];
            ok = tag.is_object() && ReadText(tag, "localizedKey", r.discountTag.localizedKey, error) &&
                 ReadText(tag, "discount", r.discountTag.discount, error);
            if (!tag.is_object() && error) *error = "\"discountTag\" is not an object";
        }
        if (!ok) return std::nullopt;
        out.push_back(std::move(r));
    }
    return out;
}

// Writes the same keys ParseRemoteList reads, so a list saved here loads back with equal values. A
// field added to one has to be added to the other.
std::string IAPManager::RemoteListJson(const std::vector<RemoteIAPProduct>& list) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& r : list)
        a.push_back(
            {{"productName", r.productName},
             {"productId", r.productId},
             {"callOutTag", r.callOutTag},
             {"discountTag", {{"localizedKey", r.discountTag.localizedKey}, {"discount", r.discountTag.discount}}},
             {"productRewards", r.productRewards},
             {"isActive", r.isActive},
             {"isFrame", r.isFrame}});
    return nlohmann::json{{"remoteIAPProductList", a}}.dump();
}

void IAPManager::InitRemoteIAPData() {
    // The lists are read once per run, but OverrideReward below runs on each call, because a new
    // manager starts with a fresh copy of the configured catalogue.
    if (!g_remoteInit) {
        g_remoteInit = true;
        GetRemoteIAPProductList.clear();
        std::string error;
        if (auto builtIn = LoadTextResource(ASSETSPATH)) {
            if (auto list = ParseRemoteList(*builtIn, &error)) GetRemoteIAPProductList = std::move(*list);
            else engine::Log::Error(std::string(DEBUG_TAG) + "the built-in product list is refused: " + error);
        }
        // A valid saved list replaces the built-in one as a whole; the two are not merged. With
        // nothing saved, the built-in list stays.
        const std::string saved = C::GetSavedData(FILE_PATH());
        if (!saved.empty()) {
            if (auto list = ParseRemoteList(saved, &error)) {
                GetRemoteIAPProductList = std::move(*list);
            } else {
                // A damaged list is kept aside and the built-in one stays in use.
                engine::KeepAsideBroken(FILE_PATH(), "the saved product list is refused: " + error);
            }
        }
    }
    OverrideReward();
}

void IAPManager::DeserializeRemoteData(const std::string& text) {
    std::string error;
    // Parsed before anything is touched, so the throw below leaves the file, the list and the
    // catalogue as they were.
    auto list = ParseRemoteList(text, &error);
    if (!list) {
        engine::Log::Error(std::string(DEBUG_TAG) + "remote_iap_pack_data refused: " + error);
        throw std::runtime_error("remote product list refused: " + error);
    }
    // The first load must happen before the new list is set; otherwise a later InitRemoteIAPData
    // would clear the list and load it anew.
    if (!g_remoteInit) InitRemoteIAPData();
    // The list is written from its parsed form, not from the incoming text, so keys the parser
    // ignored do not reach the file.
    const std::string json = RemoteListJson(*list);
    engine::Log::Info("SaveData PATH: " + FILE_PATH());
    C::SaveData(FILE_PATH(), json);
    GetRemoteIAPProductList = std::move(*list);
    OverrideReward();
}

void IAPManager::OverrideReward() {
    // Without a manager the list simply waits: Start applies it through InitRemoteIAPData.
    if (!instance) return;
    for (const auto& r : GetRemoteIAPProductList) {
        IAPProduct* p = GetIAPProductWithSKU(r.productId);
        // The remote list can change products but not add any; an id missing from the catalogue is
        // passed over.
        if (!p) continue;
        p->ImageName = r.productName;
        // Copied as it stands: an entry without productRewards was read as 0 and sets the reward
        // to 0. If two entries share an id, the later one wins.
        p->Reward = r.productRewards;
    }
}

int IAPManager::GetIAPPrize(int currentOffer) {
    const IAPProduct* p = GetIAPProductWithSKU(PromotionsManager::GetActualIAPId(currentOffer));
    return p ? p->Reward : QLNGameConstants::Special_Pack();
}
