/*
 * Builds the in-game store screen and runs its purchases and reward videos. BuildStoreScene
 * creates the scrolling list with its empty sections; Start then fills them with tiles, and Layout
 * stacks those that have any. The section counters are shared state: they give a new tile its
 * place, keep offers from being added twice and tell Layout how high a section is. A buy goes from
 * BuyProduct through PurchaseBuilder to OnPurchaseSuccess or OnPurchaseFailed, which work on the
 * product id and callback that BuyProduct kept. Offers may come late, through checks that repeat
 * until the remote data or a connection is there.
 */
#include "economy/StoreScene.h"
#include "ui/ScreenPresence.h"
#include "core/Installed.h"
#include "content/StylingScreenQueries.h"

#include <algorithm>
#include <cmath>

#include "ads/AdRemoveOfferMessage.h"
#include "ads/QLNAdHelper.h"
#include "analytics/QLNIAPHelper.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "core/Wallet.h"
#include "economy/HeaderCoinHandler.h"
#include "economy/IAPManager.h"
#include "economy/PromotionsManager.h"
#include "economy/ScrollHeader.h"
#include "economy/SpecialOfferHandler.h"
#include "economy/SpecialOfferSlots.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "rewards/TimedRewardedPerks.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/UpdateManager.h"

namespace {

using C = QLNGameConstants;
using Type = StoreSlot::Type;
constexpr const char* kIapClickedPref = "IAP_clicked";
constexpr const char* kCheckForOffers = "InvokeCheckForOffers";
// The drawn video amounts are kept under these two keys, so an amount already drawn is still the
// one on offer when the store is opened again.
constexpr const char* kPerksCoinPref = "Current_Bridal_Perks_Coin_Value";
constexpr const char* kPerksDiamondPref = "Current_Bridal_Perks_Diamond_Value";

// Layout, in reference-canvas units.
constexpr ui::Rect kTitleBar{0, 1620, 1080, 140};
// The back button and the title are placed inside the title bar, not on the canvas.
constexpr ui::Rect kBack{30, 20, 100, 100};
constexpr ui::Rect kTitle{160, 10, 760, 120};
// The list, above the remove-ads line at the bottom; without the line it reaches the bottom.
constexpr ui::Rect kList{0, 90, 1080, 1530};
// Spans 10 to 80 from the bottom, so it ends just below the list, which starts at 90.
constexpr ui::Rect kAdRemoveLine{40, 10, 1000, 70};
constexpr float kListW = 1080, kHeaderH = 110, kRowH = 450, kTopPad = 20, kBottomPad = 60;
// Left edges of the three columns, 340 apart. There must be kColumns entries, because TilePlace
// indexes this array with index % kColumns.
constexpr float kColumnX[3] = {40, 380, 720};
constexpr int kColumns = 3;
// The auto-scroll moves at least this much time per frame, so it ends even on a frozen clock.
constexpr float kMinScrollStep = 1.0f / 240;

// Analytics name for a pack number. Numbers 7 and 8 share a name; 9 and 10, which PackNumber
// accepts, give an empty string, and TriggerFirebaseEvent then falls back to the product's own
// name.
std::string PackName(int n) {
    switch (n) {
        case 1: return "budget";
        case 2: return "bargain";
        case 3: return "steal";
        case 4: return "hot_deal";
        case 5: return "super_sale";
        case 6: return "buys_everything";
        case 7:
        case 8: return "value_pack";
        default: return "";
    }
}

// The pack number of "com.quilloran.pmk.<kind>N" for N from 1 to 10; 0 otherwise.
int PackNumber(const std::string& sku, const std::string& kind) {
    // The whole id is compared, not just its beginning, so "coinpack10" is never taken for pack 1.
    // Callers use the result as a condition, which works because 0 is not a pack number.
    const std::string prefix = std::string(IAPManager::kSkuPrefix) + kind;
    for (int n = 1; n <= 10; ++n)
        if (sku == prefix + std::to_string(n)) return n;
    return 0;
}

bool IsOfferSku(const std::string& sku) {
    // The first offer id carries no number and the others run from 2 to 7, so an id ending in
    // "offers1" or "offers8" is not an offer.
    if (sku == "com.quilloran.pmk.offers") return true;
    for (int n = 2; n <= 7; ++n)
        if (sku == "com.quilloran.pmk.offers" + std::to_string(n)) return true;
    return false;
}

// A section's container: tiles placed in rows of three from its top.
engine::GameObject& Section(engine::GameObject& content, const char* name) {
    engine::GameObject& go = content.CreateChild(name);
    // With anchor and pivot both at the top-left corner, the section grows downwards when Layout
    // sets its height, and its tiles stay where they were placed.
    go.Rect().SetAnchor({0, 1});
    go.Rect().pivot = {0, 1};
    go.Rect().sizeDelta = {kListW, 0};
    return go;
}

// Index 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1, so x is 380 and y is -450 - kSlotHeight.
// The y is negative because it is measured down from the section's top.
engine::Vec2 TilePlace(int index) {
    return {kColumnX[index % kColumns], -static_cast<float>(index / kColumns) * kRowH - kSlotHeight};
}

// A template, so that the concrete slot type is handed back and the caller can go straight on to a
// method of that type, such as InitWatchVideoSlot.
template <class T>
T& Anchored(T& slot) {
    // Tiles are placed from the section's top-left corner.
    auto& rect = slot.gameObject().Rect();
    rect.SetAnchor({0, 1});
    return slot;
}

}  // namespace

// ---------------------------------------------------------------- tables

StoreSlot::Type StoreScene::GetSlotType(const std::string& sku) {
    // An id that matches none of the tests becomes NONE, and InitCurrencySlot passes over it. A
    // newly sold kind of product therefore has to be recognised here before it can get a tile.
    if (PackNumber(sku, "coinpack")) return Type::COIN;
    if (PackNumber(sku, "diamondpack")) return Type::DIAMOND;
    if (IsOfferSku(sku)) return Type::SPECIALOFFERS;
    if (sku == "com.quilloran.pmk.removeads") return Type::NOADS;
    return Type::NONE;
}

// Names a product for analytics only. An empty result means unknown, and the caller has to supply
// another name.
std::string StoreScene::GetProductName(const std::string& sku) {
    if (int n = PackNumber(sku, "coinpack")) return PackName(n);
    if (int n = PackNumber(sku, "diamondpack")) return PackName(n);
    if (IsOfferSku(sku)) return "special_offer";
    if (sku == "com.quilloran.pmk.removeads") return "ads_free_gameplay";
    return "";
}

// Turns the place the store was opened from into its analytics name. Multiplayer is tested first
// and wins if both flags are set: "End Screen" gives "se_end_screen" there, "sevent_end_screen" in
// a special event and "sd_end_screen" otherwise. "MainMenu" takes no prefix, and an unlisted
// source is passed on unchanged.
std::string StoreScene::MapEntrySource(const std::string& s, bool multiplayer, bool specialEvents) {
    const char* prefix = multiplayer ? "se_" : specialEvents ? "sevent_" : "sd_";
    if (s == "Ingame Screen") return std::string(prefix) + "ingame_store_buttton";
    if (s == "End Screen") return std::string(prefix) + "end_screen";
    if (s == "Level Select") return std::string(prefix) + "level_select";
    if (s == "MainMenu") return "home_screen";
    return s;
}

// Neither a remove-ads product nor an offer has a single currency amount, so both get a zero-coin
// entry here. For an offer, BuyProduct replaces it with the rewards of the pack.
std::vector<RewardStruct> StoreScene::RewardsFor(Type slotType, const IAPProduct& product) {
    if (slotType == Type::COIN) return {{CurrencyType::Coin, product.Reward}};
    if (slotType == Type::DIAMOND) return {{CurrencyType::Diamond, product.Reward}};
    return {{CurrencyType::Coin, 0}};
}

// Linear movement with the progress clamped to 0..1, so a late frame cannot overshoot. From 1 to 0
// in 1 second, t = 0.25 gives 0.75. An inTime of zero or less counts as 1 second, which also
// avoids a division by zero.
float StoreScene::AutoScrollPosition(float from, float to, float inTime, float t) {
    const float duration = inTime > 0 ? inTime : 1.0f;
    const float progress = std::clamp(t / duration, 0.0f, 1.0f);
    return from + (to - from) * progress;
}

// ---------------------------------------------------------------- lifecycle

void StoreScene::Awake() {
    // The purchase callbacks reach the store through Instance, so it is set before anything can be
    // bought.
    Instance = this;
    m_presence.Set(ScreenClass::StoreScene, this, {.back = [this] { OnBackButtonHandler(); }});
}

// Drops the pending connection and offer checks, which would otherwise go on re-arming themselves
// while the store is disabled.
void StoreScene::OnDisable() { CancelInvoke(); }

void StoreScene::OnDestroy() {
    StopAllRoutines();
    m_presence.Release();
    // Cleared only if it still points here; a newer store that has already registered itself keeps
    // its place.
    if (Instance == this) Instance = nullptr;
}

void StoreScene::Start() {
    // Multiplayer needs a count in text form, so an empty one becomes "0" before any store event
    // is logged.
    if (GameDatas::isMultiplayer() && GameDatas::instance && GameDatas::instance->EventCount.empty())
        GameDatas::instance->EventCount = "0";
    m_tempSpawnedStoreSlotList.clear();
    InitFirebaseSource();
    InitSpecialOfferPackSot();
    // The offers were already tried once above. While the remote data is missing, this check looks
    // again every second and adds them when it arrives.
    if (!PromotionsManager::IsRemoteDataFetched) Invoke(kCheckForOffers, 1.0f, [this] { InvokeCheckForOffers(); });
    // Tiles have to be counted before Layout runs, since Layout takes the section heights from the
    // counters.
    InitCurrencySlot();
    Layout();
    // From a GracePlay value of 1000 upwards the player is marked as free of ads, and banners are
    // destroyed at once if the ad helper exists.
    if (QLNPlayerState::GracePlay() >= 1000) {
        QLNPlayerState::RemoveAds(1);
        if (QLNAdHelper::instance) QLNAdHelper::instance->DestroyBanners();
    }
    // The same function reads the flag without an argument and writes it with one. Writing 1 after
    // the event keeps later openings from reporting it again while the flag holds.
    if (C::FTUEOpenStore() != 1) {
        const char* source = !GameDatas::isSpecialEventMode() ? "store"
                             : ScreenPresence::IsPresent(ScreenClass::SpecialEventsListUIHandler)
                                 ? "special_event_select_screen"
                                 : "spl_events_levelselect";
        QLNFireBaseEvents::FTUE_Tap("ftue_open_store", source);
        C::FTUEOpenStore(1);
    }
    // Without the remove-ads line the list reaches the bottom edge; with it, it ends above it.
    if (!adRemoveOfferMessage || !adRemoveOfferMessage->IsEnabled()) SetListBottomOffset(0);
    // Loads the amounts VideoWatched would pay out, so they are set before a video can be
    // finished.
    GetExistingCoinValue();
    GetExistingDiamondValue();
}

float StoreScene::ListBottomOffset() const {
    if (!m_scrollRect) return 0;
    return m_scrollRect->gameObject().Rect().anchoredPosition.y;
}

// The viewport keeps its top where it is and moves its bottom edge to offset.
void StoreScene::SetListBottomOffset(float offset) {
    if (!m_scrollRect) return;
    auto& rect = m_scrollRect->gameObject().Rect();
    // The top edge is worked out before either value changes. With the list at y 90 and height
    // 1530 the top is 1620, so an offset of 0 gives height 1620. Repeating the call with the same
    // offset changes nothing.
    const float top = rect.anchoredPosition.y + rect.sizeDelta.y;
    rect.anchoredPosition.y = offset;
    rect.sizeDelta.y = top - offset;
}

void StoreScene::InitFirebaseSource() {
    const std::string source =
        MapEntrySource(C::storeAccessed, GameDatas::isMultiplayer(), GameDatas::isSpecialEventMode());
    // Both fields start with the entry point, but m_fireBaseSource becomes "store" at the end.
    // Purchase events therefore name the store as source and the entry point as source type.
    m_fireBaseSource = m_fireBaseSourceType = source;
    GAHelper::LogFireBaseEvent(kOpenEvent, "content_name", QLNFireBaseEvents::ChapterName(), false);
    GAHelper::LogFireBaseEvent(kOpenEvent, "level", QLNFireBaseEvents::GetCurrentLevel(), false);
    if (GameDatas::isSpecialEventMode())
        GAHelper::LogFireBaseEvent(kOpenEvent, "spl_event_name", QLNFireBaseEvents::GetSpecialEventName(), false);
    // The parameters of one event are passed in separate calls, and only the last of them passes
    // true. A parameter added here belongs before this call.
    GAHelper::LogFireBaseEvent(kOpenEvent, "source", source, true);
    m_fireBaseSource = "store";
}

// One tile per active offer pack, while offers may show in the store and there is a
// connection; offline it looks again every 2 seconds.
void StoreScene::InitSpecialOfferPackSot() {
    // Also called later by the two repeating checks. Those return early once there are offers,
    // because another run would append the same packs again below the existing ones.
    if (SpecialOfferHandler::CanShowSpecialOfferInStore() && m_specialOfferParent) {
        if (C::NetworkAvailable(false)) {
            for (SpecialOfferHandler::OfferPack* pack : SpecialOfferHandler::GetActiveSpecialOfferPack()) {
                // A pack the catalogue does not sell is not offered.
                if (!IAPManager::GetIAPProductWithSKU(pack->sku)) {
                    engine::Log::Error(std::string(DEBUG_TAG) + "no catalogue entry for offer " + pack->sku +
                                       "; not offered");
                    continue;
                }
                // One wide tile per row, centred.
                const engine::Vec2 at{(kListW - kOfferSlotWidth) / 2,
                                      -static_cast<float>(m_specialOffersCount) * kRowH - kSlotHeight};
                SpecialOfferSlots& slot =
                    Anchored(BuildSpecialOfferSlot(*m_specialOfferParent, pack->offerName, at.x, at.y));
                slot.InitSlot(pack->sku, Type::SPECIALOFFERS);
                m_tempSpawnedStoreSlotList.push_back(&slot);
                ++m_specialOffersCount;
            }
        } else {
            // No tile was built in this branch, so the section is hidden below until the check
            // finds a connection.
            Invoke("InvokeCheckForInternet", 2.0f, [this] { InvokeCheckForInternet(); });
        }
    }
    // Runs on every path, so a section without offers loses both its header and its container.
    SetActiveHeader(m_specialOffersCount > 0, Type::SPECIALOFFERS);
    ui::Show(m_specialOfferParent, m_specialOffersCount > 0);
}

void StoreScene::InvokeCheckForInternet() {
    if (!C::NetworkAvailable(false)) {
        Invoke("InvokeCheckForInternet", 2.0f, [this] { InvokeCheckForInternet(); });
        return;
    }
    // The remote-data check may have added the offers in the meantime.
    if (m_specialOffersCount > 0) return;
    InitSpecialOfferPackSot();
    // New offers push the sections below them down, so the whole list is placed again.
    Layout();
}

void StoreScene::InvokeCheckForOffers() {
    // Each call arms only one further call, so the polling ends by itself as soon as the data is
    // there.
    if (!PromotionsManager::IsRemoteDataFetched) {
        Invoke(kCheckForOffers, 1.0f, [this] { InvokeCheckForOffers(); });
        return;
    }
    // The connection check may have been first; building again would double the tiles.
    if (m_specialOffersCount > 0) return;
    InitSpecialOfferPackSot();
    Layout();
}

void StoreScene::InitCurrencySlot() {
    // Tiles follow the order of the remote list within their section. This is meant to run once
    // per store, since the counters only go up and a second run would add every tile again. The
    // three parent sections are used without a null test, so the scene builder must have set them.
    for (const RemoteIAPProduct& r : IAPManager::GetRemoteIAPProductList) {
        if (r.isActive != 1) continue;
        const Type type = GetSlotType(r.productId);
        // Offers are left out here because InitSpecialOfferPackSot builds their tiles from the
        // active packs.
        if (type != Type::COIN && type != Type::DIAMOND && type != Type::NOADS) continue;
        // A product the catalogue does not sell is not offered.
        if (!IAPManager::GetIAPProductWithSKU(r.productId)) {
            engine::Log::Error(std::string(DEBUG_TAG) + "no catalogue entry for " + r.productId + "; not offered");
            continue;
        }
        StoreSlot* slot = nullptr;
        if (type == Type::COIN) {
            // The old count is the new tile's index and the raised one is what Layout needs.
            // Products rejected above never get this far, so they leave no hole in the grid.
            const engine::Vec2 at = TilePlace(m_coinPackCount++);
            slot = &Anchored(BuildCurrencySlot(*m_coinParent, r.productName, CurrencyType::Coin, at.x, at.y));
        } else if (type == Type::DIAMOND) {
            const engine::Vec2 at = TilePlace(m_diamondPackCount++);
            slot = &Anchored(BuildCurrencySlot(*m_diamondParent, r.productName, CurrencyType::Diamond, at.x, at.y));
        } else {
            const engine::Vec2 at = TilePlace(m_noAdsCount++);
            // Kept apart from the general list, because OnPurchaseSuccess has to refresh this tile
            // after a valid purchase.
            removeAdsIAP = &Anchored(BuildRemoveAdsSlot(*m_adsParent, r.productName, at.x, at.y));
            slot = removeAdsIAP;
        }
        slot->InitSlot(r.productId, type);
        m_tempSpawnedStoreSlotList.push_back(slot);
    }
    // A configured reward of zero or less means no video tile. Video tiles continue the count of
    // the remove-ads section: after one remove-ads tile, the coin video gets index 1 (x 380) and
    // the diamond video index 2 (x 720), all in one row.
    if (C::StoreWatchVideoRewardCoin() > 0) {
        const engine::Vec2 at = TilePlace(m_noAdsCount++);
        Anchored(BuildWatchVideoSlot(*m_adsParent, "WatchVideo_Coin", CurrencyType::Coin, at.x, at.y))
            .InitWatchVideoSlot(Type::WATCHVIDEO, CurrencyType::Coin);
    }
    if (C::StoreWatchVideoRewardDiamond() > 0) {
        const engine::Vec2 at = TilePlace(m_noAdsCount++);
        Anchored(BuildWatchVideoSlot(*m_adsParent, "WatchVideo_Diamond", CurrencyType::Diamond, at.x, at.y))
            .InitWatchVideoSlot(Type::WATCHVIDEO, CurrencyType::Diamond);
    }
    SetActiveHeader(m_coinPackCount > 0, Type::COIN);
    SetActiveHeader(m_diamondPackCount > 0, Type::DIAMOND);
    SetActiveHeader(m_noAdsCount > 0, Type::NOADS);
    ui::Show(m_coinParent, m_coinPackCount > 0);
    ui::Show(m_diamondParent, m_diamondPackCount > 0);
    ui::Show(m_adsParent, m_noAdsCount > 0);
    // Coming from the perks' claim button, the list scrolls down to its end, where the video tiles
    // are. The flag is cleared first, so the next opening does not scroll again.
    if (TimedRewardedPerks::instance && TimedRewardedPerks::instance->onClickedClaimButton) {
        TimedRewardedPerks::instance->onClickedClaimButton = false;
        StartRoutine(AutoScrollContent(1, 0, 1));
    }
}

void StoreScene::SetActiveHeader(bool active, Type slotType) {
    auto it = std::find_if(m_scrollHeaderList.begin(), m_scrollHeaderList.end(),
                           [slotType](ScrollHeader* h) { return h && h->HeaderType() == slotType; });
    // A type without a header in the list is ignored.
    if (it == m_scrollHeaderList.end()) return;
    if (active) {
        // Offers can turn up after the other headers were entered, yet their section stands on
        // top, so their header goes to the front instead of the end.
        if (slotType == Type::SPECIALOFFERS && !scrollHeaderTempList.empty())
            scrollHeaderTempList.insert(scrollHeaderTempList.begin(), *it);
        else scrollHeaderTempList.push_back(*it);
    }
    (*it)->gameObject().SetActive(active);
}

// Sections top-down in a fixed order; hidden ones take no room.
void StoreScene::Layout() {
    if (!m_content) return;
    struct Part {
        Type header;
        engine::GameObject* section;
        int count;
    };
    // This order is the order on screen, from top to bottom.
    const Part parts[] = {{Type::SPECIALOFFERS, m_specialOfferParent, m_specialOffersCount},
                          {Type::COIN, m_coinParent, m_coinPackCount},
                          {Type::DIAMOND, m_diamondParent, m_diamondPackCount},
                          {Type::NOADS, m_adsParent, m_noAdsCount}};
    // Counts the distance down from the top of the content; positions use its negative. With four
    // coin tiles and nothing else, the coin header is at 20, its section at 130 with two rows of
    // 450, and the content height is 130 + 900 + 60 = 1090.
    float y = kTopPad;
    for (const Part& p : parts) {
        if (p.count <= 0) continue;
        for (ScrollHeader* h : m_scrollHeaderList)
            if (h && h->HeaderType() == p.header) {
                auto& rect = h->gameObject().Rect();
                rect.SetAnchor({0, 1});
                rect.pivot = {0, 1};
                rect.anchoredPosition = {40, -y};
            }
        y += kHeaderH;
        if (p.section) {
            p.section->Rect().anchoredPosition = {0, -y};
            const int columns = p.header == Type::SPECIALOFFERS ? 1 : kColumns;
            // Integer division rounded up to whole rows: four tiles in three columns give (4 + 2)
            // / 3 = 2 rows, three tiles give 1.
            const float h = static_cast<float>((p.count + columns - 1) / columns) * kRowH;
            p.section->Rect().sizeDelta = {kListW, h};
            y += h;
        }
    }
    // Set last, because the scroll range depends on the full height, including the margin below
    // the last section.
    m_content->Rect().sizeDelta = {kListW, y + kBottomPad};
}

engine::Routine StoreScene::AutoScrollContent(float from, float to, float inTime) {
    // InitCurrencySlot starts this routine before Start has called Layout. The wait lets the
    // content get its height before the scrolling begins.
    co_await engine::WaitSeconds(0.2f);
    // Each frame moves by its own elapsed time, so a run always ends after inTime.
    float t = 0;
    float position = from;
    // Runs only downwards; when from is not above to, the loop is skipped.
    while (position > to) {
        // On a clock that stands still, each frame still counts 1/240 second, so a run of 1 second
        // ends after about 240 frames.
        t += std::max(engine::Time::unscaledDeltaTime(), kMinScrollStep);
        position = AutoScrollPosition(from, to, inTime, t);
        if (m_scrollRect) m_scrollRect->SetNormalizedPosition({0, position});
        // Ends the run by time as well, since rounding could leave the position a little above to.
        if (t >= (inTime > 0 ? inTime : 1.0f)) break;
        co_await engine::WaitFrames(1);
    }
    if (m_scrollRect) m_scrollRect->SetNormalizedPosition({0, 0});
}

// ---------------------------------------------------------------- buying

void StoreScene::BuyProduct(const std::string& productId, Type slotType, StoreSlot::Callback callback) {
    // The checks come before any field is changed, so a request for an unknown product or without
    // a connection leaves the stored purchase data as it was.
    const IAPProduct* product = IAPManager::GetIAPProductWithSKU(productId);
    if (!product) {
        engine::Log::Error(std::string(DEBUG_TAG) + "BuyProduct: no catalogue entry for " + productId + "; not sold");
        return;
    }
    if (!C::NetworkAvailable(true)) return;
    // These fields describe the purchase in progress. The result callbacks bring no product id, so
    // the handlers and TagText read it from here.
    m_onPurchaseCallback = std::move(callback);
    m_currentProductId = productId;
    std::vector<RewardStruct> rewards = RewardsFor(slotType, *product);
    m_currentProductName = IAPManager::GetRemoteIAPProduct(productId).productName;
    if (slotType == Type::SPECIALOFFERS) {
        const SpecialOfferHandler::OfferPack* pack = SpecialOfferHandler::GetOfferPackBySKU(productId);
        if (!pack) {
            engine::Log::Error(std::string(DEBUG_TAG) + "BuyProduct: no offer pack for " + productId + "; not sold");
            return;
        }
        // The pack decides what an offer pays out and what it is called, replacing the values
        // taken from the catalogue and the remote list.
        rewards = SpecialOfferHandler::PackRewards(productId);
        m_currentProductName = pack->offerName;
    }
    // The purchase-intent event reads the rewards of the request.
    PurchaseBuilder(product->SKU)
        .Rewards(std::move(rewards))
        .Source(m_fireBaseSource)
        .Placement("store")
        .Announce([this, product](const PurchaseRequest&) { TriggerFirebaseEvent(*product); })
        .OnSuccess([](bool valid) {
            if (Instance) Instance->OnPurchaseSuccess(valid);
        })
        .OnFailure([](std::string error) {
            if (Instance) Instance->OnPurchaseFailed(error);
        })
        .Start();
}

// The tag belongs to m_currentProductId, so that must be set first. A product without one is
// reported as "none" in the intent event and as empty text in the buy event.
std::string StoreScene::TagText(bool noneWhenEmpty) const {
    const std::string key = IAPManager::GetRemoteIAPProduct(m_currentProductId).callOutTag;
    if (key.empty()) return noneWhenEmpty ? "none" : "";
    return TextLocalization::Get(key);
}

void StoreScene::TriggerFirebaseEvent(const IAPProduct& product) {
    // Kept in a field because TriggerIAPBuyEvent sends the same name once the purchase has gone
    // through.
    m_packNameForAnalytics = GetProductName(product.SKU);
    if (m_packNameForAnalytics.empty()) m_packNameForAnalytics = m_currentProductName;
    engine::Prefs::SetInt(kIapClickedPref, 1);
    QLNFireBaseEvents::IAPGet(m_packNameForAnalytics, product.SKU, product.StorePrice, m_fireBaseSource, TagText(true),
                              false, m_fireBaseSourceType);
}

void StoreScene::OnPurchaseSuccess(bool isValid) {
    engine::Log::Info(std::string(DEBUG_TAG) + "OnPurchaseSuccess: SKU:" + m_currentProductId +
                      " isValid:" + (isValid ? "True" : "False"));
    // Sent whether or not the purchase is valid; the event carries the flag.
    TriggerIAPBuyEvent(isValid);
    if (isValid) {
        // A paid purchase ends the ads, and with them the remove-ads line: the list takes its room.
        if (adRemoveOfferMessage) adRemoveOfferMessage->Hide();
        SetListBottomOffset(0);
    }
    // The pointer is null when no remove-ads tile was built.
    if (isValid && removeAdsIAP) removeAdsIAP->UpdatePurchaseState();
    if (m_onPurchaseCallback) m_onPurchaseCallback(true, m_currentProductId);
}

void StoreScene::TriggerIAPBuyEvent(bool isValid) {
    const IAPProduct* product = IAPManager::GetIAPProductWithSKU(m_currentProductId);
    // A product no longer found in the catalogue is reported with reward 0 and an empty price, so
    // the event still goes out.
    const int reward = product ? product->Reward : 0;
    QLNFireBaseEvents::TotalCoinsEarned("iap_packs", reward);
    GAHelper::UserProperty("total_coins_earned", reward);
    GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    QLNFireBaseEvents::IAPBuy(reward, m_currentProductId, m_packNameForAnalytics, isValid,
                              product ? product->StorePrice : "", m_fireBaseSource, TagText(false), false,
                              C::storeAccessed);
}

void StoreScene::OnPurchaseFailed(const std::string& error) {
    engine::Log::Info(std::string(DEBUG_TAG) + "OnPurchasedFailed: SKU:" + m_currentProductId + " Error:" + error);
    if (m_onPurchaseCallback) m_onPurchaseCallback(false, m_currentProductId);
}

// ---------------------------------------------------------------- store videos

void StoreScene::VideoWatched(CurrencyType currencyType) {
    GameDatas::video_count_source = "store";
    if (GameDatas::instance) GameDatas::instance->ManageNoAdByVideo();
    // With the perks on, the payout is the amount drawn beforehand and held in the field;
    // otherwise it is the configured one. The wallet is credited before the popup scene is loaded.
    const bool perks = C::BridalPerksOn != 0;
    if (currencyType == CurrencyType::Diamond) {
        const int amount = perks ? obtainedRandomDiamondsValToClaim : C::StoreWatchVideoRewardDiamond();
        Wallet::Credit(CurrencyType::Diamond, amount, WalletSource::Video);
        GAHelper::LogFireBaseEvent("watch_a_video_and_get_diamonds", "source_store_diamonds",
                                   C::StoreWatchVideoRewardDiamond(), true);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_DIAMOND_ADDED);
    } else {
        const int amount = perks ? obtainedRandomCoinsValToClaim : C::StoreWatchVideoRewardCoin();
        Wallet::Credit(CurrencyType::Coin, amount, WalletSource::Video);
        GAHelper::LogFireBaseEvent("watch_a_video_and_get_coins", "source_store_coins", C::StoreWatchVideoRewardCoin(),
                                   true);
        QLNFireBaseEvents::TotalCoinsEarned("video", C::StoreWatchVideoRewardCoin());
        LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_COIN_ADDED);
    }
}

void StoreScene::GetRandomCoinValues() {
    // The timed perks draw the next amount; without them the configured amount is used.
    obtainedRandomCoinsValToClaim = TimedRewardedPerks::instance
                                        ? TimedRewardedPerks::instance->GetRandomBridalPerksCoinsValToClaim()
                                        : C::StoreWatchVideoRewardCoin();
    // Saved only while the perks are on, so that GetExistingCoinValue finds the same amount at the
    // next opening.
    if (C::BridalPerksOn == 1) engine::Prefs::SetInt(kPerksCoinPref, obtainedRandomCoinsValToClaim);
}

// Works as for coins, with its own field and key, so drawing one currency leaves the other's
// pending amount alone.
void StoreScene::GetRandomDiamondValues() {
    obtainedRandomDiamondsValToClaim = TimedRewardedPerks::instance
                                           ? TimedRewardedPerks::instance->GetRandomBridalPerksDiamondsValToClaim()
                                           : C::StoreWatchVideoRewardDiamond();
    if (C::BridalPerksOn == 1) engine::Prefs::SetInt(kPerksDiamondPref, obtainedRandomDiamondsValToClaim);
}

// Reads the pending amount without drawing a new one; reopening the store therefore cannot change
// it. With the perks on and nothing saved yet, it is 0.
void StoreScene::GetExistingCoinValue() {
    obtainedRandomCoinsValToClaim =
        C::BridalPerksOn == 1 ? engine::Prefs::GetInt(kPerksCoinPref, 0) : C::StoreWatchVideoRewardCoin();
}

void StoreScene::GetExistingDiamondValue() {
    obtainedRandomDiamondsValToClaim =
        C::BridalPerksOn == 1 ? engine::Prefs::GetInt(kPerksDiamondPref, 0) : C::StoreWatchVideoRewardDiamond();
}

// ---------------------------------------------------------------- closing

void StoreScene::OnBackButtonHandler() {
    // Mapped afresh from the entry point, since m_fireBaseSource has held "store" from the opening
    // on.
    FireBaseSource = MapEntrySource(C::storeAccessed, GameDatas::isMultiplayer(), GameDatas::isSpecialEventMode());
    GAHelper::LogFireBaseEvent(kOpenEvent, "content_name", QLNFireBaseEvents::ChapterName(), false);
    GAHelper::LogFireBaseEvent(kOpenEvent, "level", QLNFireBaseEvents::GetCurrentLevel(), false);
    GAHelper::LogFireBaseEvent(kOpenEvent, "action", "close", false);
    GAHelper::LogFireBaseEvent(kOpenEvent, "button_name", "back_button", false);
    if (GameDatas::isSpecialEventMode())
        GAHelper::LogFireBaseEvent(kOpenEvent, "spl_event_name", QLNFireBaseEvents::GetSpecialEventName(), false);
    GAHelper::LogFireBaseEvent(kOpenEvent, "source", FireBaseSource, true);
    // A panel the styling screen left open under the store (the lock panel) closes with it.
    if (Installed<StylingScreenQueries>::IsInstalled() && Installed<StylingScreenQueries>::Get().IsShown())
        Installed<StylingScreenQueries>::Get().ClosePanels();
    // Comes last, because unloading the scene takes this object with it.
    LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
}

// ---------------------------------------------------------------- the scene

void BuildStoreScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    // Puts the store in the sorting order used for popup scenes, as it is loaded on top of another
    // screen.
    canvas.sortingOrder = ui::kPopupSceneOrder;
    ui::Fill(canvas, "Backdrop").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
    ui::Dimmer(canvas, "TapGuard").color = {1, 1, 1, 0};
    // The fields are filled in further down. Start relies on them, so the whole scene has to be
    // wired before it runs.
    auto& store = canvas.AddComponent<StoreScene>();
    // Each opening of the store reports whether the device is online.
    canvas.AddComponent<QLNIAPHelper>();

    engine::GameObject& viewport = ui::Place(canvas, "Viewport", kList);
    viewport.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = viewport.CreateChild("Content");
    // Anchored at the top left like the sections; the height stays 0 until Layout has added them
    // up.
    content.Rect().SetAnchor({0, 1});
    content.Rect().pivot = {0, 1};
    content.Rect().sizeDelta = {kListW, 0};
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    scroll.content = &content;
    store.m_scrollRect = &scroll;
    store.m_content = &content;
    store.adRemoveOfferMessage = &AdRemoveOfferMessage::Create(canvas, kAdRemoveLine.x, kAdRemoveLine.y,
                                                               kAdRemoveLine.w, kAdRemoveLine.h, GameScreen::store);

    struct SectionInfo {
        Type type;
        const char* header;
        const char* key;
        const char* section;
        // Address of the store's field for this section, so the loop below can fill a different
        // member in each round.
        engine::GameObject** parent;
    };
    const SectionInfo sections[] = {
        {Type::SPECIALOFFERS, "SpecialOffersHeader", "store_header_offers", "SpecialOffers",
         &store.m_specialOfferParent},
        {Type::COIN, "CoinsHeader", "store_header_coins", "Coins", &store.m_coinParent},
        {Type::DIAMOND, "DiamondsHeader", "store_header_diamonds", "Diamonds", &store.m_diamondParent},
        {Type::NOADS, "MoreHeader", "store_header_more", "AdsAndVideos", &store.m_adsParent},
    };
    for (const SectionInfo& s : sections) {
        // The y of 0 is provisional: Layout moves the header of a filled section into place, and
        // Start hides the others. The type links header and section, so it must match the one used
        // in Layout.
        store.m_scrollHeaderList.push_back(&ScrollHeader::Build(content, s.header, s.type, s.key, 40, 0));
        *s.parent = &Section(content, s.section);
    }

    engine::GameObject& bar = ui::TitleBar(canvas, "TitleBar", kTitleBar);
    // The listener outlives this function, so it takes a copy of the pointer and not the local
    // reference.
    ui::IconButton(bar, "Back", kBack, "icon_back").onClick.AddListener([s = &store] { s->OnClickBackButton(); });
    ui::Label(bar, "Title", kTitle, "store_title", {72, ui::colors::kWhite});
    HeaderCoinHandler::Build(canvas);
}
