#include "engine/render/StretchedPart.h"

#include <SDL.h>
#include <emmintrin.h>

#include <cstdint>
#include <vector>

namespace engine {

namespace {

// The stretch works in 16.16 fixed point and weighs two neighbours with 7-bit fractions.
constexpr int kFractionBits = 7;
constexpr int kFractionOne = 1 << kFractionBits;
constexpr int kLargest = 65535;

// Where one stretched pixel of an axis samples its picture: the two neighbours and the
// second one's weight (0..kFractionOne).
struct Sample {
    int first, second, weight;
};

// The samples of stretched pixels [begin, end) of an axis of `to` pixels made from `from`.
// The first pixel's centre falls half a step in (rounded as the renderer rounds it); a
// pixel whose centre lies before the first picture pixel takes that pixel, one past the
// last but one takes the last.
std::vector<Sample> AxisSamples(int from, int to, int begin, int end) {
    const std::int64_t step = static_cast<std::int64_t>((static_cast<std::uint32_t>(from) << 16) / to);
    const std::int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::vector<Sample> samples;
    samples.reserve(static_cast<std::size_t>(end - begin));
    for (int i = begin; i < end; ++i) {
        const std::int64_t at = start + step * i;
        if (at < 0) {
            samples.push_back({0, 0, 0});
            continue;
        }
        const int index = static_cast<int>(at >> 16);
        if (index > from - 2) {
            samples.push_back({from - 1, from - 1, 0});
            continue;
        }
        samples.push_back({index, index + 1, static_cast<int>((at >> (16 - kFractionBits)) & (kFractionOne - 1))});
    }
    return samples;
}

}  // namespace

bool StretchPartLinear(const SDL_Surface* source, const SDL_Rect& from, int width, int height, const SDL_Rect& part,
                       SDL_Surface* target, int atX, int atY) {
    if (!source || !target || source->format->BytesPerPixel != 4 || target->format->BytesPerPixel != 4) return false;
    if (from.w <= 0 || from.h <= 0 || width <= 0 || height <= 0 || part.w <= 0 || part.h <= 0) return false;
    if (from.x < 0 || from.y < 0 || from.x + from.w > source->w || from.y + from.h > source->h) return false;
    if (from.w > kLargest || from.h > kLargest || width > kLargest || height > kLargest) return false;
    if (part.x < 0 || part.y < 0 || part.x + part.w > width || part.y + part.h > height) return false;
    if (atX < 0 || atY < 0 || atX + part.w > target->w || atY + part.h > target->h) return false;

    const std::vector<Sample> columns = AxisSamples(from.w, width, part.x, part.x + part.w);
    const std::vector<Sample> rows = AxisSamples(from.h, height, part.y, part.y + part.h);
    // The picture columns the part reads, and each column's pair of weights as the multiply-add
    // takes them (the first neighbour's in the low half).
    const int firstColumn = columns.front().first, lastColumn = columns.back().second;
    const int span = lastColumn - firstColumn + 1;
    std::vector<std::int32_t> weights(columns.size());
    for (std::size_t j = 0; j < columns.size(); ++j)
        weights[j] = static_cast<std::int32_t>((static_cast<std::uint32_t>(columns[j].weight) << 16) |
                                               static_cast<std::uint32_t>(kFractionOne - columns[j].weight));

    // One row of the picture's columns weighed between its two rows, 16 bits a channel (at
    // most 255 * 128, so signed 16-bit arithmetic holds it), padded for the wide loads.
    std::vector<std::uint16_t> blended(static_cast<std::size_t>(span + 4) * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(source->pixels);
    const __m128i zero = _mm_setzero_si128();
    int blendedFor[3] = {-1, -1, -1};  // the rows and weight `blended` holds
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Sample& r = rows[i];
        if (r.first != blendedFor[0] || r.second != blendedFor[1] || r.weight != blendedFor[2]) {
            const auto* top = pixels + static_cast<std::size_t>(from.y + r.first) * source->pitch +
                              static_cast<std::size_t>(from.x + firstColumn) * 4;
            const auto* bottom = pixels + static_cast<std::size_t>(from.y + r.second) * source->pitch +
                                 static_cast<std::size_t>(from.x + firstColumn) * 4;
            const __m128i wTop = _mm_set1_epi16(static_cast<short>(kFractionOne - r.weight));
            const __m128i wBottom = _mm_set1_epi16(static_cast<short>(r.weight));
            std::uint16_t* out = blended.data();
            int x = 0;
            for (; x + 4 <= span; x += 4) {
                const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x * 4));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x * 4));
                const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), wTop),
                                                 _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wBottom));
                const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), wTop),
                                                 _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wBottom));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4), lo);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4 + 8), hi);
            }
            for (; x < span; ++x)
                for (int c = 0; c < 4; ++c)
                    out[x * 4 + c] = static_cast<std::uint16_t>(top[x * 4 + c] * (kFractionOne - r.weight) +
                                                                bottom[x * 4 + c] * r.weight);
            blendedFor[0] = r.first;
            blendedFor[1] = r.second;
            blendedFor[2] = r.weight;
        }
        // Each stretched pixel weighs its two columns: (a * (128 - w) + b * w) >> 14 a channel.
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                     static_cast<std::size_t>(atY + i) * target->pitch) +
                    atX;
        for (std::size_t j = 0; j < columns.size(); ++j) {
            const __m128i a = _mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(blended.data() + (columns[j].first - firstColumn) * 4));
            const __m128i b = _mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(blended.data() + (columns[j].second - firstColumn) * 4));
            const __m128i sum = _mm_madd_epi16(_mm_unpacklo_epi16(a, b), _mm_set1_epi32(weights[j]));
            const __m128i channels = _mm_srli_epi32(sum, 2 * kFractionBits);
            const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(channels, channels), zero);
            dst[j] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
        }
    }
    return true;
}

}  // namespace engine
