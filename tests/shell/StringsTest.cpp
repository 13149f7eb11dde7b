// The bot opponents' names and the saved looks file's path.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "engine/Harness.h"
#include "engine/Paths.h"
#include "core/Strings.h"

namespace {

// Pins the shape of the built-in opponent names and the place of the event info file under the
// persistent folder.
TEST(BootUserNames, AHundredDistinctHandlesOfTheDocumentedShape) {
    std::set<std::string> seen;
    int capital = 0, digitAtEnd = 0;
    for (const char* n : Strings::BOOT_USER_NAMES) {
        const std::string name = n;
        EXPECT_GE(name.size(), 6u) << name;
        EXPECT_LE(name.size(), 18u) << name;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (char ch : name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << name;
        seen.insert(name);
        capital += std::isupper(static_cast<unsigned char>(name.front())) != 0;
        digitAtEnd += std::isdigit(static_cast<unsigned char>(name.back())) != 0;
    }
    // The set drops duplicates, so a repeated name would make it smaller than 100.
    EXPECT_EQ(seen.size(), 100u);
    // Exact counts: 95 names begin with a capital and 55 end in a digit, so swapping a single name
    // can break them.
    EXPECT_EQ(capital, 95);
    EXPECT_EQ(digitAtEnd, 55);
}

TEST(EventInfoPath, IsCurrentEventInfoJsonInTheDataFolderOfThePersistentFolder) {
    engine::Harness h{{.tempDataDir = true}};
    const std::filesystem::path path = Strings::PATH_EVENT_INFO_FILE();
    EXPECT_EQ(path, engine::Paths::PersistentData() / "Data" / "CurrentEventInfo.json");
    h.App().Shutdown();
}

}  // namespace
