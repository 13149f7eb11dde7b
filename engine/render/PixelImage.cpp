/*
 * Holds pictures as tightly packed RGBA bytes and encodes, measures, scales, crops, decodes and
 * compares them. Untrimmed and trimmed PNG writing both end in EncodePng; the trimmed form adds
 * two chunks that ReadPictureFrame later finds again. Header parsing reads a picture's size
 * straight from its bytes, so PictureWithinLimits can refuse a picture before DecodePng spends
 * memory on its pixels. The functions share no mutable state; failures come back as an empty
 * string, nullopt or false.
 */
#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/bundle/Crc32.h"

namespace engine {

// A negative side becomes 0, which gives an empty picture. fillRgba holds red in its top byte and
// alpha in its lowest, so 0xFF0000FF is opaque red.
PixelImage::PixelImage(int w, int h, std::uint32_t fillRgba) : width(std::max(0, w)), height(std::max(0, h)) {
    rgba.resize(static_cast<size_t>(width) * height * 4);  // clear already
    if (fillRgba == 0) return;
    std::uint8_t px[4] = {static_cast<std::uint8_t>(fillRgba >> 24), static_cast<std::uint8_t>(fillRgba >> 16),
                          static_cast<std::uint8_t>(fillRgba >> 8), static_cast<std::uint8_t>(fillRgba)};
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
}

namespace {
// Called by the PNG writer with encoded bytes; context is the std::string that collects them.
void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

std::string EncodePng(const PixelImage& image) {
    std::string out;
    // The encoder reads width * height * 4 bytes through a bare pointer, so a buffer of another
    // length must be stopped here.
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("[Capture:] cannot encode an empty or malformed picture as PNG");
        return out;
    }
    if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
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
    // The alpha byte is dropped without blending, so a half-clear pixel keeps its stored colour at
    // full strength.
    for (size_t i = 0, j = 0; i < image.rgba.size(); i += 4, j += 3) std::memcpy(&rgb[j], &image.rgba[i], 3);
    if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 3, rgb.data(), image.width * 3)) {
        Log::Error("[Capture:] PNG encoding failed");
        out.clear();
    }
    return out;
}

// Finds the smallest rectangle holding every pixel whose alpha is not 0, whatever its colour. The
// starting values are inside out (minimum at the far edge, maximum at -1), so the first such pixel
// sets all four sides.
PixelBounds ContentBounds(const PixelImage& image) {
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.At(0, y);
        int first = -1, last = -1;
        for (int x = 0; x < image.width; ++x)
            if (row[x * 4 + 3] != 0) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        // Rows are visited in rising order, so the latest row with content is the lowest one and
        // needs no max.
        y1 = y;
    }
    // x1 still at -1 means that no pixel had any alpha; EncodeTrimmedPng recognises this result by
    // its width of 0.
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

namespace {
// For each target column (or row): the first source index and the weights of the source
// pixels it covers (summing to 1).
struct Span {
    int first = 0;
    std::vector<float> weights;
};
// Splits from source pixels evenly over to targets, weighting each source pixel by the share of
// the target it covers. From 5 to 2 the step is 2.5: target 0 starts at pixel 0 with weights 0.4,
// 0.4, 0.2, and target 1 starts at pixel 2 with 0.2, 0.4, 0.4. The shared middle pixel is split
// between both. to must be above 0.
std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * step, b = (i + 1) * step;
        Span& s = spans[static_cast<size_t>(i)];
        s.first = static_cast<int>(a);
        // The k < from test keeps the last span inside the source when rounding puts b slightly
        // past its end.
        for (int k = s.first; k < from && k < b; ++k) {
            const double w = std::min<double>(b, k + 1) - std::max<double>(a, k);
            if (w > 0) s.weights.push_back(static_cast<float>(w / step));
        }
    }
    return spans;
}
}  // namespace

// Never enlarges, and a limit of 0 or less on either side means no limit at all. 4000 x 3000
// within 1000 x 1000 takes the smaller ratio, 0.25, and becomes 1000 x 750. A very thin picture
// keeps at least one pixel: 5000 x 2 within 100 x 100 becomes 100 x 1, not 100 x 0.
std::pair<int, int> SizeToFit(int width, int height, int maxWidth, int maxHeight) {
    if (maxWidth <= 0 || maxHeight <= 0 || width <= 0 || height <= 0 || (width <= maxWidth && height <= maxHeight))
        return {width, height};
    const float fit = std::min(static_cast<float>(maxWidth) / width, static_cast<float>(maxHeight) / height);
    return {std::max(1, static_cast<int>(std::lround(width * fit))),
            std::max(1, static_cast<int>(std::lround(height * fit)))};
}

// Averages by covered area in two passes, so the cost per pixel grows with the sum of the two
// shrink factors and not with their product. Returns an unchanged copy when there is nothing to
// shrink.
PixelImage ScaleImageDown(const PixelImage& image, int width, int height) {
    if (width <= 0 || height <= 0 || (width >= image.width && height >= image.height)) return image;
    // When only one side shrinks, the other is held at the source's size; Spans then gives it one
    // weight of 1 per pixel.
    width = std::min(width, image.width);
    height = std::min(height, image.height);
    const auto cols = Spans(image.width, width), rows = Spans(image.height, height);
    // Rows first, into premultiplied floats, then columns.
    std::vector<float> tmp(static_cast<size_t>(image.width) * height * 4, 0.0f);
    for (int y = 0; y < height; ++y) {
        const Span& r = rows[static_cast<size_t>(y)];
        float* out = &tmp[static_cast<size_t>(y) * image.width * 4];
        for (size_t k = 0; k < r.weights.size(); ++k) {
            const std::uint8_t* in = image.At(0, r.first + static_cast<int>(k));
            const float w = r.weights[k];
            for (int x = 0; x < image.width; ++x) {
                // Colour is weighted by alpha as well as by coverage, so clear pixels add nothing
                // of their hidden colour to the edges.
                const float a = in[x * 4 + 3] * w;
                out[x * 4 + 0] += in[x * 4 + 0] * a;
                out[x * 4 + 1] += in[x * 4 + 1] * a;
                out[x * 4 + 2] += in[x * 4 + 2] * a;
                out[x * 4 + 3] += a;
            }
        }
    }
    PixelImage result(width, height);
    for (int y = 0; y < height; ++y) {
        const float* in = &tmp[static_cast<size_t>(y) * image.width * 4];
        for (int x = 0; x < width; ++x) {
            const Span& c = cols[static_cast<size_t>(x)];
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < c.weights.size(); ++k) {
                const float* px = &in[(static_cast<size_t>(c.first) + k) * 4];
                for (int ch = 0; ch < 4; ++ch) acc[ch] += px[ch] * c.weights[k];
            }
            std::uint8_t* o = result.At(x, y);
            // With no alpha gathered there is no colour to recover, and the division below would
            // be by zero.
            if (acc[3] <= 0.0f) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Dividing by the gathered alpha undoes the weighting. Opaque red averaged equally
            // with a clear pixel gathers alpha 127.5, so red comes back as 255 and alpha is stored
            // as 128; without the division the red would be far out of range.
            for (int ch = 0; ch < 3; ++ch)
                o[ch] = static_cast<std::uint8_t>(std::clamp(acc[ch] / acc[3] + 0.5f, 0.0f, 255.0f));
            o[3] = static_cast<std::uint8_t>(std::clamp(acc[3] + 0.5f, 0.0f, 255.0f));
        }
    }
    return result;
}

// Clips the rectangle to the picture, so the result can be smaller than asked: x -5 with width 10
// yields the 5 columns from 0.
PixelImage CropImage(const PixelImage& image, int x, int y, int width, int height) {
    const int x0 = std::clamp(x, 0, image.width), y0 = std::clamp(y, 0, image.height);
    const int x1 = std::clamp(x + width, 0, image.width), y1 = std::clamp(y + height, 0, image.height);
    PixelImage out(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row)
        std::memcpy(out.At(0, row - y0), image.At(x0, row), static_cast<size_t>(x1 - x0) * 4);
    return out;
}

namespace {
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// PNG stores its numbers highest byte first: 258 is written as 0, 0, 1, 2.
void PutBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}
// The caller must make sure that four bytes exist from at onwards.
std::uint32_t GetBigEndian(std::string_view bytes, size_t at) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}
// One PNG chunk: length, type, data, CRC of type and data.
std::string Chunk(std::string_view type, const std::string& data) {
    // Type and data are joined first because the CRC covers both, while the length written in
    // front counts the data alone.
    std::string body(type);
    body += data;
    std::string out;
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    out += body;
    PutBigEndian(out, Crc32(body));
    return out;
}
}  // namespace

// Writes only the part of the picture with content, plus chunks giving that part's place and the
// full frame's size, so a reader can put it back where it was.
std::string EncodeTrimmedPng(const PixelImage& image) {
    if (image.Empty()) return EncodePng(image);
    PixelBounds b = ContentBounds(image);
    // A wholly clear picture keeps its first pixel, since EncodePng refuses an empty one; the
    // frame chunks still carry the full size.
    if (b.width == 0) {
        b = {0, 0, 1, 1};
    } else {
        // A clear margin kept round the content (where the frame has it), so a scaled
        // picture blends its edge with the same clear pixels as the whole frame did, and a
        // copy has room to start and end where the frame's sampling falls on whole pixels.
        const int x0 = std::max(0, b.x - kTrimMargin), y0 = std::max(0, b.y - kTrimMargin);
        const int x1 = std::min(image.width, b.x + b.width + kTrimMargin);
        const int y1 = std::min(image.height, b.y + b.height + kTrimMargin);
        b = {x0, y0, x1 - x0, y1 - y0};
    }
    std::string png = EncodePng(CropImage(image, b.x, b.y, b.width, b.height));
    // The frame goes right after the header chunk (before the picture data, as PNG asks).
    constexpr size_t kAfterHeader = 8 + 4 + 4 + 13 + 4;
    // The signature (8) and the header chunk's length (4), type (4), data (13) and CRC (4) end at
    // byte 33. A failed encode arrives here as an empty string and is handed back as it is.
    if (png.size() < kAfterHeader) return png;
    std::string offset, page;
    PutBigEndian(offset, static_cast<std::uint32_t>(b.x));
    PutBigEndian(offset, static_cast<std::uint32_t>(b.y));
    offset.push_back('\0');  // in pixels
    PutBigEndian(page, static_cast<std::uint32_t>(image.width));
    PutBigEndian(page, static_cast<std::uint32_t>(image.height));
    page.push_back('\0');
    png.insert(kAfterHeader, Chunk("oFFs", offset) + Chunk("vpAg", page));
    return png;
}

// Both chunks are needed: with just one of them, or in another format, the result is nullopt. If a
// chunk appears twice before the picture data, the later valid one counts.
std::optional<PictureFrame> ReadPictureFrame(std::string_view bytes) {
    if (bytes.size() < 8 || bytes.substr(0, 8) != kPngSignature) return std::nullopt;
    std::optional<std::pair<int, int>> offset, size;
    size_t at = 8;
    // Twelve bytes is the smallest chunk: length, type and CRC around no data. It also keeps the
    // subtraction below from wrapping under zero.
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = GetBigEndian(bytes, at);
        if (length > bytes.size() - at - 12) break;
        const std::string_view type = bytes.substr(at + 4, 4);
        const size_t data = at + 8;
        if (type == "IDAT" || type == "IEND") break;  // the frame comes before the picture data
        // Two 4-byte numbers and a unit byte make 9; a unit other than 0 is not pixels, so the
        // chunk is passed over. A frame side above 65536 is ignored as well.
        if ((type == "oFFs" || type == "vpAg") && length == 9 && bytes[data + 8] == 0) {
            // Offsets are signed; a frame's size is not.
            const auto a = GetBigEndian(bytes, data), b = GetBigEndian(bytes, data + 4);
            if (type == "oFFs")
                offset = {static_cast<int>(static_cast<std::int32_t>(a)),
                          static_cast<int>(static_cast<std::int32_t>(b))};
            else if (a <= 1u << 16 && b <= 1u << 16) size = {static_cast<int>(a), static_cast<int>(b)};
        }
        at += 12 + length;
    }
    if (!offset || !size) return std::nullopt;
    return PictureFrame{size->first, size->second, offset->first, offset->second};
}

namespace {

// Reads n bytes (up to 4), lowest first: 0x38, 0x04 gives 0x0438, which is 1080. Nothing is
// checked here, so callers must have compared at + n with the length.
std::uint32_t Little(std::string_view b, size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

// The same with the highest byte first, as PNG and JPEG store numbers: 0x04, 0x38 gives 1080.
std::uint32_t Big(std::string_view b, size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Steps from segment to segment until a frame header names the size. It starts at 2, past the
// start marker that PictureHeaderSize has already matched.
std::optional<std::pair<int, int>> JpegSize(std::string_view b) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<std::uint8_t>(b[at]) != 0xFF) return std::nullopt;
        const std::uint8_t marker = static_cast<std::uint8_t>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone with no length after them; reading one would take the
        // following marker's bytes for a length.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const std::uint32_t length = Big(b, at + 2, 2);
        // The length counts its own two bytes, so a smaller value is malformed. That is also why
        // the step at the loop's end adds only the marker's two bytes to it.
        if (length < 2) return std::nullopt;
        // Start of frame (every kind but the DHT, JPG and DAC markers).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (at + 9 > b.size()) return std::nullopt;
            // After the length comes one byte of sample precision, then the height at 5 and the
            // width at 7, so the two are read in reverse order.
            return std::pair<int, int>{static_cast<int>(Big(b, at + 7, 2)), static_cast<int>(Big(b, at + 5, 2))};
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // picture data before any frame
        at += 2 + length;
    }
    return std::nullopt;
}

// A GIF's frames may each be larger than the logical screen its header names, and the
// decoder makes its picture as large as the frame: the size is the largest of them all.
std::optional<std::pair<int, int>> GifSize(std::string_view b) {
    int w = static_cast<int>(Little(b, 6, 2)), h = static_cast<int>(Little(b, 8, 2));
    // The signature takes 6 bytes and the screen description 7; a shared colour table may follow.
    size_t at = 13;
    const std::uint8_t screenFlags = static_cast<std::uint8_t>(b[10]);
    // The low three bits n stand for 2^(n+1) colours of 3 bytes each: n = 7 gives 3 << 8, or 768
    // bytes.
    if (screenFlags & 0x80) at += 3u << ((screenFlags & 7) + 1);
    // Each sub-block is a length byte and that many data bytes, and a length of 0 ends the run.
    // Returns false when the bytes run out first.
    auto skipSubBlocks = [&] {
        while (at < b.size()) {
            const std::uint8_t n = static_cast<std::uint8_t>(b[at]);
            at += 1 + n;
            if (n == 0) return true;
        }
        return false;
    };
    // Cut-short data ends the walk and keeps the largest size found so far, at least the logical
    // screen's.
    while (at < b.size()) {
        const std::uint8_t kind = static_cast<std::uint8_t>(b[at]);
        if (kind == 0x3B) break;  // the trailer
        if (kind == 0x21) {       // an extension: its label, then its sub-blocks
            at += 2;
            if (!skipSubBlocks()) break;
        } else if (kind == 0x2C) {  // an image: its place and size, colours, then its data
            if (at + 10 > b.size()) break;
            const int left = static_cast<int>(Little(b, at + 1, 2)), top = static_cast<int>(Little(b, at + 3, 2));
            // A frame's offset counts too: one 80 wide at left 50 on a screen 100 wide needs 130.
            w = std::max({w, static_cast<int>(Little(b, at + 5, 2)), left + static_cast<int>(Little(b, at + 5, 2))});
            h = std::max({h, static_cast<int>(Little(b, at + 7, 2)), top + static_cast<int>(Little(b, at + 7, 2))});
            const std::uint8_t flags = static_cast<std::uint8_t>(b[at + 9]);
            at += 10;
            if (flags & 0x80) at += 3u << ((flags & 7) + 1);
            at += 1;  // the code size
            if (!skipSubBlocks()) break;
        } else {
            ++at;  // the decoder passes over a byte that starts no block, so this does too
        }
    }
    return std::pair<int, int>{w, h};
}

}  // namespace

// Picks the format by its leading bytes, never by a file name, and each branch first checks that
// the fields it reads at fixed offsets are there. A size returned here may still be zero or huge;
// PictureWithinLimits judges that.
std::optional<std::pair<int, int>> PictureHeaderSize(std::string_view b) {
    using Size = std::pair<int, int>;
    if (b.size() >= 24 && b.substr(0, 8) == kPngSignature && b.substr(12, 4) == "IHDR") {
        const std::uint32_t w = Big(b, 16, 4), h = Big(b, 20, 4);
        // A side too large for int would turn negative in the cast; the largest int is returned
        // instead, so the limit check refuses it.
        if (w > INT32_MAX || h > INT32_MAX) return Size{INT32_MAX, INT32_MAX};
        return Size{static_cast<int>(w), static_cast<int>(h)};
    }
    if (b.size() >= 4 && static_cast<std::uint8_t>(b[0]) == 0xFF && static_cast<std::uint8_t>(b[1]) == 0xD8)
        return JpegSize(b);
    if (b.size() >= 13 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) return GifSize(b);
    if (b.size() >= 26 && b.substr(0, 2) == "BM") {
        const std::uint32_t header = Little(b, 14, 4);
        // The 12-byte kind of BMP header stores its sides in 16 bits, the later kinds in 32 signed
        // bits.
        if (header == 12) return Size{static_cast<int>(Little(b, 18, 2)), static_cast<int>(Little(b, 20, 2))};
        const auto w = static_cast<std::int32_t>(Little(b, 18, 4)), h = static_cast<std::int32_t>(Little(b, 22, 4));
        // A negative BMP height means that rows run from the top down, so only its magnitude
        // matters. INT32_MIN has no positive counterpart in 32 bits and is mapped to the maximum.
        const auto side = [](std::int32_t v) { return v == INT32_MIN ? INT32_MAX : v < 0 ? -v : v; };
        return Size{side(w), side(h)};
    }
    if (b.size() >= 30 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WEBP") {
        const std::string_view chunk = b.substr(12, 4);
        // The extended form stores each side less one in three bytes, so 1080 is held as 1079.
        if (chunk == "VP8X")
            return Size{static_cast<int>(Little(b, 24, 3)) + 1, static_cast<int>(Little(b, 27, 3)) + 1};
        if (chunk == "VP8L" && b.size() >= 25) {
            // The lossless form packs both sides, each less one, into 14 bits apiece, width in the
            // lowest.
            const std::uint32_t bits = Little(b, 21, 4);
            return Size{static_cast<int>(bits & 0x3FFF) + 1, static_cast<int>((bits >> 14) & 0x3FFF) + 1};
        }
        // The lossy form stores the sides themselves in 14 bits; the two bits above hold a scaling
        // hint and are masked off.
        if (chunk == "VP8 ")
            return Size{static_cast<int>(Little(b, 26, 2) & 0x3FFF), static_cast<int>(Little(b, 28, 2) & 0x3FFF)};
    }
    return std::nullopt;
}

bool PictureWithinLimits(std::string_view bytes, std::string& why) {
    const auto size = PictureHeaderSize(bytes);
    if (!size) {
        why = "not a picture of a known kind (its header names no size)";
        return false;
    }
    const auto [w, h] = *size;
    // Multiplied in 64 bits: even two sides of INT32_MAX times 4 stay just below 2^64, so the
    // product cannot wrap round to a small number.
    const std::uint64_t decoded = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide || decoded > kMaxPictureBytes) {
        why = "a picture of " + std::to_string(w) + "x" + std::to_string(h) + " is beyond " +
              std::to_string(kMaxPictureSide) + "x" + std::to_string(kMaxPictureSide) + " or " +
              std::to_string(kMaxPictureBytes >> 20) + " MB decoded";
        return false;
    }
    return true;
}

// Checks the file's structure and every check sum up to the end chunk without unpacking the
// pixels. why is written only when the answer is false.
bool PngIntact(std::string_view b, std::string& why) {
    if (b.size() < 8 || b.substr(0, 8) != kPngSignature) {
        why = "not a PNG";
        return false;
    }
    bool data = false;
    for (size_t at = 8; at < b.size();) {
        // Each chunk: its length, its kind, its data, and a check sum over kind and data.
        if (b.size() - at < 12) {
            why = "cut short at byte " + std::to_string(at);
            return false;
        }
        const std::uint32_t length = Big(b, at, 4);
        if (length > b.size() - at - 12) {
            why = "cut short in the chunk at byte " + std::to_string(at);
            return false;
        }
        const std::string_view kind = b.substr(at + 4, 4);
        // Fails both when the first chunk is something else and when a header chunk turns up again
        // later.
        if ((at == 8) != (kind == "IHDR")) {
            why = "its header chunk is not first";
            return false;
        }
        // The stored sum follows the data, at + 8 + length; the length test above guarantees that
        // its four bytes exist.
        if (Crc32(b.substr(at + 4, 4 + length)) != Big(b, at + 8 + length, 4)) {
            why = "the check sum of its " + std::string(kind) + " chunk at byte " + std::to_string(at) + " is wrong";
            return false;
        }
        data = data || kind == "IDAT";
        // The walk ends at this chunk, so bytes after it are not examined.
        if (kind == "IEND") {
            if (data) return true;
            why = "it holds no picture data";
            return false;
        }
        at += 12 + length;
    }
    why = "it has no end chunk";
    return false;
}

// Takes the other formats PictureHeaderSize knows as well as PNG, as far as SDL_image can decode
// them, and always hands back RGBA.
std::optional<PixelImage> DecodePng(std::string_view bytes) {
    if (bytes.empty()) {
        Log::Error("[Capture:] no bytes to decode as a picture");
        return std::nullopt;
    }
    if (std::string why; !PictureWithinLimits(bytes, why)) {
        Log::Error("[Capture:] picture refused: " + why);
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw, on failure too. rw reads bytes in place, so they must
    // outlive this call.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::Error(std::string("[Capture:] cannot decode picture: ") + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the byte order R, G, B, A in memory on every platform, which is the layout
    // PixelImage copies below.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        Log::Error(std::string("[Capture:] cannot convert picture: ") + SDL_GetError());
        return std::nullopt;
    }
    if (s->w > kMaxPictureSide || s->h > kMaxPictureSide ||
        static_cast<std::uint64_t>(s->w) * static_cast<std::uint64_t>(s->h) * 4 > kMaxPictureBytes) {
        Log::Error("[Capture:] picture refused: it decoded larger than its header said (" + std::to_string(s->w) + "x" +
                   std::to_string(s->h) + ")");
        SDL_FreeSurface(s);
        return std::nullopt;
    }
    PixelImage img(s->w, s->h);
    // Surface rows may be padded to pitch bytes while PixelImage rows are not, so the copy goes
    // row by row.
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
    // A failed encode stops here, before anything at path is touched.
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

// Judges each pixel by its worst channel, alpha included. With tolerance 2, channel differences of
// 1, 0, 3, 0 count as one differing pixel; the largest difference is recorded even when it is
// within the tolerance.
ImageDiff CompareImages(const PixelImage& a, const PixelImage& b, int channelTolerance) {
    ImageDiff d;
    d.sameSize = a.width == b.width && a.height == b.height;
    if (!d.sameSize) {
        // Pictures of different sizes are not compared pixel by pixel: every pixel of the larger
        // area counts as different, so 10 x 10 against 20 x 10 gives 200.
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
