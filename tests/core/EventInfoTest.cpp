// Saved looks: the look record and its JSON form, and the event-info file that holds
// them (found, created, saved, cleared, and recovered when damaged).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "support/SpecialEventStandIn.h"
#include "core/Table.h"
#include "engine/Log.h"

using MyGame::Category;
using json = nlohmann::ordered_json;

namespace {

// Checks saved looks at two levels: EventInfo on its own, through Serialise and the constructor
// that takes JSON, and EventInfoFile, which keeps named lists of looks in memory and on disk. The
// file is loaded on first use and created from the content seed when it is absent or damaged, so a
// test must place its seed or stored file before its first EventInfoFile call. Looks are handed
// out by reference and edited in place; SaveEventInfos writes them, and Unload makes the next
// access read the file again. Look supplies a complete, valid record that tests then spoil one key
// at a time. The ordered JSON type keeps keys as written, which lets the tests check their order.
json Look(int eventId, int specialId = -1) {
    EventInfo look;
    look.eventID = eventId;
    look.specialEventId = specialId;
    return look.Serialise();
}

TEST(EventInfoRecord, SerialisesWithNamedEnumsInKeyOrderAndReadsBack) {
    EventInfo look;
    look.eventID = 7;
    look.type = EventCategory::OnlineContest;
    look.currentCat = Category::Hair;
    look.score = 55.5f;
    look.SetCatValue(Category::Beach, 2);
    look.SetCatValue(Category::Skintone, 4);
    const json j = look.Serialise();
    EXPECT_EQ(j["type"], "OnlineContest");
    EXPECT_EQ(j["currentCat"], "Hair");
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys.front(), "eventID");
    EXPECT_EQ(keys[6], "ModelNum");
    EXPECT_EQ(keys.back(), "SpecialEventId");
    EventInfo back(j);
    EXPECT_EQ(back.eventID, 7);
    EXPECT_EQ(back.type, EventCategory::OnlineContest);
    EXPECT_EQ(back.currentCat, Category::Hair);
    EXPECT_FLOAT_EQ(back.score, 55.5f);
    EXPECT_EQ(back.getDressIndex(Category::Beach), 2);
    // The path uses the item name "swim" and not the category's own name, so the two must not be
    // assumed equal.
    EXPECT_EQ(back.GetPath(Category::Beach), "swim/swim_2");
}

TEST(EventInfoRecord, ReadingRequiresEveryKeyButTheSpecialEventId) {
    json old = Look(3, 9);
    // The look was built with special event 9; without the key it reads as -1, not as an error.
    old.erase("SpecialEventId");
    EXPECT_EQ(EventInfo(old).specialEventId, -1);
    struct Case {
        const char* key;
        json value;  // null: the key is removed
    };
    // Covers missing keys, unknown enum names, wrong types and numbers that do not fit. 1e300 is
    // beyond a float, 4294967296 is 2^32 and would wrap to 0 in 32 bits, and -2147483649 is one
    // below the smallest 32-bit integer.
    const Case bad[] = {{"Skintone", nullptr},  {"eventID", nullptr},  {"type", "Diary"},         {"type", 1},
                        {"currentCat", "Coat"}, {"isCracked", 1},      {"score", "high"},         {"Dress", 1.5},
                        {"score", 1e300},       {"Dress", 4294967296}, {"eventID", -2147483649LL}};
    for (const auto& c : bad) {
        json look = Look(3);
        if (c.value.is_null()) look.erase(c.key);
        else look[c.key] = c.value;
        // The braces matter: EventInfo(look); as a statement would declare a new variable called
        // look and never read the JSON.
        EXPECT_THROW(EventInfo{look}, std::invalid_argument) << c.key << " " << c.value.dump();
    }
}

TEST(EventInfoRecord, ItemIndexesPathsAndScores) {
    EventInfo look;
    struct Case {
        Category category;
        int index;
        int stored;
    };
    // An index of -1 is stored as 1 for Hair but stays -1 for Top. Hair 0 is kept, so the
    // replacement does not extend to zero.
    const Case cases[] = {
        {Category::Hair, -1, 1}, {Category::Top, -1, -1}, {Category::Hair, 0, 0}, {Category::Dress, 4, 4}};
    for (const auto& c : cases) {
        look.setValues(c.category, c.index);
        EXPECT_EQ(look.getDressIndex(c.category), c.stored);
    }
    // None has no slot: the 5 is dropped and reading it gives -1.
    look.SetCatValue(Category::None, 5);
    EXPECT_EQ(look.getDressIndex(Category::None), -1);
    EXPECT_EQ(look.GetPath(Category::Dress), "dress/dress_4");
    look.setBackToDefault();
    EXPECT_EQ(look.GetPath(Category::Dress), "");
    // With no item chosen the path is empty, but the outfit id is still built from the index -1,
    // so it cannot serve as an emptiness test.
    EXPECT_EQ(look.GetOutfitID(Category::Dress), "dress_-1");
    look.ResetItemId();
    EXPECT_EQ(look.getDressIndex(Category::Lips), 0);
    // An item name carries both category and index: "bg_3" selects BG with index 3 and also stores
    // 3 in the look's BG field.
    look.setValues(Table("bg_3"));
    EXPECT_EQ(look.selectedCategory, Category::BG);
    EXPECT_EQ(look.selectedItemIndex, 3);
    EXPECT_EQ(look.BG, 3);
    look.score = 55;
    // Completing with 40 marks the look as cracked but leaves the higher score of 55 in place.
    look.levelComplete(40);
    EXPECT_TRUE(look.isCracked);
    EXPECT_FLOAT_EQ(look.score, 55);
    look.SetScore(70);
    EXPECT_FLOAT_EQ(look.score, 70);
}

class EventInfoFileTest : public ContentFixture {
protected:
    // Must run before the first EventInfoFile call of a test, since that call loads the file and
    // may read the seed.
    void UseSeed(const std::string& seed) {
        UseOwnContent();
        WriteContent("CurrentEventInfo.json", seed);
    }
    // Leaves out the SpecialEvents list on purpose, so tests can see it being added when it is
    // needed.
    static constexpr const char* kSeed = R"({"StyleDiary":[],"OnlineContest":[],"BotLook":[]})";
};

TEST_F(EventInfoFileTest, FreshInstallCreatesTheDataFolderAndSeedsTheFile) {
    ASSERT_FALSE(DataExists("Data"));
    EventInfoFile::EnsureLoaded();
    EXPECT_TRUE(DataExists("Data/CurrentEventInfo.json"));
    EXPECT_EQ(EventInfoFile::_EventInfos().size(), 4u);  // the shipped seed has all four lists
}

TEST_F(EventInfoFileTest, LooksAreFoundCreatedSavedAndCleared) {
    UseSeed(kSeed);
    // No look with this id exists yet, so the call adds one and returns a reference into the list;
    // the Dress value set through it is what the later save writes.
    EventInfo& created = EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 5);
    created.Dress = 3;
    // The same look comes back the second time, found by event id alone.
    EXPECT_EQ(&EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 5), &created);
    // Special-event looks are told apart by their special event.
    SpecialEventHandler handler;
    SpecialEventHandler::instance = &handler;
    testing_support::SelectEventWithProgression(handler, 11);
    engine::LogCapture log;
    EventInfo& a = EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, 2);
    // The seed has no such list, so the first request logs an error, adds the list and still
    // returns a usable look.
    EXPECT_TRUE(log.Contains("QLN_ERROR: EventInfo Doesn't Contains SpecialEvents"));
    testing_support::SelectEventWithProgression(handler, 12);
    EventInfo& b = EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, 2);
    EXPECT_NE(&a, &b);
    // Read after b was added to the same list, so adding a look must leave earlier references
    // valid. A container that moves its elements as it grows would break this.
    EXPECT_EQ(a.specialEventId, 11);
    EXPECT_EQ(b.specialEventId, 12);
    ASSERT_TRUE(EventInfoFile::SaveEventInfos());
    const json saved = json::parse(ReadData("Data/CurrentEventInfo.json"));
    std::vector<std::string> keys;
    for (const auto& [k, v] : saved.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"StyleDiary", "OnlineContest", "BotLook", "SpecialEvents"}));
    EXPECT_EQ(saved["StyleDiary"][0]["Dress"], 3);
    EXPECT_EQ(saved["SpecialEvents"].size(), 2u);

    EventInfoFile::clearSpecialEventEventInfos(11);
    EventInfoFile::clearSpecialEventEventInfos(99);  // no looks: nothing changes
    ASSERT_TRUE(EventInfoFile::SaveEventInfos());
    EventInfoFile::Unload();
    testing_support::SelectEventWithProgression(handler, 12);
    // Checked before the lookups below, because GetEventInfo adds a look when it finds none and
    // would hide a lost one.
    EXPECT_EQ(EventInfoFile::_EventInfos()[3].second.size(), 1u);
    EXPECT_EQ(EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 5).Dress, 3);
    EXPECT_EQ(EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, 2).specialEventId, 12);
}

TEST_F(EventInfoFileTest, ClearingWithoutSpecialEventListAddsAnEmptyOne) {
    UseSeed(kSeed);
    EventInfoFile::clearSpecialEventEventInfos(3);
    ASSERT_EQ(EventInfoFile::_EventInfos().size(), 4u);
    EXPECT_EQ(EventInfoFile::_EventInfos()[3].first, "SpecialEvents");
}

TEST_F(EventInfoFileTest, DamagedFileIsKeptAsideAndSeededAgain) {
    // Empty, cut short, not an object, a required list missing, and a list of the wrong type. Each
    // spoils the file as a whole, unlike a single unreadable look.
    const char* damaged[] = {"", "{\"StyleDiary\":[", "[]", R"({"StyleDiary":[],"OnlineContest":[]})",
                             R"({"StyleDiary":{},"OnlineContest":[],"BotLook":[]})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        ResetContentModel();
        UseSeed(kSeed);
        WriteData("Data/CurrentEventInfo.json", text);
        engine::LogCapture log;
        EventInfo& look = EventInfoFile::GetEventInfo(EventCategory::BotLook, 1);
        EXPECT_EQ(look.eventID, 1);
        EXPECT_TRUE(log.Contains("Broken Event Info File."));
        EXPECT_TRUE(DataExists("Data/CurrentEventInfo.json.broken"));
        // One of the damaged texts has no BotLook list, so finding it shows the file on disk was
        // rewritten from the seed.
        EXPECT_TRUE(json::parse(ReadData("Data/CurrentEventInfo.json")).contains("BotLook"));
    }
}

// The readable looks stay and are written back; the file as it was is kept aside.
TEST_F(EventInfoFileTest, ALookThatCannotBeReadIsSkippedAloneAndTheFileKeptAside) {
    UseSeed(kSeed);
    json bad = Look(2);
    bad.erase("Skintone");
    json file = {{"StyleDiary", json::array({Look(1), bad, Look(3)})},
                 {"OnlineContest", json::array()},
                 {"BotLook", json::array()}};
    WriteData("Data/CurrentEventInfo.json", file.dump());
    engine::LogCapture log;
    // This first access loads the file, and the load itself logs, sets the old file aside and
    // writes the new one; no save is called here.
    const auto& diary = EventInfoFile::_EventInfos()[0].second;
    ASSERT_EQ(diary.size(), 2u);
    EXPECT_EQ(diary[0].eventID, 1);
    EXPECT_EQ(diary[1].eventID, 3);
    // The number is the position in the list counted from 0, not the event id: the skipped look
    // has id 2 and position 1.
    EXPECT_TRUE(log.Contains("Skipping saved look 1 of StyleDiary"));
    EXPECT_EQ(ReadData("Data/CurrentEventInfo.json.broken"), file.dump());
    EXPECT_EQ(json::parse(ReadData("Data/CurrentEventInfo.json"))["StyleDiary"].size(), 2u);
}

}  // namespace
