/*
 * Joins the renderer and SDL's events to the application's frame loop. Attach installs DrawFrame
 * as the draw hook and, with a window, PumpEvents as the platform hook, which turns events into
 * input, focus changes or redraws. DrawFrame records the scenes first and draws the recording only
 * if there is something new to show. Captures share the renderer but draw whether or not anything
 * changed.
 */
#include "engine/Display.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PointerEvents.h"
#include "engine/ui/CanvasDrawer.h"

namespace engine {

namespace {
Display* g_display = nullptr;

Key KeyFromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default:
            // Mapped by distance from F1, so F3 becomes Key::F1 + 2; this needs the function keys
            // to be consecutive in Key as well.
            if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
            return Key::Unknown;
    }
}
}  // namespace

// Returns nullptr if no renderer can be made; error is handed to the renderer's factory for the
// reason. Sizes and dpi left unset take the defaults, and g_display changes only on success.
std::unique_ptr<Display> Display::Create(const DisplayOptions& options, std::string& error) {
    std::unique_ptr<Display> d(new Display());
    d->m_options = options;
    if (options.headless) {
        d->m_renderer = Renderer::CreateHeadless(options.width.value_or(kDefaultHeadlessWidth),
                                                 options.height.value_or(kDefaultHeadlessHeight), error);
        if (d->m_renderer) d->m_renderer->SetHeadlessDpi(options.dpi.value_or(kDefaultDpi));
    } else {
        d->m_renderer = Renderer::CreateWindowed(options.title, options.width.value_or(kDefaultWindowWidth),
                                                 options.height.value_or(kDefaultWindowHeight), error);
    }
    if (!d->m_renderer) return nullptr;
    g_display = d.get();
    DisplayMetrics m = d->Metrics();
    char line[160];
    std::snprintf(line, sizeof line, "[Display:] %s %dx%d px, %.0f dpi", options.headless ? "headless" : "window",
                  m.widthPx, m.heightPx, static_cast<double>(m.dpi));
    Log::Info(line);
    return d;
}

// The hooks hold this display and its renderer, so they are removed before either goes. The
// attached application is used here and must therefore outlive the display.
Display::~Display() {
    if (m_app) {
        m_app->SetDrawHook(nullptr);
        m_app->SetPlatformEventHook(nullptr);
        Input::SetScreenToCanvas(nullptr);
    }
    if (g_display == this) g_display = nullptr;
}

Display* Display::Instance() { return g_display; }

DisplayMetrics Display::Metrics() const { return m_renderer->Metrics(); }

void Display::Attach(Application& app) {
    m_app = &app;
    Renderer* r = m_renderer.get();
    Input::SetScreenToCanvas([r](Vec2 px) { return r->WindowToCanvas(px); });
    app.SetDrawHook([this] { DrawFrame(); });
    // Headless there is no window to take events from, so input comes only from whoever injects
    // it.
    if (!Headless()) app.SetPlatformEventHook([this, &app] { PumpEvents(app); });
}

void Display::PumpEvents(Application& app) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The overlay is asked first, and an event it takes goes no further, whatever its type.
        if (m_overlay && m_overlay->TakeEvent(&e)) continue;
        switch (e.type) {
            case SDL_QUIT: app.Quit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    // The new size is read before the redraw is asked for, so that the next frame
                    // is laid out for it.
                    m_renderer->RefreshOutputSize();
                    m_renderer->Invalidate();
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                    m_renderer->Invalidate();  // the window's pixels may be gone: show the frame again
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.OnFocusChanged(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.OnFocusChanged(false);
                break;
            case SDL_KEYDOWN:
                // Repeats of a held key are dropped: one press gives one key-down.
                if (!e.key.repeat)
                    if (Key k = KeyFromSdl(e.key.keysym.sym); k != Key::Unknown) Input::InjectKeyDown(k);
                break;
            case SDL_KEYUP:
                if (Key k = KeyFromSdl(e.key.keysym.sym); k != Key::Unknown) Input::InjectKeyUp(k);
                break;
            case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
            case SDL_MOUSEWHEEL:
                if (auto w = TranslateWheelEvent(e, *m_renderer)) Input::InjectWheel(w->canvas, w->steps);
                break;
            default:
                // Any other event is tried as a pointer event; one that does not translate is
                // dropped.
                if (auto p = TranslatePointerEvent(e, *m_renderer)) {
                    switch (p->kind) {
                        case PointerSample::Kind::Down: Input::InjectPointerDown(p->canvas, p->pointerId); break;
                        case PointerSample::Kind::Move: Input::InjectPointerMove(p->canvas, p->pointerId); break;
                        case PointerSample::Kind::Up: Input::InjectPointerUp(p->canvas, p->pointerId); break;
                    }
                }
                break;
        }
    }
}

void Display::DrawScenes() {
    m_renderer->BeginFrame(m_options.clearColor);
    DrawAllScenes(*m_renderer);
}

void Display::DrawFrame() {
    // Counts each call, including those that return below without showing a frame; m_framesDrawn
    // counts the shown ones.
    ++m_framesOffered;
    // Pictures whose decode has ended are put in before drawing. Under reproducible runs this
    // waits for the decodes: a picture asked for during the frame shows in that frame, on any
    // machine, as it did when pictures were decoded here.
    PictureDecodes::Poll();
    // Taken after the decodes, so waiting for pictures is not part of the measured frame time.
    const auto start = std::chrono::steady_clock::now();
    m_renderer->BeginRecording(m_options.clearColor);
    DrawAllScenes(*m_renderer);
    // Has to come before EndRecording, whose result decides whether this frame is drawn at all.
    if ((m_overlay && m_overlay->Changed()) || m_redrawAlways) m_renderer->Invalidate();
    if (!m_renderer->EndRecording()) return;  // nothing on screen changed: nothing new to show
    if (!m_redrawAlways) {
        // A video on screen sets the pace; a stalled one holds the rest back no longer than
        // one and a half of its frames.
        const double pace = m_renderer->PaceOfWaitingVideo();
        // For a video at 30 frames a second the limit is 1.5 / 30 = 0.05 s: with the last frame
        // shown 0.03 s ago this one is held back, at 0.06 s it is drawn. A negative m_lastShownAt
        // never holds a frame back.
        if (pace > 0 && m_lastShownAt >= 0 && Time::unscaledTime() - m_lastShownAt < 1.5 / pace) return;
    }
    // The panels draw over the whole frame: with them the frame is drawn whole.
    m_renderer->SetPartialRedraw(m_overlay == nullptr);
    m_renderer->DrawRecording();
    if (m_overlay) m_overlay->Draw(*m_renderer);
    m_renderer->EndFrame();
    m_lastShownAt = Time::unscaledTime();
    const float ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The list grows to kKeptFrameTimes and then serves as a ring, the frame count modulo its size
    // picking the oldest entry to overwrite. The count goes up only after the time is stored, so
    // it names the slot for this frame.
    if (m_drawnMs.size() < kKeptFrameTimes) m_drawnMs.push_back(ms);
    else m_drawnMs[static_cast<std::size_t>(m_framesDrawn) % kKeptFrameTimes] = ms;
    ++m_framesDrawn;
}

double Display::MedianDrawnFrameMs(int last) const {
    // A negative last counts as 0, and asking for more than is kept uses what there is.
    const std::size_t n = std::min(m_drawnMs.size(), static_cast<std::size_t>(std::max(last, 0)));
    if (n == 0) return 0;
    // The ring's newest n entries, oldest first.
    std::vector<float> times;
    times.reserve(n);
    const std::size_t size = m_drawnMs.size();
    const std::size_t end = static_cast<std::size_t>(m_framesDrawn) % size;  // one past the newest
    // Adding size before taking n off keeps the unsigned index from wrapping below zero. With size
    // 4, 6 frames drawn and n 2, end is 2 and the entries read are 0 and 1, the newest.
    for (std::size_t k = 0; k < n; ++k) times.push_back(m_drawnMs[(end + size - n + k) % size]);
    std::nth_element(times.begin(), times.begin() + static_cast<long>(n / 2), times.end());
    // For an even n this is the upper of the two middle values: of 4 times, the third smallest.
    return times[n / 2];
}

void Display::DrawForCapture() {
    PictureDecodes::Poll();  // as DrawFrame
    if (Headless()) {
        // The target is what is shown: drawn as a changed frame would be.
        m_renderer->BeginRecording(m_options.clearColor);
        DrawAllScenes(*m_renderer);
        // The result is ignored, because a capture needs the picture even when nothing changed.
        m_renderer->EndRecording();
        m_renderer->DrawRecording();
        if (m_overlay) m_overlay->Draw(*m_renderer);
        return;
    }
    // With a window the scenes are drawn directly, without a recording.
    DrawScenes();
    if (m_overlay) m_overlay->Draw(*m_renderer);
    m_renderer->Invalidate();  // drawn but not shown: the next frame is shown afresh
}

PixelImage Display::CaptureFrame() {
    DrawForCapture();
    return m_renderer->Capture();
}

// Draws the whole frame as well; only the reading back is limited to the given pixels.
PixelImage Display::CaptureFrame(const PixelRect& pixels) {
    DrawForCapture();
    return m_renderer->Capture(pixels);
}

// Draws the scenes alone, without the overlay, at a size of the caller's choosing.
PixelImage Display::RenderScenesOffscreen(int width, int height) {
    return m_renderer->RenderOffscreen(
        width, height, [this] { DrawAllScenes(*m_renderer); }, m_options.clearColor);
}

// Draws just root and what is below it, over Color::Clear() in place of the display's own clear
// colour.
PixelImage Display::RenderObjectOffscreen(GameObject& root, int width, int height) {
    return m_renderer->RenderOffscreen(
        width, height, [this, &root] { DrawSubtree(*m_renderer, root); }, Color::Clear());
}

// False if the capture is empty or the file cannot be written; the log line appears only once the
// file is saved.
bool Display::SaveScreenshot(const std::filesystem::path& path) {
    PixelImage frame = CaptureFrame();
    if (frame.Empty()) return false;
    if (!SavePng(frame, path)) return false;
    Log::Info("[Display:] screenshot written to " + path.string());
    return true;
}

}  // namespace engine
