#pragma once
// A picture ready for drawing: the pixels in memory plus, once drawn, a GPU copy
// owned by the renderer that drew it. Shared by every sprite cut from it; the
// memory goes when the last shared_ptr (the last sprite) goes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/PixelImage.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Renderer;
class Sprite;

// True when a decoded surface holds plain RGBA32 pixels (no colour key, no run-length coding):
// converting it to RGBA32 would only copy it.
bool SurfaceIsPlainRgba(const SDL_Surface* surface);

class Texture : public std::enable_shared_from_this<Texture> {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A texture holding a copy of the picture; nullptr if the picture is empty.
    static std::shared_ptr<Texture> FromPixels(const PixelImage& image, std::string name);
    // A texture that takes the picture's pixels over (no copy is made); nullptr if empty.
    static std::shared_ptr<Texture> FromPixels(PixelImage&& image, std::string name);
    // A clear picture of width x height whose pixels are made only when something reads or
    // draws them: a stand-in for pixels that come later (ReplacePixels), holding no memory of
    // its size while it waits. nullptr when the size is empty or beyond the picture limits.
    static std::shared_ptr<Texture> Clear(int width, int height, std::string name);
    // Decodes PNG (or other SDL_image) bytes; nullptr (logged) on bad data.
    static std::shared_ptr<Texture> FromPngBytes(std::string_view bytes, std::string name);
    // As FromPngBytes, but only the header is read now (its size checked against the limits):
    // the pixels are decoded when the picture is first drawn or read. A picture whose data turn
    // out damaged then is logged and drawn as a clear one of its size. nullptr (logged) when
    // the header names no size or one beyond the limits.
    static std::shared_ptr<Texture> FromPngBytesWhenNeeded(std::string bytes, std::string name);
    // Loads a picture file, sharing one texture per path while any user holds it, decoded when
    // first needed; nullptr (logged) if missing or its header is bad.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& path);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::string& Name() const { return m_name; }
    // True when every pixel is fully opaque (drawn without blending when untinted alpha is 1).
    bool Opaque() const {
        if (m_clear) return false;
        Decode();
        return m_opaque;
    }
    // True when every pixel of the rectangle (texture pixels, clamped) is fully opaque;
    // remembered per rectangle (a 9-sliced panel asks for the same few every frame).
    bool OpaqueIn(int x, int y, int w, int h) const;
    // Of a small picture (kMostUniformPixels or fewer) whose every pixel is the same (a dimmer's
    // or a plain panel's swatch): that colour, drawn as a filled rectangle; nullopt otherwise.
    // A larger picture waiting to be decoded is not decoded to answer (a picture drawn under
    // an opaque one never is).
    static constexpr long kMostUniformPixels = 64 * 64;
    const std::optional<Color>& UniformColor() const {
        if (static_cast<long>(m_width) * m_height <= kMostUniformPixels) Decode();
        return m_uniform;
    }
    // A copy of the pixels (RGBA). Once a picture is on an accelerated renderer its pixels are
    // kept there only, and read back from it here. One kept there smaller with a pixel source
    // has its own pixels decoded again on a worker (PictureDecodes): until they are in, this
    // gives the renderer's copy at the picture's size, what the screen shows.
    PixelImage Pixels() const;
    // The picture's pixels in memory (RGBA32); nullptr once only the renderer keeps them.
    SDL_Surface* Surface() const {
        Decode();
        return m_surface;
    }
    // Overwrites every pixel (RGBA rows, top to bottom, Width() * Height() * 4 bytes), as a
    // video frame does; false when the size does not match. Opaque from then on when every new
    // pixel is. Our copy stays beside an accelerated renderer's only while frames come
    // (FramePace above 0).
    bool ReplacePixels(const std::uint8_t* rgba, std::size_t bytes);
    // As above, taking the picture's pixels over (no copy is made); false when its size does
    // not match (the picture is then left as it is).
    bool ReplacePixels(PixelImage&& image);
    // As above, taking a plain RGBA32 surface (SurfaceIsPlainRgba) over: the texture frees it
    // from then on. false when its size or format does not match (it is then the caller's still).
    bool ReplacePixels(SDL_Surface* rgba);
    // True once ReplacePixels has run (a video's frame, a decode that finished later). A playing
    // video's picture (FramePace above 0) is never kept at another size; one whose pixels came
    // once may be, when it can read them again (a file or a pixel source).
    bool Changing() const { return m_changing; }
    // Counts the times the pixels were replaced: a frame drawing it again after a change differs.
    std::uint32_t Generation() const { return m_generation; }
    // A playing video's frames come into this picture fps times a second (0: it is still): a
    // screen showing it is shown at that pace, its other changes with the video's next frame.
    void SetFramePace(double fps) { m_framePace = fps > 0 ? fps : 0; }
    double FramePace() const { return m_framePace; }
    // For a picture trimmed to its content: the whole frame it was cut from (read from
    // its PNG file); nullopt for an ordinary picture.
    const std::optional<PictureFrame>& Frame() const { return m_frame; }

    // Where the picture's encoded bytes can be read again (a bundle's entry, say; nullopt when
    // they cannot be any more). With one, the picture is kept as a picture file is: at the size
    // drawn on an accelerated renderer (see GpuFor), its own pixels decoded from there again,
    // on a worker: a picture drawn larger than its copy there keeps drawing that copy until
    // they are in. Bytes that do not give the picture again (gone, beyond the picture limits,
    // damaged) leave the renderer's copy scaled to the picture's size, logged.
    using PixelSource = std::function<std::optional<std::string>()>;
    void SetPixelSource(PixelSource source) { m_source = std::move(source); }

    // False while the pixels wait to be decoded (FromPngBytesWhenNeeded).
    bool Decoded() const { return m_encoded.empty(); }

    // How many textures are alive in the process (for leak checks in tests).
    static int LiveCount();

    // The GPU copy for this renderer, created on first use; nullptr on failure. Without a size
    // it holds the whole picture at its own size. With the size in pixels the whole picture is
    // about to be drawn at, a picture loaded from a file (Load) may be kept on an accelerated
    // renderer at that size instead when it is drawn at half its area or less (so may one with a
    // pixel source), and only ever
    // grows after that (its pixels are read from the file again); once it is drawn in any other
    // way it is kept at its own size. GpuWidth and GpuHeight give the copy's size.
    SDL_Texture* GpuFor(Renderer& renderer, int drawnWidth = 0, int drawnHeight = 0);
    int GpuWidth() const { return m_gpuWidth; }
    int GpuHeight() const { return m_gpuHeight; }
    // The renderer's count of frames recorded when the GPU copy was last asked for (drawn).
    long GpuUsedFrame() const { return m_gpuUsedFrame; }
    // True while the pixels are in our memory too (not only in the renderer's copy).
    bool PixelsInMemory() const { return m_surface != nullptr; }
    // Drops the GPU copy (its renderer is going away or the pixels changed); pixels kept only
    // there are read back first unless keepPixels is false (the game is ending: the picture
    // then draws nothing more).
    void ReleaseGpu(bool keepPixels = true);

private:
    Texture(SDL_Surface* surface, std::string name);
    // A picture of the header's size whose bytes are decoded on first need.
    Texture(std::string encoded, int width, int height, std::string name);
    // Finds whether the pixels are all opaque or all one colour (once they are in memory).
    void Examine();
    // Decodes the kept bytes, if any are waiting (the first read of the pixels); a clear
    // stand-in's pixels are made here.
    void Decode() const {
        if (!m_encoded.empty() || m_clear) const_cast<Texture*>(this)->DecodeNow();
    }
    void DecodeNow();
    // What every replacement of the pixels changes besides them (opaque: every new pixel is).
    void PixelsReplaced(bool opaque);
    // The pixels read back from the renderer's copy into a surface of our own (nullptr on failure).
    SDL_Surface* ReadBack() const;
    // The whole picture's pixels when only the renderer keeps them: decoded from its file again
    // (a copy kept there smaller gives no exact pixels), else read back; nullptr on failure.
    SDL_Surface* PixelsAgain() const;
    // Makes sure the pixels are in memory again (after ReadBack); false when they cannot be.
    bool KeepPixels();
    // The whole pixels read again from the pixel source, decoded on a worker: In once they
    // have come (taken into our memory), Decoding while they decode (started by the first
    // call), Failed (logged once) when the source gives nothing or bytes that do not decode
    // to this picture's size; the source is not read again after that.
    enum class Again { In, Decoding, Failed };
    Again WholeAgain();
    // Frees our pixels once this accelerated renderer's copy holds them (see GpuFor).
    void DropPixelsKeptThere(Renderer& renderer);
    SDL_Surface* m_surface = nullptr;
    std::vector<std::uint8_t> m_pixels;  // the surface's pixels when taken over from a picture
    SDL_Texture* m_gpu = nullptr;
    Renderer* m_gpuOwner = nullptr;
    int m_gpuWidth = 0, m_gpuHeight = 0;
    long m_gpuUsedFrame = 0;
    bool m_keptWhole = false;         // drawn other than whole at a smaller size: kept at its own size
    std::filesystem::path m_file;     // the file it was loaded from (Load), read again for its pixels
    PixelSource m_source;             // else where its bytes are read again (SetPixelSource)
    std::shared_ptr<Sprite> m_again;  // the whole pixels decoding again from the pixel source
    bool m_againFailed = false;       // they did not come: the renderer's copy serves from then on
    bool m_gpuStale = false;          // the GPU copy holds pixels replaced since
    int m_width = 0;
    int m_height = 0;
    std::string m_name;
    std::string m_encoded;  // the picture's bytes until they are decoded
    bool m_clear = false;   // a clear stand-in (Clear) whose pixels are not made yet
    bool m_opaque = false;
    bool m_changing = false;
    std::uint32_t m_generation = 0;
    double m_framePace = 0;
    std::optional<Color> m_uniform;
    std::optional<PictureFrame> m_frame;
    struct OpaqueArea {
        int x, y, w, h;
        bool opaque;
    };
    mutable std::vector<OpaqueArea> m_opaqueAreas;
};

}  // namespace engine
