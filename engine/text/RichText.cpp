/*
 * Turns marked-up UTF-8 into plain UTF-32 text with a span index for each character. ParseRichText
 * has Tokenise cut the text into literals and tags; ParseTag checks the name and value of each
 * candidate tag, and closers are then paired with openers. ParseRichText walks the tokens with a
 * stack of styles: a valid opener pushes a changed copy of the top, its closer pops it, and
 * literal text takes the span equal to the top. Whatever fails a check stays in the output as
 * typed. Values are parsed once to validate and again to apply, so both passes must use the same
 * parsers.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/text/TextUtf.h"

namespace engine::text {

namespace {

struct NamedColor {
    const char* name;
    uint32_t rgb;
};

// The colour names the markup has always accepted.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00},
};

constexpr float kMaxSizeScale = 64.0f;

enum class TagKind { Bold, Size, Color, Font };

// An opener and its closer become valid together or not at all. A tag left invalid is output
// through raw, so raw must hold the exact characters typed, brackets included.
struct Token {
    bool isTag = false;
    bool closing = false;
    bool valid = false;  // set once matched with its partner
    TagKind kind = TagKind::Bold;
    std::u32string raw;  // literal text, or the tag as typed
    std::string value;   // tag value without quotes
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool KindOf(std::string_view name, TagKind& kind) {
    const std::string n = Lower(name);
    if (n == "b") kind = TagKind::Bold;
    else if (n == "size") kind = TagKind::Size;
    else if (n == "color" || n == "colour") kind = TagKind::Color;
    else if (n == "font") kind = TagKind::Font;
    else return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Size value: "N" (pixels) or "N%" of the enclosing size; false if not a positive number.
bool ParseSize(std::string_view value, bool& percent, float& number) {
    percent = !value.empty() && value.back() == '%';
    // The sign goes first and the blanks after it, so "50 %" reads as 50 with percent set.
    if (percent) value.remove_suffix(1);
    value = Trim(value);
    if (value.empty()) return false;
    const char* first = value.data();
    const char* last = value.data() + value.size();
    float v = 0.0f;
    auto result = std::from_chars(first, last, v);
    // The number must use up the whole value, so "12px" fails. from_chars also reads "inf" and
    // "nan", which the finite check turns away.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(v) || v <= 0.0f) return false;
    number = v;
    return true;
}

// Parses the inside of "<...>"; false if it is no tag we know.
bool ParseTag(std::string_view inside, Token& token) {
    inside = Trim(inside);
    if (!inside.empty() && inside.front() == '/') {
        token.closing = true;
        return KindOf(Trim(inside.substr(1)), token.kind);
    }
    const std::size_t eq = inside.find('=');
    const std::string_view name = Trim(inside.substr(0, eq));
    if (!KindOf(name, token.kind)) return false;
    // Bold is the one tag without a value: a bare b passes and b=1 does not, while size, color and
    // font need one.
    if (eq == std::string_view::npos) return token.kind == TagKind::Bold;
    if (token.kind == TagKind::Bold) return false;
    std::string_view value = Trim(inside.substr(eq + 1));
    // The length check keeps a lone quote from serving as its own opening and closing quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty()) return false;
    token.value = std::string(value);
    if (token.kind == TagKind::Size) {
        bool percent = false;
        float number = 0.0f;
        // Only the verdict counts here; ParseRichText parses the stored value again when it
        // applies the tag.
        return ParseSize(value, percent, number);
    }
    if (token.kind == TagKind::Color) {
        Color c;
        return ParseRichColor(value, c);
    }
    return true;
}

std::vector<Token> Tokenise(const std::u32string& text) {
    std::vector<Token> tokens;
    // Joins neighbouring literal pieces into one token, so a rejected tag in mid-sentence does not
    // split the text around it.
    auto literal = [&tokens](std::u32string_view piece) {
        if (piece.empty()) return;
        if (tokens.empty() || tokens.back().isTag) tokens.push_back(Token{});
        tokens.back().raw.append(piece);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find(U'<', i);
        if (open == std::u32string::npos) {
            literal(std::u32string_view(text).substr(i));
            break;
        }
        literal(std::u32string_view(text).substr(i, open - i));
        const std::size_t close = text.find_first_of(U"<>", open + 1);
        // A '<' that meets another '<' or the end of the text before a '>' is plain text. Scanning
        // resumes right after it, so a real tag that follows a stray "a < b" is still found.
        if (close == std::u32string::npos || text[close] == U'<') {
            literal(U"<");
            i = open + 1;
            continue;
        }
        const std::u32string raw = text.substr(open, close - open + 1);
        Token token;
        token.isTag = true;
        token.raw = raw;
        const std::string inside = Utf32ToUtf8(std::u32string_view(raw).substr(1, raw.size() - 2));
        if (ParseTag(inside, token)) {
            tokens.push_back(std::move(token));
        } else {
            literal(raw);
        }
        i = close + 1;
    }
    // Pair closing tags with the innermost open tag; anything unpaired is text.
    std::vector<std::size_t> open;
    // A closer of another kind than the innermost opener stays invalid and pops nothing. For b
    // opened, size opened, b closed, size closed: the b closer meets size and stays text, the size
    // closer matches, and the b opener finds no partner, so both b tags are shown as typed. Valid
    // pairs therefore nest properly, which the style stack in ParseRichText relies on.
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        Token& token = tokens[t];
        if (!token.isTag) continue;
        if (!token.closing) {
            open.push_back(t);
        } else if (!open.empty() && tokens[open.back()].kind == token.kind) {
            tokens[open.back()].valid = true;
            token.valid = true;
            open.pop_back();
        }
    }
    return tokens;
}

}  // namespace

// Writes out only on success, so the caller's colour survives a bad value.
bool ParseRichColor(std::string_view value, Color& out) {
    value = Trim(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        const std::size_t n = hex.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        int digits[8] = {};
        for (std::size_t k = 0; k < n; ++k) {
            digits[k] = HexDigit(hex[k]);
            if (digits[k] < 0) return false;
        }
        // Alpha stays 1 when the value has three or six digits.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const std::size_t count = (n == 3 || n == 6) ? 3 : 4;
        for (std::size_t c = 0; c < count; ++c) {
            // A short digit is doubled: 8 gives 8 * 17 = 136, the same as 88 in the long form, 8 *
            // 16 + 8.
            const int v = (n <= 4) ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
            channels[c] = static_cast<float>(v) / 255.0f;
        }
        out = Color{channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    const std::string name = Lower(value);
    for (const NamedColor& named : kNamedColors) {
        if (name == named.name) {
            out = Color{static_cast<float>((named.rgb >> 16) & 0xff) / 255.0f,
                        static_cast<float>((named.rgb >> 8) & 0xff) / 255.0f,
                        static_cast<float>(named.rgb & 0xff) / 255.0f, 1.0f};
            return true;
        }
    }
    return false;
}

RichText ParseRichText(std::string_view utf8, const TextStyle& style, bool markup) {
    RichText result;
    RichSpan base;
    base.color = style.color;
    base.bold = style.bold;
    result.spans.push_back(base);
    const std::u32string text = Utf8ToUtf32(utf8);
    if (!markup || text.find(U'<') == std::u32string::npos) {
        result.text = text;
        result.spanOf.assign(text.size(), 0);
        return result;
    }
    // Divisor for sizes given in pixels, so a zero or negative font size must not reach it.
    const float baseSize = style.fontSize > 0.0f ? style.fontSize : 1.0f;
    std::vector<RichSpan> stack{base};
    uint32_t current = 0;
    // Tags only set this flag; the span is looked up when text follows, so a pair with nothing
    // inside adds no span.
    bool dirty = false;
    for (const Token& token : Tokenise(text)) {
        if (!token.isTag || !token.valid) {
            if (token.raw.empty()) continue;
            if (dirty) {
                // Reuse an equal span so that text around a closed tag stays one run.
                const RichSpan& wanted = stack.back();
                // Plain, bold and again plain text get span indices 0, 1, 0.
                auto same = std::find_if(result.spans.begin(), result.spans.end(), [&](const RichSpan& span) {
                    return span.sizeScale == wanted.sizeScale && span.color == wanted.color &&
                           span.bold == wanted.bold && span.font == wanted.font;
                });
                if (same == result.spans.end()) {
                    result.spans.push_back(wanted);
                    same = result.spans.end() - 1;
                }
                current = static_cast<uint32_t>(same - result.spans.begin());
                dirty = false;
            }
            result.text.append(token.raw);
            result.spanOf.insert(result.spanOf.end(), token.raw.size(), current);
            continue;
        }
        if (token.closing) {
            // Valid pairs nest, so the top entry is the one this closer's opener pushed; the
            // style's own entry at the bottom stays.
            if (stack.size() > 1) stack.pop_back();
        } else {
            // Copies the enclosing style, so a tag changes one property and inherits the rest.
            RichSpan next = stack.back();
            switch (token.kind) {
                case TagKind::Bold: next.bold = true; break;
                case TagKind::Color: ParseRichColor(token.value, next.color); break;
                case TagKind::Font: next.font = token.value; break;
                case TagKind::Size: {
                    bool percent = false;
                    float number = 0.0f;
                    ParseSize(token.value, percent, number);
                    // A percentage multiplies the enclosing scale, so 50% inside 50% gives 0.25. A
                    // pixel size ignores it: 40 with a base size of 20 gives 2.
                    next.sizeScale = percent ? next.sizeScale * number / 100.0f : number / baseSize;
                    next.sizeScale = std::min(next.sizeScale, kMaxSizeScale);
                    break;
                }
            }
            stack.push_back(next);
        }
        dirty = true;
    }
    return result;
}

}  // namespace engine::text
