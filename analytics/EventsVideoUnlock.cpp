// Item unlock by video: the attempt per watched video and the unlock, each naming the
// rewarded-video placement ("type") and where the video was started ("source") from
// the decision tables below.
#include <optional>

#include "analytics/EventBuilder.h"
#include "analytics/QLNFireBaseEvents.h"
#include "analytics/SessionFacts.h"
#include "core/Installed.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"

using Ev = EventBuilder;
using C = QLNFireBaseEvents;

namespace {

// Reports items unlocked by watching videos, choosing the "type" and "source" texts from tables
// instead of nested conditions. The two public methods open an event, let QueueTypeAndSource find
// the first row that fits the game mode, the video's origin and the open screen, and then add the
// item and its counts. The row also tells them whether the item type must be replaced. Looking up
// a source can clear the screen's retry flag in SessionFacts, so the lookup should run once per
// event.
enum Ctx : unsigned { SP = 1, MP = 2, SE = 4, SEMP = 8 };
// The locked-item screen a row applies to. Any matches with or without the Compare screen, while
// the other two exclude each other.
enum class Screen { Styling, Compare, Any };
// Fixed rows name their source per currency; Tray rows build it from a prefix and C::AD_FOR.
enum class Src { Fixed, Tray };
// The order in which the two parameters are added to the event; it does not change their values.
enum class Order { TypeFirst, SourceFirst };

// One text per currency. A null entry means there is nothing to report for it.
struct Triple {
    const char* coin;
    const char* diamond;
    const char* video;
    // Currencies other than the three, such as None, give nullptr, so callers must test the result
    // before making a string of it.
    const char* Of(CurrencyType c) const {
        return c == CurrencyType::Coin      ? coin
               : c == CurrencyType::Diamond ? diamond
               : c == CurrencyType::Video   ? video
                                            : nullptr;
    }
};

// One rule of a decision table: the fields down to screen are the conditions, the rest is what to
// report. Rows are filled in by position, so a field added or moved here means editing all the
// rows.
struct Row {
    // Compared with isOnceTimeBuyOn of the public methods.
    bool rent;
    // True for rows used when InGameVideoFrom is 1.
    bool popup;
    // A mask of Ctx bits, so one row can serve several contexts: SEMP | MP is 10 and matches both.
    // SEMP has a bit of its own, so a row with SE or MP alone does not match it.
    unsigned contexts;
    Screen screen;
    Triple type;
    Src src;
    Triple source;       // Fixed sources
    Triple retry;        // Fixed retry sources
    // Must be set on Tray rows, because it is made into a std::string when a retry is pending;
    // Fixed rows leave it null.
    const char* prefix;  // Tray retry prefix
    Order order;
    bool itemLocked;  // "item_type" becomes "locked" ("freevideo" for Video in the unlock table)
};

// Source texts for videos started from a currency popup. This triple and kPopupRetry are used as a
// pair in a row, so both need an entry for the same currencies.
constexpr Triple kPopup{"not_enough_coins_popup", "not_enough_diamonds_popup", "free_video_popup"};
constexpr Triple kPopupRetry{"searchingads_retry_button_not_enough_coins_popup",
                             "searchingads_retry_button_not_enough_diamonds_popup",
                             "searchingads_retry_button_free_video_popup"};
// Sources for the Compare screen when the video does not come from a popup; kCsRetry is the
// matching retry set.
constexpr Triple kCs{"buy_these_items_coins", "buy_these_items_diamonds", "buy_these_items_freevideo"};
constexpr Triple kCsRetry{"searchingads_retry_button_bti_coins", "searchingads_retry_button_bti_diamonds",
                          "searchingads_retry_button_bti_freevideo"};
// Fills the source and retry fields of Tray rows, which do not read them.
constexpr Triple kNone{nullptr, nullptr, nullptr};
// The two retry prefixes for Tray rows; which one a row uses depends on the table as well as the
// context, so the attempt and the unlock may report different retry sources.
constexpr const char* kRetryButton = "searchingads_retry_button";
constexpr const char* kRetryTray = "searchingads_retry_button_assets_tray";

// The SeSp and SeMp triples share their coin and diamond texts and differ in the video entry
// alone, which follows the plain single-player or multiplayer placement.
constexpr Triple kRentNoSeSp{"rv_rent_video_no_coins_se", "rv_rent_video_no_diamonds_se",
                             "rv_assets_ingame_sp_freevideo"};
constexpr Triple kRentNoSeMp{"rv_rent_video_no_coins_se", "rv_rent_video_no_diamonds_se",
                             "rv_assets_ingame_mp_freevideo"};
constexpr Triple kRentNoSp{"rv_rent_assets_sp_no_coins", "rv_rent_assets_sp_no_diamonds",
                           "rv_assets_ingame_sp_freevideo"};
constexpr Triple kRentNoCsMp{"rv_rent_assets_cs_mp_no_coins", "rv_rent_asset_cs_mp_no_diamond",
                             "rv_assets_cs_mp_freevideo"};
constexpr Triple kRentNoMp{"rv_rent_assets_mp_no_coins", "rv_rent_assets_mp_no_diamonds",
                           "rv_assets_ingame_mp_freevideo"};
// The rent types without a currency popup. Their video texts are the same as in the popup versions
// above, so free videos are not split by origin in "type".
constexpr Triple kRentCsMp{"rv_rent_assets_cs_mp_coins", "rv_rent_assets_cs_mp_diamonds", "rv_assets_cs_mp_freevideo"};
constexpr Triple kRentSeMp{"rv_rent_video_coins_se", "rv_rent_video_diamonds_se", "rv_assets_ingame_mp_freevideo"};
constexpr Triple kRentSeSp{"rv_rent_video_coins_se", "rv_rent_video_diamonds_se", "rv_assets_ingame_sp_freevideo"};
constexpr Triple kRentMp{"rv_rent_assets_mp_coins", "rv_rent_assets_mp_diamonds", "rv_assets_ingame_mp_freevideo"};
constexpr Triple kRentSp{"rv_rent_assets_sp_coins", "rv_rent_assets_sp_diamonds", "rv_assets_ingame_sp_freevideo"};
// The same scheme for rows whose rent field is false. These texts identify placements in reports,
// so changing one breaks comparison with earlier data.
constexpr Triple kBuyNoCsMp{"rv_assets_video_cs_no_coins_mp", "rv_assets_cs_no_diamonds_mp",
                            "rv_assets_cs_mp_freevideo"};
constexpr Triple kBuyNoSeMp{"rv_assets_ingame_nocoins_se", "rv_assets_ingame_nodiamonds_se",
                            "rv_assets_ingame_mp_freevideo"};
constexpr Triple kBuyNoSeSp{"rv_assets_ingame_nocoins_se", "rv_assets_ingame_nodiamonds_se",
                            "rv_assets_ingame_sp_freevideo"};
constexpr Triple kBuyNoMp{"rv_assets_video_no_coins_mp", "rv_assets_video_no_diamonds_mp",
                          "rv_assets_ingame_mp_freevideo"};
constexpr Triple kBuyNoSp{"rv_assets_video_no_coins_sp", "rv_assets_video_no_diamonds_sp",
                          "rv_assets_ingame_sp_freevideo"};
constexpr Triple kBuyCsMp{"rv_assets_cs_mp_coins", "rv_assets_cs_mp_diamonds", "rv_assets_cs_mp_freevideo"};
constexpr Triple kBuySeMp{"rv_assets_ingame_se_coins", "rv_assets_ingame_diamonds_se", "rv_assets_ingame_mp_freevideo"};
constexpr Triple kBuySeSp{"rv_assets_ingame_se_coins", "rv_assets_ingame_diamonds_se", "rv_assets_ingame_sp_freevideo"};
constexpr Triple kBuyMp{"rv_assets_ingame_mp_coins", "rv_assets_ingame_mp_diamonds", "rv_assets_ingame_mp_freevideo"};
constexpr Triple kBuySp{"rv_assets_ingame_sp_coins", "rv_assets_ingame_sp_diamonds", "rv_assets_ingame_sp_freevideo"};

constexpr Triple kBtiNo1{"buy_these_items_no_coins", "buy_these_items_no_diamonds", "buy_these_items_free_video_popup"};
constexpr Triple kBtiNo2{"buy_these_items_no_coins", "buy_these_items_no_diamonds", "buy_these_items_no_diamonds"};

using S = Screen;
// Short names that keep each table row on one line.
constexpr auto F = Src::Fixed;
constexpr auto T = Src::Tray;
constexpr auto TF = Order::TypeFirst;
constexpr auto SF = Order::SourceFirst;

// "unlock_item_attempt".
constexpr Row kAttempt[] = {
    {true, true, SE | SEMP, S::Styling, kRentNoSeSp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {true, true, SP, S::Styling, kRentNoSp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {true,
     true,
     MP,
     S::Compare,
     kRentNoCsMp,
     F,
     kBtiNo1,
     {"searchingads_retry_bti_no_coins", "searchingads_retry_bti_no_diamonds",
      "searchingads_retry_bti_free_video_popup"},
     nullptr,
     TF,
     false},
    {true,
     true,
     MP,
     S::Styling,
     kRentNoMp,
     F,
     kPopup,
     {"searchingads_retry_not_enough_coins_popup", "searchingads_retry_not_enough_diamonds_popup",
      "searchingads_retry_button_free_video_popup"},
     nullptr,
     TF,
     false},
    {true, false, SEMP | MP, S::Compare, kRentCsMp, F, kCs, kCsRetry, nullptr, TF, true},
    {true, false, SEMP, S::Styling, kRentSeMp, T, kNone, kNone, kRetryButton, SF, false},
    {true, false, SE, S::Styling, kRentSeSp, T, kNone, kNone, kRetryButton, SF, false},
    {true, false, MP, S::Styling, kRentMp, T, kNone, kNone, kRetryButton, SF, false},
    {true, false, SP, S::Any, kRentSp, T, kNone, kNone, kRetryButton, SF, false},
    {false,
     true,
     SEMP | MP,
     S::Compare,
     kBuyNoCsMp,
     F,
     kBtiNo1,
     {"searchingads_retry_button_bti_no_coins", "searchingads_retry_button_bti_no_diamonds",
      "searchingads_retry_button_bti_free_video_popup"},
     nullptr,
     TF,
     false},
    {false, true, SEMP, S::Styling, kBuyNoSeMp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {false, true, SE, S::Styling, kBuyNoSeSp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {false, true, MP, S::Styling, kBuyNoMp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {false, true, SP, S::Styling, kBuyNoSp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {false, false, SEMP | MP, S::Compare, kBuyCsMp, F, kCs, kCsRetry, nullptr, TF, true},
    {false, false, SEMP, S::Styling, kBuySeMp, T, kNone, kNone, kRetryButton, SF, false},
    {false, false, SE, S::Styling, kBuySeSp, T, kNone, kNone, kRetryButton, SF, false},
    {false, false, MP, S::Styling, kBuyMp, T, kNone, kNone, kRetryButton, SF, false},
    {false, false, SP, S::Any, kBuySp, T, kNone, kNone, kRetryButton, SF, false},
};

constexpr Triple kBtiNoRetryRent{"searchingads_retry_button_bti_no_coin", "searchingads_retry_button_bti_no_diamonds",
                                 "searchingads_retry_button_bti_no_diamonds"};
constexpr Triple kBtiNoRetryBuy{"searchingads_retry_button_bti_no_coins", "searchingads_retry_button_bti_no_diamonds",
                                "searchingads_retry_button_bti_no_diamonds"};

// "unlock_item".
constexpr Row kUnlock[] = {
    {true, true, SEMP | MP, S::Compare, kRentNoCsMp, F, kBtiNo2, kBtiNoRetryRent, nullptr, TF, false},
    {true, true, SEMP, S::Styling, kRentNoSeMp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {true, true, SE, S::Styling, kRentNoSeSp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {true, true, MP, S::Styling, kRentNoMp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {true, true, SP, S::Styling, kRentNoSp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {true, false, SEMP | MP, S::Compare, kRentCsMp, F, kCs, kCsRetry, nullptr, SF, true},
    {true, false, SEMP, S::Styling, kRentSeMp, T, kNone, kNone, kRetryTray, SF, false},
    {true, false, SE, S::Styling, kRentSeSp, T, kNone, kNone, kRetryButton, SF, false},
    {true, false, MP, S::Styling, kRentMp, T, kNone, kNone, kRetryTray, SF, false},
    {true, false, SP, S::Any, kRentSp, T, kNone, kNone, kRetryButton, SF, false},
    {false, true, SEMP | MP, S::Compare, kBuyNoCsMp, F, kBtiNo2, kBtiNoRetryBuy, nullptr, TF, false},
    {false, true, SEMP, S::Styling, kBuyNoSeMp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {false, true, SE, S::Styling, kBuyNoSeSp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {false, true, MP, S::Styling, kBuyNoMp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {false, true, SP, S::Styling, kBuyNoSp, F, kPopup, kPopupRetry, nullptr, TF, false},
    {false, false, SEMP | MP, S::Compare, kBuyCsMp, F, kCs, kCsRetry, nullptr, SF, true},
    {false, false, SEMP, S::Styling, kBuySeMp, T, kNone, kNone, kRetryTray, SF, false},
    {false, false, SE, S::Styling, kBuySeSp, T, kNone, kNone, kRetryButton, SF, false},
    {false, false, MP, S::Styling, kBuyMp, T, kNone, kNone, kRetryTray, SF, false},
    {false, false, SP, S::Any, kBuySp, T, kNone, kNone, kRetryButton, SF, false},
};

// SpecialEvents is split by whether the opponent is a bot: with a bot it is SEMP, without one SE.
// Modes other than SpecialEvents and Multiplayer, including a missing GameDatas, count as SP, so
// exactly one bit is returned.
Ctx Context() {
    const GameMode mode = GameDatas::instance ? GameDatas::instance->gameMode : GameMode::NONE;
    if (mode == GameMode::SpecialEvents) return Installed<SessionFacts>::Get().IsPlayingAgainstBot() ? SEMP : SE;
    return mode == GameMode::Multiplayer ? MP : SP;
}

// Queues "type" and "source" of the row that fits the moment; returns the row used.
template <size_t N>
const Row* QueueTypeAndSource(Ev& e, const Row (&table)[N], bool rent) {
    // Both public methods depend on InGameVideoFrom being set when the video was started and
    // unchanged since.
    const bool popup = QLNGameConstants::InGameVideoFrom == 1;
    SessionFacts& session = Installed<SessionFacts>::Get();
    std::optional<VideoUnlockScreen> compare = session.LockedItem(LockedItemScreen::Compare);
    std::optional<VideoUnlockScreen> styling = session.LockedItem(LockedItemScreen::Styling);
    // The Compare screen takes precedence: if both screens hold a locked item, the Styling one is
    // ignored for the row, the currency and the retry flag.
    const bool onCompare = compare.has_value();
    const Ctx ctx = Context();
    const Row* row = nullptr;
    // The first fitting row wins, so a new row that overlaps another must stand before it to take
    // effect. Example: isOnceTimeBuyOn true, no popup, MP, Compare open and Coin reaches the
    // kRentCsMp row and reports type "rv_rent_assets_cs_mp_coins" with source
    // "buy_these_items_coins".
    for (const Row& r : table) {
        if (r.rent != rent || r.popup != popup || !(r.contexts & ctx)) continue;
        if (r.screen == S::Compare && !onCompare) continue;
        // Tests only that Compare is absent, so a Styling row also fits when neither screen holds
        // an item; the check on screen further down handles that case.
        if (r.screen == S::Styling && onCompare) continue;
        row = &r;
        break;
    }
    // Some combinations have no row, such as SP from a popup with the Compare screen open. The
    // event then goes out without type and source, and callers must be ready for null.
    if (!row) return nullptr;
    const std::optional<VideoUnlockScreen>& screen = onCompare ? compare : styling;
    if (!screen) return row;  // the row's screen is missing: neither type nor source
    const CurrencyType currency = screen->currencyType;
    // Read before the flag can be cleared below, since it decides both the text and the clearing.
    const bool retrying = screen->searchingAdsRetry;
    // Names the screen whose item was used, so that clearing touches that screen's flag and leaves
    // the other alone.
    const LockedItemScreen where = onCompare ? LockedItemScreen::Compare : LockedItemScreen::Styling;
    std::optional<std::string> source;
    if (row->src == Src::Tray) {
        // Without a retry the source is "assets_tray" plus C::AD_FOR; with one, the row's prefix
        // replaces "assets_tray". The prefix is read only in the retry case.
        source = (retrying ? std::string(row->prefix) : std::string("assets_tray")) + C::AD_FOR;
        // The flag is used up by the event that reports it, so later videos get the normal source
        // unless a new retry sets it again.
        if (retrying) session.ClearSearchingAdsRetry(where);
    } else if (const char* normal = row->source.Of(currency)) {
        const char* again = row->retry.Of(currency);
        // The retry text is used when a retry is pending and the row has one for this currency;
        // otherwise the normal text stands and the flag is not cleared.
        source = retrying && again ? again : normal;
        if (retrying && again) session.ClearSearchingAdsRetry(where);
    }
    const char* type = row->type.Of(currency);
    if (row->order == Order::SourceFirst && source) e.S("source", *source);
    if (type) e.S("type", type);
    if (row->order == Order::TypeFirst && source) e.S("source", *source);
    // The row lives in a constexpr table at namespace scope, so the returned pointer stays valid
    // after the call.
    return row;
}

// Looks at Compare before Styling, in the same order as QueueTypeAndSource, so both speak of the
// same item. With neither screen present it returns None.
CurrencyType ScreenCurrency() {
    SessionFacts& session = Installed<SessionFacts>::Get();
    if (auto s = session.LockedItem(LockedItemScreen::Compare)) return s->currencyType;
    if (auto s = session.LockedItem(LockedItemScreen::Styling)) return s->currencyType;
    return CurrencyType::None;
}

std::string LastVideoType() { return Installed<SessionFacts>::Get().LastVideoType(); }

}  // namespace

void QLNFireBaseEvents::AssetUnlockByVideo(int totalVideoCount, int videoSeen, int videoCount, bool isUnlockAttempt,
                                           const std::string& itemType, const std::string& itemName,
                                           bool isOnceTimeBuyOn) {
    // Only attempts are reported here; the finished unlock goes through IngameVideoUnlockItem, so
    // a call with isUnlockAttempt false has no effect.
    if (!isUnlockAttempt) return;
    Ev e("unlock_item_attempt");
    e.S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .Se()
        .S("level_name", LevelName())
        .S("level_category", LevelTag());
    // Runs before the item parameters because the row decides "item_type" below: rows with
    // itemLocked replace the caller's type by "locked", and a null row keeps it.
    const Row* row = QueueTypeAndSource(e, kAttempt, isOnceTimeBuyOn);
    e.S("action", LastVideoType())
        .S("item_type", row && row->itemLocked ? std::string("locked") : itemType)
        .S("item_name", itemName)
        .S("item_category", QLNGameConstants::FirebaseItemName)
        .I("count_total_video_to_unlock_item", totalVideoCount)
        .IIf(isOnceTimeBuyOn, "count_video_to_unlock_item", videoSeen)
        .I("count_video", videoCount)
        .Send();
}

// Reports the unlock itself, using the kUnlock table. The watched count is sent as count_video in
// both cases, while the other counts depend on isOnceTimeBuyOn.
void QLNFireBaseEvents::IngameVideoUnlockItem(int totalCount, int watched, int DiscountCount,
                                              const std::string& itemType, int rvInterestatialCount, int rvVideoCount,
                                              const std::string& itemName, bool isOnceTimeBuyOn) {
    // Interstitials 2 with rewarded videos 1 give "combine"; 2 with 0 give
    // "rv_to_Interstitial_video"; 0 with 3 give "video". When both are 0 the second test still
    // holds, so the result is "rv_to_Interstitial_video".
    const char* action = rvInterestatialCount > 0 && rvVideoCount > 0    ? "combine"
                         : rvInterestatialCount != 0 || rvVideoCount < 1 ? "rv_to_Interstitial_video"
                                                                         : "video";
    Ev e("unlock_item");
    e.S("content_name", CONTENTTYPE()).I("level", GetCurrentLevel()).Se().S("action", action);
    const Row* row = QueueTypeAndSource(e, kUnlock, isOnceTimeBuyOn);
    std::string type = itemType;
    // The currency is asked for again because the row does not carry it. Unlike the attempt event,
    // a free video is told apart from other locked items here.
    if (row && row->itemLocked) type = ScreenCurrency() == CurrencyType::Video ? "freevideo" : "locked";
    e.S("item_type", type)
        .S("item_name", itemName)
        .S("level_name", LevelName())
        .S("level_category", getTheme())
        .S("item_category", QLNGameConstants::FirebaseItemName)
        .I("count_total_video_to_unlock_item", totalCount);
    // A once-time buy reports the reduced number of videos needed; otherwise the watched videos
    // are split into rewarded ones and interstitials shown in their place.
    if (isOnceTimeBuyOn) e.I("count_video_to_unlock_item", DiscountCount);
    else e.I("count_rewarded_video", rvVideoCount).I("count_rv_to_interstitials", rvInterestatialCount);
    e.I("count_video", watched).Send();
}
