// The immediate-mode layer: panels drawn over the scenes (in captures too), pictures of
// the game's sprites in a panel, unchanged frames left alone, and window input that a
// panel wants kept from the game.
#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>

#include "engine/Display.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/imgui/ImGuiLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A borderless window filling a rectangle with one colour.
void Block(const char* name, ImVec2 at, ImVec2 size, ImU32 colour) {
    // Position and size apply to the next Begin, so they have to be set before it.
    ImGui::SetNextWindowPos(at);
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, colour);
    // Without a border the colour reaches the window's edges.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    // ImGui wants End after each Begin, whatever Begin returned. Both pushes are popped as well,
    // or the colour and border would carry over to windows built later.
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

// Allows each colour channel to be off by up to 8, so 247 passes for 255 and 246 does not. Alpha
// is not compared.
bool Near(const PixelImage& image, int x, int y, int r, int g, int b) {
    const auto* p = image.At(x, y);
    return std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8;
}

TEST(ImGuiLayer, PanelsAreDrawnOverTheScenesInCapturesAndCanBeRemoved) {
    Harness harness;
    HarnessDraw draw(harness, 200, 200);
    // Built last because it takes the display from draw and the app from harness; being destroyed
    // in reverse order, it goes before both.
    ImGuiLayer layer(draw.GetDisplay(), harness.App());
    int calls = 0;
    const int id = layer.AddPanel([&] {
        ++calls;
        Block("red", {10, 10}, {80, 80}, IM_COL32(255, 0, 0, 255));
    });
    harness.Step(2);
    EXPECT_EQ(calls, 2);  // once per frame
    PixelImage frame = draw.CaptureFrame();
    ASSERT_FALSE(frame.Empty());
    // The block spans 10 to 90 on both axes, so 50 is well inside it and 150 well outside.
    EXPECT_TRUE(Near(frame, 50, 50, 255, 0, 0));
    EXPECT_TRUE(Near(frame, 150, 150, 0, 0, 0));  // outside the panel: the scenes' clear colour

    layer.RemovePanel(id);
    harness.Step();
    // Still 2: neither the capture before the removal nor the step after it ran the panel's
    // function.
    EXPECT_EQ(calls, 2);
    frame = draw.CaptureFrame();
    EXPECT_TRUE(Near(frame, 50, 50, 0, 0, 0));
}

TEST(ImGuiLayer, ShowsTheGameSpritesAndRedrawsOnlyWhatChanged) {
    Harness harness;
    HarnessDraw draw(harness, 120, 120);
    ImGuiLayer layer(draw.GetDisplay(), harness.App());
    PixelImage green(4, 4, 0xFF00FF00u);  // bytes r=0 g=255 b=0 a=255 (little-endian word)
    // Writes all 16 pixels (4 x 4) byte by byte, so the colour does not depend on the byte order
    // of the word above.
    for (int i = 0; i < 16; ++i) {
        green.rgba[i * 4] = 0;
        green.rgba[i * 4 + 1] = 255;
        green.rgba[i * 4 + 2] = 0;
        green.rgba[i * 4 + 3] = 255;
    }
    auto texture = Texture::FromPixels(green, "green");
    Sprite sprite(texture, {0, 0, 4, 4});
    // The panel captures this by reference, so a new value moves the window on the next step.
    float x = 20;
    layer.AddPanel([&] {
        ImGui::SetNextWindowPos({x, 20});
        ImGui::SetNextWindowSize({60, 60});
        ImGui::Begin("picture", nullptr, ImGuiWindowFlags_NoDecoration);
        // The sprite becomes a texture id and two corners in texture coordinates, which is the
        // form ImGui::Image takes.
        const auto ref = ImGuiLayer::Image(sprite);
        ImGui::Image(ref.textureId, {40, 40}, {ref.u0, ref.v0}, {ref.u1, ref.v1});
        ImGui::End();
    });
    harness.Step();
    EXPECT_TRUE(layer.Changed());
    PixelImage frame = draw.CaptureFrame();
    EXPECT_GT(layer.LastTriangles(), 0);
    // The window starts at 20 and the picture is 40 wide, so 45 falls inside the picture for any
    // window padding up to 25.
    EXPECT_TRUE(Near(frame, 45, 45, 0, 255, 0));
    harness.Step();
    EXPECT_FALSE(layer.Changed());  // the same panels as drawn
    x = 40;
    harness.Step();
    EXPECT_TRUE(layer.Changed());
}

TEST(ImGuiLayer, WindowEventsThePanelsWantAreKeptFromTheGame) {
    struct Case {
        Uint32 type;
        bool wantsPointer, wantsKeyboard, kept;
    };
    // Mouse events follow wantsPointer alone, and key and text events wantsKeyboard alone. Quit,
    // window and finger events reach the game even when the panels want both.
    const Case cases[] = {
        {SDL_MOUSEBUTTONDOWN, true, false, true},
        {SDL_MOUSEBUTTONDOWN, false, true, false},
        {SDL_MOUSEMOTION, true, false, true},
        {SDL_MOUSEWHEEL, true, false, true},
        {SDL_MOUSEBUTTONUP, false, false, false},
        {SDL_KEYDOWN, false, true, true},
        {SDL_KEYDOWN, true, false, false},
        {SDL_TEXTINPUT, false, true, true},
        {SDL_QUIT, true, true, false},
        {SDL_WINDOWEVENT, true, true, false},
        {SDL_FINGERDOWN, true, true, false},
    };
    // KeepsFromGame is static and gets both wants as arguments, so the whole table is checked
    // without a layer or a window.
    for (const Case& c : cases)
        EXPECT_EQ(ImGuiLayer::KeepsFromGame(c.type, c.wantsPointer, c.wantsKeyboard), c.kept)
            << c.type << " " << c.wantsPointer << c.wantsKeyboard;
}

TEST(ImGuiLayer, AWindowedLayerTakesEventsThroughTheSdlBackend) {
    std::string error;
    DisplayOptions options;
    options.width = 300;
    options.height = 300;
    Harness harness;
    auto display = Display::Create(options, error);  // the dummy video driver's window
    // A machine that cannot open a window skips this test instead of failing it.
    if (!display) GTEST_SKIP() << "no window: " << error;
    // The display is attached to the app before the layer is built on the two and before any frame
    // is stepped.
    display->Attach(harness.App());
    ImGuiLayer layer(*display, harness.App());
    layer.AddPanel([] { Block("panel", {0, 0}, {100, 100}, IM_COL32(0, 0, 255, 255)); });
    harness.Step(2);
    // One frame is built for each step.
    EXPECT_EQ(layer.FramesBuilt(), 2);
    EXPECT_FALSE(layer.WantsPointer());  // the pointer is nowhere over the panel
    // Zeroed first so that no field but the type holds a value. A quit event is neither pointer
    // nor keyboard input, so the layer leaves it to the game, as in the table of the test before.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(layer.TakeEvent(&quit));
}

}  // namespace
