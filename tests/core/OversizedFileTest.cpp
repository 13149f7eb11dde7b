// A saved file grown huge (a damaged disk, another program): each reader sees the size
// before reading, sets the file aside unread and goes on from defaults, so a start-up never
// reads gigabytes into memory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "ContentFixture.h"
#include "core/EventInfo.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

using MyGame::Category;

namespace {

class OversizedFileTest : public ContentFixture {};

// A sparse file of size bytes of zeros (no disk blocks used).
void WriteSparse(const std::filesystem::path& path, off_t size) {
    std::filesystem::create_directories(path.parent_path());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

long PeakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(OversizedFileTest, AHugeSavedFileIsSetAsideUnreadAndTheGameGoesOnFromDefaults) {
    constexpr off_t kHuge = 3ll << 30;  // 3 GB
    struct Case {
        const char* file;
        std::function<void()> read;   // the reader the start-up runs
        std::function<void()> check;  // defaults in effect afterwards
    };
    const std::vector<Case> cases = {
        {"PlayerState.bin",
         [] {
             DataObjectHolder holder;
             holder.Awake();
             GameDataManager::Init();
             holder.Init();
             EXPECT_EQ(QLNPlayerState::CoinBalance(), 2500);
         },
         [] {}},
        {"GameData.bin",
         [] {
             DataObjectHolder holder;
             holder.Awake();
             holder.Init();
             EXPECT_EQ(QLNGameConstants::InGameCoin(), 2000);
         },
         [] {}},
        {"prefs.json", [] { engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json"); },
         [] { EXPECT_FALSE(engine::Prefs::HasKey("CONTENT_MOVED")); }},
        {"Dresses.json",
         [] {
             DataObjectHolder holder;
             holder.Awake();
             GameDataManager::Init();
             holder.Init();
             ASSERT_NE(ItemTables::GetTable(Category::Dress, "dress_9"), nullptr);
         },
         [] {}},
        {"Data/CurrentEventInfo.json",
         [] { EXPECT_EQ(EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 1).eventID, 1); }, [] {}},
    };
    const long peakBefore = PeakKilobytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ResetContentModel();
        m_records = std::make_unique<ScopedRecords>();
        const auto path = engine::Paths::PersistentData() / c.file;
        WriteSparse(path, kHuge);
        engine::LogCapture log;
        c.read();
        c.check();
        // Kept aside whole (not truncated, not read), and a fresh file is made as usual.
        EXPECT_EQ(std::filesystem::file_size(engine::BrokenCopyPath(path, 0)), static_cast<uintmax_t>(kHuge));
        EXPECT_TRUE(log.Contains("larger than")) << c.file;
        m_records.reset();
        std::filesystem::remove(engine::BrokenCopyPath(path, 0));
    }
    // Nothing near the files' size was ever held in memory.
    EXPECT_LT(PeakKilobytes() - peakBefore, 256 * 1024);
}

// At the cap a file is still read as before; one byte over, it is set aside.
TEST_F(OversizedFileTest, TheCapItselfIsStillRead) {
    const auto path = engine::Paths::PersistentData() / "capped.txt";
    ASSERT_TRUE(engine::WriteFileAtomic(path, std::string(1000, 'x')));
    EXPECT_EQ(engine::ReadFileBytes(path, 1000).value_or(""), std::string(1000, 'x'));
    EXPECT_EQ(engine::ReadFileBytes(path, 999, engine::TooLarge::Refuse), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(path));  // someone else's file: left where it is
    EXPECT_EQ(engine::ReadFileBytes(path, 999), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(engine::BrokenCopyPath(path, 0)));
}

}  // namespace
