#include "engine/JsonLimits.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

// What a byte outside strings does to the nesting count. Most of a document is strings,
// skipped whole through memchr to their closing quote, and the rest is mostly keys' colons,
// commas and figures: one look-up a byte.
enum : unsigned char { kOther = 0, kOpen, kClose, kQuote };

constexpr std::array<unsigned char, 256> kByteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    kinds['['] = kinds['{'] = kOpen;
    kinds[']'] = kinds['}'] = kClose;
    kinds['"'] = kQuote;
    return kinds;
}();

// The byte after the quote that ends the string whose body starts at p, or nullptr when the
// string never ends. A quote ends it when an even number of backslashes stands before it
// (each pair is one escaped backslash).
const char* AfterString(const char* p, const char* end) {
    const char* const body = p;
    while (p != end) {
        const char* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
        if (!quote) return nullptr;
        const char* run = quote;
        while (run != body && run[-1] == '\\') --run;
        p = quote + 1;
        if ((quote - run) % 2 == 0) return p;
    }
    return nullptr;
}

}  // namespace

bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        const unsigned char kind = kByteKinds[static_cast<unsigned char>(*p++)];
        if (kind == kOther) continue;
        if (kind == kQuote) {
            p = AfterString(p, end);
            if (!p) return true;  // the rest is inside a string that never ends
        } else if (kind == kOpen) {
            if (++depth > maxDepth) return false;
        } else if (depth > 0) {
            --depth;
        }
    }
    return true;
}

}  // namespace engine
