// Special offers as a player meets them: the second start's hub opens the offer popup,
// whose cards page by swipe, arrow and dot and sell through the local store; the store
// shows its offer section; a new served pack set reaches the cards at the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/ui/Image.h"
#include "economy/CarouselHandler.h"
#include "economy/IAPManager.h"
#include "economy/PromotionsManager.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "economy/SpecialOfferHandler.h"
#include "economy/SpecialOfferUI.h"
#include "engine/Paths.h"
#include "platform/LocalStore.h"
#include "server/BundleRoutes.h"
#include "server/ContentServer.h"
#include "server/FeedbackRoute.h"
#include "server/SpecialEventRoutes.h"
#include "server/TimeFeed.h"
#include "support/PlayThroughSteps.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
constexpr const char* kPanel = "PromotionPopUp/Canvas/OfferPanel";
constexpr const char* kContent = "PromotionPopUp/Canvas/OfferPanel/Viewport/Content";

nlohmann::json Served() {
    std::ifstream in(engine::Paths::Content() / "server" / "remote_config.json");
    return nlohmann::json::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

nlohmann::json SavedPlayerState() {
    const std::string text =
        QLNGameConstants::GetSavedData((engine::Paths::PersistentData() / "PlayerState.bin").string());
    return nlohmann::json::parse(text, nullptr, false);
}

PlayerSession* g_game = nullptr;

class OffersPlayThrough : public testing::Test {
protected:
    // A start of the game in a process of its own, against a content server that serves doc
    // as the remote configuration, with the local store approving every purchase.
    void Play(const nlohmann::json& doc, const std::function<void(PlayerSession&)>& body) {
        InNewProcess([&] {
            server::ContentServer content(engine::Paths::Content() / "server");
            server::AddTimeRoutes(content);
            server::AddFeedbackRoute(content, engine::Paths::PersistentData() / "feedback_outbox.jsonl");
            std::ifstream in(engine::Paths::Content() / "AssetPackList.json");
            const std::string packList((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::vector<std::string> names;
            const auto list = nlohmann::json::parse(packList, nullptr, false);
            if (list.is_object() && list.contains("list_to_download"))
                for (const auto& n : list["list_to_download"]) names.push_back(n.get<std::string>());
            server::AddBundleRoutes(content, engine::Paths::Bundles(), names, packList);
            server::AddSpecialEventRoutes(content, engine::Paths::Bundles());
            const std::string body_ = doc.dump();
            content.AddRoute("GET", "/remote_config.json", [body_](const server::Request&) {
                server::Response r;
                r.body = body_;
                return r;
            });
            ASSERT_GT(content.Start(0), 0);
            {
                ApprovingLocalStore store;
                PlayerSession game(content.BaseUrl());
                g_game = &game;
                body(game);
                g_game = nullptr;
            }
            content.Stop();
        });
    }
    static std::vector<std::string> CardSkus() {
        std::vector<std::string> out;
        if (engine::GameObject* content = g_game->Find(kContent))
            for (engine::GameObject* c : content->Children())
                if (auto* card = c->GetComponent<SpecialOfferUI>()) out.push_back(card->ProductId());
        return out;
    }
    // The start leads into the style diary (no level played yet); its back key leads home.
    static std::string ToTheHub(PlayerSession& game) {
        const bool arrived = game.WaitFor(
            [] {
                return PlayerSession::IsOpen(Strings::SCENE_OFFLINE_EVENTS_LISTS) ||
                       PlayerSession::IsOpen(Strings::SCENE_MAIN_MENU);
            },
            40);
        if (!arrived) return Failed("neither the diary nor the hub");
        // The hub may hand over to the diary once its start-up popups are done.
        game.WaitForScene(Strings::SCENE_OFFLINE_EVENTS_LISTS, 4);
        if (!PlayerSession::IsOpen(Strings::SCENE_OFFLINE_EVENTS_LISTS)) return "";
        game.Step(30);
        game.Harness().PressBack();
        return SceneStep(game, Strings::SCENE_MAIN_MENU, 10);
    }
    // The hub opens the offer popup by itself, or the player taps its floating offer button.
    static std::string OfferPopup(PlayerSession& game) {
        if (game.WaitForScene(Strings::SCENE_PROMOTION_POP_UP, 8)) return "";
        if (auto e = TapStep(game, "MainMenu/Canvas/MainMenuPanel/UpsellHolder/UpsellButton"); !e.empty()) return e;
        return SceneStep(game, Strings::SCENE_PROMOTION_POP_UP, 5);
    }
    TempDataDir m_dir;
};

TEST_F(OffersPlayThrough, TheSecondStartOpensTheOfferCarouselWhoseCardsSellTheirPacks) {
    // The daily reward (which a later start also opens) is switched off: this run follows the
    // offers alone.
    nlohmann::json served = Served();
    served["show_daily_reward"] = 0;
    const auto sequences = nlohmann::json::parse(served["SpecialOffer_Popup_Sequence"].get<std::string>());
    std::vector<std::string> sequenceSkus;
    for (const auto& e : sequences["SpecialOfferSeq"][0]["specialOfferDataCollection"])
        sequenceSkus.push_back(e["sku"]);
    const auto packs = nlohmann::json::parse(served["special_offer_data"].get<std::string>());
    ASSERT_GE(sequenceSkus.size(), 3u);

    // First start: consent, then the style diary; no offer popup yet.
    Play(served, [&](PlayerSession& game) {
        STEP(AgreeToConsent(game));
        game.Step(120);
        EXPECT_EQ(game.LoadsOf(Strings::SCENE_PROMOTION_POP_UP), 0);
    });

    // The balances the second start begins with, and what the second card's pack grants.
    const auto before = SavedPlayerState();
    ASSERT_TRUE(before.is_object());
    const int coins = before["CoinBalance"].get<int>(), diamonds = before["DiamondBalance"].get<int>();
    const std::string sku = sequenceSkus[1];
    int packCoins = 0, packDiamonds = 0;
    for (const auto& p : packs["specialOfferPacks"])
        if (p["sku"] == sku)
            for (const auto& r : p["rewards"])
                (r["rewardType"] == 0 ? packCoins : packDiamonds) += r["quantity"].get<int>();
    ASSERT_GT(packCoins + packDiamonds, 0);
    Play(served, [&](PlayerSession& game) {
        // Second start: back from the diary the player is taken into, the hub opens the popup
        // by itself, one card per SKU of the sequence.
        STEP(ToTheHub(game));
        STEP(OfferPopup(game));
        ASSERT_TRUE(game.WaitFor([&] { return CardSkus().size() == sequenceSkus.size(); }, 5))
            << PlayerSession::Describe();
        EXPECT_EQ(CardSkus(), sequenceSkus);
        game.Step(60);
        auto* carousel = game.Find(kPanel)->GetComponent<CarouselHandler>();
        ASSERT_NE(carousel, nullptr);
        EXPECT_EQ(carousel->m_CurrntItem, 1);
        // A swipe to the left shows the next card, the right arrow the one after, the left
        // arrow goes back.
        game.Harness().Drag({800, 1000}, {300, 1000}, 6);
        game.Step(20);
        EXPECT_EQ(carousel->m_CurrntItem, 2);
        STEP(TapStep(game, std::string(kPanel) + "/RightArrow"));
        game.Step(20);
        EXPECT_EQ(carousel->m_CurrntItem, 3);
        STEP(TapStep(game, std::string(kPanel) + "/LeftArrow"));
        game.Step(20);
        EXPECT_EQ(carousel->m_CurrntItem, 2);
        // The dots follow.
        const auto& dots = game.Find(std::string(kPanel) + "/Dots")->Children();
        ASSERT_EQ(dots.size(), sequenceSkus.size());
        EXPECT_EQ(dots[1]->GetComponent<engine::Image>()->color, carousel->m_selectColor);
        EXPECT_EQ(dots[0]->GetComponent<engine::Image>()->color, carousel->m_deselectColor);

        // Buying the second card credits its pack, as the pack says.
        ASSERT_EQ(QLNPlayerState::CoinBalance(), coins);
        engine::GameObject* buy = nullptr;
        for (engine::GameObject* c : g_game->Find(kContent)->Children())
            if (c->GetComponent<SpecialOfferUI>()->ProductId() == sku) buy = c->Find("BuyButton");
        ASSERT_NE(buy, nullptr);
        ASSERT_TRUE(game.Tap(buy));
        ASSERT_TRUE(game.WaitFor([&] { return QLNPlayerState::CoinBalance() == coins + packCoins; }, 5))
            << QLNPlayerState::CoinBalance() << " " << PlayerSession::Describe();
        EXPECT_EQ(QLNPlayerState::DiamondBalance(), diamonds + packDiamonds);

        // Closed with "later"; the store then shows its offer section.
        ASSERT_TRUE(game.Tap(buy->Parent()->Find("Close")));
        ASSERT_TRUE(game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_PROMOTION_POP_UP); }, 3));
        STEP(TapStep(game, "MainMenu/Canvas/MainMenuPanel/NavigationBar/StoreButton"));
        STEP(SceneStep(game, Strings::SCENE_STORE, 5));
        game.Step(10);
        EXPECT_TRUE(game.Showing("Store/Canvas/Viewport/Content/SpecialOffers")) << PlayerSession::Describe();
    });
    // Saved.
    {
        const auto state = SavedPlayerState();
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["CoinBalance"].get<int>(), coins + packCoins);
        EXPECT_EQ(state["DiamondBalance"].get<int>(), diamonds + packDiamonds);
    }

    // A new served pack set: the next start's cards follow it, and the saved file is rewritten.
    nlohmann::json changed = served;
    auto newPacks = packs;
    for (auto& p : newPacks["specialOfferPacks"]) p["offerName"] = "renamed_" + p["offerName"].get<std::string>();
    newPacks["specialOfferPacks"].erase(newPacks["specialOfferPacks"].begin());  // the first pack is withdrawn
    changed["special_offer_data"] = newPacks.dump();
    Play(changed, [&](PlayerSession& game) {
        STEP(ToTheHub(game));
        STEP(OfferPopup(game));
        game.Step(30);
        std::vector<std::string> want;
        for (const std::string& s : sequenceSkus)
            if (s != packs["specialOfferPacks"][0]["sku"]) want.push_back(s);
        EXPECT_EQ(CardSkus(), want);
    });
    const std::string saved = QLNGameConstants::GetSavedData(SpecialOfferHandler::FILE_PATH());
    EXPECT_NE(saved.find("renamed_"), std::string::npos);
}

}  // namespace
