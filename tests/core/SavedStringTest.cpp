// The saved-string stream: exact bytes, length prefixes, UTF-8 byte counts, damaged input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/QLNGameConstants.h"
#include "core/SavedStringFile.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "support/TempDir.h"

using testing_support::TempDataDir;

namespace {

// Takes ints so values above 0x7F can be listed without a narrowing error, and pushes byte by byte
// so embedded zeros are kept instead of ending the string.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Fixed 22-byte lead-in of each encoded stream. The length prefix starts at index 22, so the empty
// text gives 22 + 1 length byte + 1 end byte = 24.
const std::string kHeader = Bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x06, 1, 0, 0, 0});

TEST(SavedStringTest, EmptyTextIsTheTwentyFourByteStream) {
    const std::string encoded = SavedStringFile::Encode("");
    EXPECT_EQ(encoded, kHeader + Bytes({0x00, 0x0B}));
    EXPECT_EQ(encoded.size(), 24u);
    EXPECT_EQ(SavedStringFile::Decode(encoded), "");
}

struct LengthCase {
    size_t length;
    std::string prefix;
};

// Each prefix byte carries seven bits, lowest group first, with the high bit set while more
// follow. 300 is 2 * 128 + 44, so it becomes 0x2C | 0x80 = 0xAC, then 0x02. The cases sit on both
// sides of the points where the prefix grows: 127/128 and 16383/16384.
TEST(SavedStringTest, LengthPrefixUsesSevenBitGroups) {
    const LengthCase cases[] = {
        {1, Bytes({0x01})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x80, 0x01})},
        {300, Bytes({0xAC, 0x02})},
        {16383, Bytes({0xFF, 0x7F})},
        {16384, Bytes({0x80, 0x80, 0x01})},
        {2097152, Bytes({0x80, 0x80, 0x80, 0x01})},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'a');
        const std::string encoded = SavedStringFile::Encode(text);
        // The total is asserted first because the substr calls below throw if the stream is
        // shorter than the offset they start from. The extra 1 is the closing 0x0B.
        ASSERT_EQ(encoded.size(), kHeader.size() + c.prefix.size() + c.length + 1);
        EXPECT_EQ(encoded.substr(0, kHeader.size()), kHeader);
        EXPECT_EQ(encoded.substr(kHeader.size(), c.prefix.size()), c.prefix);
        EXPECT_EQ(encoded.back(), '\x0B');
        EXPECT_EQ(SavedStringFile::Decode(encoded), text);
    }
}

TEST(SavedStringTest, LengthCountsUtf8BytesNotCharacters) {
    const std::string text = "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x91\x97";  // Zoë € 👗: 7 characters, 13 bytes
    const std::string encoded = SavedStringFile::Encode(text);
    // 13 fits in one seven-bit group, so the prefix is this single byte: 4 for the first word, 1
    // for the space, 3 for the euro sign, 1 for the space and 4 for the emoji.
    EXPECT_EQ(static_cast<unsigned char>(encoded[kHeader.size()]), 13u);
    EXPECT_EQ(SavedStringFile::Decode(encoded), text);
}

TEST(SavedStringTest, ReadingStopsAtTheMessageEnd) {
    const std::string encoded = SavedStringFile::Encode("{\"a\":1}") + "stale tail of an older, longer save";
    EXPECT_EQ(SavedStringFile::Decode(encoded), "{\"a\":1}");
}

TEST(SavedStringTest, DamagedStreamsAreRejectedWithAReason) {
    // 29 bytes: 22 of header, 1 of length, 5 of text, 1 of end mark. Dropping three leaves "hel"
    // behind a length of 5, while dropping one removes just the end mark.
    const std::string good = SavedStringFile::Encode("hello");
    std::string notString = good;
    notString[17] = 0x05;  // a class record, not a string
    // All five leading bytes have the high bit set, so the length is still unfinished after the
    // fifth group and must be refused.
    std::string badLength = kHeader + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"plain JSON", "{\"CoinBalance\":5}"},
        {"cut in the header", good.substr(0, 10)},
        {"cut in the text", good.substr(0, good.size() - 3)},
        {"no message end", good.substr(0, good.size() - 1)},
        {"root not a string", notString},
        {"length longer than five groups", badLength},
    };
    for (const auto& [name, bytes] : cases) {
        std::string reason;
        EXPECT_FALSE(SavedStringFile::Decode(bytes, &reason).has_value()) << name;
        EXPECT_FALSE(reason.empty()) << name;
    }
}

TEST(SavedStringTest, FileRoutinesRoundTripAndShorterTextReplacesLonger) {
    TempDataDir dir;
    const std::string path = (dir.Path() / "data" / "Data" / "FreeVideoData.bin").string();
    EXPECT_EQ(QLNGameConstants::GetSavedData(path), "");
    EXPECT_FALSE(std::filesystem::exists(path));  // reading creates nothing

    ASSERT_TRUE(QLNGameConstants::SaveData(path, std::string(500, 'x')));  // creates Data/
    ASSERT_TRUE(QLNGameConstants::SaveData(path, "short"));
    EXPECT_EQ(QLNGameConstants::GetSavedData(path), "short");
    // The size shows that no tail of the first save remains: 500 characters took 525 bytes,
    // "short" takes 29.
    EXPECT_EQ(std::filesystem::file_size(path), SavedStringFile::Encode("short").size());

    QLNGameConstants::DeleteFile(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    QLNGameConstants::DeleteFile(path);  // absent: nothing happens
}

TEST(SavedStringTest, DamagedFileIsSetAsideAndReadsEmpty) {
    TempDataDir dir;
    const std::string path = (dir.Path() / "data" / "RVDiscountData.bin").string();
    // Written directly, since SaveData would wrap the text in a valid stream.
    ASSERT_TRUE(engine::WriteFileAtomic(path, "not a stream"));
    engine::LogCapture log;
    // The caller gets the same empty text as for an absent file, but the damaged bytes are kept
    // under the .broken name.
    EXPECT_EQ(QLNGameConstants::GetSavedData(path), "");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(path + ".broken"));
    EXPECT_TRUE(log.Contains("QLN_ERROR: "));
}

}  // namespace
