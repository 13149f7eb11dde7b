#pragma once
// What every journey shares: a fresh data folder, the local content server in this process
// (its world clock moved only by the journey) and the game binary started on them, plus the
// steps several journeys take the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/JourneyDriver.h"
#include "support/LocalContentServer.h"
#include "support/TempDir.h"

namespace journeys {

using testing_support::AtPath;
using testing_support::Holding;
using testing_support::JourneyFailure;
using testing_support::JourneyGame;
using testing_support::JourneyOptions;
using testing_support::Key;
using testing_support::Named;
using testing_support::Shown;

inline constexpr const char* kEnglish = "en_US.UTF-8";
inline constexpr const char* kArabic = "ar_SA.UTF-8";

class Journey : public ::testing::Test {
protected:
    void SetUp() override {
        m_url = m_server.Start();
        ASSERT_FALSE(m_url.empty()) << "the local content server did not start";
    }
    // Options for a game on this journey's data folder, named after the test.
    JourneyOptions Options(const std::string& locale = kEnglish) const {
        JourneyOptions o;
        o.dataDir = m_dir.Path() / "data";
        o.serverUrl = m_url;
        o.locale = locale;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        o.name = std::string(info->test_suite_name()) + "." + info->name();
        return o;
    }
    testing_support::LocalContentServer& Server() { return m_server; }
    const std::filesystem::path& DataDir() const { return m_dataDir; }

    testing_support::TempDataDir m_dir;  // also points the server at the source tree's content
    std::filesystem::path m_dataDir = m_dir.Path() / "data";

private:
    testing_support::LocalContentServer m_server;
    std::string m_url;
};

// The first start's consent popup, agreed to.
inline void AgreeToConsent(JourneyGame& game) {
    game.Step("consent: agree");
    game.Tap(Named("AgreeButton"), 3000);
}

}  // namespace journeys

namespace journeys {

// From the style diary: level N's card (0 the first), then the level popup's start; the
// styling screen is up once its side tiles take taps.
inline void StartDiaryLevel(JourneyGame& game, int index) {
    game.Step("style diary: level " + std::to_string(index + 1) + "'s card");
    game.Tap(AtPath("Content/" + std::to_string(index) + "/EventName"), 3000);
    game.Step("level popup: start");
    game.Tap(Named("Start"));
    game.Step("styling screen: its tiles");
    game.WaitFor(AtPath("SidePanel/Dressup/Tile"), 6000);
}

// From the style diary: the first level card drawn on top (the list opens at the level to
// play next), then the level popup's start.
inline void StartFirstDrawnDiaryLevel(JourneyGame& game) {
    game.Step("style diary: the first card drawn");
    game.WaitFor(AtPath("LevelBadge/LevelNo"), 3000);
    game.Wait(30);
    nlohmann::json card;
    for (auto& c : game.All(AtPath("Viewport/Content/"))) {
        const std::string path = c.value("path", std::string());
        if (card.is_null() && c.value("top", false) && path.size() > 10 &&
            path.substr(path.size() - 10) == "/EventName")
            card = c;
    }
    if (card.is_null()) game.Fail("no level card on top");
    game.TapAt(card["x"].get<float>() + card["w"].get<float>() / 2,
               card["y"].get<float>() + card["h"].get<float>() / 2);
    game.Step("level popup: start");
    game.Tap(Named("Start"));
    game.Step("styling screen: its tiles");
    game.WaitFor(AtPath("SidePanel/Dressup/Tile"), 6000);
}

// The centre of what a found, b's rect.
inline bool Inside(const nlohmann::json& a, const nlohmann::json& b) {
    const float x = a["x"].get<float>() + a["w"].get<float>() / 2, y = a["y"].get<float>() + a["h"].get<float>() / 2;
    return x >= b["x"].get<float>() && y >= b["y"].get<float>() && x <= b["x"].get<float>() + b["w"].get<float>() &&
           y <= b["y"].get<float>() + b["h"].get<float>();
}

// Every glowing (mandatory) side tile, then a thumbnail marked as owned: the look a player
// puts together from the free items. Fails when a mandatory category offers none.
inline void DressWithFreeItems(JourneyGame& game) {
    for (int round = 0; round < 8; ++round) {
        game.Step("styling screen: the next glowing tile");
        game.Wait(10);
        // A mandatory tile glows; once an item of it is worn it carries a tick too.
        const auto filled = game.All(AtPath("SidePanel/Dressup/Tile/Filled"));
        std::vector<nlohmann::json> glowing;
        for (auto& g : game.All(AtPath("SidePanel/Dressup/Tile/Glow"))) {
            bool ticked = false;
            for (auto& f : filled) ticked = ticked || Inside(f, g);
            if (g.value("top", false) && !ticked) glowing.push_back(g);
        }
        if (glowing.empty()) return;
        const auto& tile = glowing.front();
        game.TapAt(tile["x"].get<float>() + tile["w"].get<float>() / 2,
                   tile["y"].get<float>() + tile["h"].get<float>() / 2);
        game.Step("styling screen: an owned thumbnail of " + tile.value("path", std::string()));
        game.Wait(20);
        nlohmann::json owned;
        for (auto& t : game.All(AtPath("/Owned")))
            if (t.value("top", false) && t.value("path", std::string()).find("THUMBS_CONTAINER_") != std::string::npos)
                owned = t;
        if (owned.is_null()) game.Fail("no owned item to put on");
        // The thumbnail the mark sits on, tapped in its middle (the mark sits in the corner at
        // the end of the reading line: right or left by the language).
        const std::string ownedPath = owned.value("path", std::string());
        const std::string thumbPath = ownedPath.substr(0, ownedPath.rfind("/Owned"));
        nlohmann::json thumb;
        for (auto& t : game.All(AtPath(thumbPath)))
            if (t.value("path", std::string()) == thumbPath) thumb = t;
        if (thumb.is_null()) game.Fail("the owned mark " + ownedPath + " is on no thumbnail");
        game.TapAt(thumb["x"].get<float>() + thumb["w"].get<float>() / 2,
                   thumb["y"].get<float>() + thumb["h"].get<float>() / 2);
        game.Wait(60);
    }
    game.Fail("the tiles still glow after eight items");
}

}  // namespace journeys

namespace journeys {

// The saved player state (PlayerState.bin: a JSON record after a short header), read once
// the game has quit; an empty object when there is none.
inline nlohmann::json SavedPlayerState(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "PlayerState.bin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t start = bytes.find('{'), end = bytes.rfind('}');
    if (start == std::string::npos || end == std::string::npos || end < start) return nlohmann::json::object();
    auto j = nlohmann::json::parse(bytes.substr(start, end - start + 1), nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}

// A number as a label shows it (ASCII or Arabic-Indic digits, group separators ignored);
// -1 when it shows none.
inline long ShownNumber(const std::string& text) {
    long n = 0;
    bool any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= '0' && c <= '9') {
            n = n * 10 + (c - '0');
            any = true;
        } else if (c == 0xD9 && i + 1 < text.size()) {  // U+0660..U+0669
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0xA0 && d <= 0xA9) {
                n = n * 10 + (d - 0xA0);
                any = true;
                ++i;
            }
        }
    }
    return any ? n : -1;
}

// The diamond balance the currency header shows now; -1 when none is drawn.
inline long HeaderDiamonds(JourneyGame& game) {
    for (const char* where : {"CurrencyHeader/Diamonds/Amount", "HeaderDiamonds/Amount"}) {
        const auto amount = game.Find(AtPath(where));
        if (amount.value("found", false)) return ShownNumber(amount.value("text", std::string()));
    }
    return -1;
}

// The coin balance the currency header shows now (the hub's and the lists' header, or the
// result screen's); -1 when none is drawn.
inline long HeaderCoins(JourneyGame& game) {
    for (const char* where : {"CurrencyHeader/Coins/Amount", "HeaderCoins/Amount"}) {
        const auto amount = game.Find(AtPath(where));
        if (amount.value("found", false)) return ShownNumber(amount.value("text", std::string()));
    }
    return -1;
}

}  // namespace journeys

namespace journeys {

// The first start cut short: the consent agreed to, the style diary up, the game closed.
inline void FirstStartAgreed(JourneyGame& game) {
    game.Start();
    AgreeToConsent(game);
    game.Step("first start: the style diary");
    game.WaitFor(AtPath("Content/0/EventName"), 3000);
    game.Quit();
}

// Swipes a list up (a finger dragged from low to high) until the control is drawn on top.
inline void ScrollUntilShown(JourneyGame& game, const testing_support::Control& c) {
    for (int swipe = 0; swipe < 12; ++swipe) {
        if (game.Find(c).value("top", false)) return;
        game.Drag(540, 1500, 540, 900, 12);
        game.Wait(40);
    }
    game.Fail(c.Describe() + " does not come on screen by swiping");
}

// The daily reward a start opens (a new day by the server's clock), collected and closed.
inline void CloseDailyRewardIfShown(JourneyGame& game) {
    game.Step("daily reward, if one opens");
    if (!game.Appears(AtPath("CollectedPanel/Labels/CoinClaimed/Amount"), 900)) return;
    game.Wait(300);
    game.Tap(AtPath("Panel/Close"));
    game.Wait(60);
}

// The offer popup a later start may open over the hub, closed by its X.
inline void CloseOfferIfShown(JourneyGame& game) {
    game.Step("offer popup, if one opens");
    if (!game.Appears(AtPath("OfferPanel/Viewport/Content/OfferCard_A/Close"), 300)) return;
    game.Tap(AtPath("OfferPanel/Viewport/Content/OfferCard_A/Close"));
    game.Wait(60);
}

// The hub, from wherever a start lands (the hub itself or the style diary).
inline void ToTheHub(JourneyGame& game) {
    CloseDailyRewardIfShown(game);
    CloseOfferIfShown(game);
    game.Step("the hub");
    if (!game.Find(Named("GiftBoxButton")).value("top", false)) game.Tap(AtPath("HeaderBar/Back"), 3000);
    // The day's offer may open over the hub once it is up; the player closes it.
    for (int waited = 0; !game.Appears(Named("GiftBoxButton"), 60); waited += 60) {
        if (game.Find(AtPath("OfferCard_A/Close")).value("top", false)) {
            game.Tap(AtPath("OfferCard_A/Close"));
            game.Wait(60);
        } else if (waited > 1200) {
            game.WaitFor(Named("GiftBoxButton"), 1);
        }
    }
    CloseOfferIfShown(game);
}

// A rewarded video the player watches to its end: the ad's countdown runs out, then its
// close button. Fails the step when no video opens ("No video was found").
inline void WatchVideoToTheEnd(JourneyGame& game) {
    const std::string step = game.CurrentStep();
    game.Step(step + ": the video opens");
    game.WaitFor(AtPath("AdCanvas/Close"), 900);
    game.Step(step + ": the video plays to its end");
    for (int waited = 0; game.Find(AtPath("AdCanvas/Countdown/Seconds")).value("found", false); waited += 30) {
        if (waited > 2400) game.Fail("the video's countdown does not end");
        game.Wait(30);
    }
    game.Tap(AtPath("AdCanvas/Close"));
    game.Step(step + ": the video closed");
    for (int waited = 0; game.Find(AtPath("AdCanvas/Close")).value("found", false); waited += 10) {
        if (waited > 600) game.Fail("the ad stays on screen after its close");
        game.Wait(10);
    }
    game.Step(step);
}

}  // namespace journeys

namespace journeys {

// A full-screen ad on screen, closed by its X once its countdown lets the player.
inline void CloseFullScreenAd(JourneyGame& game) {
    const std::string step = game.CurrentStep();
    game.Step(step + ": the ad's close");
    game.Tap(AtPath("AdCanvas/Close"), 2400);
    for (int waited = 0; game.Find(AtPath("AdCanvas/SampleMark")).value("found", false); waited += 10) {
        if (waited > 600) game.Fail("the ad stays on screen after its close");
        game.Wait(10);
    }
    game.Step(step);
}

// The prompts a result screen may bring (an interstitial, the review dialog, the rate-us
// panel, the style events unlocked), each put off as a player who goes on with the diary does.
inline void PutOffPromptsIfShown(JourneyGame& game, int frames = 120) {
    const std::string step = game.CurrentStep();
    game.Step(step + ": a prompt, if one asks");
    for (int round = 0; round < 3; ++round) {
        bool any = false;
        if (game.Find(AtPath("AdCanvas/SampleMark")).value("found", false)) {
            CloseFullScreenAd(game);
            any = true;
        }
        for (const char* later :
             {"ReviewDialog/Panel/NotNow/Text", "RateUs/Panel/Later/Text", "UnlockStyleEvent/Later/Text"})
            if (game.Appears(AtPath(later), round == 0 ? frames : 30)) {
                game.Tap(AtPath(later));
                game.Wait(30);
                any = true;
            }
        if (!any) break;
    }
    game.Step(step);
}

// On the styling screen: every mandatory category dressed in free items, the preview, the
// submission, and the result screen up with its Next button.
inline void PlayLevelToTheResult(JourneyGame& game, const std::string& level) {
    DressWithFreeItems(game);
    game.Step(level + ": preview");
    game.Tap(Named("PreviewButton"));
    game.Step(level + ": submit");
    game.Tap(Named("SubmitButton"), 3000);
    game.Step(level + ": the result");
    // An interstitial may come over the result: the player closes it once it lets them.
    for (int waited = 0; !game.Appears(Named("Next"), 300); waited += 300) {
        if (game.Find(AtPath("AdCanvas/SampleMark")).value("found", false)) CloseFullScreenAd(game);
        else if (waited > 9000) game.WaitFor(Named("Next"), 1);
    }
    game.Wait(120);  // the pay flies to the header
}

// From the style diary's first level on, every level played and Next tapped until the
// special events announce themselves; their OK opens the special events. The coin balance
// the last result screen showed; fails after six levels without them.
inline long PlayUntilTheSpecialEventsOpen(JourneyGame& game) {
    StartDiaryLevel(game, 0);
    for (int level = 1; level <= 6; ++level) {
        const std::string name = "diary level " + std::to_string(level);
        PlayLevelToTheResult(game, name);
        game.Step(name + ": Next");
        game.Tap(Named("Next"), 3000);
        game.Wait(200);
        if (game.Find(AtPath("SpecialEventUnLocked/Ok")).value("top", false)) {
            game.Step("special events: announced");
            const long coins = HeaderCoins(game);
            game.Tap(AtPath("SpecialEventUnLocked/Ok"));
            game.WaitFor(AtPath("Content/Card0/Play/PlayText"), 3000);
            return coins;
        }
        game.Step(name + ": the next level's start");
        game.Tap(Named("Start"), 3000);
        game.WaitFor(AtPath("SidePanel/Dressup/Tile"), 6000);
    }
    game.Fail("six diary levels played and no special event announced");
}

}  // namespace journeys

namespace journeys {

// From the first session's style diary: its first five levels played, which open the style
// events, and the hub. The special events announce themselves on the way (their OK opens
// them: the player goes back to the diary by the hub).
inline void PlayDiaryLevelsUntilTheStyleEventsOpen(JourneyGame& game) {
    StartDiaryLevel(game, 0);
    for (int level = 1; level <= 5; ++level) {
        const std::string name = "diary level " + std::to_string(level);
        PlayLevelToTheResult(game, name);
        PutOffPromptsIfShown(game, 60);
        if (level == 5) {
            game.Step(name + ": Home");
            game.Tap(AtPath("Buttons/Home/Text"), 3000);
            break;
        }
        game.Step(name + ": Next");
        game.Tap(Named("Next"), 3000);
        game.Wait(200);
        if (game.Find(AtPath("SpecialEventUnLocked/Ok")).value("top", false)) {
            game.Step("special events: announced");
            game.Tap(AtPath("SpecialEventUnLocked/Ok"));
            game.WaitFor(AtPath("Content/Card0/Play/PlayText"), 3000);
            ToTheHub(game);
            game.Step("hub: back to the style diary");
            game.Tap(AtPath("Modes/StyleDiary/Text"), 1200);
            ScrollUntilShown(game, AtPath("Content/" + std::to_string(level) + "/EventName"));
            StartDiaryLevel(game, level);
            continue;
        }
        PutOffPromptsIfShown(game);
        game.Step(name + ": the next level's start");
        game.Tap(Named("Start"), 3000);
        game.WaitFor(AtPath("SidePanel/Dressup/Tile"), 6000);
    }
    ToTheHub(game);
}

// The opponent's priced items as "Buy these items" lists them: the tile names with a price.
inline std::vector<std::string> PricedTiles(JourneyGame& game) {
    std::vector<std::string> tiles;
    const nlohmann::json labels = game.Labels();
    for (const auto& c : labels["labels"]) {
        const std::string path = c.value("path", std::string());
        const std::string end = "/Price";
        if (path.find("Panel/Items/") == std::string::npos || path.size() < end.size() ||
            path.substr(path.size() - end.size()) != end || c.value("text", std::string()).empty() ||
            !c.value("onScreen", false))
            continue;
        const std::string tile = path.substr(0, path.size() - end.size());
        tiles.push_back(tile.substr(tile.rfind('/') + 1));
    }
    return tiles;
}

// From the opponent search on: the opponent found, the level started, dressed in free items,
// previewed (an ad break may come first), submitted, and the compare screen up with its buy.
inline void PlayVersusLevelToTheCompareScreen(JourneyGame& game, const std::string& level) {
    game.Step(level + ": the opponent found");
    game.WaitFor(AtPath("Panel/BotName"), 3000);
    game.Wait(120);
    game.Step(level + ": start");
    game.Tap(Named("Start"));
    for (int tries = 0; tries < 5 && !game.Appears(AtPath("SidePanel/Dressup/Tile"), 600); ++tries)
        if (game.Find(Named("Start")).value("top", false)) game.Tap(Named("Start"));
    game.Step(level + ": the styling screen's tiles");
    game.WaitFor(AtPath("SidePanel/Dressup/Tile"), 6000);
    DressWithFreeItems(game);
    game.Step(level + ": preview");
    game.Tap(Named("PreviewButton"));
    game.Step(level + ": the ad break, if one comes");
    for (int waited = 0; waited < 600 && !game.Find(Named("SubmitButtonOnline")).value("top", false); waited += 60) {
        if (game.Find(AtPath("AdCanvas/SampleMark")).value("found", false)) CloseFullScreenAd(game);
        game.Wait(60);
    }
    game.Step(level + ": submit");
    game.Tap(Named("SubmitButtonOnline"), 3000);
    game.Step(level + ": the compare screen");
    for (int waited = 0; waited < 1800 && !game.Find(Named("Buy")).value("top", false); waited += 60) {
        if (game.Find(AtPath("AdCanvas/SampleMark")).value("found", false)) CloseFullScreenAd(game);
        game.Wait(60);
    }
    game.WaitFor(Named("Buy"), 1);
}

// The opponent's items, all free: one tapped shows the free tag; the panel closed again.
inline void CheckTheListOffersFreeItems(JourneyGame& game) {
    game.Step("buy these items: the opponent's items are free");
    const auto listed = game.All(AtPath("Panel/Items/"));
    game.Expect(!listed.empty(), "buy these items lists nothing");
    game.Tap(AtPath(listed.front().value("path", std::string())));
    game.Expect(game.Appears(AtPath("Panel/FreeItem"), 120), "a free item shows no free tag: " + game.ScreenText());
    game.Tap(AtPath("Panel/Close"));
}

// "Buy these items" opened from the compare screen; the opponent's priced items it lists.
inline std::vector<std::string> OpenBuyTheseItems(JourneyGame& game) {
    game.Step("compare screen: buy this look");
    game.Tap(Named("Buy"), 3000);
    game.Step("buy these items: the opponent's items");
    game.WaitFor(AtPath("Panel/Items/"));
    game.Wait(120);
    return PricedTiles(game);
}

// From the compare screen: Next, then the versus result's Next (past an interstitial and the
// rating prompts), which opens the next level's opponent search.
inline void NextVersusLevel(JourneyGame& game) {
    game.Step("compare screen: Next");
    game.Tap(Named("Next"), 3000);
    game.Step("versus result: Next");
    for (int waited = 0; !game.Appears(Named("Next"), 300); waited += 300) {
        if (game.Find(AtPath("AdCanvas/SampleMark")).value("found", false)) CloseFullScreenAd(game);
        else if (waited > 6000) game.WaitFor(Named("Next"), 1);
    }
    // The rating prompt may come a while after the result: put off.
    for (int waited = 0; waited < 600; waited += 30) {
        if (game.Find(AtPath("RateUs/Panel/Later/Text")).value("top", false))
            game.Tap(AtPath("RateUs/Panel/Later/Text"));
        if (game.Find(AtPath("ReviewDialog/Panel/NotNow/Text")).value("top", false))
            game.Tap(AtPath("ReviewDialog/Panel/NotNow/Text"));
        game.Wait(30);
    }
    game.Tap(Named("Next"), 3000);
}

// The thumbnail of the styling screen's open row whose path ends in end (its price, its
// owned mark), tapped.
inline void TapThumbnailWith(JourneyGame& game, const std::string& end) {
    game.Wait(30);
    for (auto& p : game.All(AtPath("THUMBS_CONTAINER_"))) {
        const std::string path = p.value("path", std::string());
        if (!p.value("top", false) || path.size() < end.size() || path.substr(path.size() - end.size()) != end)
            continue;
        const std::string thumb =
            path.substr(path.find("THUMBS_CONTAINER_"), path.size() - end.size() - path.find("THUMBS_CONTAINER_"));
        game.Tap(AtPath(thumb + "/Image"));
        return;
    }
    game.Fail("no thumbnail with " + end + " in the open row");
}

// A new player's way to the style events: the first start agreed to, the diary played until
// they open, then the hub's Style Events and the first level's card.
inline void OpenTheFirstStyleEventsLevel(JourneyGame& game) {
    game.Start();
    AgreeToConsent(game);
    PlayDiaryLevelsUntilTheStyleEventsOpen(game);
    game.Step("hub: the style events");
    game.Tap(AtPath("Modes/StyleEvents/Text"), 1200);
    game.Step("style events: level 1's card");
    game.Tap(AtPath("Content/0/EventName"), 3000);
}

}  // namespace journeys
