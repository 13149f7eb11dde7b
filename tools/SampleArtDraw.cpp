/*
 * Builds SVG text out of colours, path strings and shapes. A path is written command by command in
 * PathText, which can flip it left to right. The finished string goes to the SvgDoc drawing
 * methods together with a fill, either a plain colour or the reference Paint returns for a
 * pattern. Patterns and gradients are collected as definitions apart from the shapes, and Text
 * joins both into one document. Later shapes paint over earlier ones, so the order of the calls is
 * the stacking order.
 */
#include "tools/SampleArtDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/SampleArt.h"

namespace sample_art {

// Skips the first character, the '#', without checking it, and needs all six digits because the
// channels are cut out by bit position: "#ff8000" gives 255, 128, 0.
Rgb Rgb::Hex(const char* text) {
    const unsigned long v = std::strtoul(text + 1, nullptr, 16);
    return Rgb{static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

// Clamping keeps each channel at two hex digits, so the seven characters and the terminator
// exactly fill the buffer.
std::string Rgb::Text() const {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", std::clamp(r, 0, 255), std::clamp(g, 0, 255),
                  std::clamp(b, 0, 255));
    return buf;
}

// Moves each channel by the share t from a to b: 200 towards 100 at 0.6 gives 140. A t outside 0
// to 1 overshoots, and Text clamps the result only when it is written.
Rgb Mix(Rgb a, Rgb b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Rounds to one decimal and drops a trailing ".0" to keep the files short: 12.04 becomes "12",
// 12.06 becomes "12.1".
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s = buf;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    // A small negative such as -0.04 prints as "-0.0" and loses its ".0" above, so the sign has to
    // go here.
    if (s == "-0") s = "0";
    return s;
}

// Mirrors about the vertical middle of the frame, x 300, so 200 becomes 400. Control points pass
// through here too, which keeps curves true to their mirrored ends.
double PathText::X(double x) const { return m_mirror ? kFrameWidth - x : x; }

void PathText::Point(double x, double y) {
    m_text += Num(X(x));
    m_text += ' ';
    m_text += Num(y);
    m_text += ' ';
}

PathText& PathText::M(double x, double y) {
    m_text += "M ";
    Point(x, y);
    return *this;
}
PathText& PathText::L(double x, double y) {
    m_text += "L ";
    Point(x, y);
    return *this;
}
PathText& PathText::Q(double cx, double cy, double x, double y) {
    m_text += "Q ";
    Point(cx, cy);
    Point(x, y);
    return *this;
}
PathText& PathText::C(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    m_text += "C ";
    Point(c1x, c1y);
    Point(c2x, c2y);
    Point(x, y);
    return *this;
}
PathText& PathText::Z() {
    m_text += "Z";
    return *this;
}

// The counter never repeats within a document, so patterns and the shade gradient can share it
// without clashing ids.
std::string SvgDoc::NewId() { return m_prefix + std::to_string(m_next++); }

// A solid look needs no definition and returns its colour. Any other look adds a new definition on
// each call, so keep the returned string when several shapes share a look. Pattern tiles are
// measured in user space and run on across neighbouring shapes, while the gradient stretches over
// each shape's own bounding box.
std::string SvgDoc::Paint(const Look& look) {
    const std::string base = look.base.Text(), accent = look.accent.Text();
    if (look.pattern == Pattern::Solid) return base;
    const std::string id = NewId();
    switch (look.pattern) {
        case Pattern::Stripes:
            Def("<pattern id=\"" + id +
                "\" width=\"28\" height=\"28\" patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(35)\">"
                "<rect width=\"28\" height=\"28\" fill=\"" +
                base + "\"/><rect width=\"10\" height=\"28\" fill=\"" + accent + "\"/></pattern>");
            break;
        case Pattern::Dots:
            // The second dot sits half a tile (15) from the first both ways, giving an even
            // staggered grid.
            Def("<pattern id=\"" + id +
                "\" width=\"30\" height=\"30\" patternUnits=\"userSpaceOnUse\">"
                "<rect width=\"30\" height=\"30\" fill=\"" +
                base + "\"/><circle cx=\"8\" cy=\"8\" r=\"5\" fill=\"" + accent +
                "\"/><circle cx=\"23\" cy=\"23\" r=\"5\" fill=\"" + accent + "\"/></pattern>");
            break;
        case Pattern::Florals: {
            std::string petals;
            // Five petals 72 degrees apart, with the centre drawn last to cover where they meet. A
            // flower reaches 2.1 r from its middle and must stay inside the 48 tile, which clips
            // it: the one at 38 with r 3.5 ends at 45.35.
            auto flower = [&](double cx, double cy, double r) {
                for (int k = 0; k < 5; ++k) {
                    const double a = k * 2 * M_PI / 5;
                    petals += "<circle cx=\"" + Num(cx + std::cos(a) * r * 1.1) + "\" cy=\"" +
                              Num(cy + std::sin(a) * r * 1.1) + "\" r=\"" + Num(r) + "\" fill=\"" + accent + "\"/>";
                }
                petals += "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r * 0.7) +
                          "\" fill=\"#ffd35c\"/>";
            };
            flower(14, 14, 5);
            flower(38, 36, 3.5);
            Def("<pattern id=\"" + id +
                "\" width=\"48\" height=\"48\" patternUnits=\"userSpaceOnUse\">"
                "<rect width=\"48\" height=\"48\" fill=\"" +
                base +
                "\"/>"
                "<path d=\"M 30 12 Q 36 6 42 10 Q 36 16 30 12 Z\" fill=\"" +
                Mix(look.base, Rgb{60, 140, 80}, 0.6).Text() + "\"/>" + petals + "</pattern>");
            break;
        }
        case Pattern::Gradient:
            Def("<linearGradient id=\"" + id +
                "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + base +
                "\"/><stop offset=\"1\" stop-color=\"" + accent + "\"/></linearGradient>");
            break;
        case Pattern::Checks:
            // Two translucent bands cross: a single band shows 45% accent, their crossing about
            // 70% (1 - 0.55 * 0.55), and the remaining quarter stays base.
            Def("<pattern id=\"" + id +
                "\" width=\"32\" height=\"32\" patternUnits=\"userSpaceOnUse\">"
                "<rect width=\"32\" height=\"32\" fill=\"" +
                base + "\"/><rect width=\"16\" height=\"32\" fill=\"" + accent +
                "\" opacity=\"0.45\"/><rect width=\"32\" height=\"16\" fill=\"" + accent +
                "\" opacity=\"0.45\"/></pattern>");
            break;
        case Pattern::Solid: break;
    }
    return "url(#" + id + ")";
}

// Defined on first use and then shared by the whole document. It lightens the left side and
// darkens the right, leaving the stretch from 0.4 to 0.62 untouched.
std::string SvgDoc::Shade() {
    if (m_shade.empty()) {
        m_shade = NewId();
        Def("<linearGradient id=\"" + m_shade +
            "\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0.15\"><stop offset=\"0\" stop-color=\"#fff\" stop-opacity=\"0.22\"/>"
            "<stop offset=\"0.4\" stop-color=\"#fff\" stop-opacity=\"0\"/><stop offset=\"0.62\" stop-color=\"#000\" "
            "stop-opacity=\"0\"/><stop offset=\"1\" stop-color=\"#000\" stop-opacity=\"0.2\"/></linearGradient>");
    }
    return "url(#" + m_shade + ")";
}

// The outline goes last because a stroke is centred on its path, and the fill would otherwise hide
// its inner half.
void SvgDoc::Shape(const std::string& path, const std::string& fill, Rgb outline, double strokeWidth, bool shade) {
    Add("<path d=\"" + path + "\" fill=\"" + fill + "\"/>");
    if (shade) Add("<path d=\"" + path + "\" fill=\"" + Shade() + "\"/>");
    Add("<path d=\"" + path + "\" fill=\"none\" stroke=\"" + outline.Text() + "\" stroke-width=\"" + Num(strokeWidth) +
        "\" stroke-linejoin=\"round\"/>");
}

// Draws overlapping paths as one silhouette with no lines where they join. All outlines must come
// before the first fill, since the fills then cover every inner part of them. The stroke is
// doubled because only its outer half survives: a width of 3 is drawn as 6 and shows as 3. The
// fill has to be opaque, or the outline colour shows through.
void SvgDoc::Merged(const std::vector<std::string>& paths, const std::string& fill, Rgb outline, double strokeWidth,
                    bool shade) {
    for (const auto& p : paths)
        Add("<path d=\"" + p + "\" fill=\"" + outline.Text() + "\" stroke=\"" + outline.Text() + "\" stroke-width=\"" +
            Num(strokeWidth * 2) + "\" stroke-linejoin=\"round\"/>");
    for (const auto& p : paths) Add("<path d=\"" + p + "\" fill=\"" + fill + "\"/>");
    if (shade)
        for (const auto& p : paths) Add("<path d=\"" + p + "\" fill=\"" + Shade() + "\"/>");
}

// With a strokeWidth of 0 or less no stroke is written and outline has no effect.
void SvgDoc::Ellipse(double cx, double cy, double rx, double ry, const std::string& fill, Rgb outline,
                     double strokeWidth) {
    Add("<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) + "\" fill=\"" +
        fill + "\"" +
        (strokeWidth > 0 ? " stroke=\"" + outline.Text() + "\" stroke-width=\"" + Num(strokeWidth) + "\"" : "") + "/>");
}

// Opacity goes through Num as well, so it takes effect in steps of 0.1.
void SvgDoc::Line(const std::string& path, Rgb colour, double width, double opacity) {
    Add("<path d=\"" + path + "\" fill=\"none\" stroke=\"" + colour.Text() + "\" stroke-width=\"" + Num(width) +
        "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"" +
        (opacity < 1 ? " opacity=\"" + Num(opacity) + "\"" : "") + "/>");
}

// The view box picks the part of the drawing to show, and width and height set the picture's size,
// so the same coordinates can serve a full picture or a scaled crop.
std::string SvgDoc::Text(double vx, double vy, double vw, double vh, int width, int height) const {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"" + Num(vx) + " " + Num(vy) + " " + Num(vw) + " " + Num(vh) +
           "\">\n" + (m_defs.empty() ? "" : "<defs>" + m_defs + "</defs>\n") + m_body + "\n</svg>";
}

}  // namespace sample_art
