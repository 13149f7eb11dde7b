// The store: its SKU and entry-source tables, the tiles' choices, and whole purchases on the
// real hub, header, store and popup scenes with the local store.
#include <fstream>

#include "PurchaseFixture.h"
#include "core/NetworkStatus.h"
#include "economy/PromotionsManager.h"
#include "economy/ScrollHeader.h"
#include "economy/SpecialOfferHandler.h"
#include "economy/StoreScene.h"
#include "economy/StoreSlot.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "StoreRunFixture.h"
#include "content/StylingScreenQueries.h"
#include "core/Installed.h"
#include "support/HostilePicture.h"
#include "ui/ScreenPresence.h"

namespace {

using Type = StoreSlot::Type;

// Checks two ways of classifying a SKU side by side. GetSlotType knows only listed products, while
// GetSlotTypeByProductName goes by what the SKU contains.
TEST(StoreTables, SkusAreClassifiedAndNamedForAnalytics) {
    struct Case {
        const char* sku;
        Type exact, byContent;
        const char* name;
    };
    // The last two rows are where the ways part: coinpack11 and offers8 are not listed, so the
    // exact type is NONE, yet their text still gives COIN and SPECIALOFFERS. An empty name does
    // not mean an unknown product: coinpack10 has a type but no name.
    const Case cases[] = {
        {"com.quilloran.pmk.coinpack1", Type::COIN, Type::COIN, "budget"},
        {"com.quilloran.pmk.diamondpack2", Type::DIAMOND, Type::DIAMOND, "bargain"},
        {"com.quilloran.pmk.coinpack3", Type::COIN, Type::COIN, "steal"},
        {"com.quilloran.pmk.diamondpack4", Type::DIAMOND, Type::DIAMOND, "hot_deal"},
        {"com.quilloran.pmk.coinpack5", Type::COIN, Type::COIN, "super_sale"},
        {"com.quilloran.pmk.coinpack6", Type::COIN, Type::COIN, "buys_everything"},
        {"com.quilloran.pmk.diamondpack8", Type::DIAMOND, Type::DIAMOND, "value_pack"},
        {"com.quilloran.pmk.coinpack10", Type::COIN, Type::COIN, ""},
        {"com.quilloran.pmk.offers", Type::SPECIALOFFERS, Type::SPECIALOFFERS, "special_offer"},
        {"com.quilloran.pmk.offers7", Type::SPECIALOFFERS, Type::SPECIALOFFERS, "special_offer"},
        {"com.quilloran.pmk.removeads", Type::NOADS, Type::NOADS, "ads_free_gameplay"},
        {"com.quilloran.pmk.unlockall", Type::NONE, Type::NONE, ""},
        {"com.quilloran.pmk.coinpack11", Type::NONE, Type::COIN, ""},
        {"com.quilloran.pmk.offers8", Type::NONE, Type::SPECIALOFFERS, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreScene::GetSlotType(c.sku), c.exact) << c.sku;
        EXPECT_EQ(StoreSlot::GetSlotTypeByProductName(c.sku), c.byContent) << c.sku;
        EXPECT_EQ(StoreScene::GetProductName(c.sku), c.name) << c.sku;
    }
}

TEST(StoreTables, TheOpenersEntryIsMappedByMode) {
    struct Case {
        const char* accessed;
        const char* multiplayer;
        const char* specialEvents;
        const char* singlePlayer;
    };
    // The first three entries get a prefix for the mode, while MainMenu and profile read the same
    // in all of them. The texts are compared letter for letter, so a changed spelling in the code
    // shows up here.
    const Case cases[] = {
        {"Ingame Screen", "se_ingame_store_buttton", "sevent_ingame_store_buttton", "sd_ingame_store_buttton"},
        {"End Screen", "se_end_screen", "sevent_end_screen", "sd_end_screen"},
        {"Level Select", "se_level_select", "sevent_level_select", "sd_level_select"},
        {"MainMenu", "home_screen", "home_screen", "home_screen"},
        {"profile", "profile", "profile", "profile"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreScene::MapEntrySource(c.accessed, true, false), c.multiplayer);
        EXPECT_EQ(StoreScene::MapEntrySource(c.accessed, false, true), c.specialEvents);
        EXPECT_EQ(StoreScene::MapEntrySource(c.accessed, false, false), c.singlePlayer);
        // With both flags set the multiplayer name wins, so the order of the two tests inside
        // MapEntrySource matters.
        EXPECT_EQ(StoreScene::MapEntrySource(c.accessed, true, true), c.multiplayer) << "multiplayer is tested first";
    }
}

TEST(StoreTables, TilesPickTheirIconBadgeFrameAndRewards) {
    // The icon is the pack's number less one, so coinpack10 gives 9. The whole number counts:
    // reading only its first digit would give 0.
    EXPECT_EQ(CurrencySlot::IconIndex("com.quilloran.pmk.coinpack10", CurrencyType::Coin), 9);
    EXPECT_EQ(CurrencySlot::IconIndex("com.quilloran.pmk.coinpack1", CurrencyType::Coin), 0);
    // A SKU of the other currency falls back to the first icon instead of taking its own number;
    // asked as Diamond, the same SKU gives 2.
    EXPECT_EQ(CurrencySlot::IconIndex("com.quilloran.pmk.diamondpack3", CurrencyType::Coin), 0);
    EXPECT_EQ(CurrencySlot::IconIndex("com.quilloran.pmk.diamondpack3", CurrencyType::Diamond), 2);
    EXPECT_EQ(BadgeFor("offtext", "20%"), DiscountBadge::Off);
    EXPECT_EQ(BadgeFor("moretext", "20%"), DiscountBadge::More);
    // With an amount but no key the badge is MORE. With no amount there is no badge, even if the
    // key asks for OFF.
    EXPECT_EQ(BadgeFor("", "20%"), DiscountBadge::More);
    EXPECT_EQ(BadgeFor("offtext", ""), DiscountBadge::None);
    // Both switches must be 1: the part of the setting before the comma, and the product's own
    // flag.
    EXPECT_TRUE(CurrencySlot::FrameWanted("1,https://x/frame.png", 1));
    EXPECT_FALSE(CurrencySlot::FrameWanted("0,https://x/frame.png", 1));
    EXPECT_FALSE(CurrencySlot::FrameWanted("1,https://x/frame.png", 0));
    // The part before the comma has to equal 1, not just begin with it, so 11 is refused.
    EXPECT_FALSE(CurrencySlot::FrameWanted("11,https://x", 1));
    IAPProduct p;
    p.Reward = 700;
    using R = std::vector<RewardStruct>;
    // Rewards are compared field by field. The sizes are checked first because this form of
    // std::equal takes the second range to be at least as long as the first.
    auto same = [](const R& a, const R& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto& x, auto& y) {
                   return x.rewardType == y.rewardType && x.rewardValue == y.rewardValue;
               });
    };
    EXPECT_TRUE(same(StoreScene::RewardsFor(Type::COIN, p), R{{CurrencyType::Coin, 700}}));
    EXPECT_TRUE(same(StoreScene::RewardsFor(Type::DIAMOND, p), R{{CurrencyType::Diamond, 700}}));
    // The ad-free product ignores the Reward of 700 and gives 0 coins.
    EXPECT_TRUE(same(StoreScene::RewardsFor(Type::NOADS, p), R{{CurrencyType::Coin, 0}}));
}

TEST(StoreTables, TheAutoScrollEndsAtTheBottomInItsTime) {
    // The arguments are start, end, duration and elapsed time. From 1 to 0 in one second, 0.5
    // seconds gives 0.5, and 3 seconds stays at 0 instead of running past the end.
    EXPECT_FLOAT_EQ(StoreScene::AutoScrollPosition(1, 0, 1, 0), 1);
    EXPECT_FLOAT_EQ(StoreScene::AutoScrollPosition(1, 0, 1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(StoreScene::AutoScrollPosition(1, 0, 1, 3), 0);
    // A duration of 0 counts as one second, which also avoids dividing by zero.
    EXPECT_FLOAT_EQ(StoreScene::AutoScrollPosition(1, 0, 0, 1), 0) << "no time given: one second";
}

TEST(StoreTables, TheFramePictureIsReadOnlyFromTheDataFolder) {
    testing_support::TempDataDir dir;
    // The file sits one folder down, so being somewhere below the data folder is enough.
    const auto inside = engine::Paths::PersistentData() / "promo/frame.png";
    std::filesystem::create_directories(inside.parent_path());
    std::ofstream(inside) << "png";
    testing_support::TempDir elsewhere;
    const auto outside = elsewhere / "frame.png";
    // This file really exists and has the same name, so it can be refused only for where it lies.
    std::ofstream(outside) << "png";
    // The answer is the resolved path. The expected value is resolved too, since a temporary
    // folder can itself be reached through a symbolic link.
    EXPECT_EQ(CurrencySlot::AllowedFramePath(inside.string()), std::filesystem::weakly_canonical(inside).string());
    EXPECT_EQ(CurrencySlot::AllowedFramePath(outside.string()), "");
    // As plain text this path begins with the data folder, but its ../ steps climb out. A prefix
    // check made before resolving them would let it through.
    EXPECT_EQ(CurrencySlot::AllowedFramePath((engine::Paths::PersistentData() / "promo/../../etc/passwd").string()),
              "");
    EXPECT_EQ(CurrencySlot::AllowedFramePath("null"), "");
    EXPECT_EQ(CurrencySlot::AllowedFramePath((engine::Paths::PersistentData() / "missing.png").string()), "");
}

TEST_F(StoreRun, TheSectionsFollowTheRemoteListAndHideWhenEmpty) {
    OpenStoreFromHeader();
    // This reference is good only until the store is unloaded below; the later checks go through
    // Instance again.
    StoreScene& s = *StoreScene::Instance;
    EXPECT_EQ(s.m_coinPackCount, 6);
    EXPECT_EQ(s.m_diamondPackCount, 6);
    EXPECT_EQ(s.m_noAdsCount, 3) << "ad-free play and the two video tiles";
    EXPECT_FALSE(Showing("Store/Canvas/Viewport/Content/SpecialOffersHeader")) << "no offer packs yet";
    EXPECT_TRUE(Showing("Store/Canvas/Viewport/Content/CoinsHeader"));
    EXPECT_EQ(TextOf("Store/Canvas/Viewport/Content/CoinsHeader/Patch/Title"),
              TextLocalization::Get("store_header_coins"));
    EXPECT_TRUE(Showing(Tile("coinpack4") + "/CallOutTag"));
    EXPECT_TRUE(Showing(Tile("coinpack5") + "/OffTag"));
    EXPECT_TRUE(Showing(Tile("coinpack3") + "/MoreTag"));
    EXPECT_FALSE(Showing(Tile("coinpack1") + "/CallOutTag"));
    EXPECT_EQ(TextOf(Tile("coinpack4") + "/Value"), "12,000");
    EXPECT_EQ(TextOf(Tile("coinpack4") + "/BuyButton/Text"), "$4.99") << "the store's price arrived";
    EXPECT_EQ(Events(StoreScene::kOpenEvent).size(), 1u);
    // A list without diamonds or inactive entries: no diamond section.
    LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
    harness.Step(3);
    // The list is changed while the store is closed, so the new scene builds its sections from it.
    // Setting isActive to 0 is enough; the entries need not be removed.
    for (auto& r : IAPManager::GetRemoteIAPProductList)
        if (r.productId.find("diamondpack") != std::string::npos) r.isActive = 0;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
    harness.Step(3);
    EXPECT_EQ(StoreScene::Instance->m_diamondPackCount, 0);
    EXPECT_FALSE(Showing("Store/Canvas/Viewport/Content/DiamondsHeader"));
}

// The store opened before the remote configuration is in: its offers join the open store
// once the promotion data arrives.
TEST_F(StoreRun, OffersArrivingAfterTheStoreOpenedAddTheirSection) {
    // The flag is static, so an earlier test could have left it on.
    PromotionsManager::IsRemoteDataFetched = false;
    OpenStoreFromHeader();
    EXPECT_FALSE(Showing("Store/Canvas/Viewport/Content/SpecialOffersHeader"));
    SpecialOfferHandler::DeserializeSpecialOfferPack(
        R"({"version":1,"specialOfferPacks":[{"offerName":"storeoffer","sku":"com.quilloran.pmk.offers2",)"
        R"("isActive":1,"price":2.99,"discount":50,"showOfferAt":[2],"rewards":[{"rewardType":0,"quantity":15000}]}]})");
    // The same 1.5 seconds is enough for the section to appear once the flag is on, so its absence
    // here is not just a wait that was too short.
    harness.StepSeconds(1.5f);
    EXPECT_FALSE(Showing("Store/Canvas/Viewport/Content/SpecialOffersHeader")) << "not before the data is in";
    PromotionsManager::IsRemoteDataFetched = true;
    harness.StepSeconds(1.5f);
    EXPECT_EQ(StoreScene::Instance->m_specialOffersCount, 1);
    EXPECT_TRUE(Showing("Store/Canvas/Viewport/Content/SpecialOffersHeader"));
    EXPECT_TRUE(Showing("Store/Canvas/Viewport/Content/SpecialOffers"));
    // The open store has had more time to look again, and the count must still be 1 and not grow.
    harness.StepSeconds(2.5f);
    EXPECT_EQ(StoreScene::Instance->m_specialOffersCount, 1) << "added once";
    // The pack set and the flag both outlive this test, so they are put back to empty and off.
    SpecialOfferHandler::DeserializeSpecialOfferPack(R"({"version":1,"specialOfferPacks":[]})");
    PromotionsManager::IsRemoteDataFetched = false;
}

TEST_F(StoreRun, EachOpeningReportsTheInternetStatus) {
    struct Case {
        int reach;
        const char* status;
    };
    for (const Case& c :
         {Case{NetworkStatus::ReachableViaLocalAreaNetwork, "1"}, Case{NetworkStatus::NotReachable, "0"}}) {
        // The override is in place before the store loads, because the report is made on opening.
        NetworkStatus::SetOverrideForTests(c.reach);
        // Other code may have reported before, so the test looks for exactly one more report and
        // reads the last.
        const size_t before = Events("internet").size();
        LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
        harness.Step(3);
        const auto reports = Events("internet");
        ASSERT_EQ(reports.size(), before + 1) << c.status;
        EXPECT_EQ(reports.back().Param("status"), c.status);
        // Closing the store makes the next load a new opening with a report of its own.
        LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
        harness.Step(3);
    }
    // An empty optional lifts the override, so later tests are not stuck with the last row's
    // offline state.
    NetworkStatus::SetOverrideForTests(std::nullopt);
}

TEST_F(StoreRun, BuyingCoinpack4FromTheHeadersStoreCreditsItOnceAndSurvivesARestart) {
    OpenStoreFromHeader();
    const int coins = QLNPlayerState::CoinBalance(), bought = QLNPlayerState::BoughtCoin();
    // The reward is asked of the manager, so the test follows the product list rather than a fixed
    // number.
    const int reward = IAPManager::GetIAPReward(kCoin4);
    ASSERT_TRUE(harness.Tap(Tile("coinpack4") + "/BuyButton"));
    // The wait is for the exact sum. A credit of any other amount would never match and would run
    // into the 120 limit.
    ASSERT_TRUE(harness.StepUntil([&] { return QLNPlayerState::CoinBalance() == coins + reward; }, 120));
    harness.Step(5);
    EXPECT_EQ(QLNPlayerState::BoughtCoin(), bought + reward);
    EXPECT_EQ(QLNPlayerState::RemoveAds(), 1) << "ads off";
    EXPECT_EQ(TextOf("Store/Canvas/CurrencyHeader/Coins/Amount"), std::to_string(coins + reward));
    const auto intents = Events("iap_get");
    // One tap must give one intent and one purchase event; a second of either would mean that a
    // step ran twice.
    ASSERT_EQ(intents.size(), 1u);
    EXPECT_EQ(intents[0].Param("count_coins"), std::to_string(reward)) << "the intent names the pack's coins";
    EXPECT_EQ(intents[0].Param("source"), "store");
    ASSERT_EQ(Events("iap_buy").size(), 1u);
    EXPECT_TRUE(StoreScene::Instance) << "the store stays open";
    Restart();
    harness.Step(5);
    // The same numbers after a restart show that the credit was saved and that starting again did
    // not add it a second time.
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + reward);
    EXPECT_EQ(QLNPlayerState::BoughtCoin(), bought + reward);
    EXPECT_EQ(QLNPlayerState::RemoveAds(), 1);
    EXPECT_EQ(store->Receipts().back().state, "delivered");
}

// The remove-ads line under the list: while it shows the list ends above it; without it (the
// remote switch off, the product bought, or a purchase just paid) the list reaches the bottom.
TEST_F(StoreRun, TheListKeepsRoomForTheRemoveAdsLineOnlyWhileItShows) {
    OpenHub();
    constexpr const char* kLine = "Store/Canvas/AdRemoveOfferMessage/Message";
    // The rows cover the two conditions for the line: the remote switch must be on and remove-ads
    // must not be bought.
    struct Case {
        const char* what;
        bool remoteOn;
        int bought;
        bool shows;
    };
    const Case cases[] = {
        {"offered", true, 0, true},
        {"switched off remotely", false, 0, false},
        {"remove-ads bought", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        C::ShowRemoveAdOfferMessage(c.remoteOn);
        // Both conditions are set before the scene loads, and each row opens a store of its own.
        State().RemoveAdsPurchased = c.bought;
        LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
        ASSERT_TRUE(harness.StepUntil([] { return StoreScene::Instance != nullptr; }, 30));
        harness.Step(3);
        EXPECT_EQ(Showing(kLine), c.shows);
        // The list's lower edge is raised by 90 while the line shows and returns to 0 without it.
        EXPECT_EQ(StoreScene::Instance->ListBottomOffset(), c.shows ? 90.0f : 0.0f);
        EXPECT_EQ(StoreScene::Instance->m_scrollRect->gameObject().Rect().LocalRect().yMax(), 1620.0f)
            << "the list's top stays under the title bar";
        LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
        harness.Step(3);
    }
    // A paid purchase ends the ads: the line goes and the list takes its room.
    C::ShowRemoveAdOfferMessage(true);
    // The last row left the product marked as bought, which would hide the line before the
    // purchase even starts.
    State().RemoveAdsPurchased = 0;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
    ASSERT_TRUE(harness.StepUntil([] { return StoreScene::Instance != nullptr; }, 30));
    harness.Step(3);
    ASSERT_TRUE(Showing(kLine));
    const int coins = QLNPlayerState::CoinBalance();
    ASSERT_TRUE(harness.Tap(Tile("coinpack4") + "/BuyButton"));
    // Any rise in coins will do here, since only the moment of payment matters and another test
    // checks the amount.
    ASSERT_TRUE(harness.StepUntil([&] { return QLNPlayerState::CoinBalance() > coins; }, 120));
    harness.Step(3);
    // The store has not been reopened, so the open scene itself must drop the line and stretch the
    // list.
    EXPECT_FALSE(Showing(kLine));
    EXPECT_EQ(StoreScene::Instance->ListBottomOffset(), 0.0f);
}

// The frame picture round the framed packs is a downloaded file: it is decoded on a worker,
// once for every framed tile, and a tile keeps its own panel until the frame's pixels are in.
// A frame whose header names more than a screen takes is refused at once: the tiles keep
// their panels.
TEST_F(StoreRun, TheRemoteFrameDecodesOnAWorkerOnceForEveryTileAndAHostileOneIsRefused) {
    OpenHub();
    // The loop changes the manager's own entries, so coinpack4 is framed too and there are two
    // tiles to share one picture.
    for (RemoteIAPProduct& r : IAPManager::GetRemoteIAPProductList)
        if (r.productId == kCoin4) r.isFrame = 1;  // coinpack6 is framed already
    const std::string setting = C::iapFrame();
    // The leading 1 switches the frame on. The picture is read from the file named in the
    // preference below, which the test writes itself for each row.
    C::iapFrame("1,http://127.0.0.1/frame.png");
    const auto file = engine::Paths::PersistentData() / "iapFrame.img";
    engine::Prefs::SetString("iapFramePath", file.string());
    const engine::PixelImage frame(320, 420, 0xCC3366FFu);
    struct Case {
        const char* name;
        std::string bytes;
        bool shown;
    } cases[] = {
        {"a frame", engine::EncodePng(frame), true},
        {"20000 x 20000", testing_support::HugePngHeader(20000, 20000), false},
    };
    // Gives the sprite on a tile's own image, or null while the tile or its image is not there.
    // Returning the shared pointer lets the test compare which sprite object two tiles hold.
    const auto panel = [this](const char* pack) -> std::shared_ptr<engine::Sprite> {
        engine::GameObject* tile = Find(Tile(pack));
        engine::Image* image = tile ? tile->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite : nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::WriteFileAtomic(file, c.bytes));
        engine::LogCapture log;
        const long memoryBefore = testing_support::PeakMemoryMB();
        // With waiting on, a frame would end only after the decodes, and the state in between
        // could not be seen. It is turned on again after the loop.
        engine::PictureDecodes::WaitEachFrame(false);  // frames as in a window: nobody waits
        LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
        ASSERT_TRUE(harness.StepUntil([] { return StoreScene::Instance != nullptr; }, 30));
        // Runs only while something is being decoded, so a picture refused at once skips it. The
        // cap of 600 frames makes a stuck decode fail the checks below instead of hanging the
        // test.
        for (int frames = 0; frames < 600 && engine::PictureDecodes::Pending() > 0; ++frames) {
            for (const char* pack : {"coinpack4", "coinpack6"}) {
                const auto sprite = panel(pack);
                ASSERT_TRUE(sprite) << pack;
                // Until the pixels are in, a tile may still have its own panel. What it may not
                // have is the frame sprite before that can be drawn.
                if (sprite->Name() == "iap_frame") {
                    EXPECT_TRUE(engine::PictureDecodes::IsShown(*sprite)) << pack << ": drawn half-decoded";
                }
            }
            harness.Step();
        }
        harness.Step();
        engine::PictureDecodes::WaitEachFrame(true);
        const auto framed = panel("coinpack4");
        ASSERT_TRUE(framed);
        EXPECT_EQ(framed->Name() == "iap_frame", c.shown);
        EXPECT_EQ(panel("coinpack6")->Name(), framed->Name());
        EXPECT_NE(panel("coinpack1")->Name(), "iap_frame") << "a tile without the frame";
        if (c.shown) {
            // Two shared pointers are equal only when they hold the same object, which says more
            // than the equal names checked above.
            EXPECT_EQ(panel("coinpack6"), framed) << "one picture for every framed tile";
            // PNG keeps pixels exactly, so the tolerance is 0 and not one pixel may differ.
            const engine::ImageDiff diff = engine::CompareImages(framed->GetTexture()->Pixels(), frame, 0);
            EXPECT_TRUE(diff.sameSize);
            EXPECT_EQ(diff.differingPixels, 0);
        } else {
            // One refusal for each of the two framed tiles. The check after it, that nothing was
            // logged as undecodable, shows that the picture was turned away before a decode was
            // tried.
            EXPECT_EQ(log.Count("iap_frame refused: "), 2) << testing::PrintToString(log.Lines());
            EXPECT_EQ(log.Count("cannot decode"), 0);
        }
        // Decoding 20000 by 20000 pixels at four bytes each would need about 1600 MB, far above
        // this bound.
        EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
        LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
        harness.Step(3);
    }
    C::iapFrame(setting);
}

// The styling screen under the store: closing the store closes the panel it left open.
class StylingUnder final : public StylingScreenQueries {
public:
    // Reports the styling screen as open under the store.
    bool IsShown() override { return true; }
    void RefreshThumbnails() override {}
    std::string EventType() override { return ""; }
    // Counts the calls, so the test can tell one closing from none or from two.
    void ClosePanels() override { ++closed; }
    int closed = 0;
};

TEST_F(StoreRun, TheFirstOpeningNamesTheSelectScreenAndClosingClosesTheStylingPanel) {
    OpenHub();
    // Zero makes the coming opening count as the first, which is the one that sends the ftue
    // event.
    C::FTUEOpenStore(0);
    GameDatas::instance->gameMode = MyGame::GameMode::SpecialEvents;
    ScreenPresence::Registration select;
    // The select screen is registered as present before the store loads, because the event takes
    // its source from it.
    select.Set(ScreenClass::SpecialEventsListUIHandler, this, {});
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
    ASSERT_TRUE(harness.StepUntil([] { return StoreScene::Instance != nullptr; }, 30));
    const auto ftue = Events("ftue_open_store");
    ASSERT_EQ(ftue.size(), 1u);
    EXPECT_EQ(ftue[0].Param("source"), "special_event_select_screen");
    // The select screen is withdrawn before the styling screen takes its place, so the two are not
    // present together.
    select.Release();
    StylingUnder styling;
    // The installation lasts as long as this object. It is declared after styling and so destroyed
    // first, which means the installed pointer never outlives what it points to.
    Installed<StylingScreenQueries>::Scoped scoped(styling);
    StoreScene::Instance->OnBackButtonHandler();
    harness.Step(3);
    EXPECT_EQ(styling.closed, 1);
    EXPECT_EQ(StoreScene::Instance, nullptr);
    GameDatas::instance->gameMode = MyGame::GameMode::NONE;
}

class StoreRunFailing : public StoreRun, public ::testing::WithParamInterface<platform::StoreMode> {
protected:
    // The mode must be set before the store is built, because it is copied into the store's
    // options then.
    void BeforeFirstBoot() override { mode = GetParam(); }
};

TEST_P(StoreRunFailing, ACancelledOrFailedPurchaseChangesNothing) {
    OpenStoreFromHeader();
    const int coins = QLNPlayerState::CoinBalance();
    ASSERT_TRUE(harness.Tap(Tile("coinpack4") + "/BuyButton"));
    // A fixed wait, since the wanted result is that nothing changes and there is no event to wait
    // for.
    harness.StepSeconds(2);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins);
    EXPECT_EQ(State().RemoveAdsPurchased, 0);
    // Both the purchase mark and the ads-off state are checked, because a paid coin pack also
    // turns the ads off.
    EXPECT_EQ(QLNPlayerState::RemoveAds(), 0);
    const bool failed = GetParam() == platform::StoreMode::Fail;
    // Only a failure is announced. A player who cancelled gets no popup.
    EXPECT_EQ(Showing("PopUp/Canvas/IAPResponsePopup"), failed);
    // The product being bought is forgotten on both outcomes, so no purchase is left looking as if
    // it were still under way.
    EXPECT_TRUE(IAPManager::CurrentSKU.empty());
    if (failed) {
        ASSERT_TRUE(harness.Tap("PopUp/Canvas/IAPResponsePopup/Ok"));
        // The popup's scene is given 30 frames to close and unload after the tap.
        harness.Step(30);
        EXPECT_FALSE(IsOpen(Strings::SCENE_POPUP));
    }
}
INSTANTIATE_TEST_SUITE_P(Modes, StoreRunFailing,
                         ::testing::Values(platform::StoreMode::Cancel, platform::StoreMode::Fail));

}  // namespace
