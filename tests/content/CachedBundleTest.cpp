// A loaded bundle's thumbnails: decoded on the picture workers at the size the wardrobe row
// draws them, and a hostile one refused from its header.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/CachedBundle.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleBuilder.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "support/HostilePicture.h"

namespace {

TEST(CachedBundleThumbnails, AreDecodedOnAWorkerAtTheRowsSizeAndAHostileOneIsRefused) {
    engine::Harness harness;  // fixed steps: every frame waits for the decodes
    const engine::PixelImage picture(300, 200, 0x3366CCFFu);
    auto bundle = engine::AssetBundle::LoadFromMemory(
        engine::AssetBundleBuilder::BuildBytes(
            "festive_brd_a_dress_pack1", 1,
            {{"thumbs/dress_thumb_1", engine::EncodePng(picture)},
             {"thumbs/dress_thumb_2", testing_support::HugePngHeader(20000, 20000)},
             {"pieces/dress_1", engine::EncodePng(engine::PixelImage(16, 16, 0xFF0000FFu))}})
            .value());
    ASSERT_TRUE(bundle);
    engine::LogCapture log;
    const long memoryBefore = testing_support::PeakMemoryMB();
    CachedBundle record;
    record.AssetBundle = bundle;
    record.Init();
    EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
    EXPECT_EQ(log.Count("dress_thumb_2 refused: "), 1) << testing::PrintToString(log.Lines());
    EXPECT_EQ(record.Thumb("dress_thumb_2"), nullptr);
    ASSERT_TRUE(record.HasThumb("dress_thumb_2")) << "still listed: the row shows it without a picture";

    // The thumbnail has the row's size at once, so its pixels are counted at that size.
    const int side = CachedBundle::ThumbnailPixels();
    const auto [w, h] = engine::SizeToFit(300, 200, side, side);
    auto thumb = record.Thumb("dress_thumb_1");
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->Size(), (engine::Vec2{static_cast<float>(w), static_cast<float>(h)}));
    EXPECT_EQ(record.ThumbnailBytes(), static_cast<std::size_t>(w) * h * 4);
    EXPECT_FALSE(engine::PictureDecodes::IsShown(*thumb));
    harness.Step();
    EXPECT_TRUE(engine::PictureDecodes::IsShown(*thumb));
    const engine::ImageDiff diff =
        engine::CompareImages(thumb->GetTexture()->Pixels(), engine::ScaleImageDown(picture, w, h), 0);
    EXPECT_TRUE(diff.sameSize);
    EXPECT_EQ(diff.differingPixels, 0);
    EXPECT_EQ(log.Count("cannot decode"), 0);
}

}  // namespace
