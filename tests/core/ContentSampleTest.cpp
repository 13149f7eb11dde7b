// The content the game ships: everything loads and holds together.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "core/ItemTableFiles.h"
#include "core/Resources.h"
#include "engine/Log.h"
#include "tools/SampleArt.h"
#include "tools/SampleContent.h"

using MyGame::Category;
using MyGame::GameMode;

namespace {

// Loads the shipped assets through the game's own loaders and checks them against each other:
// looks against item tables, level orders against events, items against bundles, layouts and
// prices, and header pictures against the art generator. The later tests call
// GenerateSampleContent, at size 1 to compare its output with the shipped files and at size 10 to
// see that the bundle lists grow with the wardrobe. BundleNames gives an empty set when its list
// cannot be loaded, and the first test stops on that.
std::set<std::string> BundleNames() {
    auto text = LoadTextResource("Bundles/bundle_names.json");
    if (!text) return {};
    auto j = nlohmann::json::parse(*text);
    return j.at("bundles").get<std::set<std::string>>();
}

class ContentSampleTest : public ContentFixture {};

TEST_F(ContentSampleTest, ShippedContentLoadsWithoutErrorsAndHoldsTogether) {
    // Opened before the three loads, so that an error line logged by one of them is seen by the
    // loop that follows.
    engine::LogCapture log;
    GameDataManager::Init();
    ItemTables::ParseItemJsons();
    EventInfoFile::EnsureLoaded();
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("QLN_ERROR"), std::string::npos) << line;

    const std::set<std::string> bundles = BundleNames();
    ASSERT_FALSE(bundles.empty());
    // Filled while the events are walked and read again in the item loop, so the events have to
    // come first; otherwise the layout check would have no models to ask about.
    std::set<std::string> modelsUsed;
    const auto& offline = GameDataManager::EventsContest(GameMode::SinglePlayer);
    const auto& online = GameDataManager::EventsContest(GameMode::Multiplayer);
    EXPECT_GE(offline.eventData().size(), 12u);
    EXPECT_GE(online.eventData().size(), 8u);
    std::set<std::string> themes;
    for (const auto* catalogue : {&offline, &online}) {
        for (const auto& e : catalogue->eventData()) {
            SCOPED_TRACE(e.name);
            modelsUsed.insert(e.model);
            themes.insert(e.type);
            const auto& canvasNames = CanvasReferenceNames();
            const auto& themeNames = ThemeReferenceNames();
            const auto& modelNames = ModelReferenceNames();
            EXPECT_NE(std::find(themeNames.begin(), themeNames.end(), e.type), themeNames.end());
            EXPECT_NE(std::find(modelNames.begin(), modelNames.end(), e.model), modelNames.end());
            // Stops the test on a mismatch, because the loop below uses one index for both lists.
            ASSERT_EQ(e.canvas.size(), e.scores.size());
            // The weights are shares of 100, for example 60 and 40. Hair and skintone may be on
            // the canvas, but the loop below holds them to a weight of 0.
            EXPECT_EQ(std::accumulate(e.scores.begin(), e.scores.end(), 0), 100);
            for (size_t i = 0; i < e.canvas.size(); ++i) {
                EXPECT_NE(std::find(canvasNames.begin(), canvasNames.end(), e.canvas[i]), canvasNames.end())
                    << e.canvas[i];
                if (e.canvas[i] == "hair" || e.canvas[i] == "skintone") {
                    EXPECT_EQ(e.scores[i], 0);
                }
            }
            // The next line looks inside the optional, so a missing value has to end the test
            // here.
            ASSERT_TRUE(e.bestScoreType1.has_value());
            EXPECT_FALSE(e.bestScoreType1->empty());
            // Every look names items that exist in a category of the event.
            for (const auto& look : catalogue->BestScoreList(e.id, 1)) {
                for (const auto& id : look) {
                    // A look holds bare item names, so the category must be worked out from the
                    // name before a table can be asked.
                    const Category c = MyGame::GameVariables::GetCategoryFromItemName(id);
                    EXPECT_NE(ItemTables::GetTable(c, id), nullptr) << id;
                }
            }
        }
    }
    EXPECT_GE(themes.size(), 3u);
    EXPECT_GE(modelsUsed.size(), 3u);

    // Level orders of the lengths the game walks, naming existing events.
    const auto sp = GameDataManager::GetLevelOrderList(GameMode::SinglePlayer);
    const auto mp = GameDataManager::GetLevelOrderList(GameMode::Multiplayer);
    // 175 and 71 are also the caps that the counter tests expect for LevelsPlayed and
    // MultiPlayerLevelsPlayed, so a new length here calls for a look at those caps.
    EXPECT_EQ(sp.size(), 175u);
    EXPECT_EQ(mp.size(), 71u);
    // A level order gives event ids, not positions in the catalogue, which is why each one goes
    // through Find.
    for (size_t i = 0; i < sp.size(); ++i)
        EXPECT_NE(offline.Find(GameDataManager::GetLevelOrder(GameMode::SinglePlayer, static_cast<int>(i))), nullptr);
    for (size_t i = 0; i < mp.size(); ++i)
        EXPECT_NE(online.Find(GameDataManager::GetLevelOrder(GameMode::Multiplayer, static_cast<int>(i))), nullptr);

    // Items: a dozen or more per category, each resolvable, in a known bundle, with a
    // layout for every model the events dress; locked items carry a price.
    int coin = 0, diamond = 0, video = 0;
    for (const auto& f : kItemTableFiles) {
        const auto* list = ItemTables::GetSourceTable(f.type, false);
        ASSERT_NE(list, nullptr);
        EXPECT_GE(list->size(), 12u) << f.fileName;
        for (const auto& item : *list) {
            SCOPED_TRACE(item.label);
            EXPECT_EQ(item.Category, f.category);
            // Compares addresses, not contents: the lookup has to return this very record. If two
            // records of a category shared a label, one of them would fail here.
            EXPECT_EQ(ItemTables::GetTable(f.category, item.label), &item);
            const std::string bundle = ItemBundleName(item, f.category);
            EXPECT_TRUE(bundles.count(bundle)) << bundle;
            const OutfitInfo* layout = GameDataManager::GetOutfitInfo(f.category, item.label);
            ASSERT_NE(layout, nullptr);
            // The bundle name is held by the layout and also derived from the item's own fields;
            // the two must agree.
            EXPECT_EQ(layout->assetBundleName, bundle);
            for (const auto& model : modelsUsed) EXPECT_NE(layout->GetCoordinates(model), nullptr) << model;
            const auto price = GameDataManager::GetItemCost(f.category, item.label);
            // An unlocked item may lack a price, so the price checks and the counts below are for
            // locked items.
            if (item.IsUnlocked()) continue;
            ASSERT_TRUE(price.has_value());
            // The comparison adds 1 or 0, so an item raises at most one of the three counters.
            coin += price->currencyType == MyGame::CurrencyType::Coin;
            diamond += price->currencyType == MyGame::CurrencyType::Diamond;
            video += price->currencyType == MyGame::CurrencyType::Video;
        }
    }
    EXPECT_GT(coin, 0);
    EXPECT_GT(diamond, 0);
    EXPECT_GT(video, 0);
    // Coin prices a player can reach: the start of some 2,000 coins buys the cheapest, and
    // the dearest need saving, at most a few days of levels (60 levels of a middling 7 coins).
    constexpr int kStartCoins = 2000, kCoinsPerLevel = 7, kLevelsOfAFewDays = 60;
    int cheapest = 0, dearest = 0;
    for (const auto& block : GameDataManager::LockedItemData().lockedItemCurrencyList)
        for (const auto& price : block.lockedItemCategoryList) {
            if (!price.IsCoin()) continue;
            // 0 means that no coin price has been seen yet; without that test the minimum would
            // stay at 0. Prices of 300, 150 and 900 would give 150 as the cheapest and 900 as the
            // dearest.
            cheapest = cheapest == 0 ? price.currencyValue : std::min(cheapest, price.currencyValue);
            dearest = std::max(dearest, price.currencyValue);
        }
    EXPECT_GT(cheapest, 0);
    // 2000 / 4 puts the limit for the cheapest price at 500.
    EXPECT_LE(cheapest, kStartCoins / 4);  // several cheap buys fit in the start
    EXPECT_GT(dearest, kStartCoins);
    // The upper limit is 2000 + 7 * 60 = 2420, so together with the line above the dearest price
    // has to lie between 2001 and 2420.
    EXPECT_LE(dearest, kStartCoins + kCoinsPerLevel * kLevelsOfAFewDays);
    // Every priced item exists.
    for (const auto& block : GameDataManager::LockedItemData().lockedItemCurrencyList)
        for (const auto& price : block.lockedItemCategoryList)
            EXPECT_NE(ItemTables::GetTable(block.category, price.itemName), nullptr) << price.itemName;

    // Per-level tables cover every event; tagged and scored items exist.
    for (GameMode mode : {GameMode::SinglePlayer, GameMode::Multiplayer}) {
        const auto& events = GameDataManager::EventsContest(mode).eventData();
        for (const auto& e : events) {
            SCOPED_TRACE(e.name);
            // An event without items under a tag passes, as there is then nothing to look up; the
            // scoring data below must not be empty.
            for (const char* tag : {"Hot", "Perfect", "Relevant"})
                for (const auto& id : GameDataManager::GetTaggedItemsForLevel(e.id, mode, tag))
                    EXPECT_NE(ItemTables::GetTable(MyGame::GameVariables::GetCategoryFromItemName(id), id), nullptr)
                        << id;
            EXPECT_FALSE(GameDataManager::GetScoringDataForLevel(e.id, 10, mode).empty());
        }
    }
}

// Goes from the level number to the event id, from there to the header number and so to the
// picture file, then compares that file with the art generated for the event's theme. An event
// used by several levels is checked again for each.
TEST_F(ContentSampleTest, EveryLevelShowsTheHeaderPictureOfItsTheme) {
    GameDataManager::Init();
    for (GameMode mode : {GameMode::SinglePlayer, GameMode::Multiplayer}) {
        const auto& catalogue = GameDataManager::EventsContest(mode);
        const int levels = static_cast<int>(GameDataManager::GetLevelOrderList(mode).size());
        for (int level = 0; level < levels; ++level) {
            const int id = GameDataManager::GetLevelOrder(mode, level);
            const EventData* event = catalogue.Find(id);
            ASSERT_NE(event, nullptr) << level;
            SCOPED_TRACE(event->name);
            // Each mode has its own header lookup, and both take the event id rather than the
            // level number.
            const int header = mode == GameMode::SinglePlayer
                                   ? GameDataManager::GetSingleplayerEventHeaderDataForLevel(id)
                                   : GameDataManager::GetMultiplayerEventHeaderDataForLevel(id);
            ASSERT_GE(header, 1);  // 0 shows no picture
            const auto art = engine::ReadFileBytes(engine::Paths::Content() / "art" / "banners" /
                                                   ("header_" + std::to_string(header) + ".svg"));
            ASSERT_TRUE(art.has_value()) << header;
            // The shipped file ends with a line break that the generated text lacks, so one is
            // added before comparing.
            EXPECT_EQ(*art, sample_art::EventHeaderArt(event->type) + "\n") << "header " << header;
        }
    }
}

TEST_F(ContentSampleTest, ShippedFilesAreWhatTheGeneratorMakes) {
    // Goes from generated to shipped: a file that the generator does not make is not looked at
    // here. A change to the generator alone, or to one of its shipped files alone, fails.
    for (const auto& [path, text] : GenerateSampleContent(1)) {
        const auto shipped = engine::ReadFileBytes(engine::Paths::Content() / path);
        ASSERT_TRUE(shipped.has_value()) << path;
        EXPECT_EQ(*shipped, text + "\n") << path << ": run make_sample_content assets";
    }
}

TEST_F(ContentSampleTest, ALargerWardrobeListsItsBundlesForEveryLevelAndThePackList) {
    const auto files = GenerateSampleContent(10);
    std::set<std::string> names;
    const auto bundleNames = nlohmann::json::parse(files.at("Bundles/bundle_names.json"));
    for (const auto& n : bundleNames["bundles"]) names.insert(n.get<std::string>());
    // The same table at size 1 serves as the yardstick for the growth check below.
    const auto small =
        nlohmann::json::parse(GenerateSampleContent(1).at("AssetBundleLevelInfo/OfflineAssetBundleLevelInfoJSON.json"));
    const auto levels = nlohmann::json::parse(files.at("AssetBundleLevelInfo/OfflineAssetBundleLevelInfoJSON.json"));
    // Has to stop the test on a wrong count, since levels[0] is read further down.
    ASSERT_EQ(levels.size(), 120u);
    for (const auto& level : levels) {
        SCOPED_TRACE(level["levelName"].get<std::string>());
        for (const auto& b : level["assetBundleList"]) EXPECT_TRUE(names.contains(b.get<std::string>())) << b;
    }
    // Every pack of a canvas: the first level's row grows with the wardrobe.
    EXPECT_GT(levels[0]["assetBundleList"].size(), 3 * small[0]["assetBundleList"].size());
    // Every bundle is either shipped or downloaded.
    const auto packList = nlohmann::json::parse(files.at("AssetPackList.json"));
    // names is a set, so the two lists together must have as many entries as there are different
    // bundle names.
    EXPECT_EQ(packList["list_to_stream"].size() + packList["list_to_download"].size(), names.size());
}

}  // namespace
