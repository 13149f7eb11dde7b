// The bundletool command line: build a bundle from a folder, list it, refuse bad input.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/render/PixelImage.h"
#include "support/TempDir.h"

namespace {

// The path comes from the running binary, not the working directory, so the tests can be started
// from any folder. The /proc link ties this to Linux.
std::filesystem::path Tool() {
    // build/<preset>/tests/test_engine -> build/<preset>/tools/bundletool
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / "bundletool";
}

// Runs the tool; returns its exit status, with its standard output in *out.
int RunTool(const std::string& args, const std::filesystem::path& outFile, std::string* out = nullptr) {
    // The arguments go through the shell unquoted, so paths and names passed in must hold no
    // spaces or shell characters. Standard error is sent to the same file after standard output,
    // so *out also carries the tool's error messages.
    const std::string cmd = Tool().string() + " " + args + " >" + outFile.string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    // std::system returns only once the command has ended, so the file is complete here. A file
    // that cannot be read gives an empty string.
    if (out) *out = engine::ReadFileBytes(outFile).value_or("");
    // std::system gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512.
    // The -1 for a command that did not exit normally matches none of the statuses expected below
    // (0, 1 and 2).
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(BundleTool, BuildsAndListsABundle) {
    // Checked first so that a tool that was not built is reported by its path, not as a puzzling
    // shell status.
    ASSERT_TRUE(std::filesystem::exists(Tool())) << Tool();
    testing_support::TempDir dir;
    const auto src = dir / "art";
    // One picture lies in a subfolder and one at the top, so the count of 2 below holds only if
    // the folder is walked in depth. The sizes differ so that "6 x 3" can only come from this one.
    ASSERT_TRUE(engine::WriteFileAtomic(src / "thumbs/dress_thumb_1.png", engine::EncodePng(engine::PixelImage(6, 3))));
    ASSERT_TRUE(engine::WriteFileAtomic(src / "dress_1.png", engine::EncodePng(engine::PixelImage(2, 9))));
    const auto bundle = dir / "brd_a_dress";
    std::string out;
    ASSERT_EQ(
        RunTool("build " + src.string() + " " + bundle.string() + " --name brd_a_dress --version 4", dir / "o1", &out),
        0)
        << out;
    // The bundle is read back through the engine's own loader, so the build is checked apart from
    // the tool's list command.
    auto opened = engine::AssetBundle::LoadFromFile(bundle);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->name(), "brd_a_dress");
    EXPECT_EQ(opened->Version(), 4);

    ASSERT_EQ(RunTool("list " + bundle.string(), dir / "o2", &out), 0) << out;
    EXPECT_NE(out.find("bundle \"brd_a_dress\" version 4, 2 assets"), std::string::npos) << out;
    EXPECT_NE(out.find("thumbs/dress_thumb_1.png"), std::string::npos) << out;
    EXPECT_NE(out.find("6 x 3"), std::string::npos) << out;
    char crc[16];
    // Eight hex digits and the closing null need 9 of the 16 bytes. Zeros pad on the left, so
    // 0x1a2b would be looked for as 00001a2b.
    std::snprintf(crc, sizeof crc, "%08x", engine::AssetBundle::Crc32OfFile(bundle).value());
    EXPECT_NE(out.find(std::string("CRC-32 ") + crc), std::string::npos) << out;
}

TEST(BundleTool, PacksNamedPicturesInTheOrderGivenSoTheSamePicturesMakeTheSameBytes) {
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "art/dress/dress_1.png", engine::EncodePng(engine::PixelImage(4, 8))));
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "art/dress_thumb/dress_thumb_1.png",
                                        engine::EncodePng(engine::PixelImage(5, 5))));
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "art/unused.png", engine::EncodePng(engine::PixelImage(1, 1))));
    // Both runs share these arguments and differ only in the output path, which therefore must not
    // find its way into the bytes. Pictures are named without their extension, yet listed with it.
    const std::string args =
        (dir / "art").string() + " --name festive_bms_a_dress_pack1 dress/dress_1 dress_thumb/dress_thumb_1";
    std::string out;
    ASSERT_EQ(RunTool("pack " + (dir / "one").string() + " " + args, dir / "o1", &out), 0) << out;
    auto bundle = engine::AssetBundle::LoadFromFile(dir / "one");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "festive_bms_a_dress_pack1");
    ASSERT_EQ(bundle->Assets().size(), 2u);  // only the pictures named
    EXPECT_EQ(bundle->Assets()[0].file, "dress/dress_1.png");
    // The widths are 4 and 5, so this tells the second picture from the first.
    EXPECT_EQ(bundle->Assets()[1].width, 5);
    ASSERT_EQ(RunTool("pack " + (dir / "two").string() + " " + args, dir / "o2", &out), 0) << out;
    EXPECT_EQ(engine::ReadFileBytes(dir / "one"), engine::ReadFileBytes(dir / "two"));
}

// The list a content host serves beside its bundles: each file's name, its whole CRC-32
// and its bundle's version, in the order given.
TEST(BundleTool, WritesTheCrcListOfBuiltBundles) {
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "art/dress_1.png", engine::EncodePng(engine::PixelImage(3, 3))));
    std::string out;
    ASSERT_EQ(
        RunTool("build " + (dir / "art").string() + " " + (dir / "b_one").string() + " --version 3", dir / "o1", &out),
        0)
        << out;
    // No version is given here; the list below expects 1 for this bundle.
    ASSERT_EQ(RunTool("build " + (dir / "art").string() + " " + (dir / "a_two").string(), dir / "o2", &out), 0) << out;
    const auto list = dir / "BundleInfoJSON_Android.json";
    ASSERT_EQ(RunTool("crclist " + list.string() + " " + (dir / "b_one").string() + " " + (dir / "a_two").string(),
                      dir / "o3", &out),
              0)
        << out;
    // With exceptions turned off, a missing or malformed list parses to a discarded value, which
    // contains no key, so the next check fails with a message instead of a throw.
    const auto json = nlohmann::json::parse(engine::ReadFileBytes(list).value_or(""), nullptr, false);
    ASSERT_TRUE(json.contains("assetBundleInfoList")) << json.dump();
    const auto& entries = json["assetBundleInfoList"];
    ASSERT_EQ(entries.size(), 2u);
    // The names run against the alphabet on purpose: a list sorted by name would fail.
    const std::pair<const char*, int> expected[] = {{"b_one", 3}, {"a_two", 1}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(entries[i]["Name"], expected[i].first);
        EXPECT_EQ(entries[i]["Version"], expected[i].second);
        EXPECT_EQ(entries[i]["CRC"].get<uint32_t>(), engine::AssetBundle::Crc32OfFile(dir / expected[i].first).value());
    }
}

TEST(BundleTool, RefusesBadInputWithAnExitStatus) {
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "art/a.png", engine::EncodePng(engine::PixelImage(1, 1))));
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "junk.bundle", "not a bundle"));
    const auto art = (dir / "art").string();
    struct Case {
        const char* name;
        std::string args;
        // 2 stands for a command line that cannot be understood (command, option, number or
        // missing arguments), 1 for one that is understood but whose input or name is refused.
        int status;
    };
    const Case cases[] = {
        {"no command", "", 2},
        {"unknown command", "frob " + art, 2},
        {"pack without pictures", "pack " + (dir / "x").string() + " " + art, 2},
        {"pack of a missing picture", "pack " + (dir / "x").string() + " " + art + " a b", 1},
        {"pack under a name outside the art", "pack " + (dir / "x").string() + " " + art + " ../junk", 1},
        {"pack as a hidden file", "pack " + (dir / "x").string() + " " + art + " --name .x a", 1},
        {"pack with a path for a name", "pack " + (dir / "x").string() + " " + art + " --name ../x a", 1},
        {"version not a number", "build " + art + " " + (dir / "x").string() + " --version v2", 2},
        {"unknown option", "build " + art + " " + (dir / "x").string() + " --fast", 2},
        {"bad bundle name", "build " + art + " " + (dir / "x").string() + " --name ../x", 1},
        {"missing folder", "build " + (dir / "none").string() + " " + (dir / "x").string(), 1},
        {"damaged bundle", "list " + (dir / "junk.bundle").string(), 1},
        {"missing bundle", "list " + (dir / "none.bundle").string(), 1},
        {"CRC list without bundles", "crclist " + (dir / "x").string(), 2},
        {"CRC list of a damaged bundle", "crclist " + (dir / "x").string() + " " + (dir / "junk.bundle").string(), 1},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(RunTool(c.args, dir / "out", &out), c.status) << c.name << ": " << out;
    }
    // Every pack, build and crclist case above names x as its output, so one check at the end
    // covers them all, including the pack that finds picture a but not b.
    EXPECT_FALSE(std::filesystem::exists(dir / "x")) << "nothing is written for refused input";
}

}  // namespace
