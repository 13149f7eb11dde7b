// The preference wrapper (everything stored as text), the packed date form and the
// last-played record.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/PackedDateTime.h"
#include "core/PrefsWrapper.h"
#include "engine/Prefs.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDataDir;

// The same six keys are written twice, first with the encrypt flag off and then with it on, and
// the raw store must show identical text both times. The flag therefore may not change the stored
// form.
TEST(PrefsWrapperTest, ValuesAreStoredAsPlainText) {
    TempDataDir dir;
    for (const bool encrypt : {false, true}) {
        SCOPED_TRACE(encrypt);
        PrefsWrapper::SetInt("i", -42, encrypt);
        PrefsWrapper::SetFloat("f", 0.25f, encrypt);
        PrefsWrapper::SetBool("b", true, encrypt);
        PrefsWrapper::SetString("s", "Zo\xC3\xAB", encrypt);
        PrefsWrapper::SetIntList("l", {3, 14, 15}, encrypt);
        PrefsWrapper::SetIntList("empty", {}, encrypt);
        EXPECT_EQ(engine::Prefs::GetString("i"), "-42");
        EXPECT_EQ(engine::Prefs::GetString("f"), "0.25");
        EXPECT_EQ(engine::Prefs::GetString("b"), "1");
        EXPECT_EQ(engine::Prefs::GetString("s"), "Zo\xC3\xAB");
        EXPECT_EQ(engine::Prefs::GetString("l"), "3,14,15");
        // An empty list leaves a key that exists with empty text, which GetIntList later reads as
        // the caller's default.
        EXPECT_EQ(engine::Prefs::GetString("empty"), "");
        EXPECT_TRUE(engine::Prefs::HasKey("empty"));
    }
    // Saving and then loading the file again makes the reads below depend on what reached the
    // disk, not on values still in memory. Reading "b" through GetInt shows that a true bool is
    // the integer text 1.
    PrefsWrapper::Save();
    engine::Prefs::Load(engine::Prefs::FilePath());
    EXPECT_EQ(PrefsWrapper::GetInt("i"), -42);
    EXPECT_EQ(PrefsWrapper::GetInt("b"), 1);
    EXPECT_FLOAT_EQ(PrefsWrapper::GetFloat("f"), 0.25f);
    EXPECT_EQ(PrefsWrapper::GetString("s"), "Zo\xC3\xAB");
}

// One stored text with the result each typed getter must give for it. defaultInt also serves, cast
// to float, as the default of GetFloat, which is why the absent rows expect 7.0.
struct ReadCase {
    const char* stored;  // nullptr: key absent
    int defaultInt;
    int asInt;
    float asFloat;
    bool defaultBool;
    bool asBool;
};

// A default stands in for an absent key, not for a text that fails to parse: "abc" with defaults 7
// and true reads as 0, 0.0 and false. The types parse independently, so 99999999999 is too large
// for an int and gives 0, yet still reads as a float.
TEST(PrefsWrapperTest, ReadsOfAbsentAndUnparsableTexts) {
    TempDataDir dir;
    const ReadCase cases[] = {
        {nullptr, 7, 7, 7.0f, true, true},  // absent: the default
        {nullptr, 7, 7, 7.0f, false, false},
        {"12", 7, 12, 12.0f, true, false},  // only 1 reads true
        {" -3 ", 7, -3, -3.0f, false, false},
        {"1", 0, 1, 1.0f, false, true},
        {"2", 0, 2, 2.0f, true, false},
        {"1.5", 7, 0, 1.5f, true, false},  // not an integer: 0, never the default
        {"abc", 7, 0, 0.0f, true, false},
        {"", 7, 0, 0.0f, true, false},
        {"1,5", 7, 0, 0.0f, true, false},  // no locale decimal comma
        {"99999999999", 7, 0, 99999999999.0f, true, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        // Clearing the store first keeps an earlier row's text from answering for an absent key.
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetString("k", c.stored);
        EXPECT_EQ(PrefsWrapper::GetInt("k", c.defaultInt), c.asInt);
        EXPECT_FLOAT_EQ(PrefsWrapper::GetFloat("k", static_cast<float>(c.defaultInt)), c.asFloat);
        EXPECT_EQ(PrefsWrapper::GetBool("k", c.defaultBool), c.asBool);
        EXPECT_EQ(PrefsWrapper::GetString("k", "dflt"), c.stored ? c.stored : "dflt");
        EXPECT_EQ(PrefsWrapper::GetRegistryEntry("k", "dflt"), c.stored ? c.stored : "dflt");
    }
}

// Bad parts are dropped and the rest keep their order, so "-1,,2" gives {-1, 2}. A text whose
// parts are all bad, such as "x", gives an empty list and not the fallback, because the text
// itself was not empty.
TEST(PrefsWrapperTest, IntListsSkipPartsThatDoNotParse) {
    TempDataDir dir;
    const std::vector<int> fallback = {9, 9};
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"3,14,15", {3, 14, 15}},
        {"3,x,15", {3, 15}},
        {"-1,,2", {-1, 2}},
        {"x", {}},
        {"", {9, 9}},  // empty text: the caller's default
    };
    for (const auto& [text, expected] : cases) {
        engine::Prefs::SetString("list", text);
        EXPECT_EQ(PrefsWrapper::GetIntList("list", fallback), expected) << text;
    }
    EXPECT_EQ(PrefsWrapper::GetIntList("absent", fallback), fallback);
    PrefsWrapper::SetIntList("list", {3, 14, 15});
    EXPECT_EQ(PrefsWrapper::GetIntList("list", {}), (std::vector<int>{3, 14, 15}));
}

TEST(PrefsWrapperTest, KeysCanBeTestedAndDeleted) {
    TempDataDir dir;
    PrefsWrapper::SetInt("NEWUSER", 1);
    PrefsWrapper::SetString("installDay", "x");
    EXPECT_TRUE(PrefsWrapper::HasKey("NEWUSER"));
    PrefsWrapper::DeleteKey("NEWUSER");
    EXPECT_FALSE(PrefsWrapper::HasKey("NEWUSER"));
    PrefsWrapper::DeleteAll();
    EXPECT_FALSE(PrefsWrapper::HasKey("installDay"));
}

// Known packed forms: ticks since 0001-01-01 in the low 62 bits, the kind above.
TEST(PackedDateTimeTest, PackedFormsOfKnownDates) {
    // The Unspecified kind leaves the two top bits at zero, so the packed number equals the tick
    // count.
    const PackedDateTime epoch = PackedDateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Unspecified);
    EXPECT_EQ(epoch.ticks, PackedDateTime::kUnixEpochTicks);
    EXPECT_EQ(epoch.ToBinary(), 621355968000000000LL);
    const PackedDateTime y1985 = PackedDateTime::FromCivil(1985, 8, 18, 0, 0, 0, DateTimeKind::Unspecified);
    EXPECT_EQ(y1985.ToBinaryText(), "626287680000000000");
    const PackedDateTime utc = PackedDateTime::FromCivil(2026, 12, 30, 5, 0, 0, DateTimeKind::Utc);
    // Utc sets bit 62. The OR is done on unsigned values and cast back to the signed type that
    // ToBinary returns.
    EXPECT_EQ(utc.ToBinary(), static_cast<int64_t>(static_cast<uint64_t>(utc.ticks) | (1ULL << 62)));
    EXPECT_EQ(PackedDateTime::FromBinary(utc.ToBinary()), utc);
    EXPECT_EQ(PackedDateTime::FromBinary(y1985.ToBinary()), y1985);
}

// Switches the process time zone for the length of a scope and puts the former one back, so later
// tests are not affected. An empty m_old stands for no TZ to restore.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // The value is copied into a string before setenv, which may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", zone, 1);
        // The C library takes up the changed TZ here.
        tzset();
    }
    ~ZoneScope() {
        if (m_old.empty()) unsetenv("TZ");
        else setenv("TZ", m_old.c_str(), 1);
        tzset();
    }

private:
    std::string m_old;
};

// In memory a local time holds wall-clock ticks, but its packed form holds UTC ticks. POSIX zone
// texts count westwards, so CET-1 lies one hour ahead of UTC (offset 3600) and EST5 five hours
// behind (offset -18000).
TEST(PackedDateTimeTest, LocalTimesStoreTheirUtcTicksAndRoundTrip) {
    const int64_t instantMs = 1'767'070'800'000LL;  // 2026-12-30 05:00:00 UTC
    // One millisecond is 10,000 ticks; the constant moves the origin from 1970 to year 1.
    const int64_t utcTicks = instantMs * 10'000 + PackedDateTime::kUnixEpochTicks;
    const std::pair<const char*, int64_t> zones[] = {
        {"UTC0", 0}, {"CET-1", 3600}, {"EST5", -5 * 3600}, {"<+0530>-5:30", 19800}};
    for (const auto& [zone, offsetSeconds] : zones) {
        SCOPED_TRACE(zone);
        ZoneScope scope(zone);
        const PackedDateTime local = PackedDateTime::LocalFromEpochMs(instantMs);
        EXPECT_EQ(local.kind, DateTimeKind::Local);
        EXPECT_EQ(local.ticks, utcTicks + offsetSeconds * PackedDateTime::kTicksPerSecond);
        const int64_t packed = local.ToBinary();
        EXPECT_LT(packed, 0);  // bit 63 marks a local time, so the text is negative
        EXPECT_EQ(packed & 0x3FFFFFFFFFFFFFFFLL, utcTicks);
        // Reading back adds the zone's offset again, so it must happen while scope still holds the
        // same zone.
        const std::optional<PackedDateTime> back = PackedDateTime::FromBinaryText(local.ToBinaryText());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, local);
    }
}

// The whole text must be a number that fits: "12a" is not cut to 12, a leading space is refused
// although PrefsWrapper::GetInt accepts one, and the last text has twenty digits, more than 64
// signed bits can hold.
TEST(PackedDateTimeTest, TextThatIsNotAWholeNumberIsRejected) {
    for (const char* text : {"", "12a", "1.5", " 5", "99999999999999999999"})
        EXPECT_FALSE(PackedDateTime::FromBinaryText(text).has_value()) << text;
}

}  // namespace
