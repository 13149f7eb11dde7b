// Cross-promotion on the result screen as a player meets it, headless on the fixed clock
// against the local content server, each start a process of its own on one data folder:
// a fresh start keeps the creatives and the video, and its first level's result screen plays
// the cached video in the promotion slot (its decoded frames drawn there and moving); a
// start whose served configuration ends the videos walks the slot's cycle over a level and
// its replays (a sister game's creative, the offers, the next creative), a card bought there
// credits its pack once (the next start pays nothing more), and offline the built-in
// creative shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "promo/EndScreenOffer.h"
#include "promo/OfferCard.h"
#include "promo/PromoCaching.h"
#include "promo/PromotionSlot.h"
#include "scoring/ScoreHandlerScript.h"
#include "support/PlayThroughSteps.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

constexpr const char* kNext = "ScoreScene/Canvas/Buttons/Next";
constexpr const char* kOffers = "ScoreScene/Canvas/Promo/Offers";
constexpr const char* kCreative = "ScoreScene/Canvas/Promo/PromotionSlot/AlsoPlayPanel/Creative";
constexpr const char* kVideo = "ScoreScene/Canvas/Promo/PromotionSlot/VideoPavu/Video";

nlohmann::json Served() {
    std::ifstream in(engine::Paths::Content() / "server" / "remote_config.json");
    return nlohmann::json::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

std::pair<int, int> Saved() {
    const auto doc = nlohmann::json::parse(
        QLNGameConstants::GetSavedData((engine::Paths::PersistentData() / "PlayerState.bin").string()), nullptr, false);
    if (doc.is_discarded()) return {-1, -1};
    return {doc.value("CoinBalance", -1), doc.value("DiamondBalance", -1)};
}

// The capture's pixels inside the object's area (world units are the 1080 x 1920 screen's).
engine::PixelImage Area(PlayerSession& game, const std::string& path) {
    engine::UpdateAllLayouts();
    const engine::Rect r = game.Find(path)->Rect().WorldRect();
    const engine::PixelImage frame = game.Screen().CaptureFrame();
    const int x0 = std::max(0, static_cast<int>(r.x)), w = std::min(frame.width - x0, static_cast<int>(r.w));
    // The screen's y runs up from its bottom edge; the picture's rows run down.
    const int y0 = std::max(0, frame.height - static_cast<int>(r.y + r.h)),
              h = std::min(frame.height - y0, static_cast<int>(r.h));
    engine::PixelImage out(std::max(w, 0), std::max(h, 0));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) std::copy_n(frame.At(x0 + x, y0 + y), 4, out.At(x, y));
    if (const char* dir = std::getenv("LOOKDUEL_PLAYTHROUGH_SHOTS")) {
        static int shot = 0;
        engine::SavePng(
            frame, fs::path(dir) / ("promotions_" + std::to_string(getpid()) + "_" + std::to_string(++shot) + ".png"));
    }
    return out;
}

// Distinct colours among the picture's pixels (a flat or empty area has one or two).
int Colours(const engine::PixelImage& img) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            const std::uint8_t* p = img.At(x, y);
            seen.insert(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
            if (seen.size() > 64) return static_cast<int>(seen.size());
        }
    return static_cast<int>(seen.size());
}

class PromotionsPlayThrough : public testing::Test {
protected:
    // One start in a process of its own against a content server serving served as its
    // configuration, the local store approving every purchase.
    void Start(const nlohmann::json& served, const std::function<void(PlayerSession&)>& body) {
        InNewProcess([&] {
            TempDir root;
            std::ofstream(root / "remote_config.json") << served.dump();
            LocalContentServer server(root.Path());
            const std::string url = server.Start();
            ASSERT_FALSE(url.empty());
            ApprovingLocalStore store;
            PlayerSession game(url);
            body(game);
        });
    }
    // From the result screen of the level just submitted: the reveal ended.
    static std::string ResultScreen(PlayerSession& game) {
        if (auto e = SceneStep(game, Strings::SCENE_SCORE_SCENE, 30); !e.empty()) return e;
        if (!game.WaitFor(
                [&] {
                    return game.Showing(kNext) && ScoreHandlerScript::instance &&
                           !ScoreHandlerScript::instance->isAnimationPlaying;
                },
                30))
            return Failed("the result screen's reveal did not end");
        game.Step(30);
        return "";
    }
    // The level again from the result screen's Replay: dressed, submitted and revealed;
    // whileStyling runs on the styling screen.
    static std::string Replay(PlayerSession& game, const std::function<void()>& whileStyling = nullptr) {
        if (auto e = TapStep(game, "ScoreScene/Canvas/Buttons/Replay", 10); !e.empty()) return e;
        if (auto e = StartBriefStep(game, "ScoreScene", 10); !e.empty()) return e;
        if (auto e = SceneStep(game, Strings::SCENE_IN_GAME, 60); !e.empty()) return e;
        if (whileStyling) whileStyling();
        if (auto e = DressEveryMandatoryCategory(game); !e.empty()) return e;
        if (auto e = SubmitLook(game); !e.empty()) return e;
        return ResultScreen(game);
    }
    static std::string CreativeCampaign() {
        return AlsoPlayManager::instance ? AlsoPlayManager::instance->campaign : "<none>";
    }
    TempDataDir m_dir;
};

TEST_F(PromotionsPlayThrough,
       TheCachedVideoPlaysLaterLevelsWalkCreativesAndOffersAPurchasePaysOnceAndOfflineShowsTheBuiltInCreative) {
    nlohmann::json served = Served();
    served["show_daily_reward"] = 0;  // this run follows the promotions alone
    const auto alsoPlay = nlohmann::json::parse(served["alsoplay_data"].get<std::string>());

    // A fresh start: consent, the caches filled from the content server, the first level;
    // its result screen plays the cached video in the slot.
    Start(served, [&](PlayerSession& game) {
        STEP(AgreeToConsent(game));
        ASSERT_TRUE(game.WaitFor(
            [] {
                return PromoCaching::alsoplayLoaded && PromoCaching::VideoPavuLoaded &&
                       fs::is_regular_file(PromoCaching::VideoPath(1)) &&
                       fs::is_regular_file(PromoCaching::AlsoPlayPath(3));
            },
            30))
            << "the creatives and the video were not kept";
        STEP(StartDiaryLevel(game, 0));
        STEP(DressEveryMandatoryCategory(game));
        STEP(SubmitLook(game));
        STEP(ResultScreen(game));
        ASSERT_EQ(AlsoPlayManager::instance->shownKind, "video");
        ASSERT_TRUE(game.Showing(kVideo)) << PlayerSession::Describe();
        EXPECT_FALSE(game.Showing("ScoreScene/Canvas/Promo/PromotionSlot/AlsoPlayPanel"));
        engine::VideoPlayer* player = VideoPavu::instance->Player();
        ASSERT_TRUE(player->IsPlaying());
        // The slot shows the decoded frame, and a later one differs from it.
        const long decoded = player->FramesDecoded();
        const engine::PixelImage first = Area(game, kVideo);
        EXPECT_GT(Colours(first), 16) << "the video area is flat";
        game.Step(45);
        EXPECT_GT(player->FramesDecoded(), decoded);
        const engine::PixelImage later = Area(game, kVideo);
        EXPECT_GT(engine::HarnessDraw::Compare(first, later, 24).differingPixels, 200)
            << "the video's frames do not move";
    });

    // A start whose configuration ends the videos: the slot walks its cycle of kinds over the
    // next level and two replays of it, a creative of the cache, the end screen's offers (a
    // card bought there), the next creative; then, the network lost while the player styles a
    // third replay, the built-in creative.
    served["video_pavu_data"] = "{}";
    Start(served, [&](PlayerSession& game) {
        ASSERT_TRUE(game.WaitForScene(Strings::SCENE_OFFLINE_EVENTS_LISTS, 40)) << PlayerSession::Describe();
        game.Step(30);
        STEP(StartDiaryLevel(game, QLNGameConstants::LevelsPlayed()));  // the row the list opens on
        STEP(DressEveryMandatoryCategory(game));
        STEP(SubmitLook(game));
        STEP(ResultScreen(game));
        EXPECT_FALSE(PromoCaching::VideoPavuLoaded);
        EXPECT_FALSE(game.Showing(kVideo));
        ASSERT_EQ(AlsoPlayManager::instance->shownKind, "alsoplay");
        EXPECT_EQ(CreativeCampaign(), alsoPlay["1"]["campaign"].get<std::string>());
        ASSERT_TRUE(game.Showing(kCreative)) << PlayerSession::Describe();
        // The cached picture, not the built-in one.
        auto* creative = game.Find(kCreative)->GetComponent<engine::Image>();
        ASSERT_NE(creative->sprite, nullptr);
        EXPECT_NE(creative->sprite, AlsoPlayManager::instance->AndroidAlsoPlay);
        EXPECT_GT(Colours(Area(game, kCreative)), 16);

        STEP(Replay(game));
        ASSERT_EQ(AlsoPlayManager::instance->shownKind, "iap");
        EXPECT_FALSE(game.Showing(kCreative));
        // A card of the end screen's offers, bought through the local store.
        engine::GameObject* buy = nullptr;
        std::string sku;
        engine::UpdateAllLayouts();
        const engine::Rect strip = game.Find(kOffers)->Rect().WorldRect();
        for (OfferCard* card : game.Find(kOffers)->GetComponentsInChildren<OfferCard>(false))
            if (const engine::Rect r = card->gameObject().Find("Buy")->Rect().WorldRect();
                !buy && r.x >= strip.x && r.x + r.w <= strip.x + strip.w) {  // a card in view
                sku = card->sku;
                buy = card->gameObject().Find("Buy");
            }
        ASSERT_NE(buy, nullptr) << PlayerSession::Describe();
        int packCoins = 0, packDiamonds = 0;
        const auto packs = nlohmann::json::parse(served["special_offer_data"].get<std::string>());
        for (const auto& p : packs["specialOfferPacks"])
            if (p["sku"] == sku)
                for (const auto& r : p["rewards"])
                    (r["rewardType"] == 0 ? packCoins : packDiamonds) += static_cast<int>(r["quantity"].get<double>());
        ASSERT_GT(packCoins + packDiamonds, 0) << sku;
        EXPECT_GT(Colours(Area(game, kOffers)), 16);
        const int coins = QLNPlayerState::CoinBalance(), diamonds = QLNPlayerState::DiamondBalance();
        ASSERT_TRUE(game.Tap(buy));
        ASSERT_TRUE(game.WaitFor([&] { return QLNPlayerState::CoinBalance() == coins + packCoins; }, 5))
            << QLNPlayerState::CoinBalance() << " " << PlayerSession::Describe();
        EXPECT_EQ(QLNPlayerState::DiamondBalance(), diamonds + packDiamonds);
        game.Step(120);
        const std::pair<int, int> paid{coins + packCoins, diamonds + packDiamonds};
        EXPECT_EQ(std::make_pair(QLNPlayerState::CoinBalance(), QLNPlayerState::DiamondBalance()), paid)
            << "the pack was credited twice";
        EXPECT_EQ(Saved(), paid);

        STEP(Replay(game));
        ASSERT_EQ(AlsoPlayManager::instance->shownKind, "alsoplay");
        EXPECT_EQ(CreativeCampaign(), alsoPlay["2"]["campaign"].get<std::string>());

        STEP(Replay(game, [] { NetworkStatus::SetForcedOffline(true); }));
        EXPECT_EQ(AlsoPlayManager::instance->shownKind, "offline");
        EXPECT_EQ(CreativeCampaign(), AlsoPlayManager::kOfflineCampaign);
        EXPECT_EQ(AlsoPlayManager::AlsoPlayCounter, -1);
        ASSERT_TRUE(game.Showing(kCreative)) << PlayerSession::Describe();
        EXPECT_EQ(game.Find(kCreative)->GetComponent<engine::Image>()->sprite,
                  AlsoPlayManager::instance->AndroidAlsoPlay);
        EXPECT_GT(Colours(Area(game, kCreative)), 16);
        NetworkStatus::SetForcedOffline(false);
    });
    const std::pair<int, int> paid = Saved();

    // The next start pays nothing more for the purchase.
    Start(served, [&](PlayerSession& game) {
        ASSERT_TRUE(game.WaitForScene(Strings::SCENE_OFFLINE_EVENTS_LISTS, 40)) << PlayerSession::Describe();
        game.Step(300);
        EXPECT_EQ(std::make_pair(QLNPlayerState::CoinBalance(), QLNPlayerState::DiamondBalance()), paid);
    });
    EXPECT_EQ(Saved(), paid);
}

}  // namespace
