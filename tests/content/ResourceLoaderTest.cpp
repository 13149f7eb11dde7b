// Item images copied from the content folder on first use, the pose folder of each
// model, and saved look pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ByteBuffer.h"
#include "content/ResourceLoader.h"
#include "core/QLNGameConstants.h"
#include "engine/Files.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "styling/InGameScript.h"
#include "support/HostilePicture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Fixture that points the loader at throwaway folders and installs a styling screen of its own.
// The loader reads the event type from that screen and the model from a static, so a test picks
// its case by setting both before it loads.
class ResourceLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetContent(content.Path());
        ByteBuffer::ResetForTests();
        ByteBuffer::Initialize();
        InGameScript::instance = &screen;
        // The model name is a static that outlives the test, so it is kept here and put back in
        // TearDown.
        savedModel = QLNGameConstants::CurrentModelName;
    }
    void TearDown() override {
        // The pointer refers to a member of this fixture, so it is cleared before that member is
        // destroyed.
        InGameScript::instance = nullptr;
        QLNGameConstants::CurrentModelName = savedModel;
        ByteBuffer::ResetForTests();
    }
    // A picture of one colour, side x side, at a path under the content folder.
    void Put(const std::string& relative, uint32_t rgba, int side = 16) {
        // ASSERT_TRUE leaves a function with a plain return, so it needs a void function, and a
        // failure here ends Put but not the test that called it.
        ASSERT_TRUE(
            engine::WriteFileAtomic(content / relative, engine::EncodePng(engine::PixelImage(side, side, rgba))));
    }
    // Packs the top left pixel as 0xRRGGBBAA, the layout Put takes its colour in, so opaque red
    // comes back as 0xff0000ff. An unreadable file gives 0, which none of the colours used here
    // equals. The pictures are PNG data even where the file name says jpg.
    static uint32_t FirstPixel(const fs::path& file) {
        auto image = engine::LoadPng(file);
        if (!image) return 0;
        const uint8_t* p = image->At(0, 0);
        // The first three bytes are widened to uint32_t before the shift, because a plain byte
        // would be promoted to int, and 0xff shifted by 24 does not fit a signed int.
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    }
    testing_support::TempDataDir data;
    testing_support::TempDir content;
    InGameScript screen;
    std::string savedModel;
};

// Needs no fixture, as the answer depends on the two arguments alone.
TEST(ResourceLoaderPose, PoseFolderOfEachModelForTheModelCategories) {
    struct Case {
        const char* category;
        const char* model;
        const char* pose;
    };
    // Hair, eyes, lips and bg share one pose folder among related models, so fg_b reads from fg_a
    // and bmd_b from bms_a. Other categories keep the model's own name, so a dress on bms_b stays
    // bms_b. A model outside the known ones gives an empty name for hair, which PlacesFor later
    // turns into a refusal.
    const Case cases[] = {
        {"hair", "fg_b", "fg_a"},   {"eyes", "fg_a", "fg_a"},       {"lips", "bms_a", "bms_a"},
        {"bg", "bms_b", "bms_a"},   {"hair", "bmd_b", "bms_a"},     {"hair", "brd_b", "brd_a"},
        {"bg", "none", "brd_a"},    {"lips", "brd_c", "brd_a"},     {"eyes", "mob_a", "mob_a"},
        {"hair", "zz_q", ""},       {"skintone", "brd_b", "brd_b"}, {"dress", "bms_b", "bms_b"},
        {"Hair", "brd_b", "brd_b"},  // exact category names only
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResourceLoader::BodyPoseFor(c.category, c.model), c.pose) << c.category << " " << c.model;
}

// Loads the same two item names under two events and two models. If copies were told apart by file
// name alone, the second pair of loads would find the first pair's files and show the wrong
// picture. Backgrounds lie in the folder of their event, while the hair here comes from Modern
// under both events.
TEST_F(ResourceLoaderTest, CopiesOfOneFileNameStayApartByEventTypeAndPose) {
    Put("Festive/brd_a/bg/bg_3.jpg.bytes", 0xff0000ffu);
    Put("Wedding/bms_a/bg/bg_3.jpg.bytes", 0x00ff00ffu);
    Put("Modern/brd_a/hair/hair_2.png.bytes", 0x0000ffffu);
    Put("Modern/bms_a/hair/hair_2.png.bytes", 0xffff00ffu);

    screen.EventType = "Festive";
    QLNGameConstants::CurrentModelName = "brd_b";
    // The mixed-case path still finds the lower-case source: with Festive and brd_b it resolves to
    // bg_3.jpg.bytes in Festive/brd_a/bg.
    ASSERT_NE(ResourceLoader::loadPersistantFile("BG/BG_3"), nullptr);
    ASSERT_NE(ResourceLoader::loadPersistantFile("hair/hair_2"), nullptr);
    screen.EventType = "Wedding";
    QLNGameConstants::CurrentModelName = "bms_b";
    ASSERT_NE(ResourceLoader::loadPersistantFile("BG/BG_3"), nullptr);
    ASSERT_NE(ResourceLoader::loadPersistantFile("hair/hair_2"), nullptr);

    // Each copy holds its own source's picture; the second event and model did not get the first's.
    const auto festive = ResourceLoader::PlacesFor("BG/BG_3", "Festive", "brd_b");
    const auto wedding = ResourceLoader::PlacesFor("BG/BG_3", "Wedding", "bms_b");
    const auto brdHair = ResourceLoader::PlacesFor("hair/hair_2", "Festive", "brd_b");
    const auto bmsHair = ResourceLoader::PlacesFor("hair/hair_2", "Wedding", "bms_b");
    ASSERT_TRUE(festive && wedding && brdHair && bmsHair);
    EXPECT_EQ(FirstPixel(festive->destination), 0xff0000ffu);
    EXPECT_EQ(FirstPixel(wedding->destination), 0x00ff00ffu);
    EXPECT_EQ(FirstPixel(brdHair->destination), 0x0000ffffu);
    EXPECT_EQ(FirstPixel(bmsHair->destination), 0xffff00ffu);
    // Four steps up from the file remove its name and three folders, so each copy must lie exactly
    // three folders below the copy folder.
    for (const auto* p : {&*festive, &*wedding, &*brdHair, &*bmsHair})
        EXPECT_EQ(p->destination.parent_path().parent_path().parent_path().parent_path(),
                  engine::Paths::PersistentData() / ResourceLoader::kCopyFolder);
}

TEST_F(ResourceLoaderTest, ExtensionAndLowerCaseFileNameOfTheCopy) {
    struct Case {
        const char* path;
        const char* copyName;
    };
    const Case cases[] = {
        {"BG/Park_Day", "park_day.jpg.bytes"},
        {"bg_thumb/BG_Thumb_4", "bg_thumb_4.png.bytes"},
        {"Hair/Hair_7", "hair_7.png.bytes"},
        {"Dress/Dress_12", "dress_12.png.bytes"},
    };
    for (const Case& c : cases) {
        // No source is written in this test: PlacesFor works out both paths without the files
        // having to exist. Only bg gets the jpg ending, and bg_thumb counts as a category of its
        // own with png.
        const auto places = ResourceLoader::PlacesFor(c.path, "Festive", "brd_a");
        ASSERT_TRUE(places) << c.path;
        EXPECT_EQ(places->destination.filename().string(), c.copyName) << c.path;
    }
    // Any other item is read from the content folder by its path as given.
    EXPECT_EQ(ResourceLoader::PlacesFor("Dress/Dress_12", "Festive", "brd_a")->source,
              content / "Dress" / "Dress_12.png.bytes");
}

TEST_F(ResourceLoaderTest, RefusesPathsThatLeaveTheirFoldersAndMissingSources) {
    // In turn: a path that climbs out at its start, one that climbs out in the middle, one with no
    // category folder, one with an empty part and one with a space in its name.
    for (const char* path : {"../hair/hair_1", "hair/../../x", "hair_1", "hair//hair_1", "hair/hair 1"})
        EXPECT_FALSE(ResourceLoader::PlacesFor(path, "Festive", "brd_a")) << path;
    // The event type becomes a folder name for backgrounds, so it is checked like the path itself.
    EXPECT_FALSE(ResourceLoader::PlacesFor("bg/bg_1", "../Festive", "brd_a"));
    EXPECT_FALSE(ResourceLoader::PlacesFor("hair/hair_1", "Festive", "unknown_model"));  // no pose folder

    screen.EventType = "Festive";
    QLNGameConstants::CurrentModelName = "brd_a";
    EXPECT_EQ(ResourceLoader::loadPersistantFile("hair/hair_9"), nullptr);  // not in the content folder
    // A failed load must leave nothing at the destination. The places can be read without a check
    // because a missing source does not make PlacesFor refuse.
    EXPECT_FALSE(fs::exists(ResourceLoader::PlacesFor("hair/hair_9", "Festive", "brd_a")->destination));
}

TEST_F(ResourceLoaderTest, BuiltInPicturesComeFromTheBuiltArtThenTheContentFolder) {
    testing_support::TempDir art;
    const auto savedArt = engine::Paths::Art();
    engine::Paths::SetArt(art.Path());
    // The two coin pictures differ in size, so the width of 12 checked below shows that this one
    // was taken and not the 30 pixel one.
    ASSERT_TRUE(engine::WriteFileAtomic(art / "ui/coin.big.png", engine::EncodePng(engine::PixelImage(12, 10))));
    Put("ui/coin.big.png", 0xff0000ffu, 30);  // the built art wins over the content folder's copy
    Put("Profile/avatar.jpg", 0x00ff00ffu, 20);
    ASSERT_TRUE(engine::WriteFileAtomic(content / "ui/broken.png", "not a picture"));

    auto coin = ResourceLoader::Load("ui/coin.big");
    ASSERT_NE(coin, nullptr);
    // The sprite's name stops at the first dot of the file name, so coin.big becomes coin.
    EXPECT_EQ(coin->Name(), "coin");
    EXPECT_EQ(coin->SourceRect().w, 12);
    auto avatar = ResourceLoader::LoadJPG("Profile/avatar");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->Name(), "avatar");
    // In turn: a file in neither folder, one that cannot be decoded, a path that climbs out and an
    // absolute path. The log is captured anew for each, so exactly one message per failure is
    // checked.
    for (const char* bad : {"ui/missing", "ui/broken", "../ui/coin.big", "/ui/coin.big"}) {
        engine::LogCapture log;
        EXPECT_EQ(ResourceLoader::Load(bad), nullptr) << bad;
        EXPECT_EQ(log.Count("Load Texture failed"), 1) << bad;
    }
    EXPECT_EQ(ResourceLoader::LoadJPG("Profile/missing"), nullptr);
    engine::Paths::SetArt(savedArt);
}

TEST_F(ResourceLoaderTest, SavedPictureNeedsMoreThanEightPixelsEachSide) {
    struct Case {
        const char* name;
        std::string bytes;
        bool sprite;
    };
    // Both sides must pass the limit: 8 x 40 fails because its width is 8, although its height is
    // well above.
    const Case cases[] = {
        {"look.png", engine::EncodePng(engine::PixelImage(80, 142, 0x808080ffu)), true},
        {"tiny.png", engine::EncodePng(engine::PixelImage(8, 40, 0x808080ffu)), false},
        {"junk.png", "not a picture", false},
        {"huge.png", testing_support::HugePngHeader(20000, 20000), false},  // refused from its header
    };
    // The peak never falls, so a large allocation shows up even if it was freed at once. Decoding
    // 20000 x 20000 pixels at four bytes each would take about 1.6 GB, far over the 300 MB
    // allowed.
    const long memoryBefore = testing_support::PeakMemoryMB();
    for (const Case& c : cases) {
        const fs::path file = data / c.name;
        ASSERT_TRUE(engine::WriteFileAtomic(file, c.bytes));
        auto sprite = ResourceLoader::loadProfile(file.string());
        EXPECT_EQ(sprite != nullptr, c.sprite) << c.name;
        // The static holds the latest result, null included, so a failed load must not leave the
        // earlier look's sprite in it.
        EXPECT_EQ(ResourceLoader::m_sprite, sprite) << c.name;
    }
    EXPECT_EQ(ResourceLoader::loadProfile((data / "missing.png").string()), nullptr);
    EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
}

// An item image copied from the content folder, and a picture file read by the styling
// screen: each sized from its header at once and decoded on a worker while frames run; a
// hostile header is refused at once without the memory it names, and data damaged past the
// header leave the sprite clear, logged.
TEST_F(ResourceLoaderTest, ItemImagesAndPictureFilesAreCheckedFromTheirHeaderAndDecodedOnAWorker) {
    engine::Harness harness;
    screen.EventType = "Festive";
    QLNGameConstants::CurrentModelName = "brd_a";
    const engine::PixelImage picture = testing_support::BusyPicture(1200, 1600, false);
    const std::string png = engine::EncodePng(picture);
    struct Case {
        const char* what;
        std::string bytes;
        bool sprite;
        bool shown;
        const char* logged;
    };
    // Half of the encoded file still holds the header, so that case gets a sprite of the right
    // size and fails only later, in the worker.
    const Case cases[] = {
        {"a valid picture", png, true, true, nullptr},
        {"a 20000x20000 header", testing_support::HugePngHeader(20000, 20000), false, false, "20000x20000"},
        {"damaged past its header", png.substr(0, png.size() / 2), true, false, "[Texture:] cannot decode"},
    };
    const long memoryBefore = testing_support::PeakMemoryMB();
    int item = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new item number, so no load can be answered by the copy an earlier case
        // made.
        ++item;
        const std::string itemPath = "Dress/Dress_" + std::to_string(item);
        ASSERT_TRUE(engine::WriteFileAtomic(content / (itemPath + ".png.bytes"), c.bytes));
        const fs::path file = data / ("picture_" + std::to_string(item) + ".png");
        ASSERT_TRUE(engine::WriteFileAtomic(file, c.bytes));
        // Both ways of loading must behave alike. The lambdas capture the paths by reference and
        // are called within the same pass of the loop.
        const struct {
            const char* how;
            std::function<std::shared_ptr<engine::Sprite>()> load;
        } loads[] = {
            {"an item image", [&] { return ResourceLoader::loadPersistantFile(itemPath); }},
            {"a picture file", [&] { return InGameScript::LoadPNG(file.string()); }},
        };
        for (const auto& load : loads) {
            SCOPED_TRACE(load.how);
            engine::LogCapture log;
            const auto sprite = load.load();
            EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
            ASSERT_EQ(sprite != nullptr, c.sprite);
            if (sprite) {
                EXPECT_EQ(sprite->Size(), (engine::Vec2{1200, 1600})) << "sized from its header at once";
                // No frame has run since the load, so the picture must still be decoding here; a
                // finished one would mean the load itself had done the work.
                EXPECT_TRUE(engine::PictureDecodes::IsDecoding(*sprite)) << "decoded on the main thread";
                EXPECT_TRUE(harness.StepUntil([&] { return !engine::PictureDecodes::IsDecoding(*sprite); }));
                EXPECT_EQ(engine::PictureDecodes::IsShown(*sprite), c.shown);
                // The tolerance is 0, so every pixel must match: the source picture if it was
                // decoded, or a blank one of the same size if the data were damaged.
                const engine::ImageDiff diff = engine::CompareImages(
                    sprite->GetTexture()->Pixels(), c.shown ? picture : engine::PixelImage(1200, 1600), 0);
                EXPECT_TRUE(diff.sameSize);
                EXPECT_EQ(diff.differingPixels, 0) << (c.shown ? "its own pixels" : "clear");
            }
            if (c.logged) {
                EXPECT_EQ(log.Count(c.logged), 1) << testing::PrintToString(log.Lines());
            }
        }
    }
}

}  // namespace
