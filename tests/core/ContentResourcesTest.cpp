// The built-in text reader: found by path whatever the extension, never outside assets/.
#include <gtest/gtest.h>

#include <fstream>

#include "core/Resources.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/TempDir.h"

namespace {

// Writes small content folders and checks that LoadTextResource finds a file by its path without
// the extension, and gives nothing for a path that is missing, empty, absolute or leads out of the
// content folder.
void Write(const std::filesystem::path& p, const std::string& text) {
    // An output stream does not create folders, so the parents have to exist before the file is
    // opened.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(ContentResources, FindsResourceWhateverItsExtension) {
    testing_support::TempDir content;
    engine::Paths::SetContent(content.Path());
    Write(content / "LevelOrder/single_player_level_order.json", "{\"a\":1}");
    Write(content / "locked_item_data.txt", "1@dress|dress_1,0,5");
    Write(content / "Loc/Strings.csv", "KEY,English");
    EXPECT_EQ(LoadTextResource("LevelOrder/single_player_level_order").value(), "{\"a\":1}");
    EXPECT_EQ(LoadTextResource("locked_item_data").value(), "1@dress|dress_1,0,5");
    EXPECT_EQ(LoadTextResource("Loc/Strings").value(), "KEY,English");
    EXPECT_TRUE(TextResourceExists("Loc/Strings"));
}

TEST(ContentResources, MissingOrEscapingPathsGiveNothingWithALogLine) {
    testing_support::TempDir root;
    // The content root is a subfolder so that secret.json really exists one level above it; an
    // empty result for that path is then a refusal and not just a missing file.
    engine::Paths::SetContent(root / "assets");
    Write(root / "assets/x.json", "{}");
    Write(root / "secret.json", "{}");
    engine::LogCapture log;
    EXPECT_FALSE(LoadTextResource("nothing/here").has_value());
    EXPECT_FALSE(LoadTextResource("../secret").has_value());
    EXPECT_FALSE(LoadTextResource("/etc/passwd").has_value());
    EXPECT_FALSE(LoadTextResource("").has_value());
    EXPECT_TRUE(log.Contains("No built-in resource nothing/here"));
    // Shows that this root can be read, so the empty results above come from the paths themselves.
    EXPECT_TRUE(LoadTextResource("x").has_value());
}

}  // namespace
