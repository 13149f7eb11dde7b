// The decoded-piece cache: its byte bound and eviction order, a miss that decodes and
// fills, stale entries of reloaded or unloaded bundles, and a precached level whose items
// are put on the model without decoding anything.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BundleFixtures.h"
#include "PrecachingFixture.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "content/CachedBundle.h"
#include "content/DecodedPieceCache.h"
#include "core/EventInfo.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleBuilder.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "styling/CharacterModel.h"
#include "support/TempDir.h"

using MyGame::Category;
using MyGame::GameMode;
using MyGame::ItemCanvas;

namespace {

// Pieces of 16 x 16 pixels: 1 KiB each once decoded.
constexpr int kSide = 16;
constexpr std::size_t kPieceBytes = kSide * kSide * 4;

std::shared_ptr<engine::AssetBundle> Bundle(const std::string& name, int count = 6, int side = kSide) {
    auto bundle = engine::AssetBundle::LoadFromMemory(bundle_fixtures::BundleBytes(name, count, side));
    EXPECT_NE(bundle, nullptr);
    return bundle;
}

class PieceCache : public testing::Test {
protected:
    void SetUp() override { DecodedPieceCache::ResetForTests(); }
    void TearDown() override { DecodedPieceCache::ResetForTests(); }
};

TEST_F(PieceCache, PicturesHeldElsewhereCountAgainstTheSameBound) {
    auto bundle = Bundle("festive_brd_a_shoes_pack1");
    DecodedPieceCache::SetCapacityBytes(4 * kPieceBytes);
    std::size_t elsewhere = kPieceBytes;  // say, the thumbnails of the loaded bundles
    DecodedPieceCache::SetHeldElsewhere([&] { return elsewhere; });
    for (const char* id : {"shoes_1", "shoes_2", "shoes_3", "shoes_4"}) DecodedPieceCache::Get(bundle, id);
    EXPECT_EQ(DecodedPieceCache::Count(), 3u);
    EXPECT_FALSE(DecodedPieceCache::Contains(bundle, "shoes_1")) << "the least recent made room";
    // More held elsewhere: the next change of the bound makes room at once.
    elsewhere = 3 * kPieceBytes;
    DecodedPieceCache::SetCapacityBytes(4 * kPieceBytes);
    EXPECT_EQ(DecodedPieceCache::Count(), 1u);
    EXPECT_TRUE(DecodedPieceCache::Contains(bundle, "shoes_4"));
    // Everything taken elsewhere: no piece is kept, and none is lost either.
    elsewhere = 5 * kPieceBytes;
    EXPECT_NE(DecodedPieceCache::Get(bundle, "shoes_5"), nullptr);
    EXPECT_FALSE(DecodedPieceCache::Contains(bundle, "shoes_5"));
    DecodedPieceCache::SetHeldElsewhere(nullptr);
}

TEST_F(PieceCache, AMissDecodesOnceAndFillsThenHitsGiveTheSamePicture) {
    auto bundle = Bundle("festive_brd_a_shoes_pack1");
    auto first = DecodedPieceCache::Get(bundle, "shoes_2");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->SourceRect().w, kSide);
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 1);
    EXPECT_EQ(DecodedPieceCache::UsedBytes(), kPieceBytes);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(DecodedPieceCache::Get(bundle, "shoes_2"), first);
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 1);
    EXPECT_EQ(DecodedPieceCache::Stats().hits, 3);
    // An id the bundle does not have gives nothing and keeps nothing.
    EXPECT_EQ(DecodedPieceCache::Get(bundle, "shoes_99"), nullptr);
    EXPECT_EQ(DecodedPieceCache::Count(), 1u);
    EXPECT_EQ(DecodedPieceCache::Get(nullptr, "shoes_2"), nullptr);
}

TEST_F(PieceCache, NeverHoldsMoreThanItsBoundAndDropsTheLeastRecentlyUsedFirst) {
    DecodedPieceCache::SetCapacityBytes(3 * kPieceBytes);
    auto bundle = Bundle("festive_brd_a_bag_pack1");
    for (const char* id : {"bag_1", "bag_2", "bag_3"}) ASSERT_NE(DecodedPieceCache::Get(bundle, id), nullptr);
    ASSERT_NE(DecodedPieceCache::Find(bundle, "bag_1"), nullptr);  // bag_1 is now the most recent
    DecodedPieceCache::Get(bundle, "bag_4");                       // bag_2 goes
    EXPECT_TRUE(DecodedPieceCache::Contains(bundle, "bag_1"));
    EXPECT_FALSE(DecodedPieceCache::Contains(bundle, "bag_2"));
    EXPECT_TRUE(DecodedPieceCache::Contains(bundle, "bag_3"));
    EXPECT_TRUE(DecodedPieceCache::Contains(bundle, "bag_4"));
    DecodedPieceCache::Get(bundle, "bag_5");  // then bag_3, the oldest use
    EXPECT_FALSE(DecodedPieceCache::Contains(bundle, "bag_3"));
    EXPECT_EQ(DecodedPieceCache::Stats().evictions, 2);

    // Pieces streaming through never push it past the bound, whatever their order.
    for (int round = 0; round < 4; ++round)
        for (int n = 6; n >= 1; --n) {
            DecodedPieceCache::Get(bundle, "bag_" + std::to_string(n));
            ASSERT_LE(DecodedPieceCache::UsedBytes(), DecodedPieceCache::CapacityBytes());
        }
    EXPECT_LE(DecodedPieceCache::PeakBytes(), DecodedPieceCache::CapacityBytes());
    EXPECT_EQ(DecodedPieceCache::Count(), 3u);

    // A lower bound drops the oldest at once; a piece larger than the whole bound is
    // handed out but never kept.
    DecodedPieceCache::SetCapacityBytes(kPieceBytes);
    EXPECT_EQ(DecodedPieceCache::Count(), 1u);
    EXPECT_TRUE(DecodedPieceCache::Contains(bundle, "bag_1"));
    auto big = Bundle("festive_brd_a_prop_pack1", 1, 2 * kSide);
    EXPECT_NE(DecodedPieceCache::Get(big, "prop_1"), nullptr);
    EXPECT_FALSE(DecodedPieceCache::Contains(big, "prop_1"));
    EXPECT_TRUE(DecodedPieceCache::Contains(bundle, "bag_1"));
}

TEST_F(PieceCache, PiecesOfAnUnloadedOrReloadedBundleAreNeverHandedOut) {
    auto bundle = Bundle("festive_brd_a_hair_pack1");
    DecodedPieceCache::FillInBackground(bundle, {"hair_1", "hair_2", "hair_3"});
    DecodedPieceCache::Poll(true);
    EXPECT_EQ(DecodedPieceCache::Count(), 3u);
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 0);

    // The same name loaded again is another bundle: its pieces are its own.
    auto again = Bundle("festive_brd_a_hair_pack1");
    EXPECT_FALSE(DecodedPieceCache::Contains(again, "hair_1"));
    EXPECT_NE(DecodedPieceCache::Get(again, "hair_1"), DecodedPieceCache::Find(bundle, "hair_1"));

    // An unload empties the pictures the bundle loaded: even without a drop, they are not served.
    bundle->Unload(true);
    EXPECT_EQ(DecodedPieceCache::Find(bundle, "hair_2"), nullptr);
    DecodedPieceCache::DropBundle(bundle);
    EXPECT_FALSE(DecodedPieceCache::Contains(bundle, "hair_3"));
    EXPECT_EQ(DecodedPieceCache::Count(), 1u);  // the reloaded bundle's piece stays
    EXPECT_EQ(DecodedPieceCache::UsedBytes(), kPieceBytes);
}

TEST_F(PieceCache, BackgroundDecodesAreKeptWhenPolledAndStopWithTheirBundle) {
    auto bundle = Bundle("festive_brd_a_dress_pack1");
    DecodedPieceCache::FillInBackground(bundle, {"dress_1", "dress_2", "dress_4", "dress_thumb_1"});
    // Nothing is kept before a poll takes the finished pictures; a second fill of the same
    // pieces starts nothing.
    EXPECT_TRUE(DecodedPieceCache::IsPending(bundle, "dress_2"));
    EXPECT_FALSE(DecodedPieceCache::IsPending(bundle, "dress_3"));
    EXPECT_EQ(DecodedPieceCache::Count(), 0u);
    const std::size_t decodes = DecodedPieceCache::PendingDecodes();
    DecodedPieceCache::FillInBackground(bundle, {"dress_1", "dress_2"});
    EXPECT_EQ(DecodedPieceCache::PendingDecodes(), decodes);
    DecodedPieceCache::Poll(true);
    EXPECT_EQ(DecodedPieceCache::PendingDecodes(), 0u);
    EXPECT_EQ(DecodedPieceCache::Count(), 4u);
    EXPECT_FALSE(DecodedPieceCache::IsPending(bundle, "dress_2"));
    // The picture the bundle hands out is the one kept: nothing is decoded twice.
    EXPECT_EQ(bundle->LoadAsset("dress_4"), DecodedPieceCache::Find(bundle, "dress_4"));
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 0);

    // Pieces still decoding when their bundle goes are never kept.
    DecodedPieceCache::FillInBackground(bundle, {"dress_3", "dress_5"});
    DecodedPieceCache::DropBundle(bundle);
    EXPECT_EQ(DecodedPieceCache::PendingDecodes(), 0u);
    EXPECT_EQ(DecodedPieceCache::Count(), 0u);
    DecodedPieceCache::FillInBackground(bundle, {"dress_6"});
    bundle->Unload(true);
    DecodedPieceCache::Poll(true);
    EXPECT_EQ(DecodedPieceCache::Count(), 0u);
}

TEST_F(PieceCache, OnlyAFewBundlesDecodeAtOnceAndTheOthersTakeTheirTurnWhenPolled) {
    std::vector<std::shared_ptr<engine::AssetBundle>> bundles;
    for (const char* name :
         {"festive_brd_a_top_pack1", "festive_brd_a_bag_pack1", "festive_brd_a_eyes_pack1", "festive_brd_a_lips_pack1"})
        bundles.push_back(Bundle(name));
    const char* ids[] = {"top_1", "bag_1", "eyes_1", "lips_1"};
    for (size_t i = 0; i < bundles.size(); ++i) DecodedPieceCache::FillInBackground(bundles[i], {ids[i]});
    EXPECT_EQ(DecodedPieceCache::PendingDecodes(), bundles.size());
    // Running: the first ones only; a piece still waiting its turn is not pending, so asking
    // for it decodes it at once, and its turn then has nothing left to do.
    EXPECT_TRUE(DecodedPieceCache::IsPending(bundles[0], "top_1"));
    EXPECT_FALSE(DecodedPieceCache::IsPending(bundles[2], "eyes_1"));
    EXPECT_NE(DecodedPieceCache::Get(bundles[2], "eyes_1"), nullptr);
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 1);
    // A waiting bundle that is dropped never decodes.
    DecodedPieceCache::DropBundle(bundles[3]);
    DecodedPieceCache::Poll(true);
    EXPECT_EQ(DecodedPieceCache::PendingDecodes(), 0u);
    EXPECT_TRUE(DecodedPieceCache::Contains(bundles[0], "top_1"));
    EXPECT_TRUE(DecodedPieceCache::Contains(bundles[1], "bag_1"));
    EXPECT_TRUE(DecodedPieceCache::Contains(bundles[2], "eyes_1"));
    EXPECT_FALSE(DecodedPieceCache::Contains(bundles[3], "lips_1"));
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 1);
    EXPECT_EQ(DecodedPieceCache::Count(), 3u);
}

TEST_F(PieceCache, ABundlesPiecesDecodeAFewAtATimeSoFewFullSizePicturesAreHeldAtOnce) {
    auto bundle = Bundle("festive_brd_a_dress_pack1", 7);
    DecodedPieceCache::FillInBackground(bundle,
                                        {"dress_1", "dress_2", "dress_3", "dress_4", "dress_5", "dress_6", "dress_7"});
    const std::size_t decodes = (7 + DecodedPieceCache::kPiecesPerDecode - 1) / DecodedPieceCache::kPiecesPerDecode;
    EXPECT_EQ(DecodedPieceCache::PendingDecodes(), decodes);
    std::size_t running = 0;
    for (int n = 1; n <= 7; ++n) running += DecodedPieceCache::IsPending(bundle, "dress_" + std::to_string(n));
    EXPECT_EQ(running, DecodedPieceCache::kDecodesAtOnce * DecodedPieceCache::kPiecesPerDecode);
    DecodedPieceCache::Poll(true);
    EXPECT_EQ(DecodedPieceCache::PendingDecodes(), 0u);
    EXPECT_EQ(DecodedPieceCache::Count(), 7u);
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 0);
}

// The pieces decoded ahead fill what room is left and stop there: a piece put on stays, no
// piece is pushed out by one decoded ahead, what other holders took meanwhile comes first,
// and a piece left out is decoded when it is put on, making room as usual.
TEST_F(PieceCache, PiecesDecodedAheadFillOnlyTheRoomLeftAndTheRestAreDecodedWhenPutOn) {
    std::size_t elsewhere = 0;
    DecodedPieceCache::SetHeldElsewhere([&elsewhere] { return elsewhere; });
    DecodedPieceCache::SetCapacityBytes(4 * kPieceBytes);
    auto bundle = Bundle("festive_brd_a_dress_pack1", 7);
    auto worn = DecodedPieceCache::Get(bundle, "dress_7");
    ASSERT_NE(worn, nullptr);
    elsewhere = kPieceBytes;  // a thumbnail row loaded meanwhile
    DecodedPieceCache::FillInBackground(bundle, {"dress_1", "dress_2", "dress_3", "dress_4", "dress_5", "dress_6"});
    DecodedPieceCache::Poll(true);
    EXPECT_EQ(DecodedPieceCache::PendingDecodes(), 0u);
    EXPECT_TRUE(DecodedPieceCache::Contains(bundle, "dress_7"));
    EXPECT_EQ(DecodedPieceCache::Count(), 3u);
    EXPECT_EQ(DecodedPieceCache::UsedBytes() + elsewhere, 4 * kPieceBytes);
    EXPECT_EQ(DecodedPieceCache::Stats().evictions, 0);
    EXPECT_TRUE(DecodedPieceCache::Contains(bundle, "dress_1"));
    EXPECT_TRUE(DecodedPieceCache::Contains(bundle, "dress_2"));
    EXPECT_FALSE(DecodedPieceCache::Contains(bundle, "dress_5"));
    // More thumbnails: the pieces give way to them, the least recently used first.
    elsewhere = 2 * kPieceBytes;
    DecodedPieceCache::SetCapacityBytes(4 * kPieceBytes);
    EXPECT_EQ(DecodedPieceCache::UsedBytes() + elsewhere, 4 * kPieceBytes);
    // A piece put on is decoded then and kept, the least recently used giving way.
    const int decodes = DecodedPieceCache::Stats().decodes;
    ASSERT_NE(DecodedPieceCache::Get(bundle, "dress_5"), nullptr);
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, decodes + 1);
    EXPECT_TRUE(DecodedPieceCache::Contains(bundle, "dress_5"));
    EXPECT_EQ(DecodedPieceCache::UsedBytes() + elsewhere, 4 * kPieceBytes);
    DecodedPieceCache::SetHeldElsewhere(nullptr);
}

// A piece with a pattern: a copy scaled up from a smaller one would differ from it.
engine::PixelImage Checkers(int side) {
    engine::PixelImage img(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = img.At(x, y);
            const bool dark = ((x / 3) + (y / 3)) % 2 == 0;
            p[0] = dark ? 20 : 230, p[1] = static_cast<std::uint8_t>(x * 4), p[2] = static_cast<std::uint8_t>(y * 4);
            p[3] = 255;
        }
    return img;
}

// On an accelerated window of 270 x 480 (a quarter of a pixel a canvas unit) a piece goes to the
// renderer as it is kept, at the size the model draws it, and only the renderer keeps it.
TEST_F(PieceCache, OnAnAcceleratedScreenAPieceIsKeptByTheRendererAtTheSizeItIsDrawn) {
    engine::DisplayOptions options;
    options.width = 270;
    options.height = 480;
    std::string error;
    auto display = engine::Display::Create(options, error);
    if (!display || display->GetRenderer().Software()) GTEST_SKIP() << "no accelerated window here";
    constexpr int kBig = 60;
    const engine::PixelImage piece = Checkers(kBig);
    auto bundle = engine::AssetBundle::LoadFromMemory(
        engine::AssetBundleBuilder::BuildBytes("festive_brd_a_top_pack1", 1, {{"top/top_1", engine::EncodePng(piece)}})
            .value_or(""));
    ASSERT_NE(bundle, nullptr);
    DecodedPieceCache::FillInBackground(bundle, {"top_1"});
    DecodedPieceCache::Poll(true);  // kept as its decode ends, with its pixels in
    auto sprite = DecodedPieceCache::Get(bundle, "top_1");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 0);
    const auto& texture = sprite->GetTexture();
    // 60 canvas units drawn over 15 pixels, at most 16.5 at the largest layer scale, one over.
    constexpr int kKept = 18;
    EXPECT_EQ(texture->GpuWidth(), kKept);
    EXPECT_EQ(texture->GpuHeight(), kKept);
    EXPECT_EQ(texture->Surface(), nullptr) << "our copy went to the renderer";
    EXPECT_EQ(DecodedPieceCache::UsedBytes(), std::size_t{kKept * kKept * 4});
    EXPECT_EQ(sprite->Size().x, kBig) << "it stands for its own size on the canvas";
    // Drawn on the model at its own size: the copy kept serves (nothing decoded again).
    engine::Renderer& renderer = display->GetRenderer();
    auto draw = [&](float side) {
        renderer.BeginFrame();
        renderer.DrawSprite(*sprite, engine::Rect{0, 0, side, side}, engine::Color::White());
        renderer.EndFrame();
    };
    draw(kBig);
    EXPECT_EQ(texture->GpuWidth(), kKept);
    // Frames as the game runs them (nobody waits for a decode), the piece drawn at size.
    const auto framesUntilDecoded = [&](float side) {
        for (int i = 0; i < 2000 && engine::PictureDecodes::Pending() > 0; ++i) {
            engine::PictureDecodes::Poll();
            draw(side);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(engine::PictureDecodes::Pending(), 0u);
    };
    // Its own pixels, exactly, read again from its bundle and decoded on a worker (the
    // renderer's copy until they are in); and drawn larger it grows from them.
    engine::ImageDiff d = engine::CompareImages(texture->Pixels(), piece, 0);
    EXPECT_TRUE(d.sameSize);
    EXPECT_GT(engine::PictureDecodes::Pending(), 0u) << "decoded on the main thread";
    framesUntilDecoded(kBig);
    d = engine::CompareImages(texture->Pixels(), piece, 0);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differingPixels, 0);
    draw(4 * kBig);
    EXPECT_EQ(texture->GpuWidth(), kBig);
    d = engine::CompareImages(texture->Pixels(), piece, 0);
    EXPECT_EQ(d.differingPixels, 0);
    // Another piece kept small and drawn larger: the copy it has is drawn while its pixels
    // decode, never a blank frame, and then it grows.
    auto bundleAgain = engine::AssetBundle::LoadFromMemory(
        engine::AssetBundleBuilder::BuildBytes("festive_brd_a_top_pack2", 1, {{"top/top_1", engine::EncodePng(piece)}})
            .value_or(""));
    ASSERT_NE(bundleAgain, nullptr);
    sprite = DecodedPieceCache::Get(bundleAgain, "top_1");
    ASSERT_NE(sprite, nullptr);
    const std::shared_ptr<engine::Texture> again = sprite->GetTexture();
    ASSERT_EQ(again->GpuWidth(), kKept);
    draw(4 * kBig);
    EXPECT_EQ(again->GpuWidth(), kKept) << "the copy it has, while its pixels decode";
    EXPECT_GT(engine::PictureDecodes::Pending(), 0u);
    framesUntilDecoded(4 * kBig);
    draw(4 * kBig);
    EXPECT_EQ(again->GpuWidth(), kBig);
    d = engine::CompareImages(again->Pixels(), piece, 0);
    EXPECT_EQ(d.differingPixels, 0);
}

// ---------------------------------------------------------------- a precached level

// The level precached as the level start does.
class PrecachedLevel : public PrecachingFixture {
protected:
    void SetUp() override {
        PrecachingFixture::SetUp();
        Run(api->PreCacheBundlesForLevel(1, MyGame::SubCategory::Festive, kCanvases, GameMode::SinglePlayer));
        ASSERT_TRUE(api->IsPreCachingDone);
    }
};

TEST_F(PrecachedLevel, EveryPieceOfItsCanvasesButTheBackgroundsIsDecodedAndTheSweepLetsThemGo) {
    DecodedPieceCache::Poll(true);  // the workers finish whatever the machine's load
    ASSERT_EQ(DecodedPieceCache::PendingDecodes(), 0u);
    std::size_t pieces = 0, backgrounds = 0;
    for (auto& [canvas, list] : api->CachedBundles)
        for (auto& record : list)
            for (const auto& file : *record.ContentNames) {
                // Backgrounds, whole-screen pictures, are decoded one at a time when put on.
                const bool background = canvas == ItemCanvas::BG;
                EXPECT_EQ(DecodedPieceCache::Contains(record.AssetBundle, file.substr(0, file.size() - 4)), !background)
                    << record.Name << " " << file;
                ++(background ? backgrounds : pieces);
            }
    EXPECT_GT(pieces, 0u);
    EXPECT_GT(backgrounds, 0u);
    EXPECT_EQ(DecodedPieceCache::Count(), pieces);
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 0);

    // Through the service: a precached piece is handed out as held; the Dress canvas, left
    // for the screen to load, is decoded when it loads, not when its item is asked for.
    std::shared_ptr<engine::Sprite> piece;
    Run(api->GetContentPiece(
        ItemCanvas::Shoes, "shoes_2", [&](auto s) { piece = std::move(s); }, true));
    ASSERT_NE(piece, nullptr);
    Run(api->GetContentPiece(
        ItemCanvas::Dress, "dress_3", [&](auto s) { piece = std::move(s); }, true));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 0);
    EXPECT_EQ(DecodedPieceCache::Stats().hits, 2);
    // A background (a whole-screen picture) is decoded when it is put on and held only while it
    // is worn: put on again meanwhile it is the same picture, and taken off it goes.
    const auto* bgs = api->CanvasList(ItemCanvas::BG);
    ASSERT_TRUE(bgs && !bgs->empty() && !bgs->front().ContentNames->empty());
    const std::string bgFile = bgs->front().ContentNames->front();
    const std::string bgId = bgFile.substr(0, bgFile.size() - 4);
    DecodedPieceCache::Poll(true);
    const std::size_t held = DecodedPieceCache::UsedBytes();
    std::shared_ptr<engine::Sprite> worn;
    Run(api->GetContentPiece(
        ItemCanvas::BG, bgId, [&](auto s) { worn = std::move(s); }, true));
    ASSERT_NE(worn, nullptr);
    piece = nullptr;
    Run(api->GetContentPiece(
        ItemCanvas::BG, bgId, [&](auto s) { piece = std::move(s); }, true));
    EXPECT_EQ(piece, worn);
    EXPECT_FALSE(DecodedPieceCache::Contains(bgs->front().AssetBundle, bgId));
    EXPECT_EQ(DecodedPieceCache::UsedBytes(), held);
    const std::weak_ptr<engine::Sprite> takenOff = worn;
    worn = piece = nullptr;
    EXPECT_TRUE(takenOff.expired());

    Run(api->DelayedUnloadBundles());
    EXPECT_EQ(DecodedPieceCache::Count(), 0u);
    EXPECT_EQ(DecodedPieceCache::UsedBytes(), 0u);
}

TEST_F(PrecachedLevel, APieceAskedForWhileItDecodesWaitsForItAndIsNotDecodedAgain) {
    const auto* shoes = api->CanvasList(ItemCanvas::Shoes);
    ASSERT_TRUE(shoes && !shoes->empty());
    const auto bundle = shoes->front().AssetBundle;
    DecodedPieceCache::Clear();
    DecodedPieceCache::FillInBackground(bundle, {"shoes_2"});
    ASSERT_TRUE(DecodedPieceCache::IsPending(bundle, "shoes_2"));
    std::shared_ptr<engine::Sprite> piece;
    Run(api->GetContentPiece(
        ItemCanvas::Shoes, "shoes_2", [&](auto s) { piece = std::move(s); }, true));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece, DecodedPieceCache::Find(bundle, "shoes_2"));
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 0);
}

// As in a window (frames do not wait for the decoding workers): a piece put on whose pixels
// are still decoding is handed to the model once they are in, so the model keeps its look
// meanwhile; a later put-on of the same kind, already decoded, waits its turn, so the pieces go
// on in the order they were asked for.
TEST_F(PrecachedLevel, APiecePutOnWhileItDecodesIsHandedOverOnceItsPixelsAreInAndInTheOrderAsked) {
    DecodedPieceCache::Poll(true);
    const auto* shoes = api->CanvasList(ItemCanvas::Shoes);
    ASSERT_TRUE(shoes && !shoes->empty());
    const auto bundle = shoes->front().AssetBundle;
    DecodedPieceCache::Clear();  // shoes_3 is decoded when it is put on
    const auto ready = DecodedPieceCache::Get(bundle, "shoes_2");
    ASSERT_NE(ready, nullptr);
    engine::PictureDecodes::Poll(true);
    ASSERT_TRUE(engine::PictureDecodes::IsShown(*ready));

    struct Windowed {
        bool waited = engine::PictureDecodes::WaitsEachFrame();
        Windowed() { engine::PictureDecodes::WaitEachFrame(false); }
        ~Windowed() { engine::PictureDecodes::WaitEachFrame(waited); }
    } windowed;
    struct Handed {
        std::string id;
        bool shown;
    };
    std::vector<Handed> handed;
    const auto onPiece = [&handed](std::string id) {
        return [&handed, id](std::shared_ptr<engine::Sprite> s) {
            handed.push_back({id, s && engine::PictureDecodes::IsShown(*s)});
        };
    };
    auto first = api->StartRoutine(api->GetContentPiece(ItemCanvas::Shoes, "shoes_3", onPiece("shoes_3"), true));
    auto second = api->StartRoutine(api->GetContentPiece(ItemCanvas::Shoes, "shoes_2", onPiece("shoes_2"), true));
    EXPECT_TRUE(handed.empty());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((first.IsRunning() || second.IsRunning()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        h.Step();
    }
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].id, "shoes_3");
    EXPECT_TRUE(handed[0].shown);
    EXPECT_EQ(handed[1].id, "shoes_2");
    EXPECT_TRUE(handed[1].shown);
}

// As in a window: putting on a piece never decodes it on the calling thread. A held piece is
// handed over at once; one decoding ahead, or one not held at all, is decoded on a worker and
// handed over once its pixels are in, never clear; a piece whose data turn out damaged is not
// handed over with a picture at all (the model keeps its look) and is not kept.
TEST_F(PrecachedLevel, APiecePutOnIsNeverDecodedOnTheCallingThreadAndIsHandedOverOnlyWithItsPixels) {
    DecodedPieceCache::Poll(true);
    const std::string good = engine::EncodePng(engine::PixelImage(kSide, kSide, 0x00ff00ffu));
    std::string damaged = good;
    damaged[damaged.find("IDAT") + 6] ^= 0x5a;  // a data byte: the header still reads whole
    auto built = engine::AssetBundleBuilder::BuildBytes(
        "festive_brd_a_shoes_pack9", 1,
        {{"shoes_thumb/shoes_thumb_9", good}, {"shoes/shoes_8", good}, {"shoes/shoes_9", damaged}});
    ASSERT_TRUE(built);
    auto* shoes = api->CanvasList(ItemCanvas::Shoes);
    ASSERT_TRUE(shoes && !shoes->empty());
    const auto levelBundle = shoes->front().AssetBundle;
    CachedBundle extra;
    extra.AssetBundle = engine::AssetBundle::LoadFromMemory(*built);
    ASSERT_NE(extra.AssetBundle, nullptr);
    extra.Init(false);
    shoes->push_back(extra);
    const auto extraBundle = extra.AssetBundle;

    struct Windowed {
        bool waited = engine::PictureDecodes::WaitsEachFrame();
        Windowed() { engine::PictureDecodes::WaitEachFrame(false); }
        ~Windowed() { engine::PictureDecodes::WaitEachFrame(waited); }
    } windowed;
    enum class Before { Held, Pending, Neither };
    struct Case {
        const char* name;
        std::shared_ptr<engine::AssetBundle> bundle;
        std::string itemId;
        Before before;
        bool withPixels;  // false: its data are damaged
        int decodes;      // by the put-on, the cache's count
    };
    const std::vector<Case> cases = {
        {"held", levelBundle, "shoes_1", Before::Held, true, 0},
        {"decoding ahead", levelBundle, "shoes_2", Before::Pending, true, 0},
        {"neither held nor decoding", levelBundle, "shoes_3", Before::Neither, true, 1},
        {"neither, another bundle", extraBundle, "shoes_8", Before::Neither, true, 1},
        {"damaged, neither", extraBundle, "shoes_9", Before::Neither, false, 1},
        // Dropped as its decode ahead ends, then decoded again for the put-on.
        {"damaged, decoding ahead", extraBundle, "shoes_9", Before::Pending, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedPieceCache::Poll(true);
        engine::PictureDecodes::Poll(true);
        DecodedPieceCache::Clear();
        if (c.before == Before::Held) {
            ASSERT_NE(DecodedPieceCache::Get(c.bundle, c.itemId), nullptr);
            engine::PictureDecodes::Poll(true);
        } else if (c.before == Before::Pending) {
            DecodedPieceCache::FillInBackground(c.bundle, {c.itemId});
            ASSERT_TRUE(DecodedPieceCache::IsPending(c.bundle, c.itemId));
        }
        const int decodesBefore = DecodedPieceCache::Stats().decodes;
        engine::LogCapture log;

        int calls = 0;
        std::shared_ptr<engine::Sprite> handed;
        bool shownWhenHanded = false;
        auto putOn = api->StartRoutine(api->GetContentPiece(
            ItemCanvas::Shoes, c.itemId,
            [&](std::shared_ptr<engine::Sprite> s) {
                ++calls;
                shownWhenHanded = s && engine::PictureDecodes::IsShown(*s);
                handed = std::move(s);
            },
            true));
        if (c.before == Before::Held) {
            EXPECT_EQ(calls, 1) << "a held piece goes on at once";
        } else {
            // Back from the put-on with nothing handed over and the piece still decoding:
            // its pixels come from a worker, not from this thread.
            EXPECT_EQ(calls, 0);
            EXPECT_TRUE(putOn.IsRunning());
            EXPECT_GT(engine::PictureDecodes::Pending(), 0u);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (putOn.IsRunning() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            h.Step();
        }
        ASSERT_FALSE(putOn.IsRunning());
        EXPECT_EQ(DecodedPieceCache::Stats().decodes - decodesBefore, c.decodes);
        EXPECT_LE(calls, 1);
        if (c.withPixels) {
            ASSERT_NE(handed, nullptr);
            EXPECT_TRUE(shownWhenHanded) << "never handed over clear";
            const engine::PixelImage pixels = handed->GetTexture()->Pixels();
            ASSERT_FALSE(pixels.Empty());
            const std::uint8_t* middle = pixels.At(pixels.width / 2, pixels.height / 2);
            EXPECT_EQ(middle[0], 0x00);
            EXPECT_EQ(middle[1], 0xff) << "the piece's own green";
            EXPECT_EQ(middle[3], 0xff);
            EXPECT_EQ(DecodedPieceCache::Find(c.bundle, c.itemId), handed);
        } else {
            EXPECT_EQ(handed, nullptr) << "a clear piece would blank the model's layer";
            EXPECT_FALSE(DecodedPieceCache::Contains(c.bundle, c.itemId));
            EXPECT_GE(log.Count("cannot decode shoes_9"), 1) << testing::PrintToString(log.Lines());
            // Asked for again, it is not handed over from the cache either.
            auto again = DecodedPieceCache::Get(c.bundle, c.itemId);
            engine::PictureDecodes::Poll(true);
            EXPECT_FALSE(again && engine::PictureDecodes::IsShown(*again));
            EXPECT_FALSE(DecodedPieceCache::Contains(c.bundle, c.itemId));
        }
    }
    shoes->pop_back();
}

TEST_F(PrecachedLevel, AnItemPutOnTheModelTakesTheCachedPictureWithoutDecoding) {
    DecodedPieceCache::Poll(true);  // the workers finish whatever the machine's load
    ASSERT_EQ(DecodedPieceCache::PendingDecodes(), 0u);
    engine::SceneManager::Register("PieceCacheModel", [](engine::Scene& s) { s.CreateObject("Root"); });
    engine::Scene* scene = engine::SceneManager::LoadSceneNow("PieceCacheModel");
    ASSERT_NE(scene, nullptr);
    CharacterModel* model = CharacterModel::CreateFromTemplate(*scene->Roots().front(), "brd_a", true);
    ASSERT_NE(model, nullptr);
    model->modelId = "brd_a";
    const auto* shoes = api->CanvasList(ItemCanvas::Shoes);
    ASSERT_TRUE(shoes && !shoes->empty());
    const auto cached = DecodedPieceCache::Find(shoes->front().AssetBundle, "shoes_3");
    ASSERT_NE(cached, nullptr);

    EventInfo look;
    look.setValues(Category::Shoes, 3);
    model->LoadSprite(look, Category::Shoes, nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return model->shoes.HasImage(); }, 100));
    EXPECT_EQ(model->shoes.image->sprite, cached);
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 0);

    // With the cache emptied the same item still goes on: decoded once, then held again.
    DecodedPieceCache::Clear();
    model->ResetModelDress(Category::Shoes, false);
    model->LoadSprite(look, Category::Shoes, nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return model->shoes.HasImage(); }, 100));
    EXPECT_EQ(DecodedPieceCache::Stats().decodes, 1);
    EXPECT_TRUE(DecodedPieceCache::Contains(shoes->front().AssetBundle, "shoes_3"));
}

}  // namespace
