/*
 * Runs a panel of three tiles that promote other games. Enabling it restores the built-in links,
 * then either starts the feed routine or, offline, puts up the default pictures. The routine
 * replaces the pictures and links of the first two tiles one after the other, and a tap opens
 * whatever link its tile holds at that moment. The builder wires everything while the panel is
 * inactive, because activating it is what starts this sequence.
 */
#include "promo/DynamicAlsoPlay.h"

#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "analytics/GAHelper.h"
#include "content/DateMaster.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Web.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "promo/PromoCaching.h"
#include "promo/PromotionSlot.h"
#include "promo/QLNPavucaching.h"
#include "ui/ScreenKit.h"
#include "ui/LinkOpener.h"

using C = QLNGameConstants;
using nlohmann::json;

namespace {

// 1,048,576 bytes, the most the feed's body may take.
constexpr std::size_t kMaxFeedBytes = std::size_t{1} * 1024 * 1024;

std::string PercentEncode(const std::string& text) {
    std::string out;
    // Bytes are read as unsigned, so those above 127 also give two hex digits: "é" in UTF-8
    // becomes %C3%A9. A signed value would be widened to a negative int and print as FFFFFFC3.
    for (unsigned char ch : text) {
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' ||
            ch == '_' || ch == '.' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            // Room for the percent sign, two digits and the closing zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", ch);
            out += buf;
        }
    }
    return out;
}

std::string Text(const json& object, const char* key) {
    const auto it = object.find(key);
    // A missing key or a value that is not a string gives an empty string, so an odd feed raises
    // no exception here.
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The pointer returned leads into the document passed in, so it is valid only as long as that
// document lives and is not changed.
const json* Child(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? &*it : nullptr;
}

std::shared_ptr<engine::WebRequest> PictureRequest(const std::string& url) {
    auto request = engine::WebRequest::Get(url);
    request->SetTimeoutSeconds(PromoCaching::timeoutSeconds);
    request->SetMaxBodyBytes(PromoCaching::kMaxPictureBytes);
    return request;
}

std::string DaysText() {
    // Without a DateMaster the event still carries a value, "0".
    if (!DateMaster::instance) return "0";
    std::ostringstream out;
    out << DateMaster::instance->returnDays();
    return out.str();
}

}  // namespace

std::string DynamicAlsoPlay::StoreLink(const std::string& id, const std::string& referrer) {
    // The referrer holds its own "=" and "&", which must be encoded to stay inside one parameter:
    // "utm_source=also_play&utm_campaign" becomes "utm_source%3Dalso_play%26utm_campaign". Left
    // plain, the "&" would start a new parameter of the store link.
    return std::string(kStoreHost) + kStorePath + "?id=" + PercentEncode(id) + "&referrer=" + PercentEncode(referrer);
}

std::string DynamicAlsoPlay::BuiltInLink(int tile) {
    // Tiles count from 1. Any other number gives an empty link, which Tap does not open.
    switch (tile) {
        case 1: return StoreLink("com.quilloran.Pirouelle", "utm_source=also_play&utm_campaign=PRL_in_VEL QA");
        case 2: return StoreLink("com.quilloran.Inkovar", "utm_source=also_play&utm_campaign=IKVR_in_VEL QA");
        default: return "";
    }
}

void DynamicAlsoPlay::OnEnable() {
    // Set before the feed is asked for, so the first two tiles have a link to open while it loads
    // or if it fails.
    clickURL01 = BuiltInLink(1);
    clickURL02 = BuiltInLink(2);
    clickURL03.clear();
    bDataLoad = false;
    if (C::NetworkAvailable(false)) {
        StartRoutine(FetchPromoData_alsoplay());
        return;
    }
    if (alsoPlayImg01) alsoPlayImg01->sprite = defaultImage01;
    if (alsoPlayImg02) alsoPlayImg02->sprite = defaultImage02;
    if (alsoPlayImg03) alsoPlayImg03->sprite = defaultImage03;
}

engine::Routine DynamicAlsoPlay::FetchPromoData_alsoplay() {
    const std::string feedUrl = QLNPavucaching::FeedUrl();
    if (!engine::Links::IsOpenable(feedUrl)) co_return;
    auto feed = engine::WebRequest::Get(feedUrl);
    feed->SetTimeoutSeconds(PromoCaching::timeoutSeconds);
    feed->SetMaxBodyBytes(kMaxFeedBytes);
    co_await engine::WaitForRequest(feed);
    if (!feed->Succeeded()) co_return;
    // With exceptions turned off, bad JSON yields a discarded value. That is not an object, so
    // Child returns null and the routine ends with the built-in links in place.
    const json doc = json::parse(feed->Body(), nullptr, false);
    const json* result = Child(doc, "result");
    const json* moreGames = result ? Child(*result, "more_games") : nullptr;
    const json* one = moreGames ? Child(*moreGames, "one") : nullptr;
    // Tile 1's entry is required: without "one", "two" is not looked at either.
    if (!one) co_return;
    ImageURL01 = Text(*one, "image_url");
    imgLink01 = PictureRequest(ImageURL01);
    co_await engine::WaitForRequest(imgLink01);
    if (imgLink01->Succeeded()) {
        // The built-in picture stays until the downloaded one has decoded (off the frame).
        auto sprite = engine::PictureDecodes::SpriteWhenDecoded(imgLink01->Body(), "more_games_one");
        // The lambda holds a raw pointer, which stays valid because the routine's own shared
        // pointer keeps the sprite alive through the wait.
        if (sprite) co_await engine::WaitUntil([s = sprite.get()] { return !engine::PictureDecodes::IsDecoding(*s); });
        if (sprite && engine::PictureDecodes::IsShown(*sprite) && alsoPlayImg01) alsoPlayImg01->sprite = sprite;
    }
    // Reached only after the picture's request and decoding are over, whether or not they
    // succeeded. Until then a tap on tile 1 still opens the built-in link.
    clickURL01 = Text(*one, "click_url");
    promo01 = Text(*one, "campaign");
    // doc is a local of the coroutine and lives on across the waits, so moreGames can still be
    // followed here.
    const json* two = Child(*moreGames, "two");
    if (two) {
        ImageURL02 = Text(*two, "image_url");
        imgLink02 = PictureRequest(ImageURL02);
        co_await engine::WaitForRequest(imgLink02);
        if (imgLink02->Succeeded()) {
            auto sprite = engine::PictureDecodes::SpriteWhenDecoded(imgLink02->Body(), "more_games_two");
            if (sprite)
                co_await engine::WaitUntil([s = sprite.get()] { return !engine::PictureDecodes::IsDecoding(*s); });
            if (sprite && engine::PictureDecodes::IsShown(*sprite) && alsoPlayImg02) alsoPlayImg02->sprite = sprite;
        }
        clickURL02 = Text(*two, "click_url");
        promo02 = Text(*two, "campaign");
    }
    // Tile 1 counts as filled only by a downloaded picture, not by the built-in one.
    if (alsoPlayImg01 && alsoPlayImg01->sprite && alsoPlayImg01->sprite != defaultImage01) bDataLoad = true;
}

void DynamicAlsoPlay::Tap(int slot, const std::string& link, const std::string& imageUrl) {
    if (!C::NetworkAvailable(true)) return;
    if (!link.empty()) ui::OpenLink(link);
    // Slot 0 marks a tap that opens its link but is not logged; the third tile uses it.
    if (slot == 0) return;
    const PromotionContext context = PromotionContext::Current();
    GAHelper::LogFireBaseEvent(kEvent, "slot", slot, false);
    GAHelper::LogFireBaseEvent(kEvent, "image_url", imageUrl, false);
    GAHelper::LogFireBaseEvent(kEvent, "session", QLNPlayerState::SessionCount, false);
    GAHelper::LogFireBaseEvent(kEvent, "days_since_install", DaysText(), false);
    GAHelper::LogFireBaseEvent(kEvent, "last_played_chapter", context.modeWord, false);
    GAHelper::LogFireBaseEvent(kEvent, "last_played_level", context.level, true);
}

void DynamicAlsoPlay::promoClick1() { Tap(1, clickURL01, ImageURL01); }
void DynamicAlsoPlay::promoClick2() { Tap(2, clickURL02, ImageURL02); }
void DynamicAlsoPlay::promoClick3() { Tap(0, clickURL03, ImageURL03); }

DynamicAlsoPlay& BuildMoreGamesPanel(engine::GameObject& parent, float x, float y, float w) {
    // Three tiles and four gaps fill the width. For w = 996, tile is (996 - 96) / 3 = 300 and h is
    // 440; the tiles start at 24, 348 and 672, and the last ends at 972, one gap short of the
    // edge.
    const float gap = 24, tile = (w - 4 * gap) / 3, h = tile + 140;
    auto& panelObject = ui::SlicedPanel(parent, "MoreGamesPanel", {x, y, w, h}, "panel_rounded");
    ui::Label(panelObject, "Title", {gap, tile + 2 * gap, w - 2 * gap, h - tile - 3 * gap}, "moregames_text",
              {.size = 56, .color = ui::colors::kRoseText});
    // Turned off before the component is added, so that OnEnable does not run while the image
    // pointers are still null.
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<DynamicAlsoPlay>();
    engine::Image* images[3] = {};
    // The order of this table ties tile i to its handler, so it must match the order in which the
    // images are assigned below.
    void (DynamicAlsoPlay::*taps[3])() = {&DynamicAlsoPlay::promoClick1, &DynamicAlsoPlay::promoClick2,
                                          &DynamicAlsoPlay::promoClick3};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        auto& image =
            ui::Place(panelObject, "Tile" + n, {gap + i * (tile + gap), gap, tile, tile}).AddComponent<engine::Image>();
        image.preserveAspect = true;
        ui::OnClick(image.gameObject().AddComponent<engine::Button>(), panel, taps[i]);
        images[i] = &image;
    }
    panel.alsoPlayImg01 = images[0];
    panel.alsoPlayImg02 = images[1];
    panel.alsoPlayImg03 = images[2];
    panel.defaultImage01 = ui::UiSprite("more_games_1");
    panel.defaultImage02 = ui::UiSprite("more_games_2");
    panel.defaultImage03 = ui::UiSprite("more_games_3");
    // The default pictures are put up here because OnEnable sets them only when offline; online,
    // the tiles would stay empty until a download arrived.
    for (int i = 0; i < 3; ++i)
        images[i]->sprite = (i == 0 ? panel.defaultImage01 : i == 1 ? panel.defaultImage02 : panel.defaultImage03);
    panelObject.SetActive(true);
    return panel;
}
