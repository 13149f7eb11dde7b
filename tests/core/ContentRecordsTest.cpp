// The wardrobe item record, the video progression and the event record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/EventData.h"
#include "core/Table.h"
#include "core/TableProgression.h"
#include "engine/Log.h"

using MyGame::Category;
using json = nlohmann::ordered_json;

namespace {

// Builds item records, a video progression and event rows in memory and checks how they are
// parsed, copied, merged and written out. Item makes a complete JSON record that the tests then
// alter or strip of one key at a time, while Row puts Cell elements together into an authoring row
// for EventData. Some bad input has to throw and some has to be logged and kept or skipped, and
// the tests pin down which is which.
json Item(json videoCount = nullptr) {
    json j = {{"Label", "top_3"},      {"Status", "unlocked"}, {"Category", "Modern"},
              {"ScoreMap", "other_9"}, {"Character", "brd_a"}, {"AssetBundleTag", "Pack1"}};
    // With no argument the key is left out altogether, which is how the case of a missing count
    // reading as 0 is made.
    if (!videoCount.is_null()) j["VideoCount"] = videoCount;
    return j;
}

TEST(ContentRecords, ItemReadsScoreMapFromItsLabelAndVideoCountsInBothForms) {
    const Table t(Item());
    // The record carries other_9 as its ScoreMap, yet the field and the serialised key both give
    // top_3: the label wins.
    EXPECT_EQ(t.scoreMap, "top_3");
    EXPECT_EQ(t.Serialise()["ScoreMap"], "top_3");
    EXPECT_EQ(t.videoCount, 0);
    EXPECT_EQ(Table(Item(4)).videoCount, 4);
    EXPECT_EQ(Table(Item("4")).videoCount, 4);
    EXPECT_EQ(Table(Item("")).videoCount, 0);
    // Empty text counts as 0, but text that is not a number throws.
    EXPECT_THROW(Table(Item("four")), std::invalid_argument);
    json capital = Item();
    capital["Status"] = "UNLOCKED";
    // The status is compared with its case, and a number in its place reads as locked instead of
    // throwing.
    EXPECT_FALSE(Table(capital).IsUnlocked());
    json number = Item();
    number["Status"] = 1;
    EXPECT_FALSE(Table(number).IsUnlocked());
    // VideoCount is optional and so not listed. ScoreMap must be present even though the label
    // supplies its value.
    for (const char* key : {"Label", "Status", "Category", "ScoreMap", "Character", "AssetBundleTag"}) {
        json missing = Item();
        missing.erase(key);
        EXPECT_THROW(Table{missing}, std::invalid_argument) << key;
    }
}

TEST(ContentRecords, PathsComeFromTheLabel) {
    const Table bg("bg_3");
    EXPECT_EQ(bg.Category, Category::BG);
    EXPECT_EQ(bg.GetIndex(), 3);
    EXPECT_EQ(bg.GetThumbnailPath(), "bg_thumb/bg_thumb_3");
    EXPECT_EQ(bg.GetImagePath(), "bg/bg_3");
    // The number is parsed, not copied as text, so 07 becomes 7 and the path loses the zero.
    const Table padded("dress_07");
    EXPECT_EQ(padded.GetIndex(), 7);
    EXPECT_EQ(padded.GetImagePath(), "dress/dress_7");
    // The category is found although the label has a capital, while the path keeps that capital
    // and drops what follows the number.
    const Table capitals("Dress_2_extra");
    EXPECT_EQ(capitals.Category, Category::Dress);
    EXPECT_EQ(capitals.GetImagePath(), "Dress/Dress_2");
    EXPECT_THROW(Table("dress"), std::invalid_argument);
    EXPECT_THROW(Table("dress_x"), std::invalid_argument);
    engine::LogCapture log;
    EXPECT_EQ(Table::GetIntId("eyes_10"), 10);
    // Unlike the constructor, which throws for a label without a number, GetIntId answers 0 and
    // logs a line.
    EXPECT_EQ(Table::GetIntId("eyes"), 0);
    EXPECT_TRUE(log.Contains("Table: "));
}

TEST(ContentRecords, CopiesDropTheVideosByKind) {
    Table t("dress_1");
    t.videoCount = 3;
    t.videoCount_Rewarded = 2;
    t.videoCount_Interstitial = 1;
    const Table copy = Table::CopyOf(t);
    EXPECT_EQ(copy.videoCount, 3);
    // The plain count is carried over as 3, but the rewarded and interstitial counts start again
    // at 0.
    EXPECT_EQ(copy.videoCount_Rewarded, 0);
    EXPECT_EQ(copy.videoCount_Interstitial, 0);
    EXPECT_EQ(copy.GetImagePath(), "dress/dress_1");
}

TEST(ContentRecords, ProgressionIsCreatedOnDemandAndLaidOverItems) {
    TableProgression p;
    // The last argument decides what a miss does: true only looks and leaves the list empty, false
    // creates the category block and the item's entry.
    EXPECT_EQ(p.GetData(Category::Lips, 9, true), nullptr);
    EXPECT_TRUE(p.tableDatas.empty());
    p.GetData(Category::Lips, 9, false);
    ASSERT_EQ(p.tableDatas.size(), 1u);
    EXPECT_EQ(p.tableDatas[0].itemType, Category::Lips);
    EXPECT_EQ(p.tableDatas[0].itemDatas.at(0).itemId, 9);

    p.AddOrUpdateVideoCount(Category::Dress, "dress_4", 1, 2, 5);
    // Reaches the entry made by label through its number. The total goes from 1 to 3, while the 0
    // and the -1 leave the stored 2 and 5 as they are.
    p.AddOrUpdateVideoCount(Category::Dress, 4, 3, 0, -1);
    EXPECT_EQ(p.GetData(Category::Dress, "dress_4"), p.GetData(Category::Dress, 4, true));
    const ProgressionData* d = p.GetData(Category::Dress, 4, true);
    EXPECT_EQ(d->totalVideo, 3);
    EXPECT_EQ(d->totalVideo_RV, 2);
    EXPECT_EQ(d->totalVideo_IRV, 5);

    Table item("dress_4");
    item.lockState = "locked";
    item.UpdateFromProgressionData(p);
    // The progression has counts for this item but no unlock yet, so laying it over the item fills
    // in the counts and leaves it locked.
    EXPECT_FALSE(item.IsUnlocked());
    EXPECT_EQ(item.videoCount, 3);
    EXPECT_EQ(item.videoCount_Interstitial, 5);
    p.ItemUnlocked(Category::Dress, "dress_4", true);
    item.UpdateFromProgressionData(p);
    EXPECT_TRUE(item.IsUnlocked());
    p.ItemUnlocked(Category::Dress, 4, false);  // a false flag never locks again
    item.UpdateFromProgressionData(p);
    EXPECT_TRUE(item.IsUnlocked());
}

TEST(ContentRecords, BundleNameFollowsTheNamingRule) {
    Table t("dress_1");
    t.category = "Festive";
    t.character = "bms_a";
    t.assetBundleTag = "Pack2";
    EXPECT_EQ(ItemBundleName(t, Category::Dress), "festive_bms_a_dress_pack2");
    t.character = "none";
    // A character of none falls back to brd_a in the name, and Beach is written as swim.
    EXPECT_EQ(ItemBundleName(t, Category::Beach), "festive_brd_a_swim_pack2");
}

XmlElement Cell(const std::string& text) { return XmlElement{"cell", text, {}}; }

XmlElement Row(const std::string& type, const std::string& canvas, const std::string& scores) {
    XmlElement row{"row", "", {}};
    // Cells are read by position, so their order is the format. The spaces around 4 and Night Out
    // check that both are trimmed.
    for (const char* t : {" 4 ", "client", " Night Out ", "desc", "tip", "bg", "promo"})
        row.children.push_back(Cell(t));
    row.children.push_back(Cell(type));
    row.children.push_back(Cell(canvas));
    row.children.push_back(Cell(scores));
    // One cell is one look, its items joined by a bar. The first looks element becomes best-score
    // list 1 and the second becomes list 2.
    row.children.push_back(XmlElement{"looks", "", {Cell("dress_1|shoes_2"), Cell("dress_3|shoes_1")}});
    row.children.push_back(XmlElement{"looks", "", {Cell("dress_9")}});
    row.children.push_back(Cell("fg_a"));
    return row;
}

TEST(ContentRecords, AuthoringRowsBuildAndCheckEvents) {
    engine::LogCapture log;
    EventData e(Row("Work", "dress|shoes", "60|40"));
    EXPECT_EQ(e.id, 4);
    EXPECT_EQ(e.name, "Night Out");
    // Work is stored as Workglobal, whereas Party stays as it is and an empty type becomes
    // Festive.
    EXPECT_EQ(e.type, "Workglobal");
    EXPECT_EQ(e.canvas, (std::vector<std::string>{"dress", "shoes"}));
    EXPECT_EQ(e.scores, (std::vector<int>{60, 40}));
    EventsContestDataObject catalogue;
    catalogue.InitOutfitInfo({e});
    EXPECT_EQ(catalogue.BestScoreList(4, 1),
              (std::vector<std::vector<std::string>>{{"dress_1", "shoes_2"}, {"dress_3", "shoes_1"}}));
    EXPECT_EQ(catalogue.BestScoreList(4, 2), (std::vector<std::vector<std::string>>{{"dress_9"}}));
    EXPECT_EQ(catalogue.CharacterPose(4), MyGame::CharacterPose::fg_a);
    EXPECT_FALSE(log.Contains("QLN_ERROR"));

    EXPECT_EQ(EventData(Row("Party", "dress", "100")).type, "Party");
    EXPECT_EQ(EventData(Row("", "dress", "100")).type, "Festive");
    log.Clear();
    EventData bad(Row("party", "dress|Coat", "100"));
    // An unknown theme is reported but kept as written, so the row still gives an event.
    EXPECT_EQ(bad.type, "party");
    EXPECT_TRUE(log.Contains("check theme party"));
    // The message counts levels from 1, so id 4 appears as Level:5.
    EXPECT_TRUE(log.Contains("For Level:5 Name:Night Out check Canvas Coat name."));
    EXPECT_TRUE(log.Contains("scores count 1 differs from canvas count 2"));
    log.Clear();
    // Breaks two rules at once: hair has the weight 30 where it must have 0, and 60 + 30 makes 90
    // instead of 100.
    EventData weights(Row("Party", "dress|hair", "60|30"));
    weights.VerifyScore();
    EXPECT_TRUE(log.Contains("canvas hair must have weight 0"));
    EXPECT_TRUE(log.Contains("weights add up to 90"));
    EXPECT_THROW(EventData(Row("Party", "dress", "ten")), std::invalid_argument);
    XmlElement shortRow{"row", "", {Cell("1")}};
    EXPECT_THROW(EventData{shortRow}, std::invalid_argument);
}

TEST(ContentRecords, EventJsonRoundTripAndLookText) {
    EventData e(Row("Party", "dress|shoes", "60|40"));
    nlohmann::json j = e;
    const EventData back = j.get<EventData>();
    EXPECT_EQ(back.name, e.name);
    EXPECT_EQ(back.bestScoreType1->size(), 2u);
    EXPECT_EQ((*back.bestScoreType1)[0].ToString(), R"(["dress_1","shoes_2"])");
    EXPECT_EQ(BestScore{}.ToString(), "[]");
}

TEST(ContentRecords, ACatalogueEventOfTheWrongShapeIsSkippedAlone) {
    engine::LogCapture log;
    const auto list =
        ParseEventList(R"({"eventDataList":[{"id":1},{"id":"two"},{"id":3,"canvas":"dress"}]})", "eventDataList");
    // The second entry has text for an id and the third has text for a list. Both are dropped with
    // a log line and id 1 stays, whereas text that is not JSON throws for the whole list.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(log.Count("Skipping event"), 2);
    EXPECT_THROW(ParseEventList("{", "eventDataList"), nlohmann::json::exception);
}

}  // namespace
