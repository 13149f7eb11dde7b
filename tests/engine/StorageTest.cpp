#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "support/TempDir.h"

using engine::Prefs;
using testing_support::TempDataDir;

TEST(Prefs, TypedValuesSurviveARestart) {
    TempDataDir dir;
    Prefs::SetInt("coins", 250);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "Zoë");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Load(Prefs::FilePath());  // as a new process would
    EXPECT_EQ(Prefs::GetInt("coins"), 250);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("name"), "Zoë");
    // Another type than stored reads the default, as the engine's store did.
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);
    EXPECT_EQ(Prefs::GetString("coins", "x"), "x");
}

TEST(Prefs, HasDeleteAndDeleteAll) {
    TempDataDir dir;
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    EXPECT_TRUE(Prefs::HasKey("a"));
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 7), 7);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Load(Prefs::FilePath());
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST(Prefs, BrokenFileIsKeptAsideAndStoreStartsEmpty) {
    TempDataDir dir;
    auto file = engine::Paths::PersistentData() / "prefs.json";
    ASSERT_TRUE(engine::WriteFileAtomic(file, "{\"coins\": {\"t\": \"i\", \"v\": 4"));
    engine::LogCapture log;
    Prefs::Load(file);
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".broken"));
    EXPECT_TRUE(log.Contains("QLN_ERROR: "));
}

// Damage after damage: every copy is kept (newest at ".broken"), up to the last few.
TEST(KeepAsideBroken, EarlierCopiesAreNeverOverwrittenAndOnlyTheOldestBeyondTheLastFewGo) {
    testing_support::TempDir dir;
    const auto file = dir / "PlayerState.bin";
    const int damages = engine::kKeptBrokenCopies + 2;
    engine::LogCapture log;
    for (int i = 0; i < damages; ++i) {
        ASSERT_TRUE(engine::WriteFileAtomic(file, "damage " + std::to_string(i)));
        EXPECT_EQ(engine::KeepAsideBroken(file, "test"), engine::BrokenCopyPath(file, 0));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    for (int n = 0; n < engine::kKeptBrokenCopies; ++n)
        EXPECT_EQ(engine::ReadFileBytes(engine::BrokenCopyPath(file, n)).value_or("<missing>"),
                  "damage " + std::to_string(damages - 1 - n));
    EXPECT_FALSE(std::filesystem::exists(engine::BrokenCopyPath(file, engine::kKeptBrokenCopies)));
    EXPECT_EQ(log.Count("kept aside as"), damages);
}

// A database with its log and index: each copy keeps the side files it had, moving with it and
// going with it past the last slot; a side file the copy did not have is never taken from
// another one.
TEST(KeepAsideBroken, SideFilesMoveAndGoWithTheirOwnCopy) {
    testing_support::TempDir dir;
    const auto file = dir / "analytics.db";
    const auto side = [](std::filesystem::path p, const char* suffix) { return p += suffix; };
    const int damages = engine::kKeptBrokenCopies + 1;
    engine::LogCapture log;
    for (int i = 0; i < damages; ++i) {
        ASSERT_TRUE(engine::WriteFileAtomic(file, "db " + std::to_string(i)));
        if (i % 2 == 0) {
            ASSERT_TRUE(engine::WriteFileAtomic(side(file, "-wal"), "wal " + std::to_string(i)));
        }
        if (i == 0) {
            ASSERT_TRUE(engine::WriteFileAtomic(side(file, "-shm"), "shm 0"));
        }
        EXPECT_EQ(engine::KeepAsideBroken(file, "test", {"-wal", "-shm"}), engine::BrokenCopyPath(file, 0));
        EXPECT_FALSE(std::filesystem::exists(side(file, "-wal")));
        EXPECT_FALSE(std::filesystem::exists(side(file, "-shm")));
    }
    for (int n = 0; n < engine::kKeptBrokenCopies; ++n) {
        const int damage = damages - 1 - n;
        const auto copy = engine::BrokenCopyPath(file, n);
        EXPECT_EQ(engine::ReadFileBytes(copy).value_or("<missing>"), "db " + std::to_string(damage));
        EXPECT_EQ(engine::ReadFileBytes(side(copy, "-wal")).value_or("<missing>"),
                  damage % 2 == 0 ? "wal " + std::to_string(damage) : "<missing>")
            << copy;
        EXPECT_FALSE(std::filesystem::exists(side(copy, "-shm"))) << copy;  // went with the oldest copy
    }
    EXPECT_FALSE(std::filesystem::exists(side(engine::BrokenCopyPath(file, engine::kKeptBrokenCopies), "-shm")));
}

// A file too large to read is set aside by the reader; its caller setting it aside as well
// moves nothing more: one damaged file, one slot.
TEST(KeepAsideBroken, AFileIsSetAsideOnceWhateverItsSize) {
    testing_support::TempDir dir;
    const auto file = dir / "state.json";
    ASSERT_TRUE(engine::WriteFileAtomic(file, std::string(4096, 'x')));
    EXPECT_FALSE(engine::ReadFileBytes(file, 1024, engine::TooLarge::KeepAside));
    EXPECT_EQ(engine::KeepAsideBroken(file, "cannot be read"), std::filesystem::path());
    EXPECT_EQ(std::filesystem::file_size(engine::BrokenCopyPath(file, 0)), 4096u);
    EXPECT_FALSE(std::filesystem::exists(engine::BrokenCopyPath(file, 1)));
}

// A pipe or a device in the place of a saved file: refused at once (never waiting in open())
// with a log line; one in the data folder is set aside, one elsewhere left where it is.
TEST(ReadFileBytes, APipeOrADeviceIsRefusedAtOnce) {
    testing_support::TempDataDir data;
    testing_support::TempDir elsewhere;
    const auto saved = engine::Paths::PersistentData() / "Store" / "receipts.json";
    std::filesystem::create_directories(saved.parent_path());
    ASSERT_EQ(::mkfifo(saved.c_str(), 0600), 0);
    const auto outside = elsewhere / "pipe";
    ASSERT_EQ(::mkfifo(outside.c_str(), 0600), 0);
    const auto device = engine::Paths::PersistentData() / "PlayerState.bin";
    std::filesystem::create_symlink("/dev/zero", device);
    engine::LogCapture log;
    EXPECT_FALSE(engine::ReadFileBytes(saved, 1024));
    EXPECT_FALSE(engine::ReadFileBytes(saved));
    EXPECT_FALSE(engine::ReadFileBytes(device, 1u << 20));
    EXPECT_FALSE(engine::ReadFileBytes(outside));
    EXPECT_TRUE(std::filesystem::is_fifo(engine::BrokenCopyPath(saved, 0)));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(device)));
    EXPECT_TRUE(std::filesystem::is_fifo(outside)) << "not the game's own file: left in place";
    EXPECT_TRUE(log.Contains("not a regular file"));
}

// A number that does not fit its entry's type makes the file unreadable, as a value of
// the wrong kind does: never a conversion with undefined results.
TEST(Prefs, NumbersBeyondTheirTypeMakeTheFileUnreadable) {
    for (const char* entry : {R"({"t":"i","v":3.33e46})", R"({"t":"i","v":2147483648})", R"({"t":"i","v":-2147483649})",
                              R"({"t":"f","v":1e39})"}) {
        TempDataDir dir;
        const auto file = engine::Paths::PersistentData() / "prefs.json";
        ASSERT_TRUE(engine::WriteFileAtomic(file, std::string(R"({"coins":{"t":"i","v":4},"x":)") + entry + "}"));
        engine::LogCapture log;
        Prefs::Load(file);
        EXPECT_FALSE(Prefs::HasKey("coins")) << entry;
        EXPECT_TRUE(std::filesystem::exists(file.string() + ".broken")) << entry;
    }
}

TEST(Prefs, StoreTextReadsWithoutAFileAndInRangeNumbersAsBefore) {
    TempDataDir dir;
    ASSERT_TRUE(Prefs::LoadFromText(R"({"i":{"t":"i","v":7.9},"f":{"t":"f","v":-2.5},"s":{"t":"s","v":"x"}})"));
    EXPECT_EQ(Prefs::GetInt("i"), 7);  // a fraction is cut off, as it always was
    EXPECT_FLOAT_EQ(Prefs::GetFloat("f"), -2.5f);
    EXPECT_EQ(Prefs::GetString("s"), "x");
    std::string error;
    EXPECT_FALSE(Prefs::LoadFromText("[1]", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Prefs::HasKey("s"));
}

// The writer is killed after the temp file is flushed and before the rename:
// the store on disk must hold the old value, in one readable piece.
TEST(Prefs, CrashBetweenWriteAndRenameKeepsTheOldFile) {
    TempDataDir dir;
    Prefs::SetInt("coins", 100);
    ASSERT_TRUE(Prefs::Save());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::SetAtomicWriteHookForTests([](const std::filesystem::path&) { ::kill(::getpid(), SIGKILL); });
        Prefs::SetInt("coins", 999);
        Prefs::Save();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Prefs::Load(Prefs::FilePath());
    EXPECT_EQ(Prefs::GetInt("coins"), 100);
    EXPECT_FALSE(std::filesystem::exists(Prefs::FilePath().string() + ".broken"));

    // The next save (no crash) replaces it whole.
    Prefs::SetInt("coins", 999);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Load(Prefs::FilePath());
    EXPECT_EQ(Prefs::GetInt("coins"), 999);
}

// Values JSON cannot hold as they are (a float that is not a number, bytes that are not
// UTF-8) must neither throw out of Save nor make the next start discard the whole store.
TEST(Prefs, ValuesJsonCannotHoldLoseNothingElse) {
    struct Case {
        const char* name;
        void (*set)();
    };
    const Case cases[] = {
        {"not a number", [] { Prefs::SetFloat("volume", std::numeric_limits<float>::quiet_NaN()); }},
        {"infinity", [] { Prefs::SetFloat("volume", std::numeric_limits<float>::infinity()); }},
        {"cut UTF-8", [] { Prefs::SetString("nick", std::string("Zo\xc3", 3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        engine::LogCapture log;
        Prefs::SetInt("coins", 250);
        bool saved = false;
        EXPECT_NO_THROW({
            c.set();
            saved = Prefs::Save();
        });
        EXPECT_TRUE(saved);
        Prefs::Load(Prefs::FilePath());
        EXPECT_EQ(Prefs::GetInt("coins"), 250);
        EXPECT_FALSE(std::filesystem::exists(Prefs::FilePath().string() + ".broken"));
    }
}

TEST(FreeDisk, RealFigureIsPositiveAndOverrideApplies) {
    TempDataDir dir;
    EXPECT_GT(engine::FreeDiskMB(), 0);
    engine::SetFreeDiskMBForTests(12);
    EXPECT_EQ(engine::FreeDiskMB(), 12);
    engine::SetFreeDiskMBForTests(std::nullopt);
}
