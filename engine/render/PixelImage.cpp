#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

PixelImage::PixelImage(int w, int h, std::uint32_t fillRgba) : width(std::max(0, w)), height(std::max(0, h)) {
    rgba.resize(static_cast<size_t>(width) * height * 4);
    std::uint8_t px[4] = {static_cast<std::uint8_t>(fillRgba >> 24), static_cast<std::uint8_t>(fillRgba >> 16),
                          static_cast<std::uint8_t>(fillRgba >> 8), static_cast<std::uint8_t>(fillRgba)};
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
}

namespace {
void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

std::string EncodePng(const PixelImage& image) {
    std::string out;
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("[Capture:] cannot encode an empty or malformed picture as PNG");
        return out;
    }
    if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        Log::Error("[Capture:] PNG encoding failed");
        out.clear();
    }
    return out;
}

std::string EncodePngRgb(const PixelImage& image) {
    std::string out;
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("[Capture:] cannot encode an empty or malformed picture as PNG");
        return out;
    }
    std::vector<std::uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    for (size_t i = 0, j = 0; i < image.rgba.size(); i += 4, j += 3) std::memcpy(&rgb[j], &image.rgba[i], 3);
    if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 3, rgb.data(), image.width * 3)) {
        Log::Error("[Capture:] PNG encoding failed");
        out.clear();
    }
    return out;
}

std::optional<PixelImage> DecodePng(std::string_view bytes) {
    if (bytes.empty()) {
        Log::Error("[Capture:] no bytes to decode as a picture");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::Error(std::string("[Capture:] cannot decode picture: ") + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        Log::Error(std::string("[Capture:] cannot convert picture: ") + SDL_GetError());
        return std::nullopt;
    }
    PixelImage img(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(img.At(0, y), static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

bool SavePng(const PixelImage& image, const std::filesystem::path& path) {
    std::string bytes = EncodePng(image);
    if (bytes.empty()) return false;
    return WriteFileAtomic(path, bytes);
}

std::optional<PixelImage> LoadPng(const std::filesystem::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        Log::Error("[Capture:] cannot read picture " + path.string());
        return std::nullopt;
    }
    return DecodePng(*bytes);
}

ImageDiff CompareImages(const PixelImage& a, const PixelImage& b, int channelTolerance) {
    ImageDiff d;
    d.sameSize = a.width == b.width && a.height == b.height;
    if (!d.sameSize) {
        d.differingPixels = std::max(static_cast<long>(a.width) * a.height, static_cast<long>(b.width) * b.height);
        d.maxChannelDelta = 255;
        return d;
    }
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
        if (worst > channelTolerance) ++d.differingPixels;
    }
    return d;
}

}  // namespace engine
