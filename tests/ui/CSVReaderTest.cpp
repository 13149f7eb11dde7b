/*
 * Feeds literal CSV text to CSVReader and compares the cells that come back. Most cases are rows
 * of a table: ReadAll drains a fresh reader into a list of rows, and one parameterized test
 * compares that list with the expected one. A separate test calls ReadLine directly, since its
 * flag and its end-of-text answer do not show in parsed rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/CSVReader.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Stops at the first empty result from ReadCSV, so the end of the text and a row dropped for an
// unclosed quote look the same here; only the rows before it tell them apart.
Rows ReadAll(const std::string& text) {
    CSVReader reader(text);
    Rows rows;
    while (auto row = reader.ReadCSV()) rows.push_back(*row);
    return rows;
}

struct CsvCase {
    // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters and digits, as GoogleTest requires.
    const char* name;
    std::string input;
    Rows expected;
};
// GoogleTest finds this by argument lookup and prints the short name in place of a dump of the
// struct's bytes.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvRows : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvRows, ParsesAsExpected) { EXPECT_EQ(ReadAll(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Reader, CsvRows,
    testing::Values(CsvCase{"PlainRows",
                            "KEY,English,French\nhello,Hello,Bonjour\n",
                            {{"KEY", "English", "French"}, {"hello", "Hello", "Bonjour"}}},
                    CsvCase{"QuotedCommaAndDoubledQuote",
                            "k,before,\"a, \"\"b\"\"\",after\n",
                            {{"k", "before", "a, \"b\"", "after"}}},
                    CsvCase{"TrailingCommaAddsNoCell", "k,Hello,\n", {{"k", "Hello"}}},
                    CsvCase{"EmptyCellBetweenCommas", "k,,Bonjour\n", {{"k", "", "Bonjour"}}},
                    CsvCase{"QuotedEmptyCellIsKept", "k,\"\"\n", {{"k", ""}}},
                    CsvCase{"EscapedLineFeed", "k,one\\ntwo\n", {{"k", "one\ntwo"}}},
                    CsvCase{"QuotedCellSpanningLines",
                            "k,\"first\nsecond, still\",next\nz,1\n",
                            {{"k", "first\nsecond, still", "next"}, {"z", "1"}}},
                    CsvCase{"CrLfSameAsLf",
                            "KEY,English\r\nhello,Hello\r\n\r\nbye,Bye\r\n",
                            {{"KEY", "English"}, {"hello", "Hello"}, {"bye", "Bye"}}},
                    CsvCase{"CrLfInsideQuotedCellIsOneLineFeed", "k,\"a\r\nb\"\r\n", {{"k", "a\nb"}}},
                    CsvCase{"BlankAndControlLinesSkipped", "\n\n\t\tk,v\n\x01\x02z,w\n", {{"k", "v"}, {"z", "w"}}},
                    CsvCase{"UnterminatedQuoteDropsRowAndStops", "a,b\nk,\"never closed\nmore\n", {{"a", "b"}}},
                    CsvCase{"JunkAfterClosingQuoteIgnored", "k,\"x\"junk,y\n", {{"k", "x", "y"}}},
                    CsvCase{"NoFinalLineBreak", "k,v", {{"k", "v"}}},
                    CsvCase{"Utf8Kept", "k,Привет,こんにちは\n", {{"k", "Привет", "こんにちは"}}},
                    CsvCase{"ByteOrderMarkIsNotPartOfTheFirstCell",
                            "\xEF\xBB\xBFKEY,English\nhello,Hello\n",
                            {{"KEY", "English"}, {"hello", "Hello"}}},
                    CsvCase{"EmptyText", "", {}}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST(CsvReader, ReadLineSkipsControlBytesOnlyWhenAsked) {
    // With true, the two leading line feeds are passed over and "abc" comes first. Its "\r\n" must
    // be consumed as one break, or the next call with false would return an empty line before
    // "def".
    CSVReader reader("\n\nabc\r\ndef");
    EXPECT_TRUE(reader.canRead());
    EXPECT_EQ(reader.ReadLine(true), "abc");
    EXPECT_EQ(reader.ReadLine(false), "def");
    EXPECT_FALSE(reader.canRead());
    // Reading past the end gives no value, which callers can tell from an empty line.
    EXPECT_EQ(reader.ReadLine(false), std::nullopt);
}

}  // namespace
