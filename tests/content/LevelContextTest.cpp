// The level context's item classes, the applied-item lists the submission analytics
// reports, the score memo, the profile picture and the review request.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analytics/LevelContextFacts.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/QLNPlayerState.h"
#include "engine/Harness.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "support/TempDir.h"

using MyGame::Category;
using MyGame::GameMode;

namespace {

// Level 1 of single player: hot "dress_1,shoes_2", perfect "dress_3,shoes_4",
// relevant "dress_5,shoes_6,bag_7". The price list below prices some of them.
constexpr const char* kPrices =
    "9.0@dress|dress_1,0,500;dress_3,1,10;dress_5,0,100;dress_9,0,2250;dress_8,-1,0"
    "%shoes|shoes_6,1,5%hair|hair_9,0,2250";

class LevelContext : public testing::Test {
protected:
    void SetUp() override {
        GameDataManager::Unload();
        GameDataManager::Init();
        GameDataManager::OverwriteItemCostDataV2(kPrices);
        data.gameMode = GameMode::SinglePlayer;
        data.contestId = 0;
        GameDatas::instance = &data;
        gm.ResetModelAppliedItem();
        gm.ResetPurchaseList();
        gm.freeVideoConfig.freeVideoDatas.clear();
    }
    void TearDown() override {
        GameDatas::instance = nullptr;
        gm.ResetModelAppliedItem();
        gm.ResetPurchaseList();
        gm.freeVideoConfig.freeVideoDatas.clear();
        GameDataManager::Unload();
    }
    testing_support::TempDataDir dir;
    GameDatas data;
    QLN::GameManager& gm = QLN::GameManager::Instance();
};

TEST_F(LevelContext, ItemClassesFollowTheLevelListsThePricesAndTheCoinUnlocks) {
    QLNPlayerState::SetItemUnlockedByCoin("dress_5");
    struct Case {
        const char* id;
        bool hot, perfect, lockedPlayer, lockedBot, relevantLockedPlayer, relevantLockedBot, relevantUnlocked;
    };
    const Case cases[] = {
        {"dress_1", true, false, true, true, false, false, false},     // hot, priced, not unlocked
        {"dress_3", false, true, true, true, false, false, false},     // perfect, priced
        {"dress_5", false, false, true, true, true, true, false},      // relevant, unlocked with coins
        {"shoes_6", false, false, true, true, false, true, true},      // relevant, priced, not unlocked
        {"bag_7", false, false, false, false, false, false, true},     // relevant, free
        {"dress_8", false, false, false, false, false, false, false},  // price entry of currency None
        {"dress_20", false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(gm.IsItemHot(c.id), c.hot);
        EXPECT_EQ(gm.IsItemPerfect(c.id), c.perfect);
        EXPECT_EQ(gm.IsItemLocked(c.id, false), c.lockedPlayer);
        EXPECT_EQ(gm.IsItemLocked(c.id, true), c.lockedBot);
        EXPECT_EQ(gm.IsItemRelevantLocked(c.id, false), c.relevantLockedPlayer);
        EXPECT_EQ(gm.IsItemRelevantLocked(c.id, true), c.relevantLockedBot);
        EXPECT_EQ(gm.IsItemRelevantUnLocked(c.id, true), c.relevantUnlocked);
    }
    EXPECT_TRUE(gm.IsItemLocked("dress_5"));
    EXPECT_FALSE(gm.IsItemLocked("dress_1"));

    // A multiplayer level reads its lists at EventCount (a text that is no number counts as 0).
    data.gameMode = GameMode::Multiplayer;
    data.EventCount = "x";
    EXPECT_EQ(QLN::GameManager::GetCurrentLevel(), 1);
    data.EventCount = "4";
    EXPECT_EQ(QLN::GameManager::GetCurrentLevel(), 5);
}

TEST_F(LevelContext, AppliedItemsAreClassedForTheSubmissionReport) {
    gm.UpdatePurchasedItem("dress_3");  // bought during this run: not a closet item
    gm.freeVideoConfig.freeVideoDatas.push_back({"dress_9", true, 0, 2});
    const std::pair<std::string, Category> look[] = {
        {"", Category::Hair},         {"", Category::Dress},        {"bag_7", Category::Bag},
        {"dress_1", Category::Dress}, {"dress_3", Category::Dress}, {"dress_9", Category::Dress},
        {"dress_9", Category::Dress},
    };
    for (const auto& [id, category] : look) gm.InitModelAppliedItem(id, category);

    EXPECT_EQ(gm.FreeAssetsID(), "hair_0,,bag_7");
    EXPECT_EQ(gm.hotAssetsID(), "dress_1");
    EXPECT_EQ(gm.perfectAssetsID(), "dress_3");
    EXPECT_EQ(gm.LockedAssetsID(), "dress_9,dress_9");  // the lists are not de-duplicated
    EXPECT_EQ(gm.closetAssetsID(), "dress_1,dress_9,dress_9");
    EXPECT_EQ(gm.closetAssetsType(), "hot,locked,locked");
    EXPECT_EQ(gm.PurchasedAssetsID(), "dress_3");
    EXPECT_EQ(gm.useOnceListType(), "dress_9");  // once only
    EXPECT_EQ(gm.useOnceListCount(), 1);
    EXPECT_EQ(gm.TotalAppliedItemCount(), 3 + 1 + 1 + 2);  // the closet count is not part of it

    // The analytics catalogue reads the same figures.
    const AppliedItemsReport report = Installed<LevelContextFacts>::Get().AppliedItems();
    EXPECT_EQ(report.hotIds, "dress_1");
    EXPECT_EQ(report.closetCount, 3);
    EXPECT_EQ(report.total, 7);

    gm.ResetModelAppliedItem();
    for (const std::string& s : {gm.FreeAssetsID(), gm.LockedAssetsID(), gm.hotAssetsID(), gm.perfectAssetsID(),
                                 gm.closetAssetsID(), gm.closetAssetsType(), gm.useOnceListType()})
        EXPECT_EQ(s, "none");
    EXPECT_EQ(gm.TotalAppliedItemCount(), 0);
    EXPECT_EQ(gm.PurchasedAssetsID(), "dress_3");         // purchases outlive the reset
    gm.InitModelAppliedItem("dress_3", Category::Dress);  // a later level of the same run
    EXPECT_EQ(gm.closetAssetsID(), "none");
}

// The catalogue hands an abandoned look to the level context item by item: item k is worn
// in category k of the level, items past the category list are dropped, and the reset
// forgets them all.
TEST_F(LevelContext, AnAbandonedLookGoesToTheLevelsCategoriesInOrder) {
    const std::vector<Category> before = gm.ItemCategory;
    gm.ItemCategory = {Category::Hair, Category::Dress, Category::Bag};
    LevelContextFacts& context = Installed<LevelContextFacts>::Get();
    context.InitModelAppliedItems({"", "dress_1", "bag_7", "shoes_2"});
    EXPECT_EQ(gm.hotAssetsID(), "dress_1");
    EXPECT_EQ(gm.FreeAssetsID(), "hair_0,bag_7");  // no hair is the default hair
    const AppliedItemsReport report = context.AppliedItems();
    EXPECT_EQ(report.hotCount, 1);
    EXPECT_EQ(report.freeCount, 2);
    EXPECT_EQ(report.total, 3);  // shoes_2 had no category
    context.ResetModelAppliedItem();
    EXPECT_EQ(context.AppliedItems().total, 0);
    gm.ItemCategory = before;
}

TEST_F(LevelContext, ScoreMemoKeepsTheFirstScoreAndCanvasScoresAreReplaced) {
    gm.ResetItemScore();
    gm.AddItemWithScore("dress_1", 7);
    gm.AddItemWithScore("dress_1", 3);
    EXPECT_TRUE(gm.ContainsItemScore("dress_1"));
    EXPECT_EQ(gm.GetItemScore("dress_1"), 7);
    EXPECT_EQ(gm.GetItemScore("dress_2"), 0);
    gm.ResetItemScore();
    EXPECT_FALSE(gm.ContainsItemScore("dress_1"));

    gm.InitUpdateCanvasScore();
    gm.UpdateCanvasScore(Category::Dress, 4);
    gm.UpdateCanvasScore(Category::Dress, 9);
    EXPECT_EQ(gm.GetAllCanvasScore.size(), 1u);
    EXPECT_EQ(gm.GetAllCanvasScore.at(Category::Dress), 9);
    gm.InitUpdateCanvasScore();
    EXPECT_TRUE(gm.GetAllCanvasScore.empty());

    EXPECT_EQ(&gm.GetScoring(GameMode::SpecialEvents), &gm.scoringSE);
    for (GameMode mode : {GameMode::SinglePlayer, GameMode::Multiplayer, GameMode::NONE})
        EXPECT_EQ(&gm.GetScoring(mode), &gm.scoring);
}

TEST_F(LevelContext, ProfilePictureFallsBackToTheDefaultAndNotifiesOncePerChange) {
    auto picture = [] { return engine::Sprite::FromPngBytes(engine::EncodePng(engine::PixelImage(16, 16)), "p"); };
    gm.androidDefaultProfilePic = picture();
    int heard = 0;
    const int id = QLN::GameManager::AddProfileImageChanged([&] { ++heard; });
    auto signedIn = picture();
    gm.SetProfileImage(signedIn);
    EXPECT_EQ(gm.GetProfileSprite(), signedIn);
    gm.SetProfileImage(nullptr);
    EXPECT_EQ(gm.GetProfileSprite(), gm.androidDefaultProfilePic);
    EXPECT_EQ(heard, 2);
    QLN::GameManager::RemoveProfileImageChanged(id);
    gm.SetProfileImage(nullptr);
    EXPECT_EQ(heard, 2);
    gm.androidDefaultProfilePic = nullptr;
}

TEST_F(LevelContext, ReviewRequestAnswersOnceWithTheOutcome) {
    engine::Harness h;
    for (const std::string failure : {"", "request refused"}) {
        SCOPED_TRACE(failure);
        QLN::LocalReviewClient::failWith = failure;
        int calls = 0;
        std::optional<bool> launched;
        gm.RequestReview([&](bool ok) {
            ++calls;
            launched = ok;
        });
        EXPECT_FALSE(launched.has_value());  // the service answers later
        h.StepSeconds(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(launched, std::optional<bool>(failure.empty()));
        EXPECT_FALSE(gm.playReviewInfo);
    }
    QLN::LocalReviewClient::failWith.clear();
}

}  // namespace
