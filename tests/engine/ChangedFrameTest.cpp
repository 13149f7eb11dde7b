// Frames are drawn only when something on screen changed: every kind of change draws one
// frame, an unchanged frame draws and shows nothing (while logic, tweens and routines go on),
// and the target still shows the current state after frames that were not drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "WindowPixels.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> Solid(std::uint32_t rgba) {
    PixelImage img(8, 8, rgba);
    return std::make_shared<Sprite>(Texture::FromPixels(img, "solid"), Rect{0, 0, 8, 8});
}

// An opaque 64 x 64 picture whose every pixel differs from its neighbours: a backdrop where a
// misplaced copy shows.
std::shared_ptr<Sprite> Pattern() {
    PixelImage pattern(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = pattern.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 4), p[1] = static_cast<std::uint8_t>(y * 4), p[2] = 90, p[3] = 255;
        }
    return std::make_shared<Sprite>(Texture::FromPixels(pattern, "pattern"), Rect{0, 0, 64, 64});
}

GameObject& Box(GameObject& parent, const char* name, Rect r) {
    GameObject& go = parent.CreateChild(name);
    go.Rect().SetAnchor({0, 0});
    go.Rect().pivot = {0, 0};
    go.Rect().anchoredPosition = {r.x, r.y};
    go.Rect().sizeDelta = {r.w, r.h};
    return go;
}

class ChangedFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistry();
        SceneManager::Register("S", [this](Scene& s) {
            GameObject& root = s.CreateObject("Root");
            root.Rect().StretchToParent();
            group = &root.AddComponent<CanvasGroup>();
            GameObject& back = Box(root, "Back", {0, 0, 1080, 1920});
            back.AddComponent<Image>().color = {0.2f, 0.3f, 0.4f, 1};
            GameObject& mask = Box(root, "Mask", {100, 100, 800, 1600});
            mask.AddComponent<RectMask>();
            GameObject& pic = Box(mask, "Picture", {100, 200, 300, 300});
            picture = &pic;
            image = &pic.AddComponent<Image>();
            image->sprite = Solid(0xE04060FF);
            GameObject& text = Box(root, "Text", {100, 1500, 800, 200});
            label = &text.AddComponent<Label>();
            label->text = "Hello";
            label->fontSize = 80;
        });
        SceneManager::LoadSceneNow("S");
        harness.Step();
    }
    void TearDown() override { Tweens::KillAll(); }

    // Frames drawn over n more frames.
    long DrawnOver(int n) {
        const long before = draw.GetDisplay().FramesDrawn();
        harness.Step(n);
        return draw.GetDisplay().FramesDrawn() - before;
    }
    // The target as it stands (no new drawing) against the state drawn afresh.
    void ExpectTargetShowsTheCurrentState() {
        PixelImage shown = draw.GetDisplay().GetRenderer().Capture();
        PixelImage fresh = draw.CaptureFrame();
        ImageDiff d = CompareImages(shown, fresh, 0);
        EXPECT_TRUE(d.sameSize);
        EXPECT_EQ(d.differingPixels, 0);
    }

    Harness harness{{.drawEveryFrame = true}};
    HarnessDraw draw{harness, 108, 192};
    CanvasGroup* group = nullptr;
    GameObject* picture = nullptr;
    Image* image = nullptr;
    Label* label = nullptr;
};

TEST_F(ChangedFrameTest, EachChangeDrawsOneFrameAndAnUnchangedFrameDrawsNone) {
    harness.Step();  // the first frames are drawn: nothing was shown before
    EXPECT_EQ(DrawnOver(5), 0);
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"moved", [&] { picture->Rect().anchoredPosition.x += 40; }},
        {"resized", [&] { picture->Rect().sizeDelta.y -= 50; }},
        {"turned", [&] { picture->Rect().localRotation = 15; }},
        {"hidden", [&] { picture->SetActive(false); }},
        {"shown", [&] { picture->SetActive(true); }},
        {"tinted",
         [&] {
             image->color = {0.5f, 1, 1, 1};
         }},
        {"faded", [&] { group->alpha = 0.5f; }},
        {"re-texted", [&] { label->text = "Goodbye"; }},
        {"new picture", [&] { image->sprite = Solid(0x20C040FF); }},
        {"filled", [&] { image->type = Image::Type::Filled, image->fillAmount = 0.5f; }},
        {"on top", [&] { picture->Parent()->SetAsFirstSibling(); }},
        {"scene loaded", [&] { SceneManager::LoadSceneNow("S"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        if (std::string(c.what) == "scene loaded") {
            // Everything is new: find the objects again.
            picture = harness.Find("S/Root/Mask/Picture");
            ASSERT_NE(picture, nullptr);
            image = picture->GetComponent<Image>();
            label = harness.Find("S/Root/Text")->GetComponent<Label>();
            group = harness.Find("S/Root")->GetComponent<CanvasGroup>();
        }
        EXPECT_EQ(DrawnOver(1), 1);
        EXPECT_EQ(DrawnOver(3), 0);
        ExpectTargetShowsTheCurrentState();
    }
    // A change undone within one frame leaves the screen as it was: nothing to draw.
    picture->Rect().anchoredPosition.x += 10;
    picture->Rect().anchoredPosition.x -= 10;
    EXPECT_EQ(DrawnOver(1), 0);
}

TEST_F(ChangedFrameTest, ARunningTweenDrawsEveryFrameAndNothingOnceItHasEnded) {
    harness.Step();
    int completed = 0;
    DOScale(picture->Rect(), 1.5f, 0.25f).OnComplete([&] { ++completed; });
    EXPECT_EQ(DrawnOver(10), 10);
    harness.Step(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(DrawnOver(5), 0);
    // Logic still runs on frames that draw nothing.
    const long framesRun = harness.App().FramesRun();
    harness.Step(4);
    EXPECT_EQ(harness.App().FramesRun(), framesRun + 4);
}

TEST_F(ChangedFrameTest, AnInvalidatedFrameIsDrawnAgainAndACaptureDrawsItsOwn) {
    harness.Step();
    EXPECT_EQ(DrawnOver(2), 0);
    draw.GetDisplay().Invalidate();  // as when the window is exposed or resized
    EXPECT_EQ(DrawnOver(2), 1);
    // A capture draws the current state itself, changed or not (screenshots); the target
    // then shows it, so the next unchanged frame has nothing to draw.
    picture->Rect().anchoredPosition.y += 30;
    PixelImage captured = draw.CaptureFrame();
    ASSERT_FALSE(captured.Empty());
    EXPECT_EQ(DrawnOver(2), 0);
    ExpectTargetShowsTheCurrentState();
    picture->Rect().anchoredPosition.y += 30;
    EXPECT_EQ(DrawnOver(2), 1);
}

// A playing video sets the pace of a screen it is on: a tween beside it is shown with the
// video's frames, no more often; a paused video, or one wholly covered, sets no pace.
TEST_F(ChangedFrameTest, APlayingVideoOnScreenSetsThePaceOfTheFramesShown) {
    PixelImage frame(8, 8, 0x102030FF);
    std::shared_ptr<Texture> video = Texture::FromPixels(frame, "video");
    GameObject& screen = *picture->Parent()->Parent();
    GameObject& shown = Box(screen, "Video", {600, 100, 300, 200});
    shown.AddComponent<Image>().sprite = std::make_shared<Sprite>(video, Rect{0, 0, 8, 8});
    shown.SetSiblingIndex(1);  // over the backdrop, under the rest
    harness.Step(2);
    // 60 frames of play with a video of 12 frames a second (a new frame every 5th) and a tween
    // that changes the screen in every one of them.
    auto play = [&](bool playing) {
        video->SetFramePace(playing ? 12 : 0);
        DOScale(picture->Rect(), 2.0f, 1.0f);
        long drawn = 0;
        for (int f = 0; f < 60; ++f) {
            if (f % 5 == 0) {
                frame.rgba[0] = static_cast<std::uint8_t>(f);
                video->ReplacePixels(frame.rgba.data(), frame.rgba.size());
            }
            drawn += DrawnOver(1);
        }
        Tweens::KillAll();
        picture->Rect().localScale = {1, 1};
        // The video stalls: what waited for its next frame is shown a frame and a half on.
        harness.Step(10);
        return drawn;
    };
    EXPECT_EQ(play(true), 12);
    ExpectTargetShowsTheCurrentState();
    EXPECT_EQ(play(false), 60);
    // Under the opaque backdrop: the video is not seen and sets no pace.
    shown.SetAsFirstSibling();
    harness.Step(2);
    EXPECT_EQ(play(true), 60);
}

TEST(RecordedFrame, ATextureGoneAndAnotherAtItsPlaceStillCountsAsAChange) {
    std::string error;
    auto renderer = Renderer::CreateHeadless(54, 96, error);
    ASSERT_TRUE(renderer) << error;
    auto drawOnce = [&](std::uint32_t rgba) {
        auto sprite = Solid(rgba);
        renderer->BeginRecording();
        renderer->DrawSprite(*sprite, {0, 0, 1080, 1920}, Color::White());
        bool changed = renderer->EndRecording();
        if (changed) renderer->DrawRecording();
        return changed;
    };
    EXPECT_TRUE(drawOnce(0xFF0000FF));
    EXPECT_TRUE(drawOnce(0x00FF00FF));  // a new texture, whatever its address
    PixelImage shown = renderer->Capture({0, 0, 1, 1});
    EXPECT_EQ(shown.At(0, 0)[1], 255);
    renderer->BeginRecording();
    EXPECT_TRUE(renderer->EndRecording());  // an empty frame differs from a drawn one
    // The frame shown keeps no picture alive.
    const int live = Texture::LiveCount();
    {
        auto sprite = Solid(0x0000FFFF);
        renderer->BeginRecording();
        renderer->DrawSprite(*sprite, {0, 0, 1080, 1920}, Color::White());
        ASSERT_TRUE(renderer->EndRecording());
        renderer->DrawRecording();
    }
    EXPECT_EQ(Texture::LiveCount(), live);
}

// On an accelerated window a changed frame is redrawn only over the pixels its changed calls
// touch (where a picture was and where it is now); what it shows is the frame drawn whole.
TEST(RecordedFrame, AWindowRedrawnInPartShowsWhatTheWholeFrameDraws) {
    std::string error;
    auto renderer = Renderer::CreateWindowed("partial", 270, 480, error);
    if (!renderer || renderer->Software()) GTEST_SKIP() << "no accelerated window here " << error;
    auto back = Pattern();
    auto red = Solid(0xE04060FF), glass = Solid(0x30C0F080);
    // A clipped, unchanged part is a group: from the second frame on it is copied from its picture.
    const int backdropKey = 0;
    auto frame = [&](float x) {
        renderer->BeginRecording();
        renderer->DrawSprite(*back, {0, 0, 1080, 1920}, Color::White());
        renderer->PushClip({100, 400, 880, 1200});
        renderer->BeginGroup(&backdropKey);
        renderer->DrawSprite(*back, {0, 0, 1080, 1920}, Color::White());
        renderer->DrawSprite(*glass, {500, 900, 300, 300}, {1, 1, 1, 0.5f});
        renderer->EndGroup();
        renderer->PopClip();
        renderer->PushClip({100, 100, 800, 1600});
        renderer->DrawSprite(*red, {x, 300, 200, 200}, Color::White());
        renderer->PopClip();
        renderer->DrawRect({x, 1500, 100, 100}, {0, 1, 0, 0.5f});
        if (renderer->EndRecording()) {
            renderer->DrawRecording();
            renderer->EndFrame();
        }
        return renderer->CaptureShown();
    };
    frame(100);
    const long whole = static_cast<long>(renderer->OutputWidth()) * renderer->OutputHeight();
    EXPECT_EQ(renderer->RedrawnPixels(), whole);
    for (float x : {140.0f, 400.0f, 860.0f}) {
        SCOPED_TRACE(x);
        const PixelImage part = frame(x);
        EXPECT_LT(renderer->RedrawnPixels(), whole / 2);
        if (x > 140) {
            EXPECT_EQ(renderer->GroupsFromPicture(), 1);
        }
        renderer->Invalidate();
        const PixelImage all = frame(x);
        EXPECT_EQ(renderer->RedrawnPixels(), whole);
        ImageDiff d = CompareImages(part, all, 0);
        EXPECT_TRUE(d.sameSize);
        EXPECT_EQ(d.differingPixels, 0);
    }
}

// A video on whole pixels over a backdrop and a translucent panel, and a pulse far from it:
// in the video's rectangle only the video is drawn (all under it there is covered), in the
// pulse's only what lies there; the frame kept is the frame drawn whole.
TEST(RecordedFrame, AWindowRedrawnInPartDrawsInEachRectangleOnlyWhatShowsThere) {
    std::string error;
    auto renderer = Renderer::CreateWindowed("covered", 270, 480, error);  // 4 canvas units a pixel
    if (!renderer || renderer->Software()) GTEST_SKIP() << "no accelerated window here " << error;
    auto back = Pattern();
    auto glass = Solid(0x30C0F080);
    auto video = Texture::FromPixels(PixelImage(60, 40, 0xE04060FF), "video");
    Sprite frameOf(video, Rect{0, 0, 60, 40});
    auto frame = [&](int shade, float pulse) {
        std::vector<std::uint8_t> pixels(60 * 40 * 4, 255);
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = static_cast<std::uint8_t>(shade + i / 240);
        EXPECT_TRUE(video->ReplacePixels(pixels.data(), pixels.size()));
        renderer->BeginRecording();
        renderer->DrawSprite(*back, {0, 0, 1080, 1920}, Color::White());
        renderer->DrawSprite(*glass, {80, 1120, 800, 760}, {1, 1, 1, 0.8f});  // reaching out of the video
        renderer->DrawSprite(frameOf, {120, 1200, 720, 640}, Color::White());
        renderer->DrawRect({400 - pulse, 200 - pulse, 200 + 2 * pulse, 100 + 2 * pulse}, {0, 1, 0, 0.5f});
        if (renderer->EndRecording()) {
            renderer->DrawRecording();
            renderer->EndFrame();
        }
        return renderer->CaptureShown();
    };
    frame(0, 0);
    for (const auto& [shade, pulse] : std::vector<std::pair<int, float>>{{30, 4}, {60, 8}, {90, 2}}) {
        SCOPED_TRACE(shade);
        const PixelImage part = frame(shade, pulse);
        ASSERT_EQ(renderer->RedrawnAreas(), 2);
        // The video in its rectangle; the backdrop and the fill in the pulse's.
        EXPECT_EQ(renderer->DrawCalls(), 3);
        renderer->Invalidate();
        const PixelImage all = frame(shade, pulse);
        ImageDiff d = CompareImages(part, all, 0);
        EXPECT_TRUE(d.sameSize);
        EXPECT_EQ(d.differingPixels, 0);
    }
}

TEST(RecordedFrame, AWindowRedrawnInFarApartPlacesRedrawsAndShowsOnlyThem) {
    std::string error;
    auto renderer = Renderer::CreateWindowed("parts", 270, 480, error);
    if (!renderer || renderer->Software()) GTEST_SKIP() << "no accelerated window here " << error;
    auto back = Pattern();
    // Two small things changing at the top and the bottom of the screen (a video and a pulsing
    // button): redrawn as two rectangles, not as the band between them.
    auto video = Texture::FromPixels(PixelImage(80, 80, 0xE04060FF), "video");
    Sprite red(video, Rect{0, 0, 80, 80});
    auto frame = [&](float x, float pulse) {
        std::vector<std::uint8_t> pixels(80 * 80 * 4, 255);
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = static_cast<std::uint8_t>(x);
        ASSERT_TRUE(video->ReplacePixels(pixels.data(), pixels.size()));  // the video's next frame
        renderer->BeginRecording();
        renderer->DrawSprite(*back, {0, 0, 1080, 1920}, Color::White());
        renderer->DrawSprite(red, {x, 1600, 120, 120}, Color::White());
        renderer->DrawRect({400 - pulse, 200 - pulse, 200 + 2 * pulse, 100 + 2 * pulse}, {0, 1, 0, 0.5f});
        if (renderer->EndRecording()) {
            renderer->DrawRecording();
            renderer->EndFrame();
        }
    };
    frame(100, 0);
    const long whole = static_cast<long>(renderer->OutputWidth()) * renderer->OutputHeight();
    EXPECT_EQ(renderer->RedrawnAreas(), 1);
    for (const auto& [x, pulse] : std::vector<std::pair<float, float>>{{130, 4}, {160, 8}, {190, 2}}) {
        SCOPED_TRACE(x);
        frame(x, pulse);
        EXPECT_EQ(renderer->RedrawnAreas(), 2);
        EXPECT_LT(renderer->RedrawnPixels(), whole / 10);
        // The video's new frame is what is drawn (its middle: red as the frame's).
        const PixelImage kept = renderer->CaptureShown();
        EXPECT_EQ(kept.At(static_cast<int>((x + 60) * kept.width / 1080), kept.height * 275 / 1920)[0],
                  static_cast<std::uint8_t>(x));
        // The window shows the whole frame as drawn, whether it was shown in part or whole.
        const PixelImage shown = WindowPixels(renderer->SdlWindow(), renderer->OutputWidth(), renderer->OutputHeight());
        if (shown.Empty()) continue;
        ImageDiff d = CompareImages(shown, renderer->CaptureShown(), 0);
        EXPECT_TRUE(d.sameSize);
        EXPECT_EQ(d.differingPixels, 0) << (renderer->ShowsInPart() ? "shown in part" : "shown whole");
    }
}

}  // namespace
