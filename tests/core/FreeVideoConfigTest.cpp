// The use-once free-video records: counting to the use-once count, the unlock's time and
// its countdown text, the records kept in line with the paid items, and the saved file in
// its own form, a damaged one set aside and rebuilt.
#include <gtest/gtest.h>

#include <cstdint>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "core/DataServices.h"
#include "core/FreeVideoConfig.h"
#include "core/GameDataManager.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/RewardedVideoScreens.h"
#include "core/SavedStringFile.h"
#include "engine/Log.h"

namespace {

constexpr std::int64_t kHour = 3600LL * 1000;

// The server clock at a time the test moves; the other services are the game's.
class ClockAt final : public DataServices {
public:
    explicit ClockAt(const std::int64_t& now) : m_now(now), m_real(Installed<DataServices>::Get()) {}
    int64_t ServerNow() override { return m_now; }
    std::string Text(const std::string& key) override { return m_real.Text(key); }
    std::optional<std::filesystem::path> PersistentBundlePath(const std::string& name) override {
        return m_real.PersistentBundlePath(name);
    }
    void SelectLanguage(const std::string& language) override { m_real.SelectLanguage(language); }
    std::string CurrentLanguage() override { return m_real.CurrentLanguage(); }

private:
    const std::int64_t& m_now;
    DataServices& m_real;
};

// No video panel open; the styling screen's limited-time list is recorded.
class NoPanelOpen final : public RewardedVideoScreens {
public:
    bool IsRvInterstitial() override { return false; }
    int PanelUseOnceCount() override { return 0; }
    void AddLimitedTimeItem(const std::string& itemName) override { added.push_back(itemName); }
    void ShowStylingVideoCount(int) override {}
    void UpdateVideoCounter(int, bool) override {}
    void NoAdsVideoCounted() override {}
    std::vector<std::string> added;
};

class FreeVideoRecords : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        UseOwnContent();
        // dress_1: 2500 coins (3 videos), dress_2: 9 diamonds (9 videos), dress_3: a video price.
        WriteContent("locked_item_data.txt", "1@dress|dress_1,0,2500;dress_2,1,9;dress_3,2,1");
        QLNGameConstants::RV_UseOnceConverter(6.0f);
        QLNGameConstants::FreeVideoOwnSeconds(86400);
    }
    std::int64_t now = 1'000'000'000'000;
    ClockAt clock{now};
    Installed<DataServices>::Scoped clockInstalled{clock};
    NoPanelOpen screens;
    Installed<RewardedVideoScreens>::Scoped screensInstalled{screens};
};

TEST_F(FreeVideoRecords, CountdownTextsUseTotalHoursAndCutTheMilliseconds) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {59'999, "00h:00m:59s"},
        {36 * kHour, "36h:00m:00s"},
        {kHour + 2 * 60'000 + 3'000, "01h:02m:03s"},
        {5 * kHour, "05h:00m:00s"},
        {0, "00h:00m:00s"},
        // A duration past 32 bits of milliseconds (30 days) still reads right.
        {30LL * 24 * kHour, "720h:00m:00s"}};
    for (const auto& [ms, text] : cases) EXPECT_EQ(FreeVideoConfig::findCoolDownString(ms), text) << ms;
}

TEST_F(FreeVideoRecords, TheUseOnceCountComesFromThePrice) {
    const std::pair<const char*, int> cases[] = {{"dress_1", 1}, {"dress_2", 2}, {"dress_3", 1}, {"dress_404", 1}};
    for (const auto& [name, count] : cases) EXPECT_EQ(FreeVideoConfig::UseOnceVideoCount(name), count) << name;
}

TEST_F(FreeVideoRecords, VideosUnlockAtTheUseOnceCountForTheOwnTimeOnly) {
    FreeVideoConfig config;
    config.freeVideoDatas = {{"dress_2", false, 0, 0}, {"dress_2", false, 0, 7}};
    const std::vector<std::string>& added = screens.added;
    // Without a video panel the price's use-once count (2) applies.
    config.OnWatchedVideo("dress_2");
    EXPECT_FALSE(config.IsWatched("dress_2"));
    config.OnWatchedVideo("dress_2");
    EXPECT_TRUE(config.IsWatched("dress_2"));
    EXPECT_EQ(config.freeVideoDatas[0].watchedTime, now);
    EXPECT_EQ(added, std::vector<std::string>{"dress_2"});
    config.OnWatchedVideo("dress_404");  // no record: nothing
    // The second record of the name is the one a grant by count looks at.
    config.checkVideoCountAndUpdateTheData("dress_2", 5);
    EXPECT_TRUE(config.freeVideoDatas[1].watched);

    // The unlock holds until exactly its time has passed.
    now += 86400LL * 1000 - 1;
    EXPECT_FALSE(config.HasUnlockExpired("dress_2", now));
    EXPECT_EQ(config.UpdateCoolDown("dress_2", true), "00h:00m:00s");
    now += 1;
    EXPECT_TRUE(config.HasUnlockExpired("dress_2", now));
    EXPECT_EQ(config.UpdateCoolDown("dress_2", true), "");
    EXPECT_FALSE(config.IsWatched("dress_2"));
    EXPECT_EQ(config.VideoCount("dress_2"), 0);
    EXPECT_TRUE(config.HasUnlockExpired("dress_404"));

    // A duration of 0 is the use-once mode: refreshes keep it, the next set-up ends it.
    QLNGameConstants::FreeVideoOwnSeconds(0);
    config.freeVideoDatas[0] = {"dress_2", true, now, 2};
    EXPECT_NE(config.UpdateCoolDown("dress_2", false), "");
    EXPECT_TRUE(config.IsWatched("dress_2"));
    EXPECT_EQ(config.UpdateCoolDown("dress_2", true), "");
    EXPECT_FALSE(config.IsWatched("dress_2"));
    // A long own time is counted in 64 bits.
    QLNGameConstants::FreeVideoOwnSeconds(3'000'000);
    config.freeVideoDatas[0] = {"dress_2", true, now, 2};
    now += 2'500'000LL * 1000;
    EXPECT_FALSE(config.HasUnlockExpired("dress_2", now));
    EXPECT_NE(config.UpdateCoolDown("dress_2", false), "");
}

TEST_F(FreeVideoRecords, TheFileKeepsTheRecordsAndADamagedOneIsRebuiltFromThePaidItems) {
    FreeVideoConfig config;
    config.freeVideoDatas = {{"dress_1", true, 1'700'000'000'123, 1}, {"dress_2", false, 0, 1}};
    ASSERT_TRUE(config.SaveData());
    const auto text =
        QLNGameConstants::GetSavedData((engine::Paths::PersistentData() / FreeVideoConfig::kFileName).string());
    const auto j = nlohmann::ordered_json::parse(text);  // keys in their written order
    ASSERT_TRUE(j["freeVideoDataList"].is_array());
    EXPECT_EQ(j["freeVideoDataList"][0].dump(),
              R"({"item_name":"dress_1","watched":true,"watchedTime":1700000000123,"videoCount":1})");

    FreeVideoConfig loaded;
    loaded.LoadData();
    ASSERT_EQ(loaded.freeVideoDatas.size(), 2u);
    EXPECT_EQ(loaded.freeVideoDatas[0].watchedTime, 1'700'000'000'123);
    EXPECT_TRUE(loaded.IsWatched("dress_1"));

    // A readable stream whose text is no record list: set aside, rebuilt from the paid items.
    QLNGameConstants::SaveData((engine::Paths::PersistentData() / FreeVideoConfig::kFileName).string(),
                               "{\"freeVideoItems\": 3");
    engine::LogCapture log;
    FreeVideoConfig rebuilt;
    rebuilt.freeVideoDatas = {{"old", true, 5, 5}};
    rebuilt.LoadData();
    EXPECT_TRUE(DataExists(std::string(FreeVideoConfig::kFileName) + ".broken"));
    ASSERT_EQ(rebuilt.freeVideoDatas.size(), 2u);
    EXPECT_EQ(rebuilt.freeVideoDatas[0].item_name, "dress_1");
    EXPECT_EQ(rebuilt.freeVideoDatas[1].item_name, "dress_2");
    EXPECT_FALSE(rebuilt.IsWatched("dress_1"));
    FreeVideoConfig again;
    again.LoadData();
    EXPECT_EQ(again.freeVideoDatas.size(), 2u);
}

TEST_F(FreeVideoRecords, TheFileIsTheCompactJsonOfTheRecordsWhateverTheNamesHold) {
    // Names with every kind of character the writer escapes or keeps, against the JSON
    // library's own compact text of the same records.
    using namespace std::string_literals;
    const std::vector<FreeVideoData> cases = {
        {},
        {"dress_1", true, 1'700'000'000'123, 7},
        {"quote\" and back\\slash", false, -1, -2},
        {"tab\tline\nreturn\rbell\x07nul\0del\x7f"s, true, INT64_MAX, INT32_MAX},
        {"r\u00f6ck \u0645\u0648\u062f\u0629 \U0001F457", false, INT64_MIN, INT32_MIN},
    };
    const std::string path = (engine::Paths::PersistentData() / FreeVideoConfig::kFileName).string();
    for (size_t count : {size_t{0}, size_t{1}, cases.size()}) {
        FreeVideoConfig config;
        config.freeVideoDatas.assign(cases.begin(), cases.begin() + static_cast<std::ptrdiff_t>(count));
        ASSERT_TRUE(config.SaveData());
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& d : config.freeVideoDatas)
            list.push_back({{"item_name", d.item_name},
                            {"watched", d.watched},
                            {"watchedTime", d.watchedTime},
                            {"videoCount", d.videoCount}});
        EXPECT_EQ(QLNGameConstants::GetSavedData(path), nlohmann::ordered_json({{"freeVideoDataList", list}}).dump())
            << count << " records";
    }
}

TEST_F(FreeVideoRecords, FreeVideoEntriesFollowThePaidItemsOfThePriceList) {
    FreeVideoConfig config;
    config.freeVideoDatas = {{"dress_9", true, 0, 2}};
    config.UpdateFreeVideoData();
    ASSERT_EQ(config.freeVideoDatas.size(), 2u);
    EXPECT_EQ(config.freeVideoDatas[0].item_name, "dress_1");
    EXPECT_EQ(config.freeVideoDatas[1].item_name, "dress_2");
    EXPECT_EQ(config.saveCount, 1);
    config.UpdateFreeVideoData();  // the same items: nothing to do
    EXPECT_EQ(config.saveCount, 1);
    // As many records as paid items, but one of them for an item no longer paid: the paid
    // item without a record gets one, and its watched count is kept for the other.
    config.freeVideoDatas = {{"dress_1", true, 0, 2}, {"dress_9", true, 0, 1}};
    config.UpdateFreeVideoData();
    ASSERT_EQ(config.freeVideoDatas.size(), 2u);
    EXPECT_EQ(config.freeVideoDatas[0].item_name, "dress_1");
    EXPECT_EQ(config.freeVideoDatas[0].videoCount, 2);
    EXPECT_EQ(config.freeVideoDatas[1].item_name, "dress_2");
    EXPECT_EQ(config.saveCount, 2);
    // Replacing the price list brings the session's list in line.
    auto& session = QLN::GameManager::Instance().freeVideoConfig;
    session.freeVideoDatas.clear();
    GameDataManager::OverwriteItemCostDataV2("2@top|top_1,0,5");
    ASSERT_EQ(session.freeVideoDatas.size(), 1u);
    EXPECT_EQ(session.freeVideoDatas[0].item_name, "top_1");
    session.freeVideoDatas.clear();
}

}  // namespace
