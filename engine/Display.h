#pragma once
// The game's screen: a window (resizable, 540 x 960 by default) or, headless, an
// off-screen software target (1080 x 1920 by default) that gives the same pixels on
// every run and opens no video or audio device. Attach() hooks it into the frame
// loop: platform events (window, mouse, touch, keys) in, every scene drawn out (headless,
// only when a capture asks or the application draws every frame), and only the frames in
// which something on screen changed.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DisplayMetrics.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"

namespace engine {

class Application;
class GameObject;

// Something drawn over every scene, in each frame shown and in every capture (the
// immediate-mode panels). Its events come before the game's.
class DisplayOverlay {
public:
    virtual ~DisplayOverlay() = default;
    // One platform event (an SDL_Event); true when the overlay keeps it from the game.
    virtual bool TakeEvent(const void* sdlEvent) = 0;
    // True when the overlay would draw something other than in the frame last shown.
    virtual bool Changed() = 0;
    // Draws the overlay into the target, over what is there.
    virtual void Draw(Renderer& renderer) = 0;
};

struct DisplayOptions {
    bool headless = false;
    std::optional<int> width;  // window or target size in pixels; defaults above
    std::optional<int> height;
    std::optional<float> dpi;  // headless only (a window asks SDL)
    std::string title = GAME_NAME;
    Color clearColor = Color::Black();
};

class Display {
public:
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Opens the window or the headless target; nullptr with error on failure.
    static std::unique_ptr<Display> Create(const DisplayOptions& options, std::string& error);
    // The display most recently created and still alive, or nullptr.
    static Display* Instance();

    // Sets the application's draw and platform-event hooks and the input mapping.
    void Attach(Application& app);
    Renderer& GetRenderer() { return *m_renderer; }
    DisplayMetrics Metrics() const;
    bool Headless() const { return m_renderer->Headless(); }

    // Lays out and draws every scene into the target (does not present it).
    void DrawScenes();
    // The draw hook: lays out every scene and, when anything on screen differs from the
    // frame last shown (or Invalidate was called), draws and shows the frame; an unchanged
    // frame draws and shows nothing. A screen with a playing video on it is shown at the
    // video's pace: its other changes wait for the video's next frame (a little longer than
    // a frame of the video at most).
    void DrawFrame();
    // The next DrawFrame draws and shows its frame even if nothing changed.
    void Invalidate() { m_renderer->Invalidate(); }
    // The current state drawn afresh and read back: the whole frame or a pixel rectangle.
    PixelImage CaptureFrame();
    PixelImage CaptureFrame(const PixelRect& pixels);
    // Every scene, or one object's subtree, drawn off screen at width x height.
    PixelImage RenderScenesOffscreen(int width, int height);
    PixelImage RenderObjectOffscreen(GameObject& root, int width, int height);
    // CaptureFrame written as a PNG file; false (logged) on failure.
    bool SaveScreenshot(const std::filesystem::path& path);

    // The overlay drawn over the scenes (nullptr: none); the caller keeps it alive.
    void SetOverlay(DisplayOverlay* overlay) {
        m_overlay = overlay;
        Invalidate();
    }
    DisplayOverlay* Overlay() const { return m_overlay; }

    // Every DrawFrame draws and shows its frame, changed or not (for timing a drawn frame).
    void SetRedrawAlways(bool always) { m_redrawAlways = always; }
    bool RedrawAlways() const { return m_redrawAlways; }
    // Frames drawn and shown by DrawFrame since creation (unchanged frames are not).
    long FramesDrawn() const { return m_framesDrawn; }
    // How long the frames DrawFrame drew took (layout, drawing and showing), in ms: the
    // median of the last `last` drawn (at most the last 240 are kept); 0 when none was drawn.
    double MedianDrawnFrameMs(int last = 240) const;
    // Times DrawFrame ran (drawn or found unchanged).
    long FramesOffered() const { return m_framesOffered; }

private:
    Display() = default;
    void PumpEvents(Application& app);
    // Draws the current state for a capture (always, changed or not).
    void DrawForCapture();
    std::unique_ptr<Renderer> m_renderer;
    DisplayOptions m_options;
    Application* m_app = nullptr;
    DisplayOverlay* m_overlay = nullptr;
    long m_framesDrawn = 0;
    long m_framesOffered = 0;
    bool m_redrawAlways = false;
    float m_lastShownAt = -1;      // unscaled seconds when DrawFrame last showed a frame
    std::vector<float> m_drawnMs;  // the last drawn frames' times, a ring of kKeptFrameTimes
    static constexpr std::size_t kKeptFrameTimes = 240;
};

}  // namespace engine
