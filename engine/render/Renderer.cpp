#include "engine/render/Renderer.h"

#include <SDL.h>
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/Log.h"
#include "engine/render/StretchedPart.h"

namespace engine {

namespace {
SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
constexpr float kPi = 3.14159265358979323846f;

// A recorded call against one kept without its texture (watched instead): the same call
// drawing from the same picture, still alive.
bool SameCall(const DrawCommand& a, const DrawCommand& kept, const std::weak_ptr<Texture>& keptTexture) {
    return a.kind == kept.kind && a.source == kept.source && a.target == kept.target && a.tint == kept.tint &&
           a.border == kept.border && a.value == kept.value && a.generation == kept.generation &&
           a.texture.get() == keptTexture.lock().get();
}
}  // namespace

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int width, int height,
                                                   std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_ownsVideo = true;
    // The 2D renderer tests no depth and no stencil: a GL context asks for neither buffer
    // (with a software GL driver each would be a window-sized buffer in our memory).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    r->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    r->m_renderer = SDL_CreateRenderer(r->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r->m_renderer) r->m_renderer = SDL_CreateRenderer(r->m_window, -1, 0);
    if (!r->m_renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    r->m_software = SDL_GetRendererInfo(r->m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!r->m_software && info.name && std::strcmp(info.name, "opengl") == 0)
        r->m_partialPresent = PartialPresent::For(r->m_window);
    r->RefreshOutputSize();
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height, std::string& error) {
    if (width < 1 || height < 1) {
        error = "headless target needs a positive size";
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!r->m_surface) {
        error = std::string("cannot allocate the frame: ") + SDL_GetError();
        return nullptr;
    }
    r->m_renderer = SDL_CreateSoftwareRenderer(r->m_surface);
    if (!r->m_renderer) {
        error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    r->m_mapping = CanvasMapping(width, height);
    r->m_software = true;
    return r;
}

Renderer::~Renderer() {
    for (auto& [key, cache] : m_groupCaches) ReleaseGroupCache(cache);
    ReleaseBackdrop();
    if (m_frameTarget) SDL_DestroyTexture(m_frameTarget);
    for (auto& [key, kept] : m_scaled)
        if (kept.picture) SDL_FreeSurface(kept.picture);
    // Textures outlive renderers; drop their GPU copies before SDL frees them.
    auto textures = m_textures;
    // Pixels kept only here are not read back: a renderer goes as the game ends.
    for (Texture* t : textures) t->ReleaseGpu(false);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DisplayMetrics Renderer::Metrics() const {
    DisplayMetrics m;
    m.widthPx = OutputWidth();
    m.heightPx = OutputHeight();
    m.dpi = m_headlessDpi;
    if (m_window) {
        float ddpi = 0;
        int index = SDL_GetWindowDisplayIndex(m_window);
        if (index >= 0 && SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) m.dpi = ddpi;
        else m.dpi = kDefaultDpi;
    }
    return m;
}

void Renderer::RefreshOutputSize() {
    if (!m_window) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(m_window, &w, &h);
    m_mapping = CanvasMapping(w, h);
}

Vec2 Renderer::WindowToCanvas(Vec2 p) const {
    if (m_window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            p.x *= static_cast<float>(OutputWidth()) / ww;
            p.y *= static_cast<float>(OutputHeight()) / wh;
        }
    }
    return m_mapping.ToCanvas(p);
}

void Renderer::BeginFrame(Color clearColor) {
    m_drawCalls = 0;
    m_clips.clear();
    m_clipEmpty = false;
    SetPixelClip(nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_Color c = ToSdlColor(clearColor);
    const Rect& vp = m_mapping.Viewport();
    bool bars = vp.x >= 0.5f || vp.y >= 0.5f;
    // One pass when the canvas fills the target; otherwise black bars round the canvas colour.
    if (bars) SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    else SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    if (m_damageActive) SDL_RenderFillRect(m_renderer, nullptr);  // the clear ignores the clip
    else SDL_RenderClear(m_renderer);
    if (bars) {
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_FRect r = ToSdl(vp);
        SDL_RenderFillRectF(m_renderer, &r);
    }
}

void Renderer::EndFrame() {
    if (m_frameTargetInUse) {
        // The kept frame, redrawn where it changed, is what is shown.
        m_frameTargetInUse = false;
        m_damageActive = false;
        if (!m_frameTarget) {
            // Drawn into the back buffer that keeps the frame: only its redrawn rectangles (or
            // all of it) are copied to the window; the rest of the window still shows the
            // frame before, which is the same there.
            SDL_RenderSetClipRect(m_renderer, nullptr);
            SDL_RenderFlush(m_renderer);
            for (const PixelArea& a : m_damageRects) m_partialPresent.Show(a.x, a.y, a.w, a.h, OutputHeight());
            return;
        }
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetTextureBlendMode(m_frameTarget, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(m_frameTarget, 255, 255, 255);
        SDL_SetTextureAlphaMod(m_frameTarget, 255);
        // The window is shown whole: the kept picture goes to the back buffer and is swapped in.
        SDL_RenderCopy(m_renderer, m_frameTarget, nullptr, nullptr);
    }
    if (m_window) {
        SDL_RenderPresent(m_renderer);
        // Swapped: the back buffer no longer holds a frame to redraw in part.
        if (!m_frameTarget) m_frameTargetValid = false;
    } else {
        SDL_RenderFlush(m_renderer);
    }
}

void Renderer::BeginRecording(Color clearColor) {
    m_recording = true;
    m_recorded.clear();
    m_groupRuns.clear();
    m_groupKey = nullptr;
    m_recordedClear = clearColor;
    m_clips.clear();
    m_clipEmpty = false;
}

bool Renderer::EndRecording() {
    EndGroup();
    m_recording = false;
    m_clips.clear();
    m_clipEmpty = false;
    ++m_recordings;
    DropIdleCopies();
    if (!m_shownValid || m_shownWidth != OutputWidth() || m_shownHeight != OutputHeight() ||
        !(m_shownClear == m_recordedClear))
        return true;
    return !SameAsShown() && !ChangedOnlyUnderCovers();
}

bool Renderer::SameAsShown() const {
    if (m_recorded.size() != m_shown.size()) return false;
    for (size_t i = 0; i < m_recorded.size(); ++i) {
        if (!SameCall(m_recorded[i], m_shown[i], m_shownTextures[i])) return false;
    }
    return true;
}

double Renderer::PaceOfWaitingVideo() {
    if (!m_shownValid || m_shownWidth != OutputWidth() || m_shownHeight != OutputHeight() ||
        !(m_shownClear == m_recordedClear))
        return 0;
    double pace = 0;
    bool hiddenFound = false;
    for (size_t i = 0; i < m_recorded.size(); ++i) {
        const DrawCommand& c = m_recorded[i];
        if (!c.texture || c.texture->FramePace() <= 0) continue;
        if (!hiddenFound) {
            FindHiddenCalls();
            hiddenFound = true;
        }
        if (m_hidden[i]) continue;
        // The same video frame in the frame last shown?
        bool shownBefore = false;
        for (size_t j = 0; j < m_shown.size() && !shownBefore; ++j)
            shownBefore = m_shown[j].generation == c.generation && m_shownTextures[j].lock().get() == c.texture.get();
        if (!shownBefore) return 0;
        pace = std::max(pace, c.texture->FramePace());
    }
    return pace;
}

bool Renderer::BeginPartialFrame() {
    if (!m_partialRedraw || m_noFrameTarget || m_software || !m_window) {
        m_frameTargetValid = false;
        return false;
    }
    // Where the window can be shown a part at a time, the back buffer keeps the frame: it is
    // never swapped (a swap would leave it undefined), only copied to the window, so a
    // frame is redrawn in part straight into it, with no picture of its own to copy from.
    // The renderer does not wait for the display's refresh either way, so a copy shows
    // as a swap would.
    if (m_partialPresent.Available()) {
        if (m_frameTargetWidth != OutputWidth() || m_frameTargetHeight != OutputHeight()) {
            m_frameTargetWidth = OutputWidth();
            m_frameTargetHeight = OutputHeight();
            m_frameTargetValid = false;
        }
    } else if (!m_frameTarget || m_frameTargetWidth != OutputWidth() || m_frameTargetHeight != OutputHeight()) {
        if (m_frameTarget) SDL_DestroyTexture(m_frameTarget);
        m_frameTarget = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, OutputWidth(),
                                          OutputHeight());
        m_frameTargetWidth = OutputWidth();
        m_frameTargetHeight = OutputHeight();
        m_frameTargetValid = false;
        if (!m_frameTarget) {
            m_noFrameTarget = true;  // no target pictures here: drawn whole from now on
            return false;
        }
    }
    m_damageWhole = !m_frameTargetValid || !FindDamage(m_damageRects);
    if (m_damageWhole) m_damageRects.assign(1, PixelArea{0, 0, OutputWidth(), OutputHeight()});
    if (m_frameTarget && SDL_SetRenderTarget(m_renderer, m_frameTarget) != 0) {
        m_frameTargetValid = false;
        m_damageWhole = true;
        return false;
    }
    m_frameTargetInUse = true;
    m_frameTargetValid = true;
    m_damage = m_damageRects.front();
    m_damageActive = true;
    m_redrawnPixels = 0;
    for (const PixelArea& a : m_damageRects) m_redrawnPixels += static_cast<long>(a.w) * a.h;
    return true;
}

void Renderer::SetPixelClip(const SDL_Rect* rect) {
    if (!m_damageActive) {
        SDL_RenderSetClipRect(m_renderer, rect);
        return;
    }
    const SDL_Rect damage{m_damage.x, m_damage.y, m_damage.w, m_damage.h};
    SDL_Rect cut = damage;
    if (rect && !SDL_IntersectRect(rect, &damage, &cut)) cut = SDL_Rect{damage.x, damage.y, 0, 0};
    SDL_RenderSetClipRect(m_renderer, &cut);
}

void Renderer::DrawRecording() {
    m_recording = false;
    FindHiddenCalls();
    m_redrawnPixels = static_cast<long>(OutputWidth()) * OutputHeight();
    m_damageWhole = true;
    // Found before the frame shown is replaced by this one.
    BeginPartialFrame();
    // Headless, what lies under a dimmer that stays the same frame after frame (the screen
    // under a popup) is copied from the picture kept of it, not drawn again call by call.
    const size_t backdropEnd = OwnFrame() ? FindBackdropEnd() : kNoBackdrop;
    bool fromBackdrop = false, keepBackdrop = false;
    if (backdropEnd == kNoBackdrop) {
        ReleaseBackdrop();
    } else if (SameAsBackdrop(backdropEnd)) {
        fromBackdrop = m_backdrop.pictureKept;
        keepBackdrop = !fromBackdrop;  // the same two frames running: kept from now on
    } else {
        // Another screen under the dimmer (8 MB at 1080 x 1920): its buffer is used again.
        SDL_Surface* buffer = std::exchange(m_backdrop.picture, nullptr);
        ReleaseBackdrop();
        m_backdrop.picture = buffer;
        m_backdrop.commands.assign(m_recorded.begin(), m_recorded.begin() + static_cast<long>(backdropEnd) + 1);
        m_backdrop.textures.resize(m_backdrop.commands.size());
        for (size_t i = 0; i < m_backdrop.commands.size(); ++i) {
            m_backdrop.textures[i] = m_backdrop.commands[i].texture;
            m_backdrop.commands[i].texture.reset();
        }
        m_backdrop.clear = m_recordedClear;
        m_backdrop.width = OutputWidth();
        m_backdrop.height = OutputHeight();
    }
    m_drewFromBackdrop = fromBackdrop;
    ++m_frameNumber;
    m_groupsFromPicture = 0;
    for (auto& [key, cache] : m_groupCaches) cache.seen = false;
    // Redrawn in part: once over each damaged rectangle, everything cut to it.
    const size_t passes = m_damageActive ? m_damageRects.size() : 1;
    int calls = 0;
    for (size_t pass = 0; pass < passes; ++pass) {
        if (m_damageActive) m_damage = m_damageRects[pass];
        m_firstPass = pass == 0;
        DrawRecordedPass(backdropEnd, fromBackdrop, keepBackdrop);
        calls += m_drawCalls;
    }
    m_drawCalls = calls;
    SetPixelClip(nullptr);
    DropUnusedScaled();
    // The pictures of groups no longer drawn go.
    for (auto it = m_groupCaches.begin(); it != m_groupCaches.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        ReleaseGroupCache(it->second);
        it = m_groupCaches.erase(it);
    }
    m_shown.swap(m_recorded);
    m_recorded.clear();
    m_shownTextures.resize(m_shown.size());
    for (size_t i = 0; i < m_shown.size(); ++i) {
        m_shownTextures[i] = m_shown[i].texture;
        m_shown[i].texture.reset();
    }
    m_shownClear = m_recordedClear;
    m_shownWidth = OutputWidth();
    m_shownHeight = OutputHeight();
    m_shownValid = true;
}

void Renderer::DrawRecordedPass(size_t backdropEnd, bool fromBackdrop, bool keepBackdrop) {
    if (m_clearHidden || fromBackdrop) {
        // An opaque call covers the whole target: the clear would not show.
        m_drawCalls = 0;
        m_clips.clear();
        m_clipEmpty = false;
        SetPixelClip(nullptr);
    } else {
        BeginFrame(m_recordedClear);
    }
    // A hidden call is left out; a clip is always set (what follows draws under it).
    auto run = [this, backdropEnd, keepBackdrop](size_t i) {
        if ((!m_hidden[i] && !HiddenInPass(i)) || m_recorded[i].kind == DrawCommand::Kind::Clip) Execute(m_recorded[i]);
        if (keepBackdrop && i == backdropEnd) KeepBackdropPicture();
    };
    // A key in two runs of the frame is not one subtree's drawing: drawn call by call.
    std::unordered_map<const void*, int> runsOf;
    for (const GroupRun& group : m_groupRuns) ++runsOf[group.key];
    size_t next = 0;
    if (fromBackdrop) {
        CopyBackdropPicture();
        next = backdropEnd + 1;
    }
    for (const GroupRun& group : m_groupRuns) {
        if (group.end <= next) {
            // Inside the backdrop copied: its picture, if any, is kept for when it is drawn again.
            if (auto it = m_groupCaches.find(group.key); it != m_groupCaches.end()) it->second.seen = true;
            continue;
        }
        for (; next < group.begin; ++next) run(next);
        bool allHidden = true;
        for (size_t i = group.begin; i < group.end && allHidden; ++i)
            allHidden = m_hidden[i] || HiddenInPass(i) || m_recorded[i].kind == DrawCommand::Kind::Clip;
        if (allHidden) {
            // Covered all over: not drawn, its picture kept for when it shows again.
            if (auto it = m_groupCaches.find(group.key); it != m_groupCaches.end()) it->second.seen = true;
            for (size_t i = group.begin; i < group.end; ++i) run(i);
        } else if (runsOf[group.key] == 1) {
            DrawGroup(group);
        } else {
            for (size_t i = group.begin; i < group.end; ++i) Execute(m_recorded[i]);
        }
        next = group.end;
    }
    for (; next < m_recorded.size(); ++next) run(next);
}

size_t Renderer::FindBackdropEnd() const {
    // The last translucent fill over the whole target under no clip, outside every group.
    const int w = OutputWidth(), h = OutputHeight();
    bool clipped = false;
    size_t end = kNoBackdrop;
    for (size_t i = 0; i < m_recorded.size(); ++i) {
        const DrawCommand& c = m_recorded[i];
        if (c.kind == DrawCommand::Kind::Clip) {
            clipped = c.value != 0.0f && !(c.target.x <= 0 && c.target.y <= 0 && c.target.x + c.target.w >= w &&
                                           c.target.y + c.target.h >= h);
            continue;
        }
        if (clipped || c.kind != DrawCommand::Kind::Rect) continue;
        const std::uint8_t alpha = ToByte(c.tint.a);
        if (alpha == 0 || alpha == 255) continue;
        const Rect px = m_mapping.ToPixels(c.target);
        if (px.x <= 0 && px.y <= 0 && px.xMax() >= static_cast<float>(w) && px.yMax() >= static_cast<float>(h)) end = i;
    }
    // Only the calls before it and it: a group it falls inside is not split.
    for (const GroupRun& group : m_groupRuns)
        if (end != kNoBackdrop && group.begin <= end && end < group.end) return kNoBackdrop;
    // Worth a picture only over enough drawing.
    return end != kNoBackdrop && end >= kFewestBackdropCalls ? end : kNoBackdrop;
}

bool Renderer::SameAsBackdrop(size_t end) const {
    if (m_backdrop.commands.size() != end + 1 || m_backdrop.width != OutputWidth() ||
        m_backdrop.height != OutputHeight() || !(m_backdrop.clear == m_recordedClear))
        return false;
    for (size_t i = 0; i <= end; ++i)
        if (!SameCall(m_recorded[i], m_backdrop.commands[i], m_backdrop.textures[i])) return false;
    return true;
}

void Renderer::KeepBackdropPicture() {
    SDL_RenderFlush(m_renderer);
    if (m_backdrop.picture && (m_backdrop.picture->w != m_surface->w || m_backdrop.picture->h != m_surface->h ||
                               m_backdrop.picture->format->format != m_surface->format->format)) {
        SDL_FreeSurface(m_backdrop.picture);
        m_backdrop.picture = nullptr;
    }
    if (!m_backdrop.picture)
        m_backdrop.picture =
            SDL_CreateRGBSurfaceWithFormat(0, m_surface->w, m_surface->h, 32, m_surface->format->format);
    if (!m_backdrop.picture) return;
    m_backdrop.pictureKept = true;
    for (int y = 0; y < m_surface->h; ++y)
        std::memcpy(
            static_cast<std::uint8_t*>(m_backdrop.picture->pixels) + static_cast<size_t>(y) * m_backdrop.picture->pitch,
            static_cast<const std::uint8_t*>(m_surface->pixels) + static_cast<size_t>(y) * m_surface->pitch,
            static_cast<size_t>(m_surface->w) * 4);
}

void Renderer::CopyBackdropPicture() {
    SDL_RenderFlush(m_renderer);
    for (int y = 0; y < m_surface->h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(m_surface->pixels) + static_cast<size_t>(y) * m_surface->pitch,
                    static_cast<const std::uint8_t*>(m_backdrop.picture->pixels) +
                        static_cast<size_t>(y) * m_backdrop.picture->pitch,
                    static_cast<size_t>(m_surface->w) * 4);
    ++m_drawCalls;
}

void Renderer::ReleaseBackdrop() {
    if (m_backdrop.picture) SDL_FreeSurface(m_backdrop.picture);
    m_backdrop = Backdrop{};
}

namespace {
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Inside(const PixelBox& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
    PixelBox Cut(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};
// Every pixel a call drawing over px (pixels, fractional) may change: a pixel round it for
// filtering and rounding.
PixelBox Touched(const Rect& px) {
    return {static_cast<int>(std::floor(px.x)) - 1, static_cast<int>(std::floor(px.y)) - 1,
            static_cast<int>(std::ceil(px.xMax())) + 1, static_cast<int>(std::ceil(px.yMax())) + 1};
}
// The same for a copy or a fill, which draws inside its rectangle: an edge on a whole pixel
// (exactly) bounds it, as both renderers fill the pixels of such a rectangle and no others.
PixelBox TouchedByCopy(const Rect& px) {
    const PixelBox loose = Touched(px);
    auto whole = [](float v) { return v == std::floor(v); };
    return {whole(px.x) ? static_cast<int>(px.x) : loose.x0, whole(px.y) ? static_cast<int>(px.y) : loose.y0,
            whole(px.xMax()) ? static_cast<int>(px.xMax()) : loose.x1,
            whole(px.yMax()) ? static_cast<int>(px.yMax()) : loose.y1};
}
// Between boxes and the renderer's pixel areas (x, y, w, h).
template <class Area>
PixelBox BoxOf(const Area& a) {
    return {a.x, a.y, a.x + a.w, a.y + a.h};
}
template <class Area>
Area AreaOf(const PixelBox& b) {
    return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}
// The pixels a recorded call may change (not cut to its clip; nothing for a clip).
PixelBox TouchedBy(const DrawCommand& c, const CanvasMapping& mapping) {
    switch (c.kind) {
        case DrawCommand::Kind::Clip: return {};
        case DrawCommand::Kind::TexturePixels: return TouchedByCopy(c.target);
        case DrawCommand::Kind::Rotated: {
            // Whatever the turn, it stays inside the circle round its centre.
            const Rect px = mapping.ToPixels(c.target);
            const float r = std::sqrt(px.w * px.w + px.h * px.h) * 0.5f;
            const float cx = px.x + px.w * 0.5f, cy = px.y + px.h * 0.5f;
            return Touched(Rect{cx - r, cy - r, 2 * r, 2 * r});
        }
        case DrawCommand::Kind::Radial: return Touched(mapping.ToPixels(c.target));
        default: return TouchedByCopy(mapping.ToPixels(c.target));
    }
}
// The clip a call is drawn under: the last one set before it.
PixelBox ClipBefore(const std::vector<DrawCommand>& calls, size_t end, const PixelBox& whole) {
    for (size_t i = std::min(end, calls.size()); i-- > 0;) {
        const DrawCommand& c = calls[i];
        if (c.kind != DrawCommand::Kind::Clip) continue;
        if (c.value == 0.0f) return whole;
        return PixelBox{static_cast<int>(c.target.x), static_cast<int>(c.target.y),
                        static_cast<int>(c.target.x + c.target.w), static_cast<int>(c.target.y + c.target.h)}
            .Cut(whole);
    }
    return whole;
}
// The pixels a copy or fill over px sets for certain (the software renderer cuts its
// rectangle down to whole pixels; a pixel off each side for filtering).
PixelBox Covered(const Rect& px) {
    // An edge on a whole pixel is covered up to it exactly (a full-screen picture covers all).
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
    auto low = [&](float v) { return whole(v) ? static_cast<int>(std::round(v)) : static_cast<int>(std::ceil(v)) + 1; };
    auto high = [&](float v) {
        return whole(v) ? static_cast<int>(std::round(v)) : static_cast<int>(std::floor(v)) - 1;
    };
    return {low(px.x), low(px.y), high(px.xMax()), high(px.yMax())};
}
}  // namespace

void Renderer::FindHiddenCalls() {
    const size_t n = m_recorded.size();
    m_hidden.assign(n, 0);
    m_hiddenCalls = 0;
    m_clearHidden = false;
    // The clip each call is drawn under (pixels), and what it may change and sets for certain.
    const PixelBox whole{0, 0, OutputWidth(), OutputHeight()};
    std::vector<PixelBox> touched(n), covered(n);
    // Whether a picture is opaque is asked only of a call left showing (a picture file under
    // an opaque call is then never decoded).
    std::vector<char> ifOpaque(n, 0);
    PixelBox clip = whole;
    for (size_t i = 0; i < n; ++i) {
        const DrawCommand& c = m_recorded[i];
        PixelBox t, k;
        switch (c.kind) {
            case DrawCommand::Kind::Clip:
                clip = c.value != 0.0f ? PixelBox{static_cast<int>(c.target.x), static_cast<int>(c.target.y),
                                                  static_cast<int>(c.target.x + c.target.w),
                                                  static_cast<int>(c.target.y + c.target.h)}
                                             .Cut(whole)
                                       : whole;
                continue;
            case DrawCommand::Kind::TexturePixels:
                t = TouchedByCopy(c.target);
                if (c.texture && ToByte(c.tint.a) == 255) k = Covered(c.target), ifOpaque[i] = 1;
                break;
            case DrawCommand::Kind::Texture: {
                const Rect px = m_mapping.ToPixels(c.target);
                t = TouchedByCopy(px);
                if (c.texture && ToByte(c.tint.a) == 255) k = Covered(px), ifOpaque[i] = 1;
                break;
            }
            case DrawCommand::Kind::Rect: {
                const Rect px = m_mapping.ToPixels(c.target);
                t = TouchedByCopy(px);
                if (ToByte(c.tint.a) == 255) k = Covered(px);
                break;
            }
            case DrawCommand::Kind::Rotated: {
                // Whatever the turn, it stays inside the circle round its centre.
                const Rect px = m_mapping.ToPixels(c.target);
                const float r = std::sqrt(px.w * px.w + px.h * px.h) * 0.5f;
                const float cx = px.x + px.w * 0.5f, cy = px.y + px.h * 0.5f;
                t = Touched(Rect{cx - r, cy - r, 2 * r, 2 * r});
                break;
            }
            case DrawCommand::Kind::Sliced: {
                const Rect px = m_mapping.ToPixels(c.target);
                t = TouchedByCopy(px);
                if (c.texture && ToByte(c.tint.a) == 255) k = Covered(px), ifOpaque[i] = 1;
                break;
            }
            case DrawCommand::Kind::Radial: t = Touched(m_mapping.ToPixels(c.target)); break;
        }
        touched[i] = t.Cut(clip);
        covered[i] = k.Cut(clip);
    }
    // From the last call back: a call whose pixels all lie under one opaque call after it
    // changes nothing that shows. Only large covers are kept (a panel, a page, a screen).
    constexpr long kSmallestCover = 128 * 128;
    constexpr size_t kMostCovers = 16;
    std::vector<PixelBox> covers;
    m_covers.clear();
    m_touched.resize(n);
    for (size_t i = 0; i < n; ++i) m_touched[i] = AreaOf<PixelArea>(touched[i]);
    for (size_t i = n; i-- > 0;) {
        if (m_recorded[i].kind == DrawCommand::Kind::Clip) continue;
        const PixelBox& t = touched[i];
        bool hidden = t.Empty();
        for (size_t k = 0; k < covers.size() && !hidden; ++k) hidden = t.Inside(covers[k]);
        if (hidden) {
            m_hidden[i] = 1;
            ++m_hiddenCalls;
            continue;
        }
        const PixelBox& k = covered[i];
        const long area = static_cast<long>(k.x1 - k.x0) * (k.y1 - k.y0);
        if (k.Empty() || area < kSmallestCover) continue;
        if (ifOpaque[i] && !m_recorded[i].texture->Opaque()) continue;
        if (whole.Inside(k)) m_clearHidden = true;
        if (covers.size() < kMostCovers) {
            covers.push_back(k);
            m_covers.push_back(Cover{AreaOf<PixelArea>(k), i});
        } else {
            // The smallest kept cover makes way for a larger one.
            auto smallest = std::min_element(covers.begin(), covers.end(), [](const PixelBox& a, const PixelBox& b) {
                return static_cast<long>(a.x1 - a.x0) * (a.y1 - a.y0) < static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
            });
            if (static_cast<long>(smallest->x1 - smallest->x0) * (smallest->y1 - smallest->y0) < area) {
                *smallest = k;
                m_covers[static_cast<size_t>(smallest - covers.begin())] = Cover{AreaOf<PixelArea>(k), i};
            }
        }
    }
}

bool Renderer::ChangedOnlyUnderCovers() {
    // The calls the two frames share at the start and at the end; those between differ.
    const size_t n = m_recorded.size(), m = m_shown.size();
    size_t same = 0;
    while (same < n && same < m && SameCall(m_recorded[same], m_shown[same], m_shownTextures[same])) ++same;
    size_t sameAtEnd = 0;
    while (sameAtEnd < n - same && sameAtEnd < m - same &&
           SameCall(m_recorded[n - 1 - sameAtEnd], m_shown[m - 1 - sameAtEnd], m_shownTextures[m - 1 - sameAtEnd]))
        ++sameAtEnd;
    if (sameAtEnd == 0) return false;  // nothing drawn the same after them could cover them
    // A changed clip changes what every call after it draws.
    for (size_t i = same; i < n - sameAtEnd; ++i)
        if (m_recorded[i].kind == DrawCommand::Kind::Clip) return false;
    for (size_t i = same; i < m - sameAtEnd; ++i)
        if (m_shown[i].kind == DrawCommand::Kind::Clip) return false;
    FindHiddenCalls();
    const size_t coversFrom = n - sameAtEnd;
    const auto covered = [&](const PixelBox& t) {
        if (t.Empty()) return true;
        for (const Cover& c : m_covers)
            if (c.call >= coversFrom && t.Inside(BoxOf(c.area))) return true;
        return false;
    };
    for (size_t i = same; i < coversFrom; ++i)
        if (!covered(BoxOf(m_touched[i]))) return false;
    // The calls of the frame shown were drawn under the clip the shared calls before them set.
    const PixelBox whole{0, 0, OutputWidth(), OutputHeight()};
    const PixelBox clip = ClipBefore(m_recorded, same, whole);
    for (size_t i = same; i < m - sameAtEnd; ++i)
        if (!covered(TouchedBy(m_shown[i], m_mapping).Cut(clip))) return false;
    return true;
}

bool Renderer::HiddenInPass(size_t i) const {
    if (!m_damageActive || i >= m_touched.size() || m_recorded[i].kind == DrawCommand::Kind::Clip) return false;
    const PixelBox t = BoxOf(m_touched[i]).Cut(BoxOf(m_damage));
    if (t.Empty()) return true;
    for (const Cover& c : m_covers)
        if (c.call > i && t.Inside(BoxOf(c.area))) return true;
    return false;
}

bool Renderer::FindDamage(std::vector<PixelArea>& damage) {
    if (!m_shownValid || m_shownWidth != OutputWidth() || m_shownHeight != OutputHeight() ||
        !(m_shownClear == m_recordedClear) || m_recorded.size() != m_shown.size())
        return false;
    auto touched = [this](const DrawCommand& c) { return TouchedBy(c, m_mapping); };
    const PixelBox whole{0, 0, OutputWidth(), OutputHeight()};
    std::vector<PixelBox> boxes;
    auto grow = [&](const PixelBox& t) {
        const PixelBox cut = t.Cut(whole);
        if (!cut.Empty()) boxes.push_back(cut);
    };
    for (size_t i = 0; i < m_recorded.size(); ++i) {
        const DrawCommand& now = m_recorded[i];
        const DrawCommand& then = m_shown[i];
        if (SameCall(now, then, m_shownTextures[i])) continue;
        if (now.kind == DrawCommand::Kind::Clip || then.kind == DrawCommand::Kind::Clip) {
            // A changed clip changes what the calls under it draw inside the old clip or the
            // new one; no clip at either side: anywhere.
            if (now.kind != then.kind || now.value == 0.0f || then.value == 0.0f) return false;
            for (const DrawCommand* c : {&now, &then})
                grow(PixelBox{static_cast<int>(c->target.x), static_cast<int>(c->target.y),
                              static_cast<int>(c->target.x + c->target.w),
                              static_cast<int>(c->target.y + c->target.h)});
            continue;
        }
        grow(touched(now));
        grow(touched(then));
    }
    if (boxes.empty()) return false;
    // Merged into a few rectangles: overlapping ones, and then the pair whose union adds the
    // least area, until few enough are left (each costs a pass over the frame's calls).
    auto area = [](const PixelBox& b) { return static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0); };
    auto join = [](const PixelBox& a, const PixelBox& b) {
        return PixelBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    constexpr size_t kMostBoxesCompared = 64;
    if (boxes.size() > kMostBoxesCompared) {
        for (size_t i = 1; i < boxes.size(); ++i) boxes[0] = join(boxes[0], boxes[i]);
        boxes.resize(1);
    }
    for (bool merged = true; merged;) {
        merged = false;
        size_t bestI = 0, bestJ = 0;
        long bestCost = -1;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const long cost = area(join(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
                const bool overlap = !boxes[i].Cut(boxes[j]).Empty();
                if ((overlap || boxes.size() > kMostDamageAreas) && (bestCost < 0 || cost < bestCost || overlap)) {
                    bestI = i, bestJ = j, bestCost = overlap ? 0 : cost;
                    if (overlap) break;
                }
            }
        if (bestCost >= 0) {
            boxes[bestI] = join(boxes[bestI], boxes[bestJ]);
            boxes.erase(boxes.begin() + static_cast<long>(bestJ));
            merged = true;
        }
    }
    // Most of the target changed: one pass over all of it costs no more.
    long total = 0;
    for (const PixelBox& b : boxes) total += area(b);
    if (total * 2 > area(whole)) return false;
    damage.clear();
    for (const PixelBox& b : boxes) damage.push_back(PixelArea{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    return true;
}

void Renderer::BeginGroup(const void* key) {
    if (!m_recording) return;
    if (m_groupKey) EndGroup();
    m_groupKey = key;
    m_groupStart = m_recorded.size();
    ApplyClip();  // the group starts with the clip it is drawn under
}

void Renderer::EndGroup() {
    if (!m_recording || !m_groupKey) return;
    m_groupRuns.push_back(GroupRun{m_groupKey, m_groupStart, m_recorded.size()});
    m_groupKey = nullptr;
    ApplyClip();  // what follows sets its clip again, whatever the group left
}

bool Renderer::SameAsKept(const GroupCache& cache, size_t begin, size_t end) const {
    if (cache.commands.size() != end - begin) return false;
    for (size_t i = 0; i < cache.commands.size(); ++i) {
        if (!SameCall(m_recorded[begin + i], cache.commands[i], cache.textures[i])) return false;
    }
    return true;
}

bool Renderer::PictureArea(size_t begin, size_t end, SDL_Rect& area) const {
    if (end <= begin + 1 || m_recorded[begin].kind != DrawCommand::Kind::Clip) return false;
    const DrawCommand& clip = m_recorded[begin];
    area = SDL_Rect{0, 0, OutputWidth(), OutputHeight()};
    if (clip.value != 0.0f) {
        const SDL_Rect r{static_cast<int>(clip.target.x), static_cast<int>(clip.target.y),
                         static_cast<int>(clip.target.w), static_cast<int>(clip.target.h)};
        const SDL_Rect whole = area;
        if (!SDL_IntersectRect(&r, &whole, &area)) return false;
    }
    // Every call under that one clip, the first drawing an opaque picture over all of it:
    // whatever lay under the group is covered, so its picture is exactly what it draws.
    size_t first = end;
    for (size_t i = begin; i < end; ++i) {
        const DrawCommand& c = m_recorded[i];
        if (c.kind == DrawCommand::Kind::Clip) {
            if (c.target != clip.target || c.value != clip.value) return false;
        } else if (first == end) {
            first = i;
        }
    }
    if (first == end) return false;
    const DrawCommand& cover = m_recorded[first];
    if ((cover.kind != DrawCommand::Kind::Texture && cover.kind != DrawCommand::Kind::TexturePixels) ||
        !cover.texture || !cover.texture->Opaque() || ToByte(cover.tint.a) != 255)
        return false;
    // The pixels the copy covers for certain (the software renderer truncates its rectangle).
    Rect px = cover.kind == DrawCommand::Kind::Texture ? m_mapping.ToPixels(cover.target) : cover.target;
    const float x0 = std::ceil(px.x) + 1, y0 = std::ceil(px.y) + 1, x1 = std::floor(px.xMax()) - 1,
                y1 = std::floor(px.yMax()) - 1;
    return x0 <= area.x && y0 <= area.y && x1 >= area.x + area.w && y1 >= area.y + area.h;
}

int Renderer::GroupPictures() const {
    int n = 0;
    for (const auto& [key, cache] : m_groupCaches) n += cache.picture != nullptr;
    return n;
}

void Renderer::ReleaseGroupCache(GroupCache& cache) {
    if (cache.picture) SDL_DestroyTexture(cache.picture);
    cache.picture = nullptr;
    cache.ready = false;
}

void Renderer::DrawGroup(const GroupRun& run) {
    GroupCache& cache = m_groupCaches[run.key];
    cache.seen = true;
    SDL_Rect area{};
    const bool same = SameAsKept(cache, run.begin, run.end);
    if (!PictureArea(run.begin, run.end, area)) {
        ReleaseGroupCache(cache);
        for (size_t i = run.begin; i < run.end; ++i) Execute(m_recorded[i]);
        return;
    }
    if (!same) {
        // Changed since the frame before (or new): drawn call by call and kept for the next.
        cache.ready = false;
        cache.commands.assign(m_recorded.begin() + static_cast<long>(run.begin),
                              m_recorded.begin() + static_cast<long>(run.end));
        cache.textures.resize(cache.commands.size());
        for (size_t i = 0; i < cache.commands.size(); ++i) {
            cache.textures[i] = cache.commands[i].texture;
            cache.commands[i].texture.reset();
        }
        for (size_t i = run.begin; i < run.end; ++i) Execute(m_recorded[i]);
        return;
    }
    if (!cache.ready || cache.width != OutputWidth() || cache.height != OutputHeight()) {
        // The same two frames running: drawn once into the group's own picture.
        if (!cache.picture || cache.width != OutputWidth() || cache.height != OutputHeight()) {
            ReleaseGroupCache(cache);
            cache.picture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                              OutputWidth(), OutputHeight());
            cache.width = OutputWidth();
            cache.height = OutputHeight();
        }
        SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
        if (!cache.picture || SDL_SetRenderTarget(m_renderer, cache.picture) != 0) {
            ReleaseGroupCache(cache);
            for (size_t i = run.begin; i < run.end; ++i) Execute(m_recorded[i]);
            return;
        }
        // The group's picture is drawn whole, whatever part of the frame is redrawn.
        const bool damageActive = m_damageActive;
        m_damageActive = false;
        m_drawingGroupPicture = true;
        for (size_t i = run.begin; i < run.end; ++i) Execute(m_recorded[i]);
        m_drawingGroupPicture = false;
        m_damageActive = damageActive;
        SDL_SetRenderTarget(m_renderer, previous);
        cache.ready = true;
    }
    SetPixelClip(&area);
    SDL_SetTextureBlendMode(cache.picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(cache.picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(cache.picture, 255);
    SDL_RenderCopy(m_renderer, cache.picture, &area, &area);
    ++m_drawCalls;
    if (m_firstPass) ++m_groupsFromPicture;
    Execute(m_recorded[run.begin]);  // the group's clip, as drawing its calls would leave it
}

void Renderer::PushClip(const Rect& canvasRect) {
    Rect r = m_clips.empty() ? canvasRect : IntersectRects(m_clips.back(), canvasRect);
    m_clips.push_back(r);
    ApplyClip();
}

void Renderer::PopClip() {
    if (!m_clips.empty()) m_clips.pop_back();
    ApplyClip();
}

void Renderer::SetClip(const Rect* canvasRect) {
    if (!canvasRect && m_clips.empty()) return;
    if (canvasRect && m_clips.size() == 1 && m_clips[0] == *canvasRect) return;
    m_clips.clear();
    if (canvasRect) m_clips.push_back(*canvasRect);
    ApplyClip();
}

void Renderer::ApplyClip() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Clip;
    if (m_clips.empty()) {
        m_clipEmpty = false;
    } else {
        Rect px = m_mapping.ToPixels(m_clips.back());
        float x0 = std::round(px.x), y0 = std::round(px.y);
        float x1 = std::round(px.xMax()), y1 = std::round(px.yMax());
        c.target = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        m_clipEmpty = c.target.w == 0 || c.target.h == 0;
        c.value = m_clipEmpty ? 0.0f : 1.0f;
    }
    if (m_recording) m_recorded.push_back(std::move(c));
    else Execute(c);
}

void Renderer::Issue(DrawCommand&& command) {
    if (command.texture) command.generation = command.texture->Generation();
    if (m_recording) m_recorded.push_back(std::move(command));
    else Execute(command);
}

void Renderer::Execute(const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Clip: {
            SDL_Rect r{static_cast<int>(c.target.x), static_cast<int>(c.target.y), static_cast<int>(c.target.w),
                       static_cast<int>(c.target.h)};
            SetPixelClip(c.value != 0.0f ? &r : nullptr);
            return;
        }
        case DrawCommand::Kind::Rect: {
            SDL_Color col = ToSdlColor(c.tint);
            SDL_FRect r = ToSdl(m_mapping.ToPixels(c.target));
            if (col.a != 255 && BlendFillOnSurface(r, col, c.value != 0.0f)) return;
            SDL_SetRenderDrawBlendMode(m_renderer, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(m_renderer, &r);
            ++m_drawCalls;
            return;
        }
        case DrawCommand::Kind::Texture: CopyPiece(*c.texture, c.source, c.target, c.tint); return;
        case DrawCommand::Kind::TexturePixels: {
            SDL_Texture* gpu = Prepare(*c.texture, c.tint);
            if (!gpu) return;
            SDL_Rect src{static_cast<int>(c.source.x), static_cast<int>(c.source.y), static_cast<int>(c.source.w),
                         static_cast<int>(c.source.h)};
            SDL_Rect dst{static_cast<int>(c.target.x), static_cast<int>(c.target.y), static_cast<int>(c.target.w),
                         static_cast<int>(c.target.h)};
            if (m_software && CopyScaledOnSoftware(*c.texture, gpu, src, dst)) return;
            SDL_RenderCopy(m_renderer, gpu, &src, &dst);
            ++m_drawCalls;
            return;
        }
        case DrawCommand::Kind::Rotated: {
            SDL_Texture* gpu = Prepare(*c.texture, c.tint);
            if (!gpu) return;
            const Rect& s = c.source;
            SDL_Rect src{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                         static_cast<int>(std::lround(s.w)), static_cast<int>(std::lround(s.h))};
            SDL_FRect dst = ToSdl(m_mapping.ToPixels(c.target));
            // SDL turns clockwise on screen; counter-clockwise with y up is counter-clockwise on screen too.
            SDL_RenderCopyExF(m_renderer, gpu, &src, &dst, -c.value, nullptr, SDL_FLIP_NONE);
            ++m_drawCalls;
            return;
        }
        case DrawCommand::Kind::Sliced: ExecuteSliced(c); return;
        case DrawCommand::Kind::Radial: ExecuteRadial(c); return;
    }
}

SDL_Texture* Renderer::Prepare(Texture& texture, Color tint, int drawnWidth, int drawnHeight) {
    SDL_Texture* gpu = texture.GpuFor(*this, drawnWidth, drawnHeight);
    if (!gpu) return nullptr;
    SDL_Color c = ToSdlColor(tint);
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    // Opaque pixels at full alpha need no blending (cheaper on software rasterisers).
    SDL_SetTextureBlendMode(gpu, texture.Opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return gpu;
}

void Renderer::CopyPiece(Texture& texture, const Rect& source, const Rect& canvasRect, Color tint) {
    SDL_FRect dst = ToSdl(m_mapping.ToPixels(canvasRect));
    // A whole picture tells the size it is drawn at: it may be kept at that size (Texture::GpuFor).
    const bool whole = source.x == 0 && source.y == 0 && source.w == static_cast<float>(texture.Width()) &&
                       source.h == static_cast<float>(texture.Height());
    SDL_Texture* gpu = whole ? Prepare(texture, tint, std::max(1, static_cast<int>(std::ceil(dst.w))),
                                       std::max(1, static_cast<int>(std::ceil(dst.h))))
                             : Prepare(texture, tint);
    if (!gpu) return;
    SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                 static_cast<int>(std::lround(source.w)), static_cast<int>(std::lround(source.h))};
    if (whole) src = SDL_Rect{0, 0, texture.GpuWidth(), texture.GpuHeight()};
    if (src.w <= 0 || src.h <= 0) return;
    if (m_software) {
        // The software renderer places a copy on whole pixels (cut down): the same rectangle.
        const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                             static_cast<int>(dst.h)};
        if (CopyScaledOnSoftware(texture, gpu, src, whole)) return;
    }
    SDL_RenderCopyF(m_renderer, gpu, &src, &dst);
    ++m_drawCalls;
}

bool Renderer::BlendFillOnSurface(const SDL_FRect& rect, SDL_Color col, bool asCopy) {
    // Headless, drawing into our own frame: the blend done here, a whole row at a time, with
    // the software renderer's own arithmetic for it (its rectangle and clip). A fill blends
    // each channel as dst * (255 - a) / 255 + src * a / 255 (alpha: a + dst * (255 - a) / 255);
    // the untinted copy of a one-colour picture as (dst * (255 - a) >> 8) + (src * a >> 8)
    // (alpha: (dst * (255 - a) >> 8) + (255 * a >> 8)).
    if (!OwnFrame()) return false;
    SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
                  std::max(static_cast<int>(rect.h), 1)};
    SDL_Rect bounds{0, 0, m_surface->w, m_surface->h};
    if (SDL_RenderIsClipEnabled(m_renderer)) SDL_RenderGetClipRect(m_renderer, &bounds);
    const SDL_Rect whole{0, 0, m_surface->w, m_surface->h};
    SDL_Rect clip{};
    if (!SDL_IntersectRect(&bounds, &whole, &clip) || !SDL_IntersectRect(&area, &clip, &area)) return true;
    SDL_RenderFlush(m_renderer);  // what was queued before lands first
    const unsigned a = col.a, inva = 255 - a;
    const unsigned src[4] = {col.r, col.g, col.b, asCopy ? 255u : 0u};
    std::uint8_t add[4];
    for (int c = 0; c < 4; ++c) add[c] = static_cast<std::uint8_t>(asCopy ? src[c] * a >> 8 : src[c] * a / 255);
    if (!asCopy) add[3] = static_cast<std::uint8_t>(a);
    auto* pixels = static_cast<std::uint8_t*>(m_surface->pixels);
    const int bytes = area.w * 4;
    std::uint32_t addPixel = 0;
    std::memcpy(&addPixel, add, 4);
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), scale = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i addFour = _mm_set1_epi32(static_cast<int>(addPixel));
    // x / 255 for 0 <= x <= 255 * 255, exactly: (x + 1 + (x >> 8)) >> 8; or x >> 8.
    auto scaled = [&](__m128i d) {
        const __m128i x = _mm_mullo_epi16(d, scale);
        return asCopy ? _mm_srli_epi16(x, 8)
                      : _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint8_t* p = pixels + static_cast<size_t>(y) * m_surface->pitch + static_cast<size_t>(area.x) * 4;
        int i = 0;
        for (; i + 16 <= bytes; i += 16) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i lo = scaled(_mm_unpacklo_epi8(d, zero)), hi = scaled(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), addFour));
        }
        for (; i < bytes; ++i) {
            const unsigned x = inva * p[i];
            p[i] = static_cast<std::uint8_t>((asCopy ? x >> 8 : (x + 1 + (x >> 8)) >> 8) + add[i & 3]);
        }
    }
    ++m_drawCalls;
    return true;
}

std::size_t Renderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.px, k.py, k.pw, k.ph})
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

bool Renderer::CopyScaledOnSoftware(Texture& texture, SDL_Texture* gpu, const SDL_Rect& src, const SDL_Rect& dst) {
    if (dst.w <= 0 || dst.h <= 0) return false;
    // Our own frame, or a group's picture the software renderer draws into (stretched where
    // it shows, not kept scaled: a group's picture is drawn only when it changed).
    const bool own = OwnFrame();
    if (!own && !(m_software && m_drawingGroupPicture && m_surface)) return false;
    if (!texture.Surface()) return false;
    // A playing video's frame changes under every copy; a picture whose pixels came once
    // (a piece decoded on a worker) is copied as any picture is.
    const bool playing = texture.FramePace() > 0;
    if (dst.w == src.w && dst.h == src.h) return own && !playing && CopyOnSurface(texture.Surface(), src, dst, gpu);
    // A scaled copy cut by a clip inside the frame samples its picture from where the cut
    // falls: left to the renderer. Whole, or running off the frame (scaled whole, then cut,
    // by the renderer too), it is the kept picture's copy, or the part of that stretch that
    // shows.
    const int width = own ? m_surface->w : OutputWidth(), height = own ? m_surface->h : OutputHeight();
    SDL_Rect clip{0, 0, width, height};
    if (SDL_RenderIsClipEnabled(m_renderer)) SDL_RenderGetClipRect(m_renderer, &clip);
    const bool insideClip =
        dst.x >= clip.x && dst.y >= clip.y && dst.x + dst.w <= clip.x + clip.w && dst.y + dst.h <= clip.y + clip.h;
    const bool offFrame = dst.x < 0 || dst.y < 0 || dst.x + dst.w > width || dst.y + dst.h > height;
    if (!insideClip && !offFrame) return false;
    // A playing video is not kept scaled (the copy would be of old pixels); a kept copy of
    // a picture whose pixels changed since is dropped below.
    if (!own || playing) return CopyStretchedPart(texture, gpu, src, dst, clip);
    // A copy drawn at one size frame after frame (a background, a thumbnail, a panel's
    // middle) is scaled once: the software renderer stretches it (linearly) into a picture of
    // that size for every copy otherwise. The same stretch, so the same pixels. Of a copy
    // running off the frame only the part that shows is kept (a zoomed background).
    SDL_Rect part{0, 0, dst.w, dst.h};
    if (offFrame) {
        const SDL_Rect frame{0, 0, width, height};
        SDL_Rect bounds{}, shown{};
        if (!SDL_IntersectRect(&clip, &frame, &bounds) || !SDL_IntersectRect(&dst, &bounds, &shown)) return true;
        part = SDL_Rect{shown.x - dst.x, shown.y - dst.y, shown.w, shown.h};
    }
    const ScaledKey key{&texture, src.x, src.y, src.w, src.h, dst.w, dst.h, part.x, part.y, part.w, part.h};
    auto [it, added] = m_scaled.try_emplace(key);
    ScaledPicture& kept = it->second;
    if (!added && (kept.texture.lock().get() != &texture || kept.generation != texture.Generation())) {
        // Another picture at the same address, or new pixels of this one: the old copy is not theirs.
        if (kept.picture) SDL_FreeSurface(kept.picture);
        kept = ScaledPicture{};
        added = true;
    }
    const bool drawnBefore = !added && kept.lastFrame >= m_frameNumber - 1;
    kept.texture = texture.weak_from_this();
    kept.generation = texture.Generation();
    kept.lastFrame = m_frameNumber;
    if (!kept.picture) {
        // Seen once: a size that may be passing (a tween), stretched as it is drawn.
        if (!drawnBefore) return CopyStretchedPart(texture, gpu, src, dst, clip);
        // The copies kept take at most two frames' pixels (a zoomed look would keep each of
        // its layers enlarged): past that the picture is stretched as it is drawn.
        const std::size_t bytes = static_cast<std::size_t>(part.w) * part.h * 4;
        if (ScaledPictureBytes() + bytes >
            kScaledCopyFrames * m_surface->h * static_cast<std::size_t>(m_surface->pitch))
            return CopyStretchedPart(texture, gpu, src, dst, clip);
        kept.picture = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, texture.Surface()->format->format);
        if (!kept.picture) return false;
        if (!StretchPartLinear(texture.Surface(), src, dst.w, dst.h, part, kept.picture)) {
            SDL_FreeSurface(kept.picture);
            kept.picture = nullptr;
            return false;
        }
    }
    return CopyOnSurface(kept.picture, SDL_Rect{0, 0, part.w, part.h},
                         SDL_Rect{dst.x + part.x, dst.y + part.y, part.w, part.h}, gpu);
}

bool Renderer::CopyStretchedPart(Texture& texture, SDL_Texture* gpu, const SDL_Rect& src, const SDL_Rect& dst,
                                 const SDL_Rect& clip) {
    // The software renderer stretches the whole picture to the copy's size and copies what
    // shows of it (in a picture of that size when the copy runs off the frame). The same
    // stretch computed only where it shows, a band of rows at a time, each copied as the
    // renderer copies its stretched picture (its tint and blending): the same pixels.
    SDL_Surface* pixels = texture.Surface();
    if (pixels->format->BytesPerPixel != 4 || src.x < 0 || src.y < 0 || src.x + src.w > pixels->w ||
        src.y + src.h > pixels->h)
        return false;
    const bool own = OwnFrame();
    const SDL_Rect frame{0, 0, own ? m_surface->w : OutputWidth(), own ? m_surface->h : OutputHeight()};
    SDL_Rect bounds{}, shown{};
    if (!SDL_IntersectRect(&clip, &frame, &bounds) || !SDL_IntersectRect(&dst, &bounds, &shown)) return true;
    const int rows =
        std::clamp(static_cast<int>(kStretchBandBytes / (static_cast<std::size_t>(shown.w) * 4)), 1, shown.h);
    SDL_Surface* band = SDL_CreateRGBSurfaceWithFormat(0, shown.w, rows, 32, pixels->format->format);
    if (!band) return false;
    // Into a picture the renderer draws on (a group's), each band goes through a picture of
    // the renderer's own with the copy's tint and blending, in the format of the copy's.
    SDL_Texture* bandCopy = nullptr;
    if (!own) {
        Uint32 format = 0;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        if (SDL_QueryTexture(gpu, &format, nullptr, nullptr, nullptr) == 0 && format == pixels->format->format)
            bandCopy = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STREAMING, shown.w, rows);
        if (!bandCopy) {
            SDL_FreeSurface(band);
            return false;
        }
        SDL_GetTextureColorMod(gpu, &r, &g, &b);
        SDL_GetTextureAlphaMod(gpu, &a);
        SDL_GetTextureBlendMode(gpu, &blend);
        SDL_SetTextureColorMod(bandCopy, r, g, b);
        SDL_SetTextureAlphaMod(bandCopy, a);
        SDL_SetTextureBlendMode(bandCopy, blend);
    }
    m_stretchBandBytes = std::max(m_stretchBandBytes, static_cast<std::size_t>(band->h) * band->pitch);
    const int calls = m_drawCalls;
    bool drawn = true;
    for (int y = 0; y < shown.h && drawn; y += rows) {
        const int n = std::min(rows, shown.h - y);
        const SDL_Rect part{shown.x - dst.x, shown.y - dst.y + y, shown.w, n};
        const SDL_Rect from{0, 0, shown.w, n}, to{shown.x, shown.y + y, shown.w, n};
        // Sizes it cannot stretch are refused on the first band, before anything is drawn.
        drawn = StretchPartLinear(pixels, src, dst.w, dst.h, part, band);
        if (drawn && own) drawn = CopyOnSurface(band, from, to, gpu);
        if (drawn && !own)
            drawn = SDL_UpdateTexture(bandCopy, &from, band->pixels, band->pitch) == 0 &&
                    SDL_RenderCopy(m_renderer, bandCopy, &from, &to) == 0 && SDL_RenderFlush(m_renderer) == 0;
    }
    if (bandCopy) SDL_DestroyTexture(bandCopy);
    SDL_FreeSurface(band);
    m_drawCalls = calls + 1;
    return drawn;
}

bool Renderer::OwnFrame() const {
    // Headless, drawing into our own frame (not a window's, not an off-screen target).
    return m_surface && !m_window && SDL_GetRenderTarget(m_renderer) == nullptr;
}

bool Renderer::CopyOnSurface(SDL_Surface* source, const SDL_Rect& from, const SDL_Rect& to, SDL_Texture* state) {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(state, &r, &g, &b);
    SDL_GetTextureAlphaMod(state, &a);
    SDL_GetTextureBlendMode(state, &blend);
    if (source == nullptr) return false;
    // Tinted (or faded), blended or not: the software renderer's per-pixel path, done here.
    if ((blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE) &&
        (r != 255 || g != 255 || b != 255 || a != 255) && source->format->format == m_surface->format->format)
        return BlendCopyOnSurface(source, from, to, SDL_Color{r, g, b, a}, blend == SDL_BLENDMODE_BLEND);
    // As the renderer copies a picture of the same size: a blit with the picture's tint and
    // blending, under the current clip (the frame's own clip is left as the renderer set it).
    SDL_RenderFlush(m_renderer);
    SDL_Rect saved{};
    SDL_GetClipRect(m_surface, &saved);
    SDL_Rect clip{0, 0, m_surface->w, m_surface->h};
    if (SDL_RenderIsClipEnabled(m_renderer)) SDL_RenderGetClipRect(m_renderer, &clip);
    SDL_SetClipRect(m_surface, &clip);
    SDL_SetSurfaceColorMod(source, r, g, b);
    SDL_SetSurfaceAlphaMod(source, a);
    SDL_SetSurfaceBlendMode(source, blend);
    SDL_Rect src = from, dst = to;
    SDL_BlitSurface(source, &src, m_surface, &dst);
    SDL_SetClipRect(m_surface, &saved);
    ++m_drawCalls;
    return true;
}

bool Renderer::BlendCopyOnSurface(SDL_Surface* source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color mod,
                                  bool blend) {
    // The software renderer's tinted blend (per channel: src * tint / 255, alpha * fade / 255,
    // colour * alpha / 255, then src + dst * (255 - alpha) / 255), four pixels at a time.
    // Unblended (an opaque picture tinted), the tinted source replaces the frame's pixels.
    SDL_Rect clip{0, 0, m_surface->w, m_surface->h};
    if (SDL_RenderIsClipEnabled(m_renderer)) SDL_RenderGetClipRect(m_renderer, &clip);
    const SDL_Rect whole{0, 0, m_surface->w, m_surface->h};
    SDL_Rect bounds{}, area{};
    if (!SDL_IntersectRect(&clip, &whole, &bounds) || !SDL_IntersectRect(&to, &bounds, &area)) return true;
    SDL_RenderFlush(m_renderer);
    const int sx = from.x + (area.x - to.x), sy = from.y + (area.y - to.y);
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
    const __m128i tint = _mm_setr_epi16(mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b, mod.a);
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    auto div255 = [&](__m128i x) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    // Two pixels (eight channels) of source and frame, widened.
    auto blend2 = [&](__m128i s, __m128i d) {
        s = div255(_mm_mullo_epi16(s, tint));
        if (!blend) return s;
        const __m128i alpha =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i premultiplied =
            _mm_or_si128(_mm_andnot_si128(alphaLane, div255(_mm_mullo_epi16(s, alpha))), _mm_and_si128(alphaLane, s));
        return _mm_add_epi16(premultiplied, div255(_mm_mullo_epi16(_mm_sub_epi16(full, alpha), d)));
    };
    for (int y = 0; y < area.h; ++y) {
        const auto* sp = static_cast<const std::uint8_t*>(source->pixels) +
                         static_cast<size_t>(sy + y) * source->pitch + static_cast<size_t>(sx) * 4;
        auto* dp = static_cast<std::uint8_t*>(m_surface->pixels) + static_cast<size_t>(area.y + y) * m_surface->pitch +
                   static_cast<size_t>(area.x) * 4;
        int x = 0;
        for (; x + 4 <= area.w; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + x * 4));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp + x * 4));
            const __m128i lo = blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i hi = blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dp + x * 4), _mm_packus_epi16(lo, hi));
        }
        for (; x < area.w; ++x) {
            const std::uint8_t* p = sp + x * 4;
            std::uint8_t* q = dp + x * 4;
            const unsigned sa = p[3] * unsigned{mod.a} / 255;
            const unsigned m[3] = {mod.r, mod.g, mod.b};
            if (!blend) {
                for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(p[c] * m[c] / 255);
                q[3] = static_cast<std::uint8_t>(sa);
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const unsigned sc = (p[c] * m[c] / 255) * sa / 255;
                q[c] = static_cast<std::uint8_t>(sc + (255 - sa) * q[c] / 255);
            }
            q[3] = static_cast<std::uint8_t>(sa + (255 - sa) * q[3] / 255);
        }
    }
    ++m_drawCalls;
    return true;
}

void Renderer::DropUnusedScaled() {
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        if (it->second.lastFrame >= m_frameNumber - 1 && !it->second.texture.expired()) {
            ++it;
            continue;
        }
        if (it->second.picture) SDL_FreeSurface(it->second.picture);
        it = m_scaled.erase(it);
    }
}

std::size_t Renderer::CopyBytes() const {
    std::size_t bytes = 0;
    for (const Texture* t : m_textures) bytes += static_cast<std::size_t>(t->GpuWidth()) * t->GpuHeight() * 4;
    return bytes;
}

std::size_t Renderer::ScaledPictureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, kept] : m_scaled)
        if (kept.picture) bytes += static_cast<std::size_t>(kept.picture->h) * kept.picture->pitch;
    return bytes;
}

void Renderer::DropIdleCopies() {
    // The software renderer's copy of a picture is a second copy of the pixels we keep: one
    // off the screen and not drawn for a while (a piece taken off, a picture a cache keeps
    // for later, a decoded picture whose pixels came later) goes, and is made again from the
    // same pixels when the picture is drawn next; a playing video's stays. Checked every
    // kIdleCopyFrames frames recorded.
    if (!m_software || m_recordings % kIdleCopyFrames != 0) return;
    std::unordered_set<const Texture*> shown;
    for (const auto& weak : m_shownTextures)
        if (auto t = weak.lock()) shown.insert(t.get());
    std::vector<Texture*> idle;
    for (Texture* t : m_textures)
        if (t->GpuUsedFrame() <= m_recordings - kIdleCopyFrames && !shown.contains(t) && t->PixelsInMemory() &&
            t->FramePace() <= 0)
            idle.push_back(t);
    for (Texture* t : idle) t->ReleaseGpu();
}

void Renderer::DrawTexture(Texture& texture, const Rect& source, const Rect& canvasRect, Color tint) {
    if (m_clipEmpty || tint.a <= 0 || IsEmpty(source) || IsEmpty(canvasRect)) return;
    if (const auto& uniform = texture.UniformColor()) {
        // One colour all over (a dimmer's swatch): the same pixels as a filled rectangle, each
        // channel tinted as a tinted copy is (whole bytes). Untinted, it is blended as a copy of
        // the picture is (value 1), which rounds otherwise.
        auto mul = [](float a, float b) { return static_cast<float>(ToByte(a) * ToByte(b) / 255) / 255.0f; };
        DrawCommand c;
        c.kind = DrawCommand::Kind::Rect;
        c.target = canvasRect;
        c.tint =
            Color{mul(uniform->r, tint.r), mul(uniform->g, tint.g), mul(uniform->b, tint.b), mul(uniform->a, tint.a)};
        c.value = ToByte(tint.r) == 255 && ToByte(tint.g) == 255 && ToByte(tint.b) == 255 && ToByte(tint.a) == 255;
        if (ToByte(c.tint.a) == 0) return;
        Issue(std::move(c));
        return;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Texture;
    c.texture = texture.shared_from_this();
    c.source = source;
    c.target = canvasRect;
    c.tint = tint;
    Issue(std::move(c));
}

namespace {
// Where a trimmed sprite's pixels go inside the rectangle its whole frame is drawn over.
Rect ContentTarget(const Sprite& sprite, const Rect& frameRect) {
    const Vec2 size = sprite.Size();
    const Rect content = sprite.ContentRect();  // in the frame, top-left origin
    const float sx = size.x > 0 ? frameRect.w / size.x : 1.0f, sy = size.y > 0 ? frameRect.h / size.y : 1.0f;
    return {frameRect.x + content.x * sx, frameRect.yMax() - (content.y + content.h) * sy, content.w * sx,
            content.h * sy};
}
}  // namespace

namespace {
// One axis of a trimmed picture's copy on the software renderer, which places a copy on
// whole pixels and samples its source at (i + 0.5) * source / target - 0.5 for target pixel
// i. The whole frame (frame pixels) went over `count` target pixels; the texture holds frame
// pixels [from, from + size), of which [from + innerFrom, from + innerTo) hold anything.
// Gives the target pixels [i0, i1) to cover and the texture pixels [a, b) to copy there so
// that every target pixel samples where the whole frame's copy did (to a small fraction of a
// pixel): the ends are picked, among those the clear margin allows, where the frame's
// sampling lands nearest a whole texture pixel. False when none of it shows.
struct AxisSpan {
    int i0 = 0, i1 = 0, a = 0, b = 0;
};
bool AlignAxis(int frame, int count, int from, int size, int innerFrom, int innerTo, AxisSpan& out) {
    if (count <= 0 || frame <= 0 || innerTo <= innerFrom) return false;
    const double step = static_cast<double>(frame) / count;
    auto sample = [&](int i) { return (i + 0.5) * step - 0.5; };  // frame pixel sampled by target pixel i
    // Target pixels whose sample (and its right neighbour) meets a pixel with anything in it.
    const double lo = from + innerFrom - 1, hi = from + innerTo;
    int first = static_cast<int>(std::ceil((lo + 0.5) / step - 0.5));
    while (first > 0 && sample(first - 1) > lo) --first;
    while (sample(first) <= lo) ++first;
    int last = static_cast<int>(std::floor((hi + 0.5) / step - 0.5));
    while (sample(last + 1) < hi) ++last;
    while (last >= first && sample(last) >= hi) --last;
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    if (last < first) return false;
    // The texture pixel a target pixel's copy starts at: i * step - from, best whole.
    auto error = [&](int i) {
        const double at = i * step - from;
        return std::abs(at - std::round(at));
    };
    int i0 = first;
    double best = 2.0;
    for (int i = first; i >= 0 && i * step >= from - 1e-9; --i)
        if (const double e = error(i); e < best - 1e-9) best = e, i0 = i;
    int i1 = last + 1;
    best = 2.0;
    for (int i = last + 1; i <= count && i * step <= from + size + 1e-9; ++i)
        if (const double e = error(i); e < best - 1e-9) best = e, i1 = i;
    out.i0 = i0;
    out.i1 = i1;
    out.a = std::clamp(static_cast<int>(std::lround(i0 * step - from)), 0, size);
    out.b = std::clamp(static_cast<int>(std::lround(i1 * step - from)), out.a, size);
    return out.b > out.a && out.i1 > out.i0;
}
}  // namespace

void Renderer::DrawTrimmedOnSoftware(const Sprite& sprite, const Rect& canvasRect, Color tint) {
    if (m_clipEmpty || tint.a <= 0 || IsEmpty(canvasRect)) return;
    // The whole frame's copy as the software renderer places it: whole pixels, cut down.
    const Rect px = m_mapping.ToPixels(canvasRect);
    const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
    const int w = static_cast<int>(px.w), h = static_cast<int>(px.h);
    const Vec2 size = sprite.Size();
    const Rect content = sprite.ContentRect(), inner = sprite.InnerRect(), source = sprite.SourceRect();
    AxisSpan sx, sy;
    if (!AlignAxis(static_cast<int>(size.x), w, static_cast<int>(content.x), static_cast<int>(content.w),
                   static_cast<int>(inner.x), static_cast<int>(inner.x + inner.w), sx) ||
        !AlignAxis(static_cast<int>(size.y), h, static_cast<int>(content.y), static_cast<int>(content.h),
                   static_cast<int>(inner.y), static_cast<int>(inner.y + inner.h), sy))
        return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::TexturePixels;
    c.texture = sprite.GetTexture();
    c.source = Rect{source.x + sx.a, source.y + sy.a, static_cast<float>(sx.b - sx.a), static_cast<float>(sy.b - sy.a)};
    c.target = Rect{static_cast<float>(x + sx.i0), static_cast<float>(y + sy.i0), static_cast<float>(sx.i1 - sx.i0),
                    static_cast<float>(sy.i1 - sy.i0)};
    c.tint = tint;
    Issue(std::move(c));
}

void Renderer::DrawSprite(const Sprite& sprite, const Rect& canvasRect, Color tint) {
    if (!sprite.GetTexture()) return DrawRect(canvasRect, tint);
    if (sprite.Trimmed()) {
        if (IsEmpty(canvasRect)) return;
        if (m_software) return DrawTrimmedOnSoftware(sprite, canvasRect, tint);
        return DrawTexture(*sprite.GetTexture(), sprite.SourceRect(), ContentTarget(sprite, canvasRect), tint);
    }
    DrawTexture(*sprite.GetTexture(), sprite.SourceRect(), canvasRect, tint);
}

void Renderer::DrawSpriteRotated(const Sprite& sprite, Vec2 centre, Vec2 size, float degrees, Color tint) {
    if (m_clipEmpty || tint.a <= 0 || size.x <= 0 || size.y <= 0 || !sprite.GetTexture()) return;
    if (sprite.Trimmed()) {
        // The content's own centre, turned with the frame about the frame's centre.
        const Rect frame{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
        const Rect content = ContentTarget(sprite, frame);
        const float dx = content.x + content.w * 0.5f - centre.x, dy = content.y + content.h * 0.5f - centre.y;
        const float rad = degrees * kPi / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
        centre = {centre.x + dx * cs - dy * sn, centre.y + dx * sn + dy * cs};
        size = {content.w, content.h};
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rotated;
    c.texture = sprite.GetTexture();
    c.source = sprite.SourceRect();
    c.target = Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    c.tint = tint;
    c.value = degrees;
    Issue(std::move(c));
}

void Renderer::DrawSliced(const Sprite& sprite, const Rect& rect, Color tint) {
    const SpriteBorder& b = sprite.Border();
    if (!sprite.GetTexture() || !b.Any()) return DrawSprite(sprite, rect, tint);
    if (m_clipEmpty || tint.a <= 0 || IsEmpty(rect)) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sliced;
    c.texture = sprite.GetTexture();
    c.source = sprite.SourceRect();
    c.target = rect;
    c.border = b;
    c.tint = tint;
    Issue(std::move(c));
}

void Renderer::ExecuteSliced(const DrawCommand& c) {
    Texture& tex = *c.texture;
    SDL_Texture* gpu = Prepare(tex, c.tint);
    if (!gpu) return;
    const Rect& s = c.source;
    const Rect& rect = c.target;
    const SpriteBorder& b = c.border;
    const bool opaqueWhole = tex.Opaque(), opaqueTint = ToByte(c.tint.a) == 255;
    // Borders never take more than the rectangle: shrink both sides alike.
    float hScale = (b.left + b.right > rect.w) ? rect.w / (b.left + b.right) : 1.0f;
    float vScale = (b.bottom + b.top > rect.h) ? rect.h / (b.bottom + b.top) : 1.0f;
    float dl = b.left * hScale, dr = b.right * hScale, db = b.bottom * vScale, dt = b.top * vScale;
    // Source columns/rows (texture pixels, top-left origin) and destination columns/rows (canvas, y up).
    float sx[4] = {s.x, s.x + b.left, s.xMax() - b.right, s.xMax()};
    float sy[4] = {s.y, s.y + b.top, s.yMax() - b.bottom, s.yMax()};
    // Piece edges snapped to whole pixels, shared by neighbours, so no seam opens between
    // pieces at fractional sizes (a panel scaling in).
    float dxCanvas[4] = {rect.x, rect.x + dl, rect.xMax() - dr, rect.xMax()};
    float dyCanvas[4] = {rect.yMax(), rect.yMax() - dt, rect.y + db, rect.y};  // top to bottom
    int px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        px[i] = static_cast<int>(std::floor(m_mapping.ToPixels(Vec2{dxCanvas[i], rect.y}).x));
        py[i] = static_cast<int>(std::floor(m_mapping.ToPixels(Vec2{rect.x, dyCanvas[i]}).y));
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{static_cast<int>(std::lround(sx[col])), static_cast<int>(std::lround(sy[row])),
                         static_cast<int>(std::lround(sx[col + 1] - sx[col])),
                         static_cast<int>(std::lround(sy[row + 1] - sy[row]))};
            SDL_Rect dst{px[col], py[row], px[col + 1] - px[col], py[row + 1] - py[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            // A piece that is opaque all over (a panel's middle) needs no blending: the same
            // pixels, and much cheaper on a software rasteriser.
            if (!opaqueWhole && opaqueTint)
                SDL_SetTextureBlendMode(
                    gpu, tex.OpaqueIn(src.x, src.y, src.w, src.h) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            if (m_software && CopyScaledOnSoftware(tex, gpu, src, dst)) continue;
            SDL_RenderCopy(m_renderer, gpu, &src, &dst);
            ++m_drawCalls;
        }
}

void Renderer::DrawFilled(const Sprite* sprite, const Rect& rect, Color tint, FillMethod method, float amount,
                          bool fromRight) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (m_clipEmpty || tint.a <= 0 || IsEmpty(rect) || amount <= 0) return;
    Texture* tex = sprite ? sprite->GetTexture().get() : nullptr;
    Rect s = sprite ? sprite->SourceRect() : Rect{0, 0, 1, 1};
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Rect dst = rect, src = s;
        if (method == FillMethod::Horizontal) {
            dst.w *= amount;
            src.w *= amount;
            if (fromRight) {  // the right part of the picture, at the rect's right edge
                dst.x = rect.xMax() - dst.w;
                src.x = s.xMax() - src.w;
            }
        } else {
            dst.h *= amount;
            src.y = s.yMax() - s.h * amount;  // the bottom part of the picture
            src.h *= amount;
        }
        if (tex) DrawTexture(*tex, src, dst, tint);
        else DrawRect(dst, tint);
        return;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Radial;
    if (sprite) c.texture = sprite->GetTexture();
    c.source = s;
    c.target = rect;
    c.tint = tint;
    c.value = amount;
    Issue(std::move(c));
}

void Renderer::ExecuteRadial(const DrawCommand& c) {
    // Radial: a triangle fan from the centre, clockwise from 12 o'clock.
    Texture* tex = c.texture.get();
    const Rect& rect = c.target;
    const Rect& s = c.source;
    SDL_Texture* gpu = tex ? tex->GpuFor(*this) : nullptr;
    if (gpu) {
        SDL_SetTextureColorMod(gpu, 255, 255, 255);
        SDL_SetTextureAlphaMod(gpu, 255);
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);  // the tint's alpha is in the vertices
    }
    float hw = rect.w * 0.5f, hh = rect.h * 0.5f;
    Vec2 centre{rect.x + hw, rect.y + hh};
    float end = c.value * 2.0f * kPi;
    std::vector<float> angles{0.0f};
    float cornerAngles[4] = {std::atan2(hw, hh), kPi - std::atan2(hw, hh), kPi + std::atan2(hw, hh),
                             2.0f * kPi - std::atan2(hw, hh)};
    for (float a : cornerAngles)
        if (a < end) angles.push_back(a);
    angles.push_back(end);
    float tw = tex ? static_cast<float>(tex->Width()) : 1.0f, th = tex ? static_cast<float>(tex->Height()) : 1.0f;
    SDL_Color col = ToSdlColor(c.tint);
    auto vertexAt = [&](Vec2 canvas) {
        float u = (canvas.x - rect.x) / rect.w, v = (canvas.y - rect.y) / rect.h;  // 0..1, v up
        Vec2 px = m_mapping.ToPixels(canvas);
        SDL_Vertex vert;
        vert.position = {px.x, px.y};
        vert.color = col;
        vert.tex_coord = {(s.x + u * s.w) / tw, (s.y + (1.0f - v) * s.h) / th};
        return vert;
    };
    std::vector<SDL_Vertex> verts;
    verts.push_back(vertexAt(centre));
    for (float a : angles) {
        float dxv = std::sin(a), dyv = std::cos(a);
        float t = std::min(std::abs(dxv) > 1e-6f ? hw / std::abs(dxv) : 1e30f,
                           std::abs(dyv) > 1e-6f ? hh / std::abs(dyv) : 1e30f);
        verts.push_back(vertexAt({centre.x + dxv * t, centre.y + dyv * t}));
    }
    std::vector<int> indices;
    for (size_t i = 1; i + 1 < verts.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    if (indices.empty()) return;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, gpu, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++m_drawCalls;
}

void Renderer::DrawRect(const Rect& canvasRect, Color color) {
    if (m_clipEmpty || color.a <= 0 || IsEmpty(canvasRect)) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rect;
    c.target = canvasRect;
    c.tint = color;
    Issue(std::move(c));
}

PixelImage Renderer::Capture() const { return Capture(PixelRect{0, 0, OutputWidth(), OutputHeight()}); }

PixelImage Renderer::Capture(const PixelRect& want) const {
    int x0 = std::clamp(want.x, 0, OutputWidth()), y0 = std::clamp(want.y, 0, OutputHeight());
    int x1 = std::clamp(want.x + want.width, 0, OutputWidth()),
        y1 = std::clamp(want.y + want.height, 0, OutputHeight());
    if (x1 <= x0 || y1 <= y0) {
        Log::Error("[Capture:] the capture rectangle lies outside the frame");
        return {};
    }
    PixelImage img(x1 - x0, y1 - y0);
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFlush(m_renderer);
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4) != 0) {
        Log::Error(std::string("[Capture:] cannot read the frame: ") + SDL_GetError());
        return {};
    }
    return img;
}

PixelImage Renderer::CaptureShown() {
    if (!m_frameTarget || !m_frameTargetValid || m_frameTargetInUse) return Capture();
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, m_frameTarget) != 0) return {};
    PixelImage img = Capture();
    SDL_SetRenderTarget(m_renderer, previous);
    return img;
}

PixelImage Renderer::RenderOffscreen(int width, int height, const std::function<void()>& draw, Color clearColor) {
    if (width < 1 || height < 1) {
        Log::Error("[Capture:] off-screen size must be positive");
        return {};
    }
    SDL_Texture* target =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        Log::Error(std::string("[Capture:] cannot create an off-screen target: ") + SDL_GetError());
        return {};
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    CanvasMapping savedMapping = m_mapping;
    std::vector<Rect> savedClips = m_clips;
    int savedCalls = m_drawCalls;
    bool savedRecording = m_recording;
    m_recording = false;
    SDL_SetRenderTarget(m_renderer, target);
    m_mapping = CanvasMapping(width, height);
    BeginFrame(clearColor);
    if (draw) draw();
    PixelImage img = Capture();
    SDL_SetRenderTarget(m_renderer, previous);
    SDL_DestroyTexture(target);
    m_mapping = savedMapping;
    m_clips = savedClips;
    m_drawCalls = savedCalls;
    m_recording = false;
    ApplyClip();  // SDL's clip for the target drawn before
    m_recording = savedRecording;
    return img;
}

}  // namespace engine
