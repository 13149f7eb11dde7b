// Whole scenes drawn headless: hierarchy and sorting order, canvas-group alpha, masks,
// sprites released with their images, captures and off-screen pictures.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

using namespace engine;

namespace {

GameObject& Box(GameObject* parent, Scene& s, const char* name, Rect r, Color c) {
    GameObject& go = parent ? parent->CreateChild(name) : s.CreateObject(name);
    go.Rect().SetAnchor({0, 0});
    go.Rect().pivot = {0, 0};
    Rect p = parent ? parent->Rect().WorldRect() : Rect{};
    go.Rect().anchoredPosition = {r.x - p.x, r.y - p.y};
    go.Rect().sizeDelta = {r.w, r.h};
    go.AddComponent<Image>().color = c;
    return go;
}

// Canvas point to the pixel of a 108 x 192 frame (10 units a pixel).
const std::uint8_t* At(const PixelImage& f, float x, float y) {
    return f.At(static_cast<int>(x / 10), static_cast<int>((1920 - y) / 10));
}

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::ClearRegistry(); }
    Scene& Load(const std::string& name, std::function<void(Scene&)> build,
                LoadSceneMode mode = LoadSceneMode::Single) {
        SceneManager::Register(name, std::move(build));
        return *SceneManager::LoadSceneNow(name, mode);
    }
    Harness harness;
    HarnessDraw draw{harness, 108, 192};
};

TEST_F(RenderSceneTest, LaterSiblingsChildrenAndLaterScenesDrawOnTopUnlessSortingOrderSaysOtherwise) {
    Load("A", [](Scene& s) {
        GameObject& back = Box(nullptr, s, "Back", {0, 0, 500, 500}, kRed);
        Box(&back, s, "Child", {100, 100, 200, 200}, kGreen);  // a child draws over its parent
        Box(nullptr, s, "Over", {400, 0, 200, 200}, kBlue);    // a later root over the earlier one
    });
    Load(
        "B",
        [](Scene& s) {
            Box(nullptr, s, "Popup", {0, 400, 200, 200}, kBlue);
        },
        LoadSceneMode::Additive);
    PixelImage f = draw.CaptureFrame();
    EXPECT_EQ(At(f, 150, 150)[1], 255);  // child green over red
    EXPECT_EQ(At(f, 450, 50)[2], 255);   // later root blue over red
    EXPECT_EQ(At(f, 50, 450)[2], 255);   // additive scene over the first
    // A sorting order on the first scene's root lifts it over everything else.
    harness.Find("A/Back")->sortingOrder = 10;
    f = draw.CaptureFrame();
    EXPECT_EQ(At(f, 450, 50)[0], 255);
    EXPECT_EQ(At(f, 50, 450)[0], 255);
    EXPECT_EQ(At(f, 150, 150)[1], 255);  // its child comes along
}

TEST_F(RenderSceneTest, CanvasGroupAlphaMultipliesDownTheTreeAndMasksClip) {
    Load("A", [](Scene& s) {
        GameObject& panel = Box(nullptr, s, "Panel", {0, 0, 1080, 1920}, Color{0, 0, 0, 0});
        panel.AddComponent<CanvasGroup>().alpha = 0.5f;
        GameObject& inner = Box(&panel, s, "Inner", {0, 0, 1080, 1000}, Color{1, 1, 1, 0.0f});
        inner.AddComponent<CanvasGroup>().alpha = 0.5f;
        Box(&inner, s, "White", {0, 0, 500, 500}, Color::White());         // 0.25 of white
        Box(&panel, s, "Half", {600, 0, 400, 400}, Color{1, 1, 1, 0.5f});  // 0.25 too
        GameObject& mask = Box(nullptr, s, "Mask", {0, 1000, 300, 300}, Color{0, 0, 0, 0});
        mask.AddComponent<RectMask>();
        Box(&mask, s, "Big", {0, 1000, 1080, 900}, kGreen);
        Box(nullptr, s, "Hidden", {600, 1500, 300, 300}, kRed).SetActive(false);
    });
    PixelImage f = draw.CaptureFrame();
    EXPECT_NEAR(At(f, 250, 250)[0], 64, 2);
    EXPECT_NEAR(At(f, 800, 200)[0], 64, 2);
    EXPECT_EQ(At(f, 150, 1150)[1], 255);  // inside the mask
    EXPECT_EQ(At(f, 650, 1150)[1], 0);    // clipped
    EXPECT_EQ(At(f, 150, 1500)[1], 0);
    EXPECT_EQ(At(f, 750, 1650)[0], 0);  // inactive draws nothing
}

TEST_F(RenderSceneTest, ASpritesTextureGoesWithTheLastImageUsingIt) {
    std::string png = EncodePng(PixelImage(4, 4, 0xFFFFFFFF));
    int before = Texture::LiveCount();
    {
        auto sprite = Sprite::FromPngBytes(png, "shared");
        Load("A", [&](Scene& s) {
            for (int i = 0; i < 3; ++i)
                Box(nullptr, s, "I", {100.0f * i, 0, 100, 100}, Color::White()).GetComponent<Image>()->sprite = sprite;
        });
    }
    draw.CaptureFrame();
    EXPECT_EQ(Texture::LiveCount(), before + 1);
    GameObject::Destroy(harness.Find("A/I"));
    harness.Step();
    EXPECT_EQ(Texture::LiveCount(), before + 1);  // two images still use it
    SceneManager::UnloadSceneNow("A");
    harness.Step();
    EXPECT_EQ(Texture::LiveCount(), before);
}

TEST_F(RenderSceneTest, CapturesHaveTheTargetSizeAndOffscreenPicturesTheirOwn) {
    Harness h2;  // a tall phone screen
    HarnessDraw tall(h2, 216, 468);
    EXPECT_EQ(tall.GetDisplay().Metrics().heightPx, 468);
    Load("A", [](Scene& s) { Box(nullptr, s, "Top", {0, 1820, 1080, 100}, kRed); });
    PixelImage f = tall.CaptureFrame();
    ASSERT_EQ(f.width, 216);
    ASSERT_EQ(f.height, 468);
    // The canvas is 216 x 384 here, centred: 42 px bars top and bottom.
    EXPECT_EQ(f.At(100, 30)[0], 0);
    EXPECT_EQ(f.At(100, 45)[0], 255);
    PixelImage look = tall.GetDisplay().RenderScenesOffscreen(800, 1420);
    EXPECT_EQ(look.width, 800);
    EXPECT_EQ(look.height, 1420);
    EXPECT_EQ(look.At(400, 10)[0], 255);
    EXPECT_EQ(look.At(400, 700)[0], 0);
    PixelImage part = tall.CaptureFrame(PixelRect{0, 42, 216, 20});
    EXPECT_EQ(part.height, 20);
    EXPECT_EQ(part.At(5, 10)[0], 255);
    // One object alone, off screen, on a clear background.
    PixelImage one = tall.GetDisplay().RenderObjectOffscreen(*h2.Find("A/Top"), 108, 192);
    EXPECT_EQ(one.At(50, 2)[0], 255);
    EXPECT_EQ(one.At(50, 100)[3], 0);
}

}  // namespace

namespace {

TEST_F(RenderSceneTest, TurnedImageIsDrawnTurnedAboutItsCentre) {
    auto sprite = std::make_shared<Sprite>(Texture::FromPixels(PixelImage(4, 4, 0xFFFFFFFF), "w"), Rect{0, 0, 4, 4});
    GameObject* bar = nullptr;
    Load("A", [&](Scene& s) {
        bar = &Box(nullptr, s, "Bar", {340, 900, 400, 100}, Color::White());  // a wide bar round (540, 950)
        bar->GetComponent<Image>()->sprite = sprite;
    });
    PixelImage flat = draw.CaptureFrame();
    EXPECT_EQ(At(flat, 700, 950)[0], 255);
    EXPECT_EQ(At(flat, 540, 1100)[0], 0);
    bar->Rect().pivot = {0.5f, 0.5f};
    bar->Rect().anchoredPosition = {540, 950};
    bar->Rect().localRotation = 90;  // now tall
    PixelImage turned = draw.CaptureFrame();
    EXPECT_EQ(At(turned, 700, 950)[0], 0);
    EXPECT_EQ(At(turned, 540, 1100)[0], 255);
    EXPECT_EQ(At(turned, 540, 800)[0], 255);
}

}  // namespace
