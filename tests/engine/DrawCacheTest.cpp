// A subtree under a DrawCache is drawn from a picture of its own while its drawing stays the
// same: the frame comes out pixel for pixel as drawn call by call, a change inside it is drawn
// at once, and a subtree that does not cover its clip opaquely is always drawn call by call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

using namespace engine;

namespace {

// A picture with a soft round edge: blended, and scaled when drawn at another size.
std::shared_ptr<Sprite> Soft(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            const float d = 1.0f - 2.0f * std::sqrt(dx * dx + dy * dy);
            std::uint8_t* p = img.At(x, y);
            p[0] = r, p[1] = static_cast<std::uint8_t>(g + x % 7), p[2] = b;
            p[3] = static_cast<std::uint8_t>(std::clamp(d * 400.0f, 0.0f, 255.0f));
        }
    return std::make_shared<Sprite>(Texture::FromPixels(img, "soft"), Rect{0, 0, float(w), float(h)});
}

// An opaque picture with a pattern, so a shifted or resampled copy would show.
std::shared_ptr<Sprite> Backdrop(std::uint8_t alpha = 255) {
    PixelImage img(216, 384);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 3), p[1] = static_cast<std::uint8_t>(y * 2),
            p[2] = static_cast<std::uint8_t>((x ^ y) * 5), p[3] = alpha;
        }
    return std::make_shared<Sprite>(Texture::FromPixels(img, "backdrop"), Rect{0, 0, 216, 384});
}

GameObject& Box(GameObject& parent, const char* name, Rect r) {
    GameObject& go = parent.CreateChild(name);
    go.Rect().SetAnchor({0, 0});
    go.Rect().pivot = {0, 0};
    go.Rect().anchoredPosition = {r.x, r.y};
    go.Rect().sizeDelta = {r.w, r.h};
    return go;
}

class DrawCacheTest : public ::testing::Test {
protected:
    void Build(std::uint8_t backdropAlpha) {
        SceneManager::ClearRegistry();
        SceneManager::Register("S", [this, backdropAlpha](Scene& s) {
            GameObject& root = s.CreateObject("Root");
            root.Rect().StretchToParent();
            GameObject& look = Box(root, "Look", {0, 0, 1080, 1920});
            look.AddComponent<RectMask>();
            cache = &look.AddComponent<DrawCache>();
            // Larger than the clip and off its edges, like a zoomed background.
            GameObject& back = Box(look, "Back", {-90, -160, 1260, 2240});
            back.AddComponent<Image>().sprite = Backdrop(backdropAlpha);
            GameObject& model = Box(look, "Model", {300, 500, 480, 1100});
            model.Rect().localScale = {0.9f, 0.9f};
            for (int i = 0; i < 4; ++i) {
                GameObject& layer = Box(model, ("Layer" + std::to_string(i)).c_str(),
                                        {20.0f + i * 30, 40.0f + i * 100, 400.0f - i * 40, 900.0f - i * 120});
                layer.AddComponent<Image>().sprite = Soft(77 + i * 13, 150 + i * 9, 200, 40 + i * 40, 90);
                if (i == 2) layer2 = &layer;
            }
            // Over the look and outside the cache.
            GameObject& panel = Box(root, "Panel", {0, 0, 1080, 430});
            panel.AddComponent<Image>().sprite = Soft(64, 32, 250, 250, 250);
        });
        SceneManager::LoadSceneNow("S");
        harness.Step();
    }
    Renderer& R() { return draw.GetDisplay().GetRenderer(); }
    // The frame drawn afresh call by call (the cache switched off for the one capture).
    PixelImage CallByCall() {
        cache->SetEnabled(false);
        PixelImage img = draw.CaptureFrame();
        cache->SetEnabled(true);
        return img;
    }
    void ExpectSame(const PixelImage& a, const PixelImage& b) {
        ImageDiff d = CompareImages(a, b, 0);
        EXPECT_TRUE(d.sameSize);
        EXPECT_EQ(d.differingPixels, 0) << "largest channel difference " << d.maxChannelDelta;
    }

    Harness harness{{.drawEveryFrame = true}};
    HarnessDraw draw{harness, 270, 480};
    DrawCache* cache = nullptr;
    GameObject* layer2 = nullptr;
};

TEST_F(DrawCacheTest, AnUnchangedSubtreeIsCopiedFromItsPictureWithTheSamePixels) {
    Build(255);
    draw.CaptureFrame();  // the subtree's calls, kept
    PixelImage fromPicture = draw.CaptureFrame();
    EXPECT_EQ(R().GroupsFromPicture(), 1);
    EXPECT_EQ(R().GroupPictures(), 1);
    ExpectSame(fromPicture, CallByCall());
}

TEST_F(DrawCacheTest, AChangeInsideTheSubtreeIsDrawnAtOnceAndKeptAfterwards) {
    Build(255);
    draw.CaptureFrame();
    draw.CaptureFrame();
    ASSERT_EQ(R().GroupsFromPicture(), 1);
    layer2->Rect().anchoredPosition.x += 37;
    PixelImage changed = draw.CaptureFrame();
    EXPECT_EQ(R().GroupsFromPicture(), 0);  // drawn call by call while it changes
    PixelImage again = draw.CaptureFrame();
    EXPECT_EQ(R().GroupsFromPicture(), 1);  // the same twice running: from its picture
    PixelImage expected = CallByCall();
    ExpectSame(changed, expected);
    ExpectSame(again, expected);
    // A frame in the frame loop picks the change up too.
    layer2->SetActive(false);
    harness.Step();
    PixelImage shown = R().Capture();
    ExpectSame(shown, CallByCall());
}

TEST_F(DrawCacheTest, ASubtreeThatDoesNotCoverItsClipOpaquelyIsDrawnCallByCall) {
    Build(200);  // the backdrop lets what is under it through
    draw.CaptureFrame();
    PixelImage img = draw.CaptureFrame();
    EXPECT_EQ(R().GroupsFromPicture(), 0);
    EXPECT_EQ(R().GroupPictures(), 0);
    ExpectSame(img, CallByCall());
}

TEST_F(DrawCacheTest, ThePictureGoesWhenTheSubtreeIsNoLongerDrawn) {
    Build(255);
    draw.CaptureFrame();
    draw.CaptureFrame();
    ASSERT_EQ(R().GroupPictures(), 1);
    cache->gameObject().SetActive(false);
    draw.CaptureFrame();
    EXPECT_EQ(R().GroupPictures(), 0);
}

}  // namespace
