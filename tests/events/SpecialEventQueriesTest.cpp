/*
 * Checks how SpecialEventHandler answers questions about a running event: whether it is available,
 * which catalogue, texts, bundle entry and items a level uses, and what the player can collect.
 * The fixture installs a fresh handler as the static instance, and Build gives it one event plus a
 * matching entry in the global progression store. The tests then vary the event type and the
 * new-headers flag and compare the handler's answers with GameDataManager, AssetBundleLevelInfo or
 * the event's own data. Build has to run before a query that needs an event; the first test skips
 * it to pin the defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/SpecialEventLevels.h"
#include "core/Installed.h"
#include "core/ContentFixture.h"
#include "core/GameDataManager.h"
#include "core/QLNGameConstants.h"
#include "events/SpecialEventHandler.h"
#include "core/TextAsset.h"
#include "ui/TextLocalization.h"

namespace {

using MyGame::Category;
using MyGame::GameMode;

// The id is part of both the name and the type, so an expected string such as "OwnType2" shows
// which entry of the event's own catalogue was picked.
EventData Own(int id) {
    EventData e;
    e.id = id;
    e.name = "Own " + std::to_string(id);
    e.type = "OwnType" + std::to_string(id);
    return e;
}

// One event (id 7) of the given type with four levels: multiplayer replaying level 4, single
// player replaying level 2, a level of the third kind, and a single-player level replaying 1.
class SpecialEventQueries : public ContentFixture {
protected:
    SpecialEventHandler handler;
    // Kept as a member so tests can compare addresses with it, for example
    // &data->m_specialEventsContest, after Build has shared it with the event.
    std::shared_ptr<SpecialEventLevelsData> data = std::make_shared<SpecialEventLevelsData>();

    void SetUp() override {
        ContentFixture::SetUp();
        // The static queries and the content layer reach the handler through this pointer, not
        // through the fixture member.
        SpecialEventHandler::instance = &handler;
    }
    void TearDown() override {
        // The handler is a member and dies with the fixture, so the pointer is cleared first;
        // otherwise it would dangle into the next test.
        SpecialEventHandler::instance = nullptr;
        ContentFixture::TearDown();
    }
    void Build(SPECIAL_EVENT_TYPE type, bool newHeaders = false) {
        auto set = std::make_shared<SpecialEventSet>();
        SpecialEvent event;
        event.config.eventId = 7;
        event.config.specialEventType = type;
        // Three entries for four levels: indexes 0 to 2 are covered and index 3 falls through to
        // the level's own multiplier.
        event.config.coinMultiplier = {30, 40, 50};
        EventMilestoneRewards small, mega;
        small.starsRequired = 10;
        mega.starsRequired = 30;
        mega.isMegaReward = true;
        event.config.milestoneRewards = {small, mega};
        set->specialEvents.push_back(event);
        handler.SetEventSet(set);
        handler.configSet.specialEventSet = 1;
        handler.configSet.unlocksAfterLevel = 5;
        data->levels.resize(4);
        const Level_Type types[] = {Level_Type::Multiplayer, Level_Type::Single_player, Level_Type::SuperStyleStudio,
                                    Level_Type::Single_player};
        // These numbers count from 1 while the catalogues are indexed from 0, so level index 0
        // with actual level 4 reads catalogue entry 3.
        const int actual[] = {4, 2, 3, 1};
        for (int i = 0; i < 4; ++i) {
            auto& level = data->levels[static_cast<std::size_t>(i)];
            level.id = i;
            level.level_Type = types[i];
            level.actualLevel = actual[i];
            // Gives 15, 16, 17 and 18, none of which occurs in the configured list, so a result
            // tells which source it came from.
            level.CoinsMultipler = 15.0f + static_cast<float>(i);
        }
        data->m_specialEventsContest.InitOutfitInfo({Own(0), Own(1), Own(2), Own(3)});
        // One comma-separated string per level index. Index 1 is empty and index 3 has no entry,
        // which is fewer than the four levels.
        data->_specialEventsHotItems = {"dress_1,shoes_2", "", "bag_9"};
        data->_specialEventsPerfectItems = {"top_1"};
        // push_back copied the local event, so the levels data must be written to the element
        // inside the set; setting it on the local variable here would have no effect.
        set->specialEvents[0].levelsData = data;
        auto& progression = QLNGameConstants::SpecialEventSetProgression();
        // The progression store outlives a single test, so old entries are dropped to make the new
        // one index 0.
        progression.eventSetsProgression.clear();
        progression.eventSetsProgression.emplace_back();
        progression.eventSetsProgression[0].initProgression(7, -1, type, newHeaders, "se_event7_levels");
    }
};

TEST_F(SpecialEventQueries, WithoutASetEverythingAnswersTheDefaults) {
    EXPECT_FALSE(handler.isSpecialEventAvailable());
    EXPECT_EQ(handler.getSpecialEventModelPos(0), (std::array<float, 2>{-225, 25}));
    EXPECT_EQ(handler.getSpecialEventModelScale(0), (std::array<float, 2>{0.73f, 0.73f}));
    EXPECT_EQ(handler.getSpecialEventBanner(0), SpecialEventHandler::kDefaultBanner);
    EXPECT_EQ(handler.LevelSelectBgColor(), SpecialEventHandler::kDefaultLevelSelectBgColor);
    EXPECT_EQ(handler.getCurrentEventProgression(), nullptr);
    EXPECT_EQ(handler.LevelsData(), nullptr);
    EXPECT_EQ(handler.GetSourceTable(TableType::DressTable), nullptr);
    EXPECT_TRUE(handler.getCategory(0).empty());
    EXPECT_FALSE(handler.isMultiplayerGame(0));
    EXPECT_EQ(handler.getAssetBundleLevelInfo(1), nullptr);
    // Unlike the pointer queries above, this one yields a catalogue even when no set is loaded.
    EXPECT_NE(handler.getEventContest(GameMode::SpecialEvents, 0), nullptr);
    EXPECT_EQ(handler.getEventName(0), "");
    EXPECT_FALSE(handler.getNextEventStartTime().has_value());
    EXPECT_EQ(handler.getRewardIcon(EventRewardType::Dimonds), SpecialEventHandler::kDiamondIcon);
    EXPECT_EQ(handler.getRewardIcon(static_cast<EventRewardType>(9)), SpecialEventHandler::kCoinIcon);
    // A set with id 0 is never available.
    handler.SetEventSet(std::make_shared<SpecialEventSet>());
    EXPECT_FALSE(handler.isSpecialEventAvailable());
}

// The content layer's level start and bundle lists ask the manager through its queries.
TEST_F(SpecialEventQueries, TheContentLayerGetsTheManagersAnswers) {
    Build(SPECIAL_EVENT_TYPE::EXISTING_SPECIAL_EVENT_LEVELS);
    ASSERT_TRUE(handler.isSpecialEventAvailable());
    SpecialEventLevels& levels = Installed<SpecialEventLevels>::Get();
    EXPECT_TRUE(levels.HasLevelsData());
    // Level 1 of the event replays multiplayer level 4.
    const auto savedOnline = AssetBundleLevelInfo::onlineAssetBundleLevelInfoDataList;
    // One entry for level 4 makes the lookup non-null, so the comparison below cannot pass merely
    // because both sides are null. The list is static and gets its saved content back at the end.
    AssetBundleLevelInfo::onlineAssetBundleLevelInfoDataList = {{4, "M", "", "", {"m_hair_p"}}};
    ASSERT_NE(handler.getAssetBundleLevelInfo(1), nullptr);
    EXPECT_EQ(AssetBundleLevelInfo::GetLevelInfoData(1, GameMode::SpecialEvents), handler.getAssetBundleLevelInfo(1));
    ASSERT_TRUE(handler.isMultiplayerGame(0));
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(levels.LevelInfoOf(level), handler.getAssetBundleLevelInfo(level));
        EXPECT_EQ(levels.SubCategoryOf(level), std::optional(handler.getSubCategory(level)));
        EXPECT_EQ(levels.CategoriesOf(level), handler.getCategory(level));
        EXPECT_EQ(levels.IsMultiplayerGame(level), handler.isMultiplayerGame(level));
    }
    // The handler still holds its set, but without the instance pointer the content layer must
    // fall back to its empty answers.
    SpecialEventHandler::instance = nullptr;
    EXPECT_FALSE(levels.HasLevelsData());
    EXPECT_EQ(levels.LevelInfoOf(1), nullptr);
    EXPECT_EQ(levels.SubCategoryOf(1), std::nullopt);
    EXPECT_TRUE(levels.CategoriesOf(1).empty());
    EXPECT_FALSE(levels.IsMultiplayerGame(0));
    AssetBundleLevelInfo::onlineAssetBundleLevelInfoDataList = savedOnline;
}

TEST_F(SpecialEventQueries, ReplayingEventRoutesToTheMainCataloguesByTheActualLevel) {
    Build(SPECIAL_EVENT_TYPE::EXISTING_SPECIAL_EVENT_LEVELS);
    ASSERT_TRUE(handler.isSpecialEventAvailable());
    auto& sp = GameDataManager::EventsContest(GameMode::SinglePlayer);
    auto& mp = GameDataManager::EventsContest(GameMode::Multiplayer);
    EXPECT_FALSE(SpecialEventHandler::IsNewContentOrNewLevelsEvent());
    // The two catalogues must differ at entry 3, or the name checks below could not tell which one
    // was read.
    ASSERT_FALSE(mp.EventName(3).empty());
    ASSERT_NE(mp.EventName(3), sp.EventName(3));
    // Rule B: multiplayer main for a multiplayer level, single player for every other kind.
    EXPECT_EQ(handler.getEventName(0), mp.EventName(3));
    EXPECT_EQ(handler.getEventName(1), sp.EventName(1));
    EXPECT_EQ(handler.getEventName(2), sp.EventName(2));
    EXPECT_EQ(handler.getEventType(0), mp.EventType(3));
    // Rule A: the own catalogue by level index for the third kind.
    EXPECT_EQ(handler.getThemeTagName(0), mp.EventType(3));
    EXPECT_EQ(handler.getThemeTagName(2), "OwnType2");
    EXPECT_EQ(handler.getSubCategory(1), sp.SubCategory(1));
    EXPECT_EQ(handler.getEventContest(GameMode::SpecialEvents, 0), &mp);
    EXPECT_EQ(handler.getEventContest(GameMode::SpecialEvents, 2), &data->m_specialEventsContest);
    // Stored actual level 4 comes back as 3, the zero-based catalogue index.
    EXPECT_EQ(handler.getActualLevelNumber(0), 3);
    EXPECT_EQ(handler.GetEventHeaderIndex(0), 3);
    EXPECT_EQ(handler.GetEventHeaderIndex(2), 2);
    // Scoring data: the third kind has none.
    EXPECT_EQ(handler.GetScoringDataForLevel(1),
              GameDataManager::GetScoringDataForLevel(1, 10, GameMode::SinglePlayer));
    EXPECT_EQ(handler.GetScoringDataForLevel(2), "");
    // Tagged items through the main data of the level's mode.
    EXPECT_EQ(handler.GetTaggedItemsForLevel(0, GameMode::SpecialEvents, "Hot"),
              GameDataManager::GetTaggedItemsForLevel(3, GameMode::Multiplayer, "Hot"));
    // Level bundle list: a number past the level count is lowered to the last level.
    EXPECT_EQ(handler.getAssetBundleLevelInfo(12), AssetBundleLevelInfo::GetLevelInfoData(1, GameMode::SinglePlayer));
    // The argument counts from 1: number 1 is level index 0, a multiplayer level with actual level
    // 4. That 4 is passed on unreduced, unlike the zero-based index used for the catalogues.
    EXPECT_EQ(handler.getAssetBundleLevelInfo(1), AssetBundleLevelInfo::GetLevelInfoData(4, GameMode::Multiplayer));
    // Texts follow the level's kind.
    EXPECT_EQ(handler.EventTextKeys(0),
              (std::pair<std::string, std::string>{"mp_eventname_3", "mp_eventdescription_3"}));
    EXPECT_EQ(handler.EventTextKeys(2),
              (std::pair<std::string, std::string>{"vip_eventname_2", "vip_eventdescription_2"}));
    EXPECT_EQ(handler.EventTextKeys(1), (std::pair<std::string, std::string>{"eventname_1", "eventdescription_1"}));
}

TEST_F(SpecialEventQueries, OwnContentEventAsksItsOwnData) {
    Build(SPECIAL_EVENT_TYPE::NEW_SPECIAL_EXLUSIVE_EVENT_LEVELS);
    EXPECT_TRUE(SpecialEventHandler::IsNewContentOrNewLevelsEvent());
    EXPECT_TRUE(SpecialEventHandler::IsExlcluiveContent());
    // The level index is used directly here; the stored actual level 4 plays no part in an event
    // with its own content.
    EXPECT_EQ(handler.getEventName(0), "Own 0");
    EXPECT_EQ(handler.getThemeTagName(1), "OwnType1");
    EXPECT_EQ(handler.getEventContest(GameMode::SpecialEvents, 0), &data->m_specialEventsContest);
    EXPECT_EQ(handler.GetEventHeaderIndex(0), 0);
    // "Hot" reads the hot list; any other tag the perfect list; past a list's end: empty.
    EXPECT_EQ(handler.GetTaggedItemsForLevel(0, GameMode::NONE, "Hot"),
              (std::vector<std::string>{"dress_1", "shoes_2"}));
    EXPECT_EQ(handler.GetTaggedItemsForLevel(0, GameMode::NONE, "Perfect"), std::vector<std::string>{"top_1"});
    EXPECT_EQ(handler.GetTaggedItemsForLevel(0, GameMode::NONE, "anything"), std::vector<std::string>{"top_1"});
    // The hot list holds indexes 0 to 2, so level 3 exists but has no entry, while 9 below is past
    // the levels as well.
    EXPECT_TRUE(handler.GetTaggedItemsForLevel(3, GameMode::NONE, "Hot").empty());
    EXPECT_TRUE(handler.GetTaggedItemsForLevel(9, GameMode::NONE, "Hot").empty());
    EXPECT_EQ(handler.EventTextKeys(3),
              (std::pair<std::string, std::string>{"se_eventname_3", "se_eventdescription_3"}));
    EXPECT_EQ(handler.getAssetBundleLevelInfo(1), nullptr);  // its own list has none
}

TEST_F(SpecialEventQueries, NewHeadersNameLevelsByTheEventsOwnTexts) {
    Build(SPECIAL_EVENT_TYPE::EXISTING_SPECIAL_EVENT_LEVELS, true);
    EXPECT_TRUE(SpecialEventHandler::IsUseNewEventHEadersAndTitle());
    // No own details text: the details key falls back to the level's kind.
    EXPECT_EQ(handler.EventTextKeys(3),
              (std::pair<std::string, std::string>{"7_se_eventname_3", "eventdescription_0"}));
    // Loading with id 7 puts the event's prefix before the key, so se_eventdescription_3 is found
    // as 7_se_eventdescription_3 and replaces the fallback.
    TextAsset own{"se_7", "KEY,English\nse_eventdescription_3,Own details\n"};
    ASSERT_TRUE(TextLocalization::Load(&own, 7));
    EXPECT_EQ(handler.EventTextKeys(3).second, "7_se_eventdescription_3");
    // With new headers a replayed level keeps its own index; without them the same level gives 3.
    EXPECT_EQ(handler.GetEventHeaderIndex(0), 0);
}

TEST_F(SpecialEventQueries, MultipliersMilestonesAndUnlock) {
    Build(SPECIAL_EVENT_TYPE::EXISTING_SPECIAL_EVENT_LEVELS);
    // The configured list wins where it reaches; past it, the level's own.
    EXPECT_EQ(handler.getCoinMultiplier(2), 50.0f);
    EXPECT_EQ(handler.getCoinMultiplier(3), 18.0f);
    // The config-only lookup signals a missing entry with -1 and does not fall back to the level's
    // 18.
    EXPECT_EQ(handler.getCoinMultiplerFromConfig(3), -1.0f);
    EXPECT_EQ(GameDataManager::GetCoinMultiplierForLevel(0, GameMode::SpecialEvents), 30.0f);
    EXPECT_EQ(handler.getMegaRewardIndex(), 1);
    ASSERT_TRUE(handler.getMegaReward().has_value());
    EXPECT_EQ(handler.getMegaReward()->starsRequired, 30);
    // Edits the loaded event in place. Afterwards the index query returns 0, the same number a
    // super prize in first place would give, so only getMegaReward tells that there is none.
    handler.getSpeciEventFromSet(0)->config.milestoneRewards[1].isMegaReward = false;
    EXPECT_EQ(handler.getMegaRewardIndex(), 0);
    EXPECT_FALSE(handler.getMegaReward().has_value());
    // Rewards wait until the player has entered.
    SpecialEventProgression* progression = handler.getCurrentEventProgression();
    ASSERT_NE(progression, nullptr);
    // Ten stars reach the first milestone at 10 but not the second at 30, so claiming index 0
    // later leaves nothing to collect.
    progression->currentStars = {10, 0, 0, 0};
    EXPECT_FALSE(handler.isRewardAvailableToCollect());
    progression->hasUserEntered = true;
    EXPECT_TRUE(handler.isRewardAvailableToCollect());
    progression->claimReward(0);
    EXPECT_FALSE(handler.isRewardAvailableToCollect());
    EXPECT_EQ(handler.currentEventProgressionID(), 7);
    QLNGameConstants::LevelsPlayed(4);
    QLNGameConstants::MultiPlayerLevelsPlayed(3);
    // Levels of both modes count together: 5 - (4 + 3) = -2. The result is not held at zero, so a
    // value of zero or less means the requirement is met.
    EXPECT_EQ(SpecialEventHandler::UnlockLevelRemain(), -2);
    EXPECT_EQ(SpecialEventHandler::getSpecialEventUnlockLevel(), 5);
}

}  // namespace
