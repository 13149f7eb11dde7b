// On an accelerated window a picture file drawn whole at half its area or less is kept by the
// renderer at the size drawn, grows when it is drawn larger, and still gives its own pixels
// (read from its file again); drawn any other way, made in memory or on the software
// renderer, a picture is kept at its own size.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/render/Geometry.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/HostilePicture.h"

using namespace engine;

namespace {

// A smooth picture: a copy scaled down from it differs little from it drawn scaled.
PixelImage Gradient(int w, int h) {
    PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
            p[2] = 120, p[3] = 255;
        }
    return img;
}

class PictureDrawnSize : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / "drawn-size-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        m_dir = templ;
        m_file = m_dir / "gradient.png";
        ASSERT_TRUE(SavePng(Gradient(200, 100), m_file));
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // A 270 x 480 window: a canvas unit is a quarter of a pixel.
    std::unique_ptr<Renderer> Window() {
        std::string error;
        auto renderer = Renderer::CreateWindowed("drawn size", 270, 480, error);
        if (renderer && renderer->Software()) renderer.reset();
        return renderer;
    }
    static void Draw(Renderer& renderer, const Sprite& sprite, Rect canvas) {
        renderer.BeginFrame();
        renderer.DrawSprite(sprite, canvas, Color::White());
        renderer.EndFrame();
    }
    std::filesystem::path m_dir, m_file;
};

TEST_F(PictureDrawnSize, AFileDrawnWholeAtHalfItsAreaOrLessIsKeptAtTheSizeDrawn) {
    auto renderer = Window();
    if (!renderer) GTEST_SKIP() << "no accelerated window here";
    struct Case {
        const char* what;
        Rect source;     // of the 200 x 100 picture
        Rect canvas;     // where it is drawn (4 canvas units a pixel)
        int gpuW, gpuH;  // the renderer's copy
    };
    const std::vector<Case> cases = {
        {"whole, at a quarter of its area", {0, 0, 200, 100}, {0, 0, 400, 200}, 100, 50},
        {"whole, at exactly half its area", {0, 0, 200, 100}, {0, 0, 400, 800}, 100, 100},
        {"whole, a little over half its area", {0, 0, 200, 100}, {0, 0, 600, 300}, 200, 100},
        {"whole, larger than itself", {0, 0, 200, 100}, {0, 0, 1000, 500}, 200, 100},
        {"a part of it, small", {0, 0, 100, 100}, {0, 0, 40, 40}, 200, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto texture = Texture::Load(m_file);
        ASSERT_TRUE(texture);
        Sprite sprite(texture, c.source);
        Draw(*renderer, sprite, c.canvas);
        EXPECT_EQ(texture->GpuWidth(), c.gpuW);
        EXPECT_EQ(texture->GpuHeight(), c.gpuH);
        // Whatever the renderer keeps, the picture's pixels are its own, exactly.
        ImageDiff d = CompareImages(texture->Pixels(), Gradient(200, 100), 0);
        EXPECT_TRUE(d.sameSize);
        EXPECT_EQ(d.differingPixels, 0);
    }
}

TEST_F(PictureDrawnSize, AFileKeptSmallGrowsWhenDrawnLargerAndStaysWholeOnceDrawnInPart) {
    auto renderer = Window();
    if (!renderer) GTEST_SKIP() << "no accelerated window here";
    auto texture = Texture::Load(m_file);
    ASSERT_TRUE(texture);
    Sprite whole(texture, {0, 0, 200, 100}), part(texture, {50, 0, 100, 100});
    Draw(*renderer, whole, {0, 0, 200, 100});
    EXPECT_EQ(texture->GpuWidth(), 50);
    Draw(*renderer, whole, {0, 0, 400, 200});
    EXPECT_EQ(texture->GpuWidth(), 100);
    // Drawn small again: the larger copy stays (no upload each time the size changes).
    Draw(*renderer, whole, {0, 0, 200, 100});
    EXPECT_EQ(texture->GpuWidth(), 100);
    EXPECT_EQ(texture->GpuHeight(), 50);
    Draw(*renderer, part, {0, 0, 40, 40});
    EXPECT_EQ(texture->GpuWidth(), 200);
    Draw(*renderer, whole, {0, 0, 200, 100});
    EXPECT_EQ(texture->GpuWidth(), 200);
    ImageDiff d = CompareImages(texture->Pixels(), Gradient(200, 100), 0);
    EXPECT_EQ(d.differingPixels, 0);
}

// The copy kept at the size drawn shows what the whole picture drawn scaled shows.
TEST_F(PictureDrawnSize, AFileKeptAtTheSizeDrawnLooksAsThePictureDrawnScaled) {
    auto renderer = Window();
    if (!renderer) GTEST_SKIP() << "no accelerated window here";
    auto file = Texture::Load(m_file);
    auto inMemory = Texture::FromPixels(Gradient(200, 100), "gradient");
    ASSERT_TRUE(file && inMemory);
    const Rect canvas{0, 0, 400, 200};
    Draw(*renderer, Sprite(file, {0, 0, 200, 100}), canvas);
    ASSERT_EQ(file->GpuWidth(), 100);
    renderer->BeginFrame();
    renderer->DrawSprite(Sprite(file, {0, 0, 200, 100}), canvas, Color::White());
    const PixelImage small = renderer->Capture(PixelRect{0, 430, 100, 50});
    renderer->BeginFrame();
    renderer->DrawSprite(Sprite(inMemory, {0, 0, 200, 100}), canvas, Color::White());
    const PixelImage scaled = renderer->Capture(PixelRect{0, 430, 100, 50});
    EXPECT_EQ(inMemory->GpuWidth(), 200);
    ImageDiff d = CompareImages(small, scaled, 6);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differingPixels, 0) << "largest channel difference " << d.maxChannelDelta;
}

TEST_F(PictureDrawnSize, TheSoftwareRendererKeepsAFileAtItsOwnSize) {
    std::string error;
    auto renderer = Renderer::CreateHeadless(270, 480, error);
    ASSERT_TRUE(renderer) << error;
    auto texture = Texture::Load(m_file);
    ASSERT_TRUE(texture);
    Draw(*renderer, Sprite(texture, {0, 0, 200, 100}), {0, 0, 200, 100});
    EXPECT_EQ(texture->GpuWidth(), 200);
    EXPECT_EQ(texture->GpuHeight(), 100);
}

}  // namespace

namespace {

// A picture whose pixels come after it was first drawn (a decode that finished later, a video's
// frame): on an accelerated window it is kept by the renderer only, unless frames keep coming.
TEST_F(PictureDrawnSize, PixelsThatCameLaterAreKeptByTheRendererOnlyUnlessFramesKeepComing) {
    auto renderer = Window();
    if (!renderer) GTEST_SKIP() << "no accelerated window here";
    struct Case {
        const char* what;
        double framePace;
        bool oursKept;
    };
    const std::vector<Case> cases = {
        {"pixels that came once", 0, false},
        {"a playing video's frame", 12, true},
    };
    const PixelImage later = Gradient(200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto texture = Texture::FromPixels(PixelImage(200, 100), "arriving");
        ASSERT_TRUE(texture);
        const Sprite sprite(texture, {0, 0, 200, 100});
        Draw(*renderer, sprite, {0, 0, 800, 400});
        ASSERT_EQ(texture->Surface(), nullptr);
        texture->SetFramePace(c.framePace);
        ASSERT_TRUE(texture->ReplacePixels(later.rgba.data(), later.rgba.size()));
        Draw(*renderer, sprite, {0, 0, 800, 400});
        EXPECT_EQ(texture->Surface() != nullptr, c.oursKept);
        // Either way the picture gives the pixels that came, and a second change shows too.
        ImageDiff d = CompareImages(texture->Pixels(), later, 0);
        EXPECT_TRUE(d.sameSize);
        EXPECT_EQ(d.differingPixels, 0);
        const PixelImage clear(200, 100);
        ASSERT_TRUE(texture->ReplacePixels(clear.rgba.data(), clear.rgba.size()));
        Draw(*renderer, sprite, {0, 0, 800, 400});
        d = CompareImages(texture->Pixels(), clear, 0);
        EXPECT_EQ(d.differingPixels, 0);
    }
}

// A picture with a pixel source (a bundle's piece) kept smaller on the renderer: drawn larger,
// or its pixels asked for, its whole pixels are decoded again on a worker while frames run
// (nobody waits), the copy it has drawn until they are in, so no frame is blank. Bytes from
// the source that are a hostile header are refused at once without the memory they name;
// bytes damaged past their header fail on the worker. Either leaves the renderer's copy scaled.
TEST_F(PictureDrawnSize, APixelSourceIsDecodedAgainOnAWorkerWhileTheCopyKeptIsDrawn) {
    auto renderer = Window();
    if (!renderer) GTEST_SKIP() << "no accelerated window here";
    PictureDecodes::Reset();
    const PixelImage picture = Gradient(200, 100);
    const std::string png = EncodePng(picture);
    struct Case {
        const char* what;
        std::string bytes;
        bool exact;          // its own pixels once the decode is in
        bool refusedAtOnce;  // from its header, before any decode
        const char* logged;  // the log line of source bytes that do not give it again
    };
    const Case cases[] = {
        {"a valid picture", png, true, false, nullptr},
        {"a 20000x20000 header", testing_support::HugePngHeader(20000, 20000), false, true, "20000x20000"},
        {"damaged past its header", png.substr(0, png.size() / 2), false, false, "cannot decode"},
    };
    const long memoryBefore = testing_support::PeakMemoryMB();
    for (const bool drawnLarger : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (drawnLarger ? ", drawn larger" : ", read back"));
            auto texture = Texture::FromPixels(picture, "gradient");
            ASSERT_TRUE(texture);
            int reads = 0;
            texture->SetPixelSource([&]() -> std::optional<std::string> {
                ++reads;
                return c.bytes;
            });
            const Sprite sprite(texture, {0, 0, 200, 100});
            Draw(*renderer, sprite, {0, 0, 200, 100});
            ASSERT_EQ(texture->GpuWidth(), 50);
            ASSERT_FALSE(texture->PixelsInMemory());
            LogCapture log;
            // Each frame as the game runs one: finished decodes put in, then the picture drawn.
            const auto frame = [&] {
                PictureDecodes::Poll();
                if (drawnLarger) Draw(*renderer, sprite, {0, 0, 800, 400});
                else {
                    const PixelImage pixels = texture->Pixels();
                    // Its own pixels or the copy drawn, never a blank picture.
                    const ImageDiff near = CompareImages(pixels, picture, 24);
                    EXPECT_TRUE(near.sameSize);
                    EXPECT_EQ(near.differingPixels, 0) << "largest channel difference " << near.maxChannelDelta;
                }
            };
            frame();
            EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
            EXPECT_EQ(reads, 1);
            if (drawnLarger) {
                EXPECT_EQ(texture->GpuWidth(), c.refusedAtOnce ? 200 : 50)
                    << (c.refusedAtOnce ? "refused at once: the copy scaled"
                                        : "the copy it has, while the decode runs");
            }
            for (int i = 0; i < 2000 && PictureDecodes::Pending() > 0; ++i) {
                frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_EQ(PictureDecodes::Pending(), 0u);
            frame();
            if (drawnLarger) {
                EXPECT_EQ(texture->GpuWidth(), 200);
            }
            const ImageDiff d = CompareImages(texture->Pixels(), picture, 0);
            EXPECT_TRUE(d.sameSize);
            EXPECT_EQ(d.differingPixels == 0, c.exact) << d.differingPixels;
            EXPECT_EQ(reads, 1) << "the source read once, whatever it gave";
            if (c.logged) {
                EXPECT_EQ(log.Count(c.logged), 1) << testing::PrintToString(log.Lines());
                EXPECT_EQ(log.Count("its pixels are taken from the renderer"), 1);
            }
        }
}

}  // namespace

namespace {

// A downloaded picture file decoded on a worker (a store tile's creative) is kept by the
// renderer at the size drawn, like a shipped picture file; asked for its pixels, it reads its
// file again and gives them exactly. Once the file holds other bytes (a newer creative), the
// renderer's copy serves, never the new file's pixels.
TEST_F(PictureDrawnSize, ADownloadedFileIsKeptAtTheSizeDrawnAndReadAgainOnlyWhileItHoldsTheSameBytes) {
    auto renderer = Window();
    if (!renderer) GTEST_SKIP() << "no accelerated window here";
    PictureDecodes::Reset();
    const PixelImage picture = Gradient(200, 100);
    auto sprite = PictureDecodes::FileWhenDecoded(m_file, "creative");
    ASSERT_NE(sprite, nullptr);
    PictureDecodes::Poll(true);
    const std::shared_ptr<Texture> texture = sprite->GetTexture();
    Draw(*renderer, *sprite, {0, 0, 400, 200});
    EXPECT_EQ(texture->GpuWidth(), 100);
    EXPECT_EQ(texture->GpuHeight(), 50);
    EXPECT_FALSE(texture->PixelsInMemory());
    const auto readWhole = [&] {
        PixelImage pixels = texture->Pixels();
        for (int i = 0; i < 2000 && PictureDecodes::Pending() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            PictureDecodes::Poll();
        }
        return texture->Pixels();
    };
    ImageDiff d = CompareImages(readWhole(), picture, 0);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differingPixels, 0);
    Draw(*renderer, *sprite, {0, 0, 400, 200});
    ASSERT_FALSE(texture->PixelsInMemory());

    PixelImage other = picture;
    for (std::uint8_t& byte : other.rgba) byte = static_cast<std::uint8_t>(255 - byte) | 1;
    ASSERT_TRUE(SavePng(other, m_file));
    LogCapture log;
    const PixelImage read = readWhole();
    d = CompareImages(read, picture, 24);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differingPixels, 0) << "largest channel difference " << d.maxChannelDelta;
    EXPECT_EQ(log.Count("its pixels are taken from the renderer"), 1) << testing::PrintToString(log.Lines());
}

}  // namespace

namespace {

// Stand-ins too large to be drawn as one colour, drawn clear while they wait, then each given pixels of its own
// (decodes that finish in any order, one frame apart or in the same frame): every one shows its own, in the frame and
// when read, whether its GPU copy takes the pixels in place or is made again.
TEST_F(PictureDrawnSize, StandInsGivenPixelsOfTheirOwnEachShowTheirOwn) {
    auto renderer = Window();
    if (!renderer) GTEST_SKIP() << "no accelerated window here";
    struct Case {
        const char* what;
        std::vector<int> order;  // the stand-ins in the order their pixels come
        bool sameFrame;          // all before one frame, else a frame after each
    };
    const std::vector<Case> cases = {
        {"in order, a frame apart", {0, 1, 2}, false},
        {"backwards, a frame apart", {2, 1, 0}, false},
        {"all in one frame", {1, 2, 0}, true},
    };
    const Color colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.1f, 1}, {0.1f, 0.1f, 0.9f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<Texture>> textures;
        std::vector<Sprite> sprites;
        for (int i = 0; i < 3; ++i) {
            textures.push_back(Texture::Clear(100, 100, "tile " + std::to_string(i)));
            ASSERT_TRUE(textures.back());
            sprites.emplace_back(textures.back(), Rect{0, 0, 100, 100});
        }
        const auto drawAll = [&] {
            renderer->BeginFrame();
            for (int i = 0; i < 3; ++i) renderer->DrawSprite(sprites[i], {0, 500.0f * i, 400, 400}, Color::White());
            renderer->EndFrame();
        };
        drawAll();
        for (int i : c.order) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
            ASSERT_NE(s, nullptr);
            const Color& k = colours[i];
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, ToByte(k.r), ToByte(k.g), ToByte(k.b), 255));
            ASSERT_TRUE(textures[i]->ReplacePixels(s));
            if (!c.sameFrame) drawAll();
        }
        drawAll();
        const PixelImage frame = renderer->CaptureShown();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("stand-in " + std::to_string(i));
            // Canvas y runs up: stand-in i covers pixel rows 380 - 125 i to 480 - 125 i.
            const std::uint8_t* shown = frame.At(50, 430 - 125 * i);
            const Color& k = colours[i];
            EXPECT_NEAR(shown[0], ToByte(k.r), 3);
            EXPECT_NEAR(shown[1], ToByte(k.g), 3);
            EXPECT_NEAR(shown[2], ToByte(k.b), 3);
            const PixelImage own = textures[i]->Pixels();
            EXPECT_NEAR(own.At(50, 50)[0], ToByte(k.r), 3);
            EXPECT_NEAR(own.At(50, 50)[2], ToByte(k.b), 3);
        }
    }
}

}  // namespace
