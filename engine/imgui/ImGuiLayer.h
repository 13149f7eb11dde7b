#pragma once
// Immediate-mode panels (Dear ImGui) over the screen: developer panels over the game and
// the authoring tool's panels. One layer per display. Each frame, before the game's own
// update, the layer starts an immediate-mode frame, runs every panel function and ends the
// frame; the display draws the result over every scene (in the window, in headless runs
// and in every capture and screenshot). Window events reach the panels first: a pointer
// or key event that a panel wants (the pointer is over a panel, a text field has focus)
// does not reach the game.
//
// Drawn by our own small function over SDL's renderer (triangles with SDL_RenderGeometry).
// A picture shown in a panel is an engine::Texture (ImTextureID is a Texture*), so panels
// show the game's own sprites; the texture must stay alive while the frame is drawn.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"

struct ImDrawData;
struct ImGuiContext;

namespace engine {

class Application;
class Sprite;
class Texture;

struct ImGuiLayerOptions {
    // Font size in pixels of the target (a font from fonts-dejavu-core; ImGui's own when missing).
    float fontPixels = 18.0f;
    // Widget sizes and spacing scaled by this (large targets such as 1080 x 1920).
    float uiScale = 1.0f;
};

class ImGuiLayer : public DisplayOverlay {
public:
    using Panel = std::function<void()>;

    // Creates the layer on the display and hooks it into the application's frames; the
    // display draws it until the layer goes. At most one layer exists at a time.
    ImGuiLayer(Display& display, Application& app, ImGuiLayerOptions options = {});
    ~ImGuiLayer() override;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // The live layer, or nullptr.
    static ImGuiLayer* Instance();

    // Adds a function that draws panels; called once per frame in the order added.
    int AddPanel(Panel panel);
    void RemovePanel(int id);

    // Builds one immediate-mode frame now (the frame loop calls it before each update).
    void BuildFrame(float dt);
    // Frames built since creation.
    long FramesBuilt() const { return m_framesBuilt; }
    // Whether the panels want the pointer or the keyboard (as of the last frame built).
    bool WantsPointer() const;
    bool WantsKeyboard() const;

    // A picture of a sprite for ImGui::Image: the texture id and the sprite's UV rectangle.
    struct ImageRef {
        void* textureId = nullptr;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    static ImageRef Image(const Sprite& sprite);

    // Whether a window event of this SDL type stays with the panels: pointer events while
    // they want the pointer, key and text events while they want the keyboard; window,
    // quit and touch events always reach the game.
    static bool KeepsFromGame(unsigned eventType, bool wantsPointer, bool wantsKeyboard);

    // DisplayOverlay.
    bool TakeEvent(const void* sdlEvent) override;
    bool Changed() override;
    void Draw(Renderer& renderer) override;

    // Triangles drawn by the last Draw (tests and benchmarks).
    int LastTriangles() const { return m_lastTriangles; }

private:
    Display& m_display;
    ImGuiContext* m_context = nullptr;
    std::shared_ptr<Texture> m_fontTexture;
    std::vector<std::pair<int, Panel>> m_panels;
    int m_nextPanel = 1;
    long m_framesBuilt = 0;
    bool m_backend = false;  // the SDL2 platform backend drives input (window only)
    unsigned long long m_builtSignature = 0;
    unsigned long long m_drawnSignature = 0;
    bool m_drawnOnce = false;
    int m_lastTriangles = 0;
};

// Draws ImGui's draw data with SDL's renderer (exposed for tests).
int RenderImGuiDrawData(ImDrawData* data, Renderer& renderer);

}  // namespace engine
