#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/Geometry.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Renderer.h"

namespace engine {

bool SurfaceIsPlainRgba(const SDL_Surface* surface) {
    return surface && surface->format->format == SDL_PIXELFORMAT_RGBA32 &&
           !SDL_HasColorKey(const_cast<SDL_Surface*>(surface)) && !SDL_HasSurfaceRLE(const_cast<SDL_Surface*>(surface));
}

namespace {
int g_liveTextures = 0;

// True when every pixel of the RGBA bytes is fully opaque.
bool AllOpaque(const std::uint8_t* rgba, std::size_t bytes) {
    for (std::size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

std::map<std::string, std::weak_ptr<Texture>>& PathCache() {
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    return cache;
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name)
    : m_surface(surface), m_width(surface->w), m_height(surface->h), m_name(std::move(name)) {
    ++g_liveTextures;
    Examine();
}

Texture::Texture(std::string encoded, int width, int height, std::string name)
    : m_width(width), m_height(height), m_name(std::move(name)), m_encoded(std::move(encoded)) {
    ++g_liveTextures;
}

void Texture::Examine() {
    m_opaque = true;
    SDL_LockSurface(m_surface);
    for (int y = 0; y < m_height && m_opaque; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(m_surface->pixels) + static_cast<size_t>(y) * m_surface->pitch;
        for (int x = 0; x < m_width; ++x)
            if (row[x * 4 + 3] != 255) {
                m_opaque = false;
                break;
            }
    }
    // A small swatch of one colour (a dimmer's, a plain panel's) is drawn as a filled rectangle.
    if (static_cast<long>(m_width) * m_height <= kMostUniformPixels) {
        const auto* first = static_cast<const std::uint8_t*>(m_surface->pixels);
        bool same = true;
        for (int y = 0; y < m_height && same; ++y) {
            const auto* row = first + static_cast<size_t>(y) * m_surface->pitch;
            same = std::memcmp(row, first, 4) == 0;
            for (int x = 1; x < m_width && same; ++x) same = std::memcmp(row + x * 4, first, 4) == 0;
        }
        if (same) m_uniform = ColorRgba8(first[0], first[1], first[2], first[3]);
    }
    SDL_UnlockSurface(m_surface);
}

Texture::~Texture() {
    if (m_gpu) SDL_DestroyTexture(m_gpu);
    if (m_gpuOwner) m_gpuOwner->ForgetTexture(this);
    if (m_surface) SDL_FreeSurface(m_surface);
    --g_liveTextures;
}

int Texture::LiveCount() { return g_liveTextures; }

std::shared_ptr<Texture> Texture::FromPixels(const PixelImage& image, std::string name) {
    if (image.Empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("[Texture:] cannot allocate " + name + ": " + SDL_GetError());
        return nullptr;
    }
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, image.At(0, y),
                    static_cast<size_t>(image.width) * 4);
    return std::shared_ptr<Texture>(new Texture(s, std::move(name)));
}

std::shared_ptr<Texture> Texture::Clear(int width, int height, std::string name) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4 > kMaxPictureBytes)
        return nullptr;
    std::shared_ptr<Texture> texture(new Texture(std::string(), width, height, std::move(name)));
    texture->m_clear = true;
    return texture;
}

bool Texture::ReplacePixels(const std::uint8_t* rgba, std::size_t bytes) {
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    if (!rgba || bytes != row * static_cast<std::size_t>(m_height)) return false;
    if (!m_surface) {
        // Every pixel is replaced: what only the renderer kept, or bytes still waiting to be
        // decoded, need not come back first.
        m_encoded = std::string();
        m_clear = false;
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!m_surface) {
            Log::Error("[Texture:] cannot allocate " + m_name + ": " + SDL_GetError());
            return false;
        }
    }
    SDL_LockSurface(m_surface);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(m_surface->pixels) + static_cast<std::size_t>(y) * m_surface->pitch,
                    rgba + static_cast<std::size_t>(y) * row, row);
    SDL_UnlockSurface(m_surface);
    // A video's frames are opaque all over as a rule: drawn so, they hide what lies under them.
    PixelsReplaced(AllOpaque(rgba, bytes));
    return true;
}

bool Texture::ReplacePixels(PixelImage&& image) {
    const std::size_t bytes = static_cast<std::size_t>(m_width) * 4 * static_cast<std::size_t>(m_height);
    if (image.width != m_width || image.height != m_height || image.rgba.size() != bytes) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), m_width, m_height, 32, m_width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("[Texture:] cannot allocate " + m_name + ": " + SDL_GetError());
        return false;
    }
    // Every pixel is replaced: nothing kept before (here or only on the renderer) comes back.
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = s;
    m_pixels = std::move(image.rgba);  // a moved vector keeps its buffer: the surface's pixels stay put
    image = PixelImage();
    m_encoded = std::string();
    m_clear = false;
    PixelsReplaced(AllOpaque(m_pixels.data(), bytes));
    return true;
}

bool Texture::ReplacePixels(SDL_Surface* rgba) {
    if (!SurfaceIsPlainRgba(rgba) || rgba->w != m_width || rgba->h != m_height) return false;
    // Every pixel is replaced: nothing kept before (here or only on the renderer) comes back.
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = rgba;
    m_pixels = std::vector<std::uint8_t>();
    m_encoded = std::string();
    m_clear = false;
    // A video's frames are opaque all over as a rule: drawn so, they hide what lies under them.
    bool opaque = true;
    SDL_LockSurface(m_surface);
    for (int y = 0; y < m_height && opaque; ++y)
        opaque = AllOpaque(
            static_cast<const std::uint8_t*>(m_surface->pixels) + static_cast<std::size_t>(y) * m_surface->pitch,
            static_cast<std::size_t>(m_width) * 4);
    SDL_UnlockSurface(m_surface);
    PixelsReplaced(opaque);
    return true;
}

void Texture::PixelsReplaced(bool opaque) {
    m_opaque = opaque;
    m_changing = true;
    ++m_generation;
    m_uniform.reset();
    m_opaqueAreas.clear();
    m_gpuStale = m_gpu != nullptr;  // its GPU copy takes the new pixels when next drawn
}

std::shared_ptr<Texture> Texture::FromPixels(PixelImage&& image, std::string name) {
    const int w = image.width, h = image.height;
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(w) * h * 4) return nullptr;
    std::vector<std::uint8_t> pixels = std::move(image.rgba);
    image = PixelImage();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("[Texture:] cannot allocate " + name + ": " + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture(s, std::move(name)));
    texture->m_pixels = std::move(pixels);  // a moved vector keeps its buffer: the surface's pixels stay put
    return texture;
}

namespace {
// The header checked against the limits before anything is decoded (a huge picture costs
// nothing); false (logged) when it names no size or one beyond them.
bool HeaderWithinLimits(std::string_view bytes, const std::string& name) {
    if (bytes.empty()) {
        Log::Error("[Texture:] no picture data for " + name);
        return false;
    }
    if (std::string why; !PictureWithinLimits(bytes, why)) {
        Log::Error("[Texture:] " + name + " refused: " + why);
        return false;
    }
    return true;
}

// Decodes checked bytes to RGBA32; nullptr (logged) on bad data.
SDL_Surface* DecodeRgba(std::string_view bytes, const std::string& name) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::Error("[Texture:] cannot decode " + name + ": " + IMG_GetError());
        return nullptr;
    }
    // A picture decoded as RGBA already is kept as it came, not copied once more.
    if (SurfaceIsPlainRgba(loaded)) return loaded;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        Log::Error("[Texture:] cannot convert " + name + ": " + SDL_GetError());
        return nullptr;
    }
    return s;
}

// The frame a trimmed picture was cut from, when it holds a picture of w x h (one that does
// not is ignored: the picture is drawn as it is).
std::optional<PictureFrame> FrameHolding(std::string_view bytes, int w, int h) {
    std::optional<PictureFrame> frame = ReadPictureFrame(bytes);
    if (frame && (frame->x < 0 || frame->y < 0 || frame->x + w > frame->width || frame->y + h > frame->height))
        frame.reset();
    return frame;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromPngBytes(std::string_view bytes, std::string name) {
    if (!HeaderWithinLimits(bytes, name)) return nullptr;
    SDL_Surface* s = DecodeRgba(bytes, name);
    if (!s) return nullptr;
    std::shared_ptr<Texture> texture(new Texture(s, std::move(name)));
    texture->m_frame = FrameHolding(bytes, texture->Width(), texture->Height());
    return texture;
}

std::shared_ptr<Texture> Texture::FromPngBytesWhenNeeded(std::string bytes, std::string name) {
    if (!HeaderWithinLimits(bytes, name)) return nullptr;
    const auto [w, h] = *PictureHeaderSize(bytes);
    std::optional<PictureFrame> frame = FrameHolding(bytes, w, h);
    std::shared_ptr<Texture> texture(new Texture(std::move(bytes), w, h, std::move(name)));
    texture->m_frame = std::move(frame);
    return texture;
}

void Texture::DecodeNow() {
    const std::string bytes = std::move(m_encoded);
    m_encoded = std::string();
    // A clear stand-in's pixels are made now (as damaged data are, below).
    const bool clear = m_clear;
    SDL_Surface* s = clear ? nullptr : DecodeRgba(bytes, m_name);
    m_clear = false;
    if (s && (s->w != m_width || s->h != m_height)) {
        Log::Error("[Texture:] " + m_name + " refused: it decoded to " + std::to_string(s->w) + "x" +
                   std::to_string(s->h) + ", not the " + std::to_string(m_width) + "x" + std::to_string(m_height) +
                   " its header said");
        SDL_FreeSurface(s);
        s = nullptr;
    }
    if (!s) {
        // Damaged data: a clear picture of the size the header gave, so layout stays as it was.
        s = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            Log::Error("[Texture:] cannot allocate " + m_name + ": " + SDL_GetError());
            m_width = m_height = 0;
            return;
        }
        SDL_FillRect(s, nullptr, 0);
    }
    m_surface = s;
    if (!clear) {
        Examine();
        return;
    }
    // Known clear all over: not opaque, and a small one is one colour.
    m_opaque = false;
    if (static_cast<long>(m_width) * m_height <= kMostUniformPixels) m_uniform = ColorRgba8(0, 0, 0, 0);
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path) {
    std::string key = path.lexically_normal().string();
    auto& cache = PathCache();
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto live = it->second.lock()) return live;
        cache.erase(it);
    }
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        Log::Error("[Texture:] cannot read " + key);
        return nullptr;
    }
    auto tex = FromPngBytesWhenNeeded(std::move(*bytes), path.stem().string());
    if (tex) {
        tex->m_file = key;
        cache[key] = tex;
    }
    return tex;
}

bool Texture::OpaqueIn(int x, int y, int w, int h) const {
    if (Opaque()) return true;
    for (const OpaqueArea& a : m_opaqueAreas)
        if (a.x == x && a.y == y && a.w == w && a.h == h) return a.opaque;
    // Pixels kept by the renderer only: drawn blended, which gives opaque pixels unchanged.
    if (!m_surface) return false;
    const int x0 = std::clamp(x, 0, m_width), y0 = std::clamp(y, 0, m_height);
    const int x1 = std::clamp(x + w, x0, m_width), y1 = std::clamp(y + h, y0, m_height);
    bool opaque = x1 > x0 && y1 > y0;
    for (int row = y0; row < y1 && opaque; ++row) {
        const auto* p =
            static_cast<const std::uint8_t*>(m_surface->pixels) + static_cast<size_t>(row) * m_surface->pitch;
        for (int col = x0; col < x1; ++col)
            if (p[col * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    if (m_opaqueAreas.size() >= 16) m_opaqueAreas.erase(m_opaqueAreas.begin());
    m_opaqueAreas.push_back({x, y, w, h, opaque});
    return opaque;
}

PixelImage Texture::Pixels() const {
    if (m_clear) return PixelImage(m_width, m_height);  // a stand-in read while it waits stays without pixels
    Decode();
    if (!m_surface && m_source && m_gpu && (m_gpuWidth != m_width || m_gpuHeight != m_height))
        const_cast<Texture*>(this)->WholeAgain();  // once in, they are ours again
    SDL_Surface* read = m_surface ? nullptr : PixelsAgain();
    const SDL_Surface* from = m_surface ? m_surface : read;
    if (!from) return PixelImage(m_width, m_height);
    PixelImage img(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(img.At(0, y), static_cast<const std::uint8_t*>(from->pixels) + static_cast<size_t>(y) * from->pitch,
                    static_cast<size_t>(m_width) * 4);
    if (read) SDL_FreeSurface(read);
    return img;
}

SDL_Surface* Texture::ReadBack() const {
    if (!m_gpu || !m_gpuOwner) return nullptr;
    SDL_Renderer* r = m_gpuOwner->SdlRenderer();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* target =
        out ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, m_width, m_height) : nullptr;
    bool ok = false;
    if (target) {
        // The picture copied as it is (no blending, no scaling) into a target of its size, read.
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_Rect clip{};
        const bool clipped = SDL_RenderIsClipEnabled(r);
        if (clipped) SDL_RenderGetClipRect(r, &clip);
        Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetTextureColorMod(m_gpu, &cr, &cg, &cb);
        SDL_GetTextureAlphaMod(m_gpu, &ca);
        SDL_GetTextureBlendMode(m_gpu, &blend);
        if (SDL_SetRenderTarget(r, target) == 0) {
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetTextureColorMod(m_gpu, 255, 255, 255);
            SDL_SetTextureAlphaMod(m_gpu, 255);
            SDL_SetTextureBlendMode(m_gpu, SDL_BLENDMODE_NONE);
            ok = SDL_RenderCopy(r, m_gpu, nullptr, nullptr) == 0 &&
                 SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) == 0;
            SDL_SetRenderTarget(r, previous);
        }
        SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
        SDL_SetTextureColorMod(m_gpu, cr, cg, cb);
        SDL_SetTextureAlphaMod(m_gpu, ca);
        SDL_SetTextureBlendMode(m_gpu, blend);
        SDL_DestroyTexture(target);
    }
    if (!ok) {
        Log::Error("[Texture:] cannot read " + m_name + " back: " + SDL_GetError());
        if (out) SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

SDL_Surface* Texture::PixelsAgain() const {
    // A pixel source's bytes are decoded on a worker (WholeAgain), never here.
    if (!m_file.empty() && m_gpu && (m_gpuWidth != m_width || m_gpuHeight != m_height)) {
        if (auto bytes = ReadFileBytes(m_file)) {
            SDL_Surface* s = DecodeRgba(*bytes, m_name);
            if (s && s->w == m_width && s->h == m_height) return s;
            if (s) SDL_FreeSurface(s);
        }
        // The file changed or went: the renderer's smaller copy, scaled to the picture's size.
        Log::Error("[Texture:] cannot read " + m_file.string() + " again; its pixels are taken from the renderer");
    }
    return ReadBack();
}

Texture::Again Texture::WholeAgain() {
    if (m_againFailed) return Again::Failed;
    if (m_again) {
        if (PictureDecodes::IsDecoding(*m_again)) return Again::Decoding;
        const std::shared_ptr<Sprite> again = std::move(m_again);
        Texture& decoded = *again->GetTexture();
        if (PictureDecodes::IsShown(*again) && decoded.m_surface && decoded.m_width == m_width &&
            decoded.m_height == m_height) {
            // The decoded pixels are taken over, not copied (the surface may sit in its buffer).
            if (m_surface) SDL_FreeSurface(m_surface);
            m_surface = std::exchange(decoded.m_surface, nullptr);
            m_pixels = std::move(decoded.m_pixels);
            return Again::In;
        }
    } else if (std::optional<std::string> bytes = m_source ? m_source() : std::nullopt) {
        // Checked from its header at once; decoded to the size of its header, which must be ours.
        const auto size = PictureHeaderSize(*bytes);
        if (size && *size == std::pair{m_width, m_height})
            m_again = PictureDecodes::SpriteWhenDecoded(std::move(*bytes), m_name);
        else if (size) {
            std::string why;
            if (PictureWithinLimits(*bytes, why))
                why = "it names " + std::to_string(size->first) + "x" + std::to_string(size->second);
            Log::Error("[Texture:] " + m_name + " refused: " + why);
        }
        if (m_again) return Again::Decoding;
    }
    Log::Error("[Texture:] cannot read " + m_name + " again; its pixels are taken from the renderer");
    m_againFailed = true;
    return Again::Failed;
}

bool Texture::KeepPixels() {
    Decode();
    if (m_surface) return true;
    m_surface = PixelsAgain();
    return m_surface != nullptr;
}

SDL_Texture* Texture::GpuFor(Renderer& renderer, int drawnWidth, int drawnHeight) {
    m_gpuUsedFrame = renderer.Recordings();
    if (m_gpu && m_gpuOwner == &renderer && m_gpuStale && m_surface) {
        // New pixels (a video's frame) go into the GPU copy in place, when it has their layout.
        Uint32 format = 0;
        int width = 0, height = 0;
        if (SDL_QueryTexture(m_gpu, &format, nullptr, &width, &height) == 0 && format == m_surface->format->format &&
            width == m_surface->w && height == m_surface->h &&
            SDL_UpdateTexture(m_gpu, nullptr, m_surface->pixels, m_surface->pitch) == 0)
            m_gpuStale = false;
    }
    // The size to keep: the picture's own, or the size it is drawn at (never less than a copy
    // already kept for this renderer) when that saves half of it or more.
    int width = m_width, height = m_height;
    const bool mayShrink = !renderer.Software() && (!m_file.empty() || m_source) && m_framePace <= 0;
    if (drawnWidth <= 0 || drawnHeight <= 0) m_keptWhole = m_keptWhole || mayShrink;
    else if (mayShrink && !m_keptWhole) {
        width = std::clamp(drawnWidth, 1, m_width);
        height = std::clamp(drawnHeight, 1, m_height);
        if (m_gpu && m_gpuOwner == &renderer) {
            width = std::max(width, m_gpuWidth);
            height = std::max(height, m_gpuHeight);
        }
        if (static_cast<long>(width) * height * 2 > static_cast<long>(m_width) * m_height) {
            width = m_width;
            height = m_height;
        }
    }
    if (m_gpu && m_gpuOwner == &renderer && !m_gpuStale && m_gpuWidth >= width && m_gpuHeight >= height) {
        DropPixelsKeptThere(renderer);
        return m_gpu;
    }
    // Kept there only, smaller, with a pixel source: its whole pixels decode again on a worker
    // while the copy there is drawn as it is.
    if (m_source && m_gpu && m_gpuOwner == &renderer && !m_gpuStale && !m_surface && WholeAgain() == Again::Decoding)
        return m_gpu;
    ReleaseGpu(!m_gpuStale);
    m_gpuStale = false;
    Decode();
    if (!m_surface) return nullptr;
    SDL_Surface* upload = m_surface;
    if (width != m_width || height != m_height) {
        upload = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (upload && SDL_SoftStretchLinear(m_surface, nullptr, upload, nullptr) != 0) {
            SDL_FreeSurface(upload);
            upload = nullptr;
        }
        if (!upload) {
            upload = m_surface;
            width = m_width;
            height = m_height;
        }
    }
    m_gpu = SDL_CreateTextureFromSurface(renderer.SdlRenderer(), upload);
    if (upload != m_surface) SDL_FreeSurface(upload);
    if (!m_gpu) {
        Log::Error("[Texture:] cannot upload " + m_name + ": " + SDL_GetError());
        return nullptr;
    }
    m_gpuWidth = width;
    m_gpuHeight = height;
    SDL_SetTextureBlendMode(m_gpu, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_gpu, SDL_ScaleModeLinear);
    m_gpuOwner = &renderer;
    renderer.TrackTexture(this);
    DropPixelsKeptThere(renderer);
    return m_gpu;
}

void Texture::DropPixelsKeptThere(Renderer& renderer) {
    // On an accelerated renderer the picture is kept there only (read back when asked for);
    // the software renderer draws some pictures from our pixels, and a playing video's are
    // replaced frame after frame. A picture whose pixels came once (a decode that finished
    // later) or a video that stopped is kept there only too.
    if (!m_surface || renderer.Software() || (m_changing && m_framePace > 0) || m_gpuStale) return;
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    m_pixels = std::vector<std::uint8_t>();
}

void Texture::ReleaseGpu(bool keepPixels) {
    if (!m_gpu) return;
    if (keepPixels) KeepPixels();  // the pixels only the renderer had come back first
    SDL_DestroyTexture(m_gpu);
    m_gpu = nullptr;
    m_gpuWidth = m_gpuHeight = 0;
    if (m_gpuOwner) m_gpuOwner->ForgetTexture(this);
    m_gpuOwner = nullptr;
}

}  // namespace engine
