/*
 * Takes the remote promotion values into static state, then builds and runs the special-offer
 * popup from that state. The intake parses the packs and sequences first; a showing picks the SKUs
 * from the sequences, looks each one up among the packs and the catalogue, and builds a card for
 * it. Purchases go through PurchaseBuilder, whose callbacks can arrive after the popup has closed,
 * so their outcomes are handled through the static instance pointer or through copied values. The
 * showing counter lives in the player record and is saved once per showing. A second group of
 * purchase paths reads older JSON sequences keyed by entry number and sells nothing while these
 * are null.
 */
#include "economy/PromotionsManager.h"

#include <nlohmann/json.hpp>

#include "rewards/DailyRewardsManager.h"

#include <stdexcept>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/RemoteConfigManager.h"
#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/QLNUtility.h"
#include "core/Screens.h"
#include "core/Strings.h"
#include "economy/IAPManager.h"
#include "economy/SpecialOfferHandler.h"
#include "economy/SpecialOfferSequenceHandler.h"
#include "economy/SpecialOfferUI.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/LocalStore.h"
#include "engine/ui/Image.h"
#include "ui/LevelLoader.h"
#include "ui/LinkOpener.h"
#include "ui/PopupTransaction.h"
#include "ui/TextLocalization.h"
#include "ui/UpdateManager.h"

namespace {

using C = QLNGameConstants;
using Seq = SpecialOfferSequenceHandler;

// Looked up anew on each call and returned by reference, so the counter setters below write
// straight into the current player record. They do not save it; the caller has to.
auto& PlayerRecord() { return DataObjectHolder::Current().PlayerStateScriptObj; }

}  // namespace

// ---------------------------------------------------------------- remote intake

bool PromotionsManager::UpsellLoaded() { return Installed<Screens>::Get().UpsellPicturesCached(); }

// Works key by key, handing in the held value as the fallback. The packs and the popup sequence
// have their own try blocks, so a bad text in one of them is logged and the remaining keys are
// still taken in. Only an exception outside those two reaches the outer catch, which leaves
// IsRemoteDataFetched as it was.
void PromotionsManager::OnRemoteConfigLoaded() {
    using RC = RemoteConfigManager;
    try {
        FirebaseShowUpsellPAVU = RC::FetchInt("show_upsell_pavu", FirebaseShowUpsellPAVU);
        try {
            SpecialOfferHandler::specialOfferData =
                RC::FetchString("special_offer_data", SpecialOfferHandler::specialOfferData);
            // An empty text is replaced by the one shipped in GameDatas, if that object exists
            // yet; otherwise the empty text goes on to the parser.
            if (SpecialOfferHandler::specialOfferData.empty() && GameDatas::instance)
                SpecialOfferHandler::specialOfferData = GameDatas::instance->GetSpecialOfferData().text;
            SpecialOfferHandler::DeserializeSpecialOfferPack(SpecialOfferHandler::specialOfferData);
            // Stands after the parse, so a pack set that throws also leaves the former Effect in
            // place. Only the value 1 turns the effect on; 0, 2 or a missing key turn it off.
            Effect = RC::FetchInt("special_offer_effect", 0) == 1;
        } catch (const std::exception& e) {
            // A refused pack set keeps the last good one (in memory and on disk).
            engine::Log::Error(std::string("Track2> ") + DEBUG_TAG + "special_offer_data");
            engine::Log::Error(std::string("Message2> ") + e.what());
        }
        EndScreenPromotionData = RC::FetchString("EndScreen_Promotion_Sequence", EndScreenPromotionData);
        // The end-screen text falls back to GameDatas as the packs do; the pause-screen text
        // further down has no such fallback and may stay empty.
        if (EndScreenPromotionData.empty() && GameDatas::instance)
            EndScreenPromotionData = GameDatas::instance->GetEndScreenPromoData().text;
        engine::Log::Info("[EndScreenPromotionSeqHandler:] " + EndScreenPromotionData);
        try {
            const std::string seq = RC::FetchString("SpecialOffer_Popup_Sequence", Seq::obtainedFirebaseJson);
            // Init runs even when no sequence text came, and before the text is applied. An empty
            // text leaves obtainedFirebaseJson untouched, so it stays usable as the fallback of
            // the next intake.
            Seq::Init();
            if (!seq.empty()) {
                Seq::obtainedFirebaseJson = seq;
                Seq::PopulateFromFirebaseToEndScreenSO(seq);
            }
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("SpecialOffer_Popup_Sequence Remote Exception Message: ") + e.what() +
                               " StackTrack2: " + DEBUG_TAG);
        }
        PauseScreenPromotionData = RC::FetchString("pausescreen_promotion_sequence", PauseScreenPromotionData);
        engine::Log::Info("[PauseScreenPromotionSeqHandler:] " + PauseScreenPromotionData);
        // Means that the intake ran to its end, not that every text was accepted: a pack set or
        // popup sequence refused above still gets here.
        IsRemoteDataFetched = true;
        engine::Log::Info("PromotionDone");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Track> ") + DEBUG_TAG + "OnRemoteConfigLoaded");
        engine::Log::Error(std::string("Message> ") + e.what());
        engine::Log::Info("PromotionDone");
    }
}

int PromotionsManager::AppearanceCounter() { return PlayerRecord().AppearanceCounter; }
void PromotionsManager::AppearanceCounter(int v) { PlayerRecord().AppearanceCounter = v; }
int PromotionsManager::PromotionCounter() { return PlayerRecord().PromotionCounter; }
void PromotionsManager::PromotionCounter(int v) { PlayerRecord().PromotionCounter = v; }
int PromotionsManager::IngameImpressionCounter() { return PlayerRecord().IngameImpressionCounter; }
void PromotionsManager::IngameImpressionCounter(int v) { PlayerRecord().IngameImpressionCounter = v; }
int PromotionsManager::PromotionLoopCounter() { return PlayerRecord().PromotionLoopCounter; }
void PromotionsManager::PromotionLoopCounter(int v) { PlayerRecord().PromotionLoopCounter = v; }

// The older upsell sequence (nothing fills it in this game): an entry's text field, or "".
namespace {
// Entry 2 is looked up under the key "2". The tests must come before the indexing: on a const json
// object, operator[] does not insert a missing key but has undefined behaviour. A null sequence, a
// missing entry and a field that is not a string all give "".
std::string UpsellEntryField(int entry, const char* field) {
    const nlohmann::json& seq = PromotionsManager::UpsellSequence;
    const std::string key = std::to_string(entry);
    if (!seq.is_object() || !seq.contains(key) || !seq[key].is_object()) return "";
    const nlohmann::json& e = seq[key];
    return e.contains(field) && e[field].is_string() ? e[field].get<std::string>() : "";
}
}  // namespace

std::string PromotionsManager::GetActualIAPId(int entry) { return UpsellEntryField(entry, "promoted_iap_id"); }
std::string PromotionsManager::GetOfferIAPId(int entry) { return UpsellEntryField(entry, "promoted_iap_cost"); }
// A missing entry gives an empty SKU, and a SKU for which the catalogue returns no product gives
// the Special_Pack amount, so the caller gets a number in every case.
int PromotionsManager::GetCoinCount(int entry) {
    const IAPProduct* p = IAPManager::GetIAPProductWithSKU(GetActualIAPId(entry));
    return p ? p->Reward : C::Special_Pack();
}

// With instance null, a purchase callback still pending from an earlier popup only logs its
// outcome and reaches no popup object.
void PromotionsManager::ResetForTests() {
    UpsellSequence = nullptr;
    instance = nullptr;
    IsRemoteDataFetched = false;
    canFetchNxtSpecialOfferOnlyOnce = true;
    ShowUpsellPopUp = isUpsellPopup = false;
    Effect = true;
    FirebaseShowUpsellPAVU = FirebaseShowUpsellInStore = 1;
    runningOffer = 3;
    UpsellIAPData.clear();
    EndScreenPromotionData.clear();
    PauseScreenPromotionData.clear();
}

// ---------------------------------------------------------------- the popup

void PromotionsManager::Awake() {
    instance = this;
    Seq::Init();
    // The back handler holds this, so the registration is released in OnDestroy.
    m_presence.Set(ScreenClass::PromotionsManager, this, {.back = [this] { OnBackButtonHandler(); }});
}

void PromotionsManager::OnEnable() {
    // The registered action does nothing. The owner and the name together form the key by which
    // OnDisable removes it, so both must stay the same in the two calls.
    UpdateManager::OnUpdateAction.Add(this, "PromotionsManager.Update", [] {});
    // The hub under the popup takes no taps while it is open.
    Installed<Screens>::Get().SetHubInput(false);
}
// Undoes OnEnable and also drops a price overwrite still waiting in Invoke. The hub gets its input
// back here, whichever way the popup was closed.
void PromotionsManager::OnDisable() {
    UpdateManager::OnUpdateAction.Remove(this, "PromotionsManager.Update");
    CancelInvoke();
    Installed<Screens>::Get().SetHubInput(true);
}

void PromotionsManager::OnDestroy() {
    m_presence.Release();
    // If another popup's Awake has already taken over the pointer, destroying this one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

// The design has to be chosen first, because showUpsellPopup builds its cards from
// m_specialOfferUIPrefab.
void PromotionsManager::Start() {
    ChooseCardDesign();
    showUpsellPopup();
}

// Maps "A", "B" and "C" to 0, 1 and 2, and any other text to 3, which lies past the end of a list
// of three. The default prefab and an empty m_template then stay. The same happens when the list
// is too short: "B" with one template gives 1 < 1, which is false. A fourth template in the list
// would be picked for every unknown text.
void PromotionsManager::ChooseCardDesign() {
    const std::string& t = C::showOfferCreativeTemplate;
    engine::Log::Info(std::string(DEBUG_TAG) + "offer card design: " + (t.empty() ? "the default" : t));
    const std::size_t index = t == "A" ? 0 : t == "B" ? 1 : t == "C" ? 2 : 3;
    if (index < creativeTemplates.size() && creativeTemplates[index]) {
        m_specialOfferUIPrefab = creativeTemplates[index];
        m_template = t;
    }
}

// The automatic offer wins when both flags are set; showUpsellPopup tests them in the same order,
// so showings and purchases report the same source.
std::string PromotionsManager::Source() const {
    if (C::IsAutoOffer) return "auto";
    if (C::isFloating) return "float_button";
    return "more_offer_store";
}

// Picks the offers, builds the cards, starts the panel's transition, then counts, reports and
// saves the showing. The listeners hear last, when m_cards is filled.
void PromotionsManager::showUpsellPopup() {
    // The pick is made once and then reused: while the flag stays false, reopening the popup shows
    // the same SKUs instead of asking the sequences again.
    if (canFetchNxtSpecialOfferOnlyOnce) {
        Seq::GetCurrentOffer();
        Seq::GetCurrentOffers();
        canFetchNxtSpecialOfferOnlyOnce = false;
    }
    // The daily-rewards popup hears that the offer had its turn in this run.
    DailyRewardsManager::isSpeicalOfferShown = true;
    // Leaves before anything is counted, reported or saved, but after the daily-rewards flag is
    // set.
    if (!UpsellLoaded()) return;
    // Without a picked offer there is nothing to show: the popup closes again.
    if (Seq::obtainedSpecialOfferSKU.empty() || !Seq::obtainedSpecialOfferSKUs ||
        Seq::obtainedSpecialOfferSKUs->empty()) {
        engine::Log::Info(std::string(DEBUG_TAG) + "no special offer in the sequences; the popup closes");
        LevelLoader::UnloadAdditive(Strings::SCENE_PROMOTION_POP_UP);
        return;
    }
    m_cards.clear();
    // Counts the cards built, not the SKUs read. With SKUs X, Y and Z where X has no pack, Y gets
    // index 0 and the selected dot, matching m_cards.front().
    int index = 0;
    for (const std::string& sku : *Seq::obtainedSpecialOfferSKUs) {
        SpecialOfferHandler::OfferPack* pack = SpecialOfferHandler::GetOfferPackBySKU(sku);
        // A card whose pack or product is missing would sell nothing sound: it is left out.
        if (!pack || !IAPManager::GetIAPProductWithSKU(sku)) {
            engine::Log::Error(std::string(DEBUG_TAG) + "no " + (pack ? "catalogue product" : "offer pack") + " for " +
                               sku + "; its card is left out");
            continue;
        }
        // Neither the prefab nor the content changes inside the loop, so if one is missing no
        // later SKU could get a card either.
        if (!m_specialOfferUIPrefab || !m_specialOfferContent) break;
        SpecialOfferUI& card = m_specialOfferUIPrefab(*m_specialOfferContent);
        // The card is switched off while its pack is filled in; EnableCardObject is called on it
        // further down.
        card.gameObject().SetActive(false);
        card.InitSpecialOffer(*pack);
        m_cards.push_back(&card);
        // The dot is null when the dot template or its parent is not set, and it is passed on as
        // it is, so listeners must accept a null dot.
        engine::Image* dot = m_Dot && m_DotParant ? &m_Dot(*m_DotParant) : nullptr;
        if (m_Effect) m_Effect(card.gameObject()).SetActive(Effect);
        for (ISpecialOfferPopup* l : iSpecialOfferPopup) {
            if (index == 0) l->SelectColor(dot);
            else l->DeSelectColor(dot);
        }
        ++index;
    }
    // The first card is enabled with false right away; the transition's callback then calls all of
    // them, the first included, with true. The list may be empty when every SKU was left out.
    if (!m_cards.empty()) m_cards.front()->EnableCardObject(false);
    if (auto* transition = m_specialOferPanel ? m_specialOferPanel->GetComponent<PopupTransaction>() : nullptr) {
        transition->EnablePanel([this](bool) {
            for (SpecialOfferUI* card : m_cards) card->EnableCardObject(true);
        });
    }
    GAHelper::LogFireBaseEvent(kPopupEvent, "action", "shown", false);
    QLNFireBaseEvents::upsell_popup_shown();
    // Raised before it is reported, so a player whose counter stands at 0 reports 1 for the first
    // showing. The Save below writes the new count.
    AppearanceCounter(AppearanceCounter() + 1);
    GAHelper::LogFireBaseEvent(kPopupEvent, "appearance_counter", AppearanceCounter(), false);
    if (C::IsAutoOffer) {
        GAHelper::LogFireBaseEvent(kPopupEvent, "source", "auto", false);
        GAHelper::LogFireBaseEvent(kPopupEvent, "creative", C::showOfferCreativeTemplate, false);
    } else if (C::isFloating) {
        GAHelper::LogFireBaseEvent(kPopupEvent, "source", "float_button", false);
        GAHelper::LogFireBaseEvent(kPopupEvent, "creative", C::showOfferCreativeTemplate, false);
    } else {
        GAHelper::LogFireBaseEvent(kPopupEvent, "source", "more_offer_store", false);
    }
    GAHelper::LogFireBaseEvent(kPopupEvent, "producd_id", Seq::obtainedSpecialOfferSKU, false);
    GAHelper::LogFireBaseEvent(kPopupEvent, "discounted", 1, true);
    QLNPlayerState::Save();
    // Walks a copy of the list, so a listener may add or remove entries during the call without
    // breaking the loop.
    for (ISpecialOfferPopup* l : std::vector<ISpecialOfferPopup*>(iSpecialOfferPopup)) l->OnAllPopupSetupDone();
}

// Keeps what follows the last slash: "art/offers/pack.png" gives "pack.png", and a name without a
// slash is returned whole.
std::string PromotionsManager::GetImageUrlForFirebaseEvent() const {
    if (imageURL.empty()) return "";
    const auto slash = imageURL.find_last_of('/');
    return slash == std::string::npos ? imageURL : imageURL.substr(slash + 1);
}

void PromotionsManager::LaterClicked(const std::string& promotionType) {
    QLNFireBaseEvents::UpsellPopup("later", promotionType, m_currentProductName, GetImageUrlForFirebaseEvent(),
                                   AppearanceCounter());
    LevelLoader::UnloadAdditive(Strings::SCENE_PROMOTION_POP_UP);
    // Cleared so that the next showing is not reported as coming from the floating button by
    // mistake.
    C::isFloating = false;
    // The intake is static and touches no popup member, so it does not matter that the scene was
    // just told to unload.
    OnRemoteConfigLoaded();
}

// Unlike LaterClicked, this only unloads: no event is sent and no new intake is run.
void PromotionsManager::OnBackButtonHandler() { LevelLoader::UnloadAdditive(Strings::SCENE_PROMOTION_POP_UP); }

// Waits one second. The action calls a static function and captures nothing, and OnDisable cancels
// it if the popup goes first.
void PromotionsManager::InvokeOverwritingSpecialOfferPrice() {
    Invoke("MInvokeOverwritingSpecialOfferPrice", 1.0f, [] { SpecialOfferHandler::OverwritingSpecialOfferPrice(); });
}

// Looks up the product and the pack, stores what the later reports need, checks the network and
// then starts the purchase. On the two early returns, a missing record or no network, the callback
// is not called.
void PromotionsManager::BuySpecialOffer(const std::string& sku, std::function<void(bool, std::string)> callback) {
    const IAPProduct* product = IAPManager::GetIAPProductWithSKU(sku);
    const SpecialOfferHandler::OfferPack* pack = SpecialOfferHandler::GetOfferPackBySKU(sku);
    // Tested before any member is written, so a refused SKU leaves the name, price and callback of
    // the previous purchase alone.
    if (!product || !pack) {
        engine::Log::Error(std::string(DEBUG_TAG) + "BuySpecialOffer: no " +
                           (pack ? "catalogue product" : "offer pack") + " for " + sku + "; not sold");
        return;
    }
    m_onPurchaseCallback = std::move(callback);
    m_currentProductId = sku;
    m_productPrice = QLNUtility::GetCurrencyWithSymbol(pack->price);
    std::vector<RewardStruct> rewards = SpecialOfferHandler::PackRewards(sku);
    m_currentProductName = pack->offerName;
    // The true argument also brings up the no-internet popup. The "buy" event comes after this
    // check, so an offline tap is not reported.
    if (!C::NetworkAvailable(true)) return;
    QLNFireBaseEvents::UpsellPopup("buy", "", m_currentProductName, GetImageUrlForFirebaseEvent(), AppearanceCounter());
    // Taken now and copied into the success callback, because the flags behind Source can change
    // before the store answers.
    const std::string source = Source();
    const std::string callOut = IAPManager::GetRemoteIAPProduct(sku).callOutTag;
    if (!callOut.empty()) tagName = TextLocalization::Get(callOut);
    PurchaseBuilder(sku)
        .Rewards(std::move(rewards))
        .Source(source)
        .Placement("promotion_popup")
        .Announce([this](const PurchaseRequest& r) {
            QLNFireBaseEvents::IAPGet(m_currentProductName, r.sku, m_productPrice, r.source,
                                      tagName.empty() ? "none" : tagName, false, r.source);
        })
        .OnSuccess([sku, source](bool isValid) {
            // A paid purchase is no error; one whose receipt did not check out is.
            const std::string line = std::string(DEBUG_TAG) + "OnPurchaseSuccess: " + (isValid ? "True" : "False");
            if (isValid) engine::Log::Info(line);
            else engine::Log::Error(line);
            // The popup may have been closed while the store was working. Then the outcome is only
            // logged: neither the card's callback nor the IAPBuy report runs.
            if (!instance) return;
            if (instance->m_onPurchaseCallback) instance->m_onPurchaseCallback(true, sku);
            const IAPProduct* p = IAPManager::GetIAPProductWithSKU(sku);
            const std::string callOut = IAPManager::GetRemoteIAPProduct(sku).callOutTag;
            QLNFireBaseEvents::IAPBuy(p ? p->Reward : 0, sku, instance->m_currentProductName, isValid,
                                      instance->m_productPrice, source,
                                      callOut.empty() ? "" : TextLocalization::Get(callOut), false, source);
        })
        .OnFailure([sku](std::string error) {
            // The player's own cancel is an ordinary outcome, not an error.
            const std::string line = std::string(DEBUG_TAG) + "PurchasedFailed: " + error;
            // A cancel is recognised by its text alone, so the store must pass on exactly
            // kCancelledText. The callback hears false for a cancel and for a real failure alike.
            if (error == platform::LocalStore::kCancelledText) engine::Log::Info(line);
            else engine::Log::Error(std::string(DEBUG_TAG) + "QLN_ERROR: PurchasedFailed: " + error);
            if (instance && instance->m_onPurchaseCallback) instance->m_onPurchaseCallback(false, sku);
        })
        .Start();
}

// ---------------------------------------------------------------- the older paths

namespace {

// A text field of entry `entry` of an older sequence; "" when it is missing.
std::string EntryField(const nlohmann::json& seq, int entry, const char* field) {
    // The same guards as UpsellEntryField, but for whichever sequence is passed in: entry 3 is
    // read under the key "3".
    const std::string key = std::to_string(entry);
    if (!seq.is_object() || !seq.contains(key) || !seq[key].is_object()) return "";
    const nlohmann::json& e = seq[key];
    return e.contains(field) && e[field].is_string() ? e[field].get<std::string>() : "";
}

// EntryField answers "" both for a missing entry and for a missing field; this tells the two
// apart.
bool HasEntry(const nlohmann::json& seq, int entry) {
    return seq.is_object() && seq.contains(std::to_string(entry)) && seq[std::to_string(entry)].is_object();
}

// The localised call-out tag of the SKU's remote record; "" without one.
std::string CallOutText(const std::string& sku) {
    const std::string key = IAPManager::GetRemoteIAPProduct(sku).callOutTag;
    return key.empty() ? "" : TextLocalization::Get(key);
}

// The purchase report of an older path, with the coin totals for a coin pack.
void ReportOlderPurchase(const std::string& sku, const std::string& name, bool isValid, const std::string& source) {
    // The reward comes from the catalogue record of the SKU passed in. Only a coin product also
    // sends the earned total and the balance, the latter as it stands at the moment of the report.
    const int reward = IAPManager::GetIAPReward(sku);
    if (IAPManager::GetCurrencyTypeBySKU(sku) == CurrencyType::Coin) {
        QLNFireBaseEvents::TotalCoinsEarned("iap_packs", reward);
        GAHelper::UserProperty("total_coins_earned", reward);
        GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    }
    QLNFireBaseEvents::IAPBuy(reward, sku, name, isValid, IAPManager::GetIAPDisplayPrice(sku), source, CallOutText(sku),
                              false, source);
}

// Logs every failure as information, a cancel included, and needs no popup, so it can be handed
// over directly as the failure callback.
void LogOlderFailure(const std::string& error) {
    engine::Log::Info(std::string(PromotionsManager::DEBUG_TAG) + "PurchasedFailed: " + error);
}

}  // namespace

void PromotionsManager::BuySpecialOffer(const engine::GameObject& clicked) {
    const std::string& name = clicked.name;
    const auto underscore = name.find('_');
    int entry = 0;
    try {
        // Reads the number after the first underscore: "Offer_2" gives 2. "Offer" has no
        // underscore and "Offer_x" makes stoi throw, as does "Buy_Offer_2", where the text read is
        // "Offer_2"; all of these give entry 0.
        entry = underscore == std::string::npos ? 0 : std::stoi(name.substr(underscore + 1));
    } catch (const std::exception&) {
        entry = 0;
    }
    // Kept for UpdateSpecialOfferInventory, which reads the same entry again once the purchase has
    // succeeded.
    OfferClicked = entry;
    currentIAPName = EntryField(UpsellSequence, entry, "promoted_iap");
    promotedIAPID = EntryField(UpsellSequence, entry, "promoted_iap_cost");
    // Both tests are needed: the entry must exist, and the SKU that is charged must be in the
    // catalogue. Nothing is reported or started before they pass.
    if (!HasEntry(UpsellSequence, entry) || !IAPManager::GetIAPProductWithSKU(promotedIAPID)) {
        engine::Log::Error(std::string(DEBUG_TAG) + "no upsell entry on sale for " + name + "; not sold");
        return;
    }
    const int coins = GetCoinCount(entry);
    C::IapCoinToBeAdded = coins;
    QLNFireBaseEvents::UpsellPopup("buy", "", currentIAPName, GetImageUrlForFirebaseEvent(), AppearanceCounter());
    const std::string source = Source();
    if (const std::string tag = CallOutText(promotedIAPID); !tag.empty()) tagName = tag;
    // A local copy for the Announce callback, with "none" standing for no tag.
    const std::string tag = tagName.empty() ? "none" : tagName;
    if (!C::NetworkAvailable(true)) return;
    const std::string actual = GetActualIAPId(entry);
    PurchaseBuilder(promotedIAPID)
        .Rewards({{CurrencyType::Coin, coins}})
        .Source(source)
        .Placement("promotion_popup")
        .Announce([actual, source, tag](const PurchaseRequest& r) {
            QLNFireBaseEvents::IAPGet(actual, r.sku, IAPManager::GetIAPDisplayPrice(r.sku), source, tag, false, source);
        })
        .OnSuccess([](bool isValid) {
            // The report needs the popup's OfferClicked, so it is skipped once the popup is gone.
            if (instance) instance->UpdateSpecialOfferInventory(isValid);
        })
        .OnFailure(LogOlderFailure)
        .Start();
}

void PromotionsManager::UpdateSpecialOfferInventory(bool isValid) {
    // Switches to the product whose coins were credited, so the report carries that SKU and its
    // display price, not those of the "promoted_iap_cost" SKU that was charged.
    promotedIAPID = EntryField(UpsellSequence, OfferClicked, "promoted_iap_id");
    ReportOlderPurchase(promotedIAPID, promotedIAPID, isValid, Source());
}

void PromotionsManager::BuyUpsellOffer() {
    if (!HasEntry(UpsellSequence, 1)) {
        engine::Log::Error(std::string(DEBUG_TAG) + "BuyUpsellOffer: no upsell entry 1");
        return;
    }
    promotedIAPID = EntryField(UpsellSequence, 1, "promoted_iap_id");
    QLNFireBaseEvents::UpsellPopup("buy", "", currentIAPName, GetImageUrlForFirebaseEvent(), AppearanceCounter());
    if (const std::string tag = CallOutText(promotedIAPID); !tag.empty()) tagName = tag;
    QLNFireBaseEvents::IAPGet(EntryField(UpsellSequence, 1, "promoted_iap"), promotedIAPID,
                              IAPManager::GetIAPDisplayPrice("com.quilloran.pmk.offers"), "upsell_popup",
                              tagName.empty() ? "none" : tagName, false, "upsell_popup");
    // Offline the popup stays open, and NetworkAvailable brings up its own message. The hub's
    // button is hidden below in both cases.
    if (C::NetworkAvailable(true)) {
        LevelLoader::UnloadAdditive(Strings::SCENE_PROMOTION_POP_UP);
        C::isFloating = false;
    }
    Installed<Screens>::Get().HideHubOfferButton();
}

void PromotionsManager::BuyPromotionOffer() {
    // Read once, so the SKU, the name and the coins below all come from the same entry.
    const int entry = PromotionCounter();
    // The entry's own SKU is what is bought (an earlier path's SKU is not carried over).
    promotedIAPID = EntryField(PromotionSequence, entry, "promoted_iap_cost");
    currentIAPName = EntryField(PromotionSequence, entry, "promoted_iap");
    if (!HasEntry(PromotionSequence, entry) || !IAPManager::GetIAPProductWithSKU(promotedIAPID)) {
        engine::Log::Error(std::string(DEBUG_TAG) + "no promotion entry on sale at " + std::to_string(entry) +
                           "; not sold");
        return;
    }
    // The coins of the product the promotion entry itself names (the upsell sequence's entry
    // of the same number is another offer's).
    const IAPProduct* named = IAPManager::GetIAPProductWithSKU(EntryField(PromotionSequence, entry, "promoted_iap_id"));
    // An entry whose "promoted_iap_id" has no product still credits coins, namely the Special_Pack
    // amount.
    const int coins = named ? named->Reward : C::Special_Pack();
    C::IapCoinToBeAdded = coins;
    QLNFireBaseEvents::UpsellPopup("buy", "", currentIAPName, GetImageUrlForFirebaseEvent(), AppearanceCounter());
    if (const std::string tag = CallOutText(promotedIAPID); !tag.empty()) tagName = tag;
    const std::string tag = tagName.empty() ? "none" : tagName;
    if (!C::NetworkAvailable(true)) return;
    // Copied because the popup is unloaded on the next line: the callbacks hold the name, the tag
    // and the SKU by value and use neither this nor instance.
    const std::string name = currentIAPName;
    LevelLoader::UnloadAdditive(Strings::SCENE_PROMOTION_POP_UP);
    C::isFloating = false;
    // The popup closes first: the outcome is reported without it.
    PurchaseBuilder(promotedIAPID)
        .Rewards({{CurrencyType::Coin, coins}})
        .Source("upsell_popup")
        .Placement("promotion_popup")
        .Announce([name, tag](const PurchaseRequest& r) {
            QLNFireBaseEvents::IAPGet(name, r.sku, IAPManager::GetIAPDisplayPrice(r.sku), "upsell_popup", tag, false,
                                      "upsell_popup");
        })
        .OnSuccess(
            [sku = promotedIAPID, name](bool isValid) { ReportOlderPurchase(sku, name, isValid, "upsell_popup"); })
        .OnFailure(LogOlderFailure)
        .Start();
}

// Sends the same report as the success callback above, but from live values: promotedIAPID and
// PromotionCounter must still belong to the entry that was bought.
void PromotionsManager::UpdatePromotionInventory(bool isValid) {
    ReportOlderPurchase(promotedIAPID, EntryField(PromotionSequence, PromotionCounter(), "promoted_iap"), isValid,
                        "upsell_popup");
}

void PromotionsManager::openPromotedApp() {
    QLNFireBaseEvents::UpsellPopup("install", "", currentIAPName, GetImageUrlForFirebaseEvent(), AppearanceCounter());
    // The first call asks silently; only when it says no does the second one show the message. The
    // popup then stays open, though the "install" event has already been sent.
    if (!C::NetworkAvailable(false)) {
        C::NetworkAvailable(true);  // the no-internet popup
        return;
    }
    const std::string url = EntryField(PromotionSequence, PromotionCounter(), "promotion_url");
    // The popup closes before the link is tested, so an entry without a link also closes it, and
    // only an error is logged.
    LevelLoader::UnloadAdditive(Strings::SCENE_PROMOTION_POP_UP);
    C::isFloating = false;
    if (url.empty()) {
        engine::Log::Error(std::string(DEBUG_TAG) + "openPromotedApp: the promotion entry names no link");
        return;
    }
    ui::OpenLink(url);
}
