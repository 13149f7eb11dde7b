#pragma once
// Drawing helpers of the sample art: colours, path text, an SVG document with its
// definitions (gradients, patterns), and shapes in the game's look (flat fill, soft
// shading, outline). Used by SampleArt.cpp and its scene drawings.
#include <cstdint>
#include <string>
#include <vector>

namespace sample_art {

struct Rgb {
    int r = 0, g = 0, b = 0;
    static Rgb Hex(const char* text);  // "#RRGGBB"
    std::string Text() const;          // "#rrggbb"
};
Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Darken(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }
inline Rgb Lighten(Rgb c, double t) { return Mix(c, Rgb{255, 255, 255}, t); }

// A number as SVG text: one decimal at most, no trailing ".0".
std::string Num(double v);

// Path text; with mirror every x becomes kFrameWidth - x (the figure's other side).
class PathText {
public:
    explicit PathText(bool mirror = false) : m_mirror(mirror) {}
    PathText& M(double x, double y);
    PathText& L(double x, double y);
    PathText& Q(double cx, double cy, double x, double y);
    PathText& C(double c1x, double c1y, double c2x, double c2y, double x, double y);
    PathText& Z();
    const std::string& Str() const { return m_text; }
    operator const std::string&() const { return m_text; }

private:
    double X(double x) const;
    void Point(double x, double y);
    std::string m_text;
    bool m_mirror;
};

// How an item is coloured: base and accent colour, outline, and a pattern.
enum class Pattern { Solid, Stripes, Dots, Florals, Gradient, Checks };
struct Look {
    Rgb base, accent, outline;
    Pattern pattern = Pattern::Solid;
};

class SvgDoc {
public:
    explicit SvgDoc(std::string idPrefix) : m_prefix(std::move(idPrefix)) {}
    std::string NewId();
    void Def(const std::string& text) { m_defs += text; }
    void Add(const std::string& text) { m_body += text; }
    const std::string& Body() const { return m_body; }
    const std::string& Defs() const { return m_defs; }

    // The fill of a look: a colour, or a pattern or gradient defined once per look.
    std::string Paint(const Look& look);
    // The soft shading overlay (light from the left), defined once.
    std::string Shade();

    // One closed shape: fill, shading, outline on top.
    void Shape(const std::string& path, const std::string& fill, Rgb outline, double strokeWidth = 4,
               bool shade = true);
    // Several shapes drawn as one: outlines first, fills over them, so only the outline of
    // the union shows.
    void Merged(const std::vector<std::string>& paths, const std::string& fill, Rgb outline, double strokeWidth = 4,
                bool shade = true);
    void Ellipse(double cx, double cy, double rx, double ry, const std::string& fill, Rgb outline,
                 double strokeWidth = 3);
    // An open stroke (lines, lashes, straps).
    void Line(const std::string& path, Rgb colour, double width, double opacity = 1);

    // The whole document: viewBox in the drawing's units, output size in pixels.
    std::string Text(double vx, double vy, double vw, double vh, int width, int height) const;

private:
    std::string m_prefix;
    int m_next = 0;
    std::string m_defs, m_body, m_shade;
};

}  // namespace sample_art
