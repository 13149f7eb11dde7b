// Asset bundles: open, list, load, unload; damaged, truncated and badly named input refused.
#include <gtest/gtest.h>

#include <png.h>
#include <zip.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleBuilder.h"
#include "engine/bundle/Crc32.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/HostilePicture.h"
#include "support/TempDir.h"

using engine::AssetBundle;
using engine::AssetBundleBuilder;
using engine::BundleSource;

namespace {

// A bundle's pictures decode on workers: each test ends with every decode it started ended.
class Bundle : public testing::Test {
protected:
    // Without the wait, a decode left over from one test could change the pending and live texture
    // counts that another test compares.
    void TearDown() override { engine::PictureDecodes::Poll(true); }
};

// One flat colour. The same arguments give the same bytes, so tests call it again to get the bytes
// they expect.
std::string Png(int w, int h, uint32_t rgba = 0xff3366ffu) { return engine::EncodePng(engine::PixelImage(w, h, rgba)); }

// The order matters to the tests: the thumbnail is asset 0, dress_1 asset 1 and dress_2 asset 2. A
// failed build is reported here and gives an empty string.
std::string SampleBundle() {
    std::string error;
    auto bytes = AssetBundleBuilder::BuildBytes(
        "brd_a_dress_v1", 3,
        {{"thumbs/dress_thumb_1", Png(8, 4)}, {"pieces/dress_1", Png(16, 32)}, {"pieces/dress_2", Png(2, 2)}}, &error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or("");
}

// A zip of the given entries (stored), for archives the builder would refuse to make.
std::string RawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t err;
    zip_error_init(&err);
    // With no data given, libzip provides the memory itself and grows it as the archive is
    // written.
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    // zip_close gives up the archive's hold on the source. This extra one keeps the written bytes
    // readable afterwards, and zip_source_free releases it at the end.
    zip_source_keep(out);
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 leaves the bytes with the caller. libzip reads them as late as
        // zip_close, so the entries must live until then, as the parameter does.
        zip_source_t* s = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        zip_int64_t i = zip_file_add(z, name.c_str(), s, 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    // The archive is written out here, so its size can be asked for and its bytes read only after
    // this call.
    zip_close(z);
    zip_stat_t st;
    zip_source_stat(out, &st);
    zip_source_open(out);
    std::string result(static_cast<size_t>(st.size), '\0');
    zip_source_read(out, result.data(), result.size());
    zip_source_close(out);
    zip_source_free(out);
    zip_error_fini(&err);
    return result;
}

TEST_F(Bundle, OpensFromMemoryAndFileAndListsItsAssets) {
    testing_support::TempDir dir;
    const std::string bytes = SampleBundle();
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "brd_a_dress_v1", bytes));
    std::string error;
    // The same checks run on a bundle held in memory and on one read from its file, so the two
    // ways of opening cannot drift apart.
    for (auto bundle :
         {AssetBundle::LoadFromMemory(bytes, &error), AssetBundle::LoadFromFile(dir / "brd_a_dress_v1", &error)}) {
        ASSERT_TRUE(bundle) << error;
        EXPECT_EQ(bundle->name(), "brd_a_dress_v1");
        EXPECT_EQ(bundle->Version(), 3);
        EXPECT_EQ(bundle->GetAllAssetNames(),
                  (std::vector<std::string>{"thumbs/dress_thumb_1.png", "pieces/dress_1.png", "pieces/dress_2.png"}));
        ASSERT_EQ(bundle->Assets().size(), 3u);
        EXPECT_EQ(bundle->Assets()[1].width, 16);
        EXPECT_EQ(bundle->Assets()[1].height, 32);
        // The size is that of the encoded PNG, not of its decoded pixels (16 x 32 x 4 = 2048
        // bytes).
        EXPECT_EQ(bundle->Assets()[1].size, Png(16, 32).size());
        // An asset is found by its name, its entry, or its file name with or without extension.
        for (const char* name : {"pieces/dress_1", "pieces/dress_1.png", "dress_1", "dress_1.png"}) {
            EXPECT_TRUE(bundle->Contains(name)) << name;
            // FindAsset points into the bundle's own list, so comparing addresses shows that each
            // spelling reaches the same entry and not merely an equal one.
            EXPECT_EQ(bundle->FindAsset(name), &bundle->Assets()[1]) << name;
        }
        // A part of a name finds nothing: neither its beginning (dress), its end (ress_1), its
        // folder (pieces) nor an empty name.
        for (const char* name : {"dress", "dress_3", "pieces", "", "ress_1", "pieces/dress"}) {
            EXPECT_FALSE(bundle->Contains(name)) << name;
        }
    }
}

TEST_F(Bundle, MixedCaseNamesAreListedInLowerCaseAndFoundEitherWay) {
    auto bundle = AssetBundle::LoadFromMemory(
        AssetBundleBuilder::BuildBytes("mixed", 1, {{"Thumbs/Dress_Thumb_1", Png(1, 1)}, {"dress_thumb_1", Png(2, 2)}})
            .value());
    ASSERT_TRUE(bundle);
    // Listing lowers the case, while the entry keeps the case it was built with, as the next check
    // shows.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"thumbs/dress_thumb_1.png", "dress_thumb_1.png"}));
    EXPECT_EQ(bundle->Assets()[0].file, "Thumbs/Dress_Thumb_1.png") << "stored as built";
    // An exact match wins over one that ignores case.
    EXPECT_EQ(bundle->FindAsset("dress_thumb_1"), &bundle->Assets()[1]);
    // Asset 1 would match if case were ignored, but the file name of asset 0 matches exactly, so
    // asset 0 is found although a folder stands before its name.
    EXPECT_EQ(bundle->FindAsset("Dress_Thumb_1"), &bundle->Assets()[0]);
    EXPECT_EQ(bundle->FindAsset("thumbs/dress_thumb_1.png"), &bundle->Assets()[0]);
    // Neither asset matches exactly and both match without case; the first in the bundle's order
    // is taken.
    EXPECT_EQ(bundle->FindAsset("DRESS_THUMB_1.PNG"), &bundle->Assets()[0]);
}

TEST_F(Bundle, LoadsAssetsAsSpritesAndBytes) {
    auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
    ASSERT_TRUE(bundle);
    // The bytes come back exactly as they were put in, not decoded and encoded again.
    EXPECT_EQ(bundle->LoadAssetBytes("dress_2"), Png(2, 2));
    auto sprite = bundle->LoadAsset("dress_1");
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->GetTexture());
    EXPECT_EQ(sprite->GetTexture()->Width(), 16);
    EXPECT_EQ(sprite->GetTexture()->Height(), 32);
    // The sprite's name is the asset's file name without folder or extension, even when it was
    // asked for by its full path.
    EXPECT_EQ(sprite->Name(), "dress_1");
    EXPECT_EQ(bundle->LoadAsset("pieces/dress_1"), sprite) << "one sprite per asset while it is held";

    auto all = bundle->LoadAllAssets();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Name(), "dress_thumb_1");
    // The sprite is still held from above, so loading everything hands out that one and not a
    // second copy.
    EXPECT_EQ(all[1], sprite);

    engine::LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset("missing"));
    EXPECT_TRUE(log.Contains("QLN_ERROR: [AssetBundle:] bundle brd_a_dress_v1 has no asset missing"));
}

TEST_F(Bundle, UnloadKeepsOrEmptiesTheLoadedSprites) {
    for (bool unloadObjects : {false, true}) {
        SCOPED_TRACE(unloadObjects);
        auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
        ASSERT_TRUE(bundle);
        // Counted anew in each pass before the sprite loads, so the checks are on the difference
        // this one sprite makes, whatever other textures are alive.
        const int texturesBefore = engine::Texture::LiveCount();
        auto sprite = bundle->LoadAsset("dress_thumb_1");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(engine::Texture::LiveCount(), texturesBefore + 1);
        bundle->Unload(unloadObjects);
        EXPECT_TRUE(bundle->IsUnloaded());
        if (unloadObjects) {
            // The test still holds the sprite, so the object itself stays valid after the unload;
            // what it loses is its texture.
            EXPECT_FALSE(sprite->GetTexture()) << "the sprite is emptied";
            EXPECT_EQ(engine::Texture::LiveCount(), texturesBefore) << "and its picture freed";
        } else {
            ASSERT_TRUE(sprite->GetTexture());
            EXPECT_EQ(sprite->GetTexture()->Width(), 8);
        }
        engine::LogCapture log;
        // Both kinds of unload end loading alike: the flag decides the fate of sprites already
        // given out, not whether the bundle can still be read.
        EXPECT_FALSE(bundle->LoadAsset("dress_thumb_1"));
        EXPECT_TRUE(bundle->LoadAllAssets().empty());
        EXPECT_FALSE(bundle->LoadAssetBytes("dress_1"));
        EXPECT_TRUE(bundle->GetAllAssetNames().empty());
        EXPECT_TRUE(log.Contains("is unloaded"));
        bundle->Unload(true);  // twice is harmless
    }
}

TEST_F(Bundle, DamagedOrTruncatedBundlesAreRefusedWithAnError) {
    const std::string good = SampleBundle();
    ASSERT_FALSE(good.empty());
    struct Case {
        std::string name;
        std::string bytes;
    };
    // The end record of a zip without a comment is 22 bytes, so cutting 22 removes exactly that.
    // The hand-made archives are well-formed zips whose manifest is missing or wrong. Where a bad
    // path, a duplicate or a negative size is tested, the picture is there too, so its absence
    // cannot be the reason for the refusal.
    std::vector<Case> cases = {
        {"empty", ""},
        {"not a zip", "this is not an archive at all"},
        {"PNG instead of a bundle", Png(4, 4)},
        {"half", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"no end record", good.substr(0, good.size() - 22)},
        {"no manifest", RawZip({{"a.png", Png(1, 1)}})},
        {"manifest not JSON", RawZip({{"manifest.json", "{\"name\": "}})},
        {"manifest an array", RawZip({{"manifest.json", "[]"}})},
        {"no name", RawZip({{"manifest.json", R"({"version":1,"assets":[]})"}})},
        {"name with a slash", RawZip({{"manifest.json", R"({"name":"a/b","assets":[]})"}})},
        {"version not a number", RawZip({{"manifest.json", R"({"name":"b","version":"1","assets":[]})"}})},
        {"no asset list", RawZip({{"manifest.json", R"({"name":"b"})"}})},
        {"asset path escapes",
         RawZip({{"manifest.json", R"({"name":"b","assets":[{"name":"../x","file":"../x.png","w":1,"h":1}]})"},
                 {"../x.png", Png(1, 1)}})},
        {"asset entry missing",
         RawZip({{"manifest.json", R"({"name":"b","assets":[{"name":"x","file":"x.png","w":1,"h":1}]})"}})},
        {"asset twice",
         RawZip(
             {{"manifest.json",
               R"({"name":"b","assets":[{"name":"x","file":"x.png","w":1,"h":1},{"name":"x","file":"x.png","w":1,"h":1}]})"},
              {"x.png", Png(1, 1)}})},
        {"negative size",
         RawZip({{"manifest.json", R"({"name":"b","assets":[{"name":"x","file":"x.png","w":-1,"h":1}]})"},
                 {"x.png", Png(1, 1)}})},
        {"asset not an object", RawZip({{"manifest.json", R"({"name":"b","assets":[7]})"}})},
    };
    // Damage in the central directory (near the end) is caught by the consistency check.
    std::string centralDamage = good;
    // 40 bytes from the end is 18 before the 22-byte end record, inside the last entry of the
    // central directory. XOR with a value other than zero is certain to change the byte.
    centralDamage[good.size() - 40] ^= 0x5a;
    cases.push_back({"central directory damaged", centralDamage});
    testing_support::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture and a new error text for each case, so a line logged for an earlier one
        // cannot satisfy the checks of this one.
        engine::LogCapture log;
        std::string error;
        EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(log.Contains("QLN_ERROR: [AssetBundle:]"));
        // The same bytes in a file (read from it as asked, not taken in whole) are refused alike.
        ASSERT_TRUE(engine::WriteFileAtomic(dir / "bundle_under_test", c.bytes));
        // The text still holds the message of the load from memory; cleared, it can name the file
        // only if the second load wrote it.
        error.clear();
        EXPECT_FALSE(AssetBundle::LoadFromFile(dir / "bundle_under_test", &error));
        EXPECT_NE(error.find("bundle_under_test"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(AssetBundle::LoadFromFile(dir / "absent", &error));
    EXPECT_NE(error.find("absent"), std::string::npos);
}

// A bundle opened from its file reads its pictures from that file while it is loaded: a new
// bundle written in its place (as downloads are) or the file removed leaves it reading its own.
TEST_F(Bundle, ABundleOpenedFromItsFileKeepsReadingThatFile) {
    testing_support::TempDir dir;
    // Same size, different colour: a read from the wrong file shows in the bytes, where a check of
    // width and height would miss it.
    const std::string first = Png(16, 32, 0x11223344u), second = Png(16, 32, 0x55667788u);
    auto build = [](const std::string& piece) {
        return AssetBundleBuilder::BuildBytes("b", 1, {{"pieces/dress_1", piece}, {"pieces/dress_2", Png(2, 2)}})
            .value();
    };
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "file removed" : "another bundle written in its place");
        // Each pass writes the first bundle afresh, since the pass before left the second one
        // under this name.
        ASSERT_TRUE(engine::WriteFileAtomic(dir / "b", build(first)));
        std::string error;
        auto bundle = AssetBundle::LoadFromFile(dir / "b", &error);
        ASSERT_TRUE(bundle) << error;
        if (removed) std::filesystem::remove(dir / "b");
        else ASSERT_TRUE(engine::WriteFileAtomic(dir / "b", build(second)));
        // Read after the swap. Opening the path again now would give the second picture, or
        // nothing once the file is removed.
        EXPECT_EQ(bundle->LoadAssetBytes("dress_1", &error), first) << error;
        auto sprite = bundle->LoadAsset("dress_2");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->GetTexture()->Width(), 2);
        // Goes over the entries after the swap as well, so those not loaded above are covered.
        EXPECT_TRUE(bundle->VerifyEntries(&error)) << error;
    }
}

TEST_F(Bundle, ACorruptedPictureFailsItsCrcCheckWhenRead) {
    const std::string png = Png(16, 16, 0x10203040u);
    std::string bytes = AssetBundleBuilder::BuildBytes("b", 1, {{"a", png}, {"c", Png(2, 2)}}).value();
    // Stored entries: the picture's bytes appear as they are; flip one in the middle of it.
    const size_t at = bytes.find(png);
    // Without this check a failed search would make the next line write far outside the string.
    ASSERT_NE(at, std::string::npos);
    // One bit changes and the length stays the same, so the zip's structure still reads well and
    // the damage is found only when the entry's bytes are checked.
    bytes[at + png.size() / 2] ^= 0x01;
    auto bundle = AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(bundle) << "the archive itself is sound";
    std::string error;
    EXPECT_FALSE(bundle->LoadAssetBytes("a", &error));
    EXPECT_FALSE(error.empty());
    engine::LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset("a"));
    EXPECT_TRUE(log.Contains("QLN_ERROR: [AssetBundle:]"));
    EXPECT_TRUE(bundle->LoadAsset("c")) << "the other assets still load";
    // The picture that cannot be read is left out of the result instead of leaving an empty place
    // in it, so one of the two remains.
    EXPECT_EQ(bundle->LoadAllAssets().size(), 1u);
}

// A PNG of the given libpng format (grey, grey+alpha, RGB, RGBA, palette) with a gradient.
std::string PngOfFormat(png_uint_32 format, int w, int h) {
    png_image img;
    // libpng wants the structure zeroed and its version set before use; the other fields, among
    // them the palette size, then start at zero.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w);
    img.height = static_cast<png_uint_32>(h);
    img.format = format;
    // The macro reads the width, height and format from img, so those must be set first. A palette
    // format takes one byte a pixel, its index.
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(img));
    // The cast keeps the low byte, so the gradient wraps: i = 11 gives 407 + 1 = 408, stored as
    // 152.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<png_byte>(i * 37 + i / 11);
    std::vector<png_color> palette;
    if (format & PNG_FORMAT_FLAG_COLORMAP) {
        img.colormap_entries = 16;
        // The steps keep each channel within a byte: the last colour, i = 15, is 240, 120, 75.
        for (int i = 0; i < 16; ++i) palette.push_back({png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * 5)});
        // An index has to name one of the 16 colours, so the gradient is brought down to 0 to 15.
        for (auto& p : pixels) p %= 16;
    }
    png_alloc_size_t size = 0;
    // Asks for the size alone, so that the buffer can be made before the real write. It is a macro
    // that takes img and size by name, hence no address signs.
    png_image_write_get_memory_size(img, size, 0, pixels.data(), 0, palette.empty() ? nullptr : palette.data());
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&img, out.data(), &size, 0, pixels.data(), 0,
                                          palette.empty() ? nullptr : palette.data()));
    // The write sets size to the bytes it really used; nothing past them belongs in the PNG.
    out.resize(size);
    return out;
}

TEST_F(Bundle, SpritesMatchTheEnginesOwnDecodingForEveryPngKind) {
    const std::pair<const char*, png_uint_32> formats[] = {
        {"grey", PNG_FORMAT_GRAY}, {"grey_alpha", PNG_FORMAT_GA},        {"rgb", PNG_FORMAT_RGB},
        {"rgba", PNG_FORMAT_RGBA}, {"palette", PNG_FORMAT_RGB_COLORMAP},
    };
    std::vector<BundleSource> sources;
    // 13 x 7 is neither square nor a power of two, so swapped sides or a wrong row length would
    // show in the comparison.
    for (auto [name, format] : formats) sources.push_back({name, PngOfFormat(format, 13, 7)});
    auto bundle = AssetBundle::LoadFromMemory(AssetBundleBuilder::BuildBytes("kinds", 1, sources).value());
    ASSERT_TRUE(bundle);
    // One by one, and all together.
    auto single = bundle->LoadAsset("rgb");
    auto all = bundle->LoadAllAssets();
    ASSERT_EQ(all.size(), sources.size());
    // The third source is the rgb one, already held from the single load, so both ways of loading
    // must give the same sprite.
    EXPECT_EQ(all[2], single);
    // The bundle's sprites are clear until their decodes end, so their pixels can be compared only
    // after this wait.
    engine::PictureDecodes::Poll(true);
    for (size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(sources[i].name);
        // Decoded straight from the source bytes without a bundle, as the measure for pixels,
        // source rectangle and pivot.
        auto reference = engine::Sprite::FromPngBytes(sources[i].png, sources[i].name);
        ASSERT_TRUE(reference);
        const auto diff = engine::CompareImages(all[i]->GetTexture()->Pixels(), reference->GetTexture()->Pixels(), 0);
        EXPECT_TRUE(diff.sameSize);
        EXPECT_EQ(diff.differingPixels, 0);
        EXPECT_EQ(all[i]->SourceRect(), reference->SourceRect());
        EXPECT_EQ(all[i]->Pivot(), reference->Pivot());
    }
}

TEST_F(Bundle, ManyAssetsLoadTogetherInManifestOrder) {
    std::vector<BundleSource> sources;
    // Each of the 40 has a size of its own, so a picture in the wrong place is noticed: t7 is 1 +
    // 7 % 5 = 3 wide and 1 + 7 / 5 = 2 high, and no other has both.
    for (int i = 0; i < 40; ++i) sources.push_back({"thumbs/t" + std::to_string(i), Png(1 + i % 5, 1 + i / 5)});
    // A PNG cut short after its header: it has its header's size, stays clear and is logged
    // when its decode ends; the rest load.
    sources.push_back({"thumbs/zz_broken", Png(2, 2).substr(0, 40)});
    std::string bytes = AssetBundleBuilder::BuildBytes("many", 1, sources).value();
    auto bundle = AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(bundle);
    // Loaded and held before the rest, to show that loading everything takes in a sprite whose
    // decode was started earlier.
    auto held = bundle->LoadAsset("t7");
    engine::LogCapture log;
    auto all = bundle->LoadAllAssets();
    // The broken picture counts too. Its header reads well, so it gets a sprite, unlike a picture
    // whose bytes fail their check on reading, which is left out.
    ASSERT_EQ(all.size(), sources.size());
    EXPECT_EQ(all[7], held);
    engine::PictureDecodes::Poll(true);
    // Looked for after the wait, because the damage comes to light in the decode and not in the
    // load.
    EXPECT_EQ(log.Count("cannot decode zz_broken"), 1) << testing::PrintToString(log.Lines());
    EXPECT_FALSE(engine::PictureDecodes::IsShown(*all.back()));
    // The PNG signature and header chunk take 33 bytes, so the 40 that were kept still give the
    // width.
    EXPECT_EQ(all.back()->Size().x, 2);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(all[i]->Name(), std::string("t").append(std::to_string(i)));
        EXPECT_EQ(all[i]->GetTexture()->Width(), 1 + i % 5);
        EXPECT_EQ(all[i]->GetTexture()->Height(), 1 + i / 5);
        EXPECT_TRUE(engine::PictureDecodes::IsShown(*all[i])) << i;
    }
}

TEST_F(Bundle, AssetNamesAllowedAsFileNames) {
    // Folders are allowed, but each part between slashes must have a name. Two dots in a row are
    // refused even inside a name, as in a..b, while single dots inside one are fine. The caf case
    // ends in the two UTF-8 bytes of an accented e.
    const std::pair<const char*, bool> cases[] = {
        {"dress_thumb_1", true}, {"thumbs/Dress-2.v1", true},
        {"a/b/c", true},         {"", false},
        {"../x", false},         {"a/../b", false},
        {"a..b", false},         {"/abs", false},
        {"a/", false},           {"a//b", false},
        {"./a", false},          {"a b", false},
        {"a\\b", false},         {"caf\xc3\xa9", false},
        {"a:b", false},          {"x?", false},
    };
    for (auto [name, ok] : cases) EXPECT_EQ(AssetBundle::IsValidAssetName(name), ok) << '"' << name << '"';
}

TEST_F(Bundle, BundleNamesAllowedAsFileNamesAndAddresses) {
    // Stricter than asset names: no slash at all and no dot in front. Characters with a meaning in
    // an address, such as ? and %, are refused as well, since the name is used in one unescaped.
    const std::pair<const char*, bool> cases[] = {
        {"festive_bms_a_dress_pack1", true},
        {"Modern-2.v3", true},
        {"a", true},
        {"", false},
        {".hidden", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a b", false},
        {"a?b", false},
        {"a%2F", false},
        {"caf\xc3\xa9", false},
    };
    for (auto [name, ok] : cases) EXPECT_EQ(AssetBundle::IsValidBundleName(name), ok) << '"' << name << '"';
}

TEST_F(Bundle, Crc32MatchesZlib) {
    // The checksum of nothing is 0, which is also the value to start a sum from.
    EXPECT_EQ(engine::Crc32(""), 0u);
    // The usual check value of CRC-32, the sum of the digits 1 to 9.
    EXPECT_EQ(engine::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(engine::Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    const std::string text = "a longer text that crosses the eight-byte steps more than once";
    // The second argument carries on a sum, so two parts must give the sum of the whole. The cuts
    // lie on both sides of an eight-byte step, and the first and last leave one part empty.
    for (size_t cut : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(9), text.size()}) {
        EXPECT_EQ(engine::Crc32(text.substr(cut), engine::Crc32(text.substr(0, cut))), engine::Crc32(text)) << cut;
    }
    testing_support::TempDir dir;
    std::string big(200000, '\0');
    // i * 7 alone would repeat every 256 bytes; the slow i / 300 term shifts the pattern, so that
    // blocks of the file are not all alike.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 300);
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "f.bundle", big));
    EXPECT_EQ(AssetBundle::Crc32OfFile(dir / "f.bundle"), engine::Crc32(big));
    engine::LogCapture log;
    EXPECT_FALSE(AssetBundle::Crc32OfFile(dir / "missing"));
    EXPECT_TRUE(log.Contains("QLN_ERROR:"));
}

TEST_F(Bundle, BuildsFromAFolderOfPictures) {
    // The bundles are written to a folder of their own, so a finished one is never among the files
    // of the next build.
    testing_support::TempDir src, out;
    ASSERT_TRUE(engine::WriteFileAtomic(src / "thumbs/b_thumb_2.png", Png(4, 4)));
    ASSERT_TRUE(engine::WriteFileAtomic(src / "thumbs/a_thumb_1.PNG", Png(3, 5)));
    ASSERT_TRUE(engine::WriteFileAtomic(src / "piece.png", Png(1, 1)));
    ASSERT_TRUE(engine::WriteFileAtomic(src / "notes.txt", "not a picture"));
    std::string error;
    int count = 0;
    ASSERT_TRUE(AssetBundleBuilder::BuildFromFolder(src.Path(), out / "pack", "pack", 7, &error, &count)) << error;
    // Three of the four files: the text file is passed over without an error, and the extension in
    // capitals counts as a picture.
    EXPECT_EQ(count, 3);
    auto bundle = AssetBundle::LoadFromFile(out / "pack", &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->Version(), 7);
    // In order of path, not in the order the files were written, and with the extension in lower
    // case.
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"piece.png", "thumbs/a_thumb_1.png", "thumbs/b_thumb_2.png"}));
    EXPECT_EQ(bundle->Assets()[1].width, 3);
    EXPECT_EQ(bundle->Assets()[1].height, 5);

    // JSON and CSV files go in as text entries, read back as they are.
    ASSERT_TRUE(engine::WriteFileAtomic(src / "data/levels.json", R"({"event_no":[1]})"));
    ASSERT_TRUE(engine::WriteFileAtomic(src / "texts.CSV", "KEY,English\n"));
    ASSERT_TRUE(AssetBundleBuilder::BuildFromFolder(src.Path(), out / "mixed", "mixed", 1, &error, &count)) << error;
    // The three pictures again plus the JSON and the CSV file; notes.txt is still left out.
    EXPECT_EQ(count, 5);
    auto mixed = AssetBundle::LoadFromFile(out / "mixed", &error);
    ASSERT_TRUE(mixed) << error;
    const engine::BundleAsset* text = mixed->FindAsset("data/levels");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->file, "data/levels.json");
    // A text has no picture size, so its width is 0.
    EXPECT_EQ(text->width, 0);
    EXPECT_EQ(mixed->LoadAssetBytes("data/levels").value_or(""), R"({"event_no":[1]})");
    // Found without its extension, as pictures are, though the file on disk had it in capitals.
    EXPECT_EQ(mixed->LoadAssetBytes("texts").value_or(""), "KEY,English\n");
    EXPECT_EQ(mixed->LoadAsset("data/levels"), nullptr);  // a text is no picture

    // why is a piece of the expected message, so a folder refused for some other reason does not
    // pass.
    struct Bad {
        const char* name;
        const char* file;
        std::string bytes;
        const char* why;
    };
    const Bad bad[] = {
        {"space in name", "my dress.png", Png(1, 1), "not allowed"},
        {"not a PNG", "fake.png", "GIF89a....", "not a PNG"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        testing_support::TempDir folder;
        ASSERT_TRUE(engine::WriteFileAtomic(folder / b.file, b.bytes));
        error.clear();
        EXPECT_FALSE(AssetBundleBuilder::BuildFromFolder(folder.Path(), out / "bad", "bad", 1, &error));
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
        // A refused build leaves no file behind that could later be taken for a bundle.
        EXPECT_FALSE(std::filesystem::exists(out / "bad"));
    }
    EXPECT_FALSE(AssetBundleBuilder::BuildFromFolder(src / "none", out / "x", "x", 1, &error));
    EXPECT_FALSE(AssetBundleBuilder::BuildBytes("a/b", 1, {}, &error)) << "a bundle name is one file name";
}

// ---------------------------------------------------------------- pictures decoded on workers

// A bundle comes from the content server: a picture whose header names more than any screen
// takes is refused from its header, in every way a bundle gives a picture, and the decoder
// never sees it.
TEST_F(Bundle, APictureBeyondTheLimitsIsRefusedFromItsHeaderInEveryWay) {
    // Each case goes over a limit in its own way. 4097 x 16 decodes to about 262 KB, so its width
    // alone is too much. 4096 x 4096 keeps within the sides but takes 4096 x 4096 x 4 bytes = 64
    // MB. The first would need 1.6 GB.
    struct Case {
        const char* name;
        std::uint32_t width, height;
    } cases[] = {
        {"20000 x 20000", 20000, 20000},
        {"wider than 4096", 4097, 16},
        {"4096 x 4096 is 64 MB decoded", 4096, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bundle = AssetBundle::LoadFromMemory(
            AssetBundleBuilder::BuildBytes("hostile", 1,
                                           {{"backgrounds/stage", testing_support::HugePngHeader(c.width, c.height)},
                                            {"thumbs/ok_thumb", Png(4, 4)}})
                .value());
        ASSERT_TRUE(bundle);
        engine::LogCapture log;
        // Taken before any load, so that the count further down shows exactly what this bundle
        // sent to the workers.
        const std::size_t pendingBefore = engine::PictureDecodes::Pending();
        const long memoryBefore = testing_support::PeakMemoryMB();
        EXPECT_EQ(bundle->LoadAsset("stage"), nullptr);
        // Asking for a small result does not help: the whole picture would have to be decoded
        // before it could be made smaller.
        EXPECT_EQ(bundle->LoadAssetToFit("stage", 107, 107), nullptr);
        const auto all = bundle->LoadAllAssets();
        ASSERT_EQ(all.size(), 1u) << "the sound picture still loads";
        EXPECT_EQ(all[0]->Name(), "ok_thumb");
        // The one name asked for is refused, so there is no job to wait for and the result is
        // null.
        EXPECT_EQ(bundle->DecodeInBackground({"stage"}), nullptr) << "nothing was left to decode";
        EXPECT_EQ(engine::PictureDecodes::Pending(), pendingBefore + 1) << "only the sound picture reached a worker";
        engine::PictureDecodes::Poll(true);
        // One refusal for each of the four calls above: LoadAsset, LoadAssetToFit, LoadAllAssets
        // and DecodeInBackground.
        EXPECT_EQ(log.Count("stage refused: "), 4) << testing::PrintToString(log.Lines());
        // Decoding the 20000 x 20000 picture would take about 1600 MB, far over this bound. The 64
        // MB case could stay under it, so there the pending count and the log lines are what tell.
        EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
        for (const char* decoderLine : {"cannot decode", "cannot convert", " decoded to "})
            EXPECT_EQ(log.Count(decoderLine), 0) << decoderLine;
    }
}

// The largest picture a screen takes, as a stage background, a thumbnail made smaller and a
// piece decoded in the background: each has its size at once, draws clear while frames keep
// running, then shows whole with the pixels the engine's own decode gives.
TEST_F(Bundle, ABigPictureDecodesOnAWorkerWhileFramesKeepRunning) {
    engine::Harness harness;
    // Must follow the harness, under which each frame waits for the decodes; with that left on,
    // the first step would finish them all.
    engine::PictureDecodes::WaitEachFrame(false);  // frames as in a window: nobody waits
    // 4096 x 2048 x 4 bytes is 32 MB decoded: the full width allowed, at half the size refused in
    // the test above.
    const engine::PixelImage picture = testing_support::BusyPicture(4096, 2048, false);
    const std::string png = engine::EncodePng(picture);
    auto bundle = AssetBundle::LoadFromMemory(
        AssetBundleBuilder::BuildBytes("big", 1, {{"backgrounds/stage", png}, {"pieces/dress_1", png}}).value());
    ASSERT_TRUE(bundle);
    engine::LogCapture log;
    auto stage = bundle->LoadAsset("stage");
    auto thumb = bundle->LoadAssetToFit("stage", 512, 512);
    // Started before dress_1 is loaded as a sprite. The other way round the picture would already
    // be held and there would be no job, as the next test shows.
    auto job = bundle->DecodeInBackground({"dress_1"});
    ASSERT_TRUE(stage && thumb && job);
    EXPECT_EQ(stage->Size(), (engine::Vec2{4096, 2048}));
    // The longer side sets the scale: 4096 to 512 is an eighth, and an eighth of 2048 is 256.
    EXPECT_EQ(thumb->Size(), (engine::Vec2{512, 256})) << "made smaller to fit, its aspect kept";
    EXPECT_NE(thumb, stage);
    EXPECT_EQ(bundle->LoadAsset("stage"), stage) << "one sprite per asset, decoding or not";
    EXPECT_EQ(bundle->LoadAssetToFit("stage", 4096, 4096), stage) << "a picture that fits is the asset's";
    auto piece = bundle->LoadAsset("dress_1");
    ASSERT_TRUE(piece);
    // No frame has run since the job began, so it cannot be reported as done yet.
    EXPECT_FALSE(job->Done());
    for (const auto& sprite : {stage, thumb, piece}) {
        EXPECT_FALSE(engine::PictureDecodes::IsShown(*sprite));
        // Index 3 is the alpha; 0 there means the pixel is clear.
        EXPECT_EQ(sprite->GetTexture()->Pixels().At(100, 100)[3], 0) << "nothing drawn half-decoded";
    }
    // Frames until both are in, however busy the machine (given up on after two minutes).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int frames = 0;
    // Both conditions are needed: the job covers dress_1 alone, while the stage and its thumbnail
    // show up in the pending count.
    while (!job->Done() || engine::PictureDecodes::Pending() > 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "still decoding after " << frames << " frames";
        harness.Step();
        ++frames;
        // Checked in every frame, so that a burst of decodes beyond the limit is caught while it
        // lasts and not after it is over.
        EXPECT_LE(engine::PictureDecodes::Running(), engine::PictureDecodes::kDecodesAtOnce);
    }
    // Had a step waited for the decodes, the loop would have ended after one frame.
    EXPECT_GT(frames, 1) << "frames stopped while the pictures decoded";
    const auto finished = bundle->FinishDecode(*job);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].first, "dress_1");
    EXPECT_EQ(finished[0].second, piece) << "the sprite LoadAsset gave while it decoded";
    // Compared with the picture before it was encoded: PNG loses nothing, so not one pixel may
    // differ.
    for (const auto& sprite : {stage, piece}) {
        const engine::ImageDiff diff = engine::CompareImages(sprite->GetTexture()->Pixels(), picture, 0);
        EXPECT_TRUE(diff.sameSize);
        EXPECT_EQ(diff.differingPixels, 0);
    }
    // The thumbnail is the picture made smaller as the engine makes a loaded sprite smaller.
    const auto scaled = engine::Sprite::ScaledToFit(stage, 512, 512);
    const engine::ImageDiff diff =
        engine::CompareImages(thumb->GetTexture()->Pixels(), scaled->GetTexture()->Pixels(), 0);
    EXPECT_TRUE(diff.sameSize);
    EXPECT_EQ(diff.differingPixels, 0);
    EXPECT_EQ(log.Lines().size(), 0u) << testing::PrintToString(log.Lines());
}

// Under fixed steps (--fixed-step, the test harness) a bundle's pictures show on the next
// frame on any machine. A piece whose data are damaged past a sound header is left out of
// the background decode (logged); a bundle unloaded while its pictures decode leaves
// nothing behind.
TEST_F(Bundle, UnderFixedStepsPicturesShowOnTheNextFrameAndDamagedOnesAreLeftOut) {
    engine::Harness harness;
    // The single step further down is enough only in this mode, so the test stops here if the
    // harness did not set it.
    ASSERT_TRUE(engine::PictureDecodes::WaitsEachFrame());
    // Cut in half below, the PNG keeps its header and loses image data, so its decode is started
    // and then fails.
    const std::string good = engine::EncodePng(testing_support::BusyPicture(300, 200, false));
    auto bundle = AssetBundle::LoadFromMemory(
        AssetBundleBuilder::BuildBytes("pieces", 1,
                                       {{"thumbs/dress_thumb_1", good},
                                        {"pieces/dress_1", good},
                                        {"pieces/dress_2", good.substr(0, good.size() / 2)}})
            .value());
    ASSERT_TRUE(bundle);
    engine::LogCapture log;
    auto thumb = bundle->LoadAssetToFit("dress_thumb_1", 107, 107);
    auto job = bundle->DecodeInBackground({"dress_1", "dress_2"});
    ASSERT_TRUE(thumb && job);
    EXPECT_FALSE(engine::PictureDecodes::IsShown(*thumb));
    // One frame waits for the decodes and shows their pictures, however slow the machine is.
    harness.Step();
    EXPECT_TRUE(engine::PictureDecodes::IsShown(*thumb));
    // 300 x 200 fitted into 107 x 107 is scaled by 107 / 300; the height comes to 71.3 and is kept
    // as 71.
    EXPECT_EQ(thumb->Size(), (engine::Vec2{107, 71}));
    // The job is done although one of its pictures failed: done means nothing is left to wait for,
    // and FinishDecode then gives the good ones.
    EXPECT_TRUE(job->Done());
    const auto finished = bundle->FinishDecode(*job);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].first, "dress_1");
    EXPECT_EQ(log.Count("cannot decode dress_2"), 1) << testing::PrintToString(log.Lines());
    // The second line about the same picture. The decode's own line has the short name; this one
    // adds the full asset name and the bundle.
    EXPECT_EQ(log.Count("asset pieces/dress_2 of bundle pieces is not a picture"), 1);

    // The thumbnail and the finished piece are still held, so they are part of this count and do
    // not disturb the comparison at the end.
    const int texturesBefore = engine::Texture::LiveCount();
    auto other =
        AssetBundle::LoadFromMemory(AssetBundleBuilder::BuildBytes("other", 1, {{"backgrounds/stage", good}}).value());
    ASSERT_TRUE(other);
    // Holding this sprite is what makes the request below return null: its decode is already under
    // way.
    auto stage = other->LoadAsset("stage");
    auto otherJob = other->DecodeInBackground({"stage"});
    EXPECT_EQ(otherJob, nullptr) << "a held picture is not decoded twice";
    // No frame has run since the load, so the bundle goes while its picture has not yet been
    // shown.
    other->Unload(true);
    EXPECT_FALSE(stage->GetTexture());
    // The step deals with the decode that was given up; after it nothing may be pending, and no
    // texture may have come back to the emptied sprite.
    harness.Step();
    EXPECT_EQ(engine::PictureDecodes::Pending(), 0u);
    // Back to the earlier count while the test still holds both the bundle and the sprite, so the
    // unload freed the texture and not the end of their lives.
    EXPECT_EQ(engine::Texture::LiveCount(), texturesBefore);
}

}  // namespace
