#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {
SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int width, int height,
                                                   std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_ownsVideo = true;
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
    return r;
}

Renderer::~Renderer() {
    // Textures outlive renderers; drop their GPU copies before SDL frees them.
    auto textures = m_textures;
    for (Texture* t : textures) t->ReleaseGpu();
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
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        SDL_GetWindowSize(m_window, &w, &h);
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
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_Color c = ToSdlColor(clearColor);
    const Rect& vp = m_mapping.Viewport();
    bool bars = vp.x >= 0.5f || vp.y >= 0.5f;
    // One pass when the canvas fills the target; otherwise black bars round the canvas colour.
    if (bars) SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    else SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_renderer);
    if (bars) {
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_FRect r = ToSdl(vp);
        SDL_RenderFillRectF(m_renderer, &r);
    }
}

void Renderer::EndFrame() {
    if (m_window) SDL_RenderPresent(m_renderer);
    else SDL_RenderFlush(m_renderer);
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
    if (m_clips.empty()) {
        m_clipEmpty = false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    Rect px = m_mapping.ToPixels(m_clips.back());
    int x0 = static_cast<int>(std::lround(px.x)), y0 = static_cast<int>(std::lround(px.y));
    int x1 = static_cast<int>(std::lround(px.xMax())), y1 = static_cast<int>(std::lround(px.yMax()));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    m_clipEmpty = r.w == 0 || r.h == 0;
    SDL_RenderSetClipRect(m_renderer, m_clipEmpty ? nullptr : &r);
}

SDL_Texture* Renderer::Prepare(Texture& texture, Color tint) {
    SDL_Texture* gpu = texture.GpuFor(*this);
    if (!gpu) return nullptr;
    SDL_Color c = ToSdlColor(tint);
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    // Opaque pixels at full alpha need no blending (cheaper on software rasterisers).
    SDL_SetTextureBlendMode(gpu, texture.Opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return gpu;
}

void Renderer::CopyPiece(Texture& texture, const Rect& source, const Rect& canvasRect) {
    if (IsEmpty(source) || IsEmpty(canvasRect)) return;
    SDL_Texture* gpu = texture.GpuFor(*this);
    if (!gpu) return;
    SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                 static_cast<int>(std::lround(source.w)), static_cast<int>(std::lround(source.h))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_FRect dst = ToSdl(m_mapping.ToPixels(canvasRect));
    SDL_RenderCopyF(m_renderer, gpu, &src, &dst);
    ++m_drawCalls;
}

void Renderer::DrawTexture(Texture& texture, const Rect& source, const Rect& canvasRect, Color tint) {
    if (m_clipEmpty || tint.a <= 0) return;
    if (!Prepare(texture, tint)) return;
    CopyPiece(texture, source, canvasRect);
}

void Renderer::DrawSprite(const Sprite& sprite, const Rect& canvasRect, Color tint) {
    if (!sprite.GetTexture()) return DrawRect(canvasRect, tint);
    DrawTexture(*sprite.GetTexture(), sprite.SourceRect(), canvasRect, tint);
}

void Renderer::DrawSpriteRotated(const Sprite& sprite, Vec2 centre, Vec2 size, float degrees, Color tint) {
    if (m_clipEmpty || tint.a <= 0 || size.x <= 0 || size.y <= 0 || !sprite.GetTexture()) return;
    Texture& tex = *sprite.GetTexture();
    SDL_Texture* gpu = Prepare(tex, tint);
    if (!gpu) return;
    const Rect& s = sprite.SourceRect();
    SDL_Rect src{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                 static_cast<int>(std::lround(s.w)), static_cast<int>(std::lround(s.h))};
    SDL_FRect dst = ToSdl(m_mapping.ToPixels(Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}));
    // SDL turns clockwise on screen; counter-clockwise with y up is counter-clockwise on screen too.
    SDL_RenderCopyExF(m_renderer, gpu, &src, &dst, -degrees, nullptr, SDL_FLIP_NONE);
    ++m_drawCalls;
}

void Renderer::DrawSliced(const Sprite& sprite, const Rect& rect, Color tint) {
    const SpriteBorder& b = sprite.Border();
    if (!sprite.GetTexture() || !b.Any()) return DrawSprite(sprite, rect, tint);
    if (m_clipEmpty || tint.a <= 0 || IsEmpty(rect)) return;
    Texture& tex = *sprite.GetTexture();
    if (!Prepare(tex, tint)) return;

    const Rect& s = sprite.SourceRect();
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
    SDL_Texture* gpu = tex.GpuFor(*this);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{static_cast<int>(std::lround(sx[col])), static_cast<int>(std::lround(sy[row])),
                         static_cast<int>(std::lround(sx[col + 1] - sx[col])),
                         static_cast<int>(std::lround(sy[row + 1] - sy[row]))};
            SDL_Rect dst{px[col], py[row], px[col + 1] - px[col], py[row + 1] - py[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            SDL_RenderCopy(m_renderer, gpu, &src, &dst);
            ++m_drawCalls;
        }
}

void Renderer::DrawFilled(const Sprite* sprite, const Rect& rect, Color tint, FillMethod method, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (m_clipEmpty || tint.a <= 0 || IsEmpty(rect) || amount <= 0) return;
    Texture* tex = sprite ? sprite->GetTexture().get() : nullptr;
    Rect s = sprite ? sprite->SourceRect() : Rect{0, 0, 1, 1};
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Rect dst = rect, src = s;
        if (method == FillMethod::Horizontal) {
            dst.w *= amount;
            src.w *= amount;
        } else {
            dst.h *= amount;
            src.y = s.yMax() - s.h * amount;  // the bottom part of the picture
            src.h *= amount;
        }
        if (tex) DrawTexture(*tex, src, dst, tint);
        else DrawRect(dst, tint);
        return;
    }
    // Radial: a triangle fan from the centre, clockwise from 12 o'clock.
    SDL_Texture* gpu = tex ? tex->GpuFor(*this) : nullptr;
    if (gpu) {
        SDL_SetTextureColorMod(gpu, 255, 255, 255);
        SDL_SetTextureAlphaMod(gpu, 255);
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);  // the tint's alpha is in the vertices
    }
    float hw = rect.w * 0.5f, hh = rect.h * 0.5f;
    Vec2 centre{rect.x + hw, rect.y + hh};
    float end = amount * 2.0f * kPi;
    std::vector<float> angles{0.0f};
    float cornerAngles[4] = {std::atan2(hw, hh), kPi - std::atan2(hw, hh), kPi + std::atan2(hw, hh),
                             2.0f * kPi - std::atan2(hw, hh)};
    for (float a : cornerAngles)
        if (a < end) angles.push_back(a);
    angles.push_back(end);
    float tw = tex ? static_cast<float>(tex->Width()) : 1.0f, th = tex ? static_cast<float>(tex->Height()) : 1.0f;
    SDL_Color col = ToSdlColor(tint);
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
    SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawBlendMode(m_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r = ToSdl(m_mapping.ToPixels(canvasRect));
    SDL_RenderFillRectF(m_renderer, &r);
    ++m_drawCalls;
}

PixelImage Renderer::Capture() const { return Capture(PixelRect{0, 0, OutputWidth(), OutputHeight()}); }

PixelImage Renderer::Capture(const PixelRect& want) const {
    int x0 = std::clamp(want.x, 0, OutputWidth()), y0 = std::clamp(want.y, 0, OutputHeight());
    int x1 = std::clamp(want.x + want.width, 0, OutputWidth()), y1 = std::clamp(want.y + want.height, 0, OutputHeight());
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
    ApplyClip();
    return img;
}

}  // namespace engine
