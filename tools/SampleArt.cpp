/*
 * Draws the sample art as SVG text. A picture starts as an SvgDoc filled by the Draw functions,
 * with colours that ItemLook derives from category and item number, so an item looks the same on
 * each run. SquareView, OnModel, Placed and the tile code then wrap that drawing's body in a view,
 * a model's transform or a larger picture, and its definitions have to be carried over with it.
 * AddSampleArt fills a map from file path to SVG text; DrawItem returns one item's piece and
 * thumbnail, and PlaceOnModel turns the piece's centre into a position on a model.
 */
#include "tools/SampleArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/EventData.h"
#include "core/Table.h"
#include "tools/SampleArtFigure.h"

namespace sample_art {

namespace {

using MyGame::Category;

// Base and accent of the item palettes; item n of a category takes a palette of its own.
constexpr std::array<std::array<const char*, 2>, 14> kPalettes = {{{"#d7263d", "#f7c6ce"},
                                                                   {"#ff7f6b", "#ffe0d6"},
                                                                   {"#f6922a", "#ffe4b8"},
                                                                   {"#e8b931", "#fff4c7"},
                                                                   {"#2e9e6b", "#c9f0da"},
                                                                   {"#1f9aa6", "#c8f1f3"},
                                                                   {"#5ab3f0", "#e3f3ff"},
                                                                   {"#23357a", "#9fb2f0"},
                                                                   {"#7b4fc9", "#e2d6fa"},
                                                                   {"#c49be8", "#ffffff"},
                                                                   {"#f26ca7", "#ffd9ea"},
                                                                   {"#2b2730", "#e6e1ea"},
                                                                   {"#f7f1e3", "#d9b99b"},
                                                                   {"#8a5a3c", "#f1d3b5"}}};
// One index, (n - 1) % 14, reads this list and the two after it in DrawItemInto, so a shorter list
// would be read past its end.
constexpr std::array<const char*, 14> kHairColours = {"#2b1b17", "#e6c27a", "#b5542d", "#5a3825", "#d46a9f",
                                                      "#1c1c1c", "#c68642", "#9e9e9e", "#6a5acd", "#8b5a2b",
                                                      "#f2ddb0", "#3fa7a0", "#7b3f00", "#a0522d"};
constexpr std::array<const char*, 14> kIrisColours = {"#3f7fbf", "#4f8a4a", "#6b4423", "#7a7f8a", "#7b4fc9",
                                                      "#2e9e9e", "#3b2314", "#8a6a2a", "#5ab3f0", "#2e6b3a",
                                                      "#a0522d", "#49557a", "#c08a3e", "#1f4f8a"};
constexpr std::array<const char*, 14> kLipColours = {"#c9646c", "#e0245e", "#b3123a", "#8e2450", "#ff6f61",
                                                     "#6d2b4f", "#f48fb1", "#8a4b3c", "#f2782e", "#b0607a",
                                                     "#701c2c", "#f4a582", "#e0149a", "#d2042d"};
// ItemLook steps through this by 5 modulo 6. As 5 and 6 share no factor, six consecutive items of
// a category get six different patterns; another length needs the modulus changed too.
constexpr std::array<Pattern, 6> kPatternCycle = {Pattern::Solid,    Pattern::Stripes, Pattern::Florals,
                                                  Pattern::Gradient, Pattern::Dots,    Pattern::Checks};

// What makes each model itself beside its shape.
struct ModelLook {
    int hairStyle;
    const char* hair;
    const char* iris;
    const char* lips;
    const char* underwear;
    const char* nails;
};

// The vertical offset beside a scale keeps a point 666 units below the frame centre in place: at
// 0.9, 0.9 * 666 + 66.6 = 666, and at 1.04 the offset of 26.6 takes away what the larger scale
// adds. A changed scale needs its offset worked out again, or the figure stands higher or lower
// than the others.
const std::vector<ModelShape> kModelShapes = {{"brd_a", 1.0f, 0.0f, 0.0f, 4},
                                              {"brd_b", 0.96f, 0.0f, -26.6f, 2},
                                              {"bms_a", 1.04f, 0.0f, 26.6f, 11},
                                              {"fg_a", 0.9f, 0.0f, -66.6f, 6},
                                              {"brd_c", 1.0f, 0.0f, 0.0f, 9}};
// Paired with kModelShapes by index in AddSampleArt, so both lists must keep the same order and
// length.
const std::array<ModelLook, 5> kModelLooks = {{{0, "#5a3825", "#6b4423", "#c96b6b", "#f3c1d0", "#e05a7a"},
                                               {1, "#e6c27a", "#3f7fbf", "#e07a8a", "#cfe3f7", "#f08aa0"},
                                               {2, "#1c1c1c", "#3b2314", "#a04a5a", "#f2d16b", "#c2185b"},
                                               {4, "#b5542d", "#4f8a4a", "#e88a8a", "#c9f0da", "#ff8a65"},
                                               {5, "#2b1b17", "#3b2314", "#b3455a", "#e2d6fa", "#b0607a"}}};

// The numbers share one scale with LayerOf, which lets worn pieces slot in between: undergarments
// at 10 lie under a bottom at 20, bare feet at 12 under shoes at 22, and own hair at 44 under a
// hair item at 45. The names are also the file names of the layers and the keys by which the art
// preview hides covered parts.
const std::vector<ModelPart> kModelParts = {{"body", 1},
                                            {"undergarment_bottom", 10},
                                            {"undergarment_top", 10},
                                            {"feet", 12},
                                            {"face", 36},
                                            {"eyes", 40},
                                            {"lips", 40},
                                            {"hair", 44}};

// The enum's order feeds the palette and pattern choice below, so reordering the categories
// recolours the items.
int CategoryIndex(Category c) { return static_cast<int>(c); }

// Counts items from 1 and shifts the palette by three per category, so 14 consecutive items of a
// category differ in colour. Item 5 of the category with index 2 takes palette (4 + 6) % 14 = 10
// and pattern (25 + 2) % 6 = 3, which is Gradient.
Look ItemLook(Category c, int n) {
    const auto& p = kPalettes[static_cast<size_t>((n - 1 + 3 * CategoryIndex(c)) % 14)];
    Look look;
    look.base = Rgb::Hex(p[0]);
    look.accent = Rgb::Hex(p[1]);
    look.outline = Darken(look.base, 0.5);
    // Halving the brightness would not set a nearly black base apart, nor suit a nearly white one,
    // so both ends get a fixed outline. With channels of 0 to 255, "#2b2730" sums to 130 and
    // "#f7f1e3" to 715; the other palettes lie between the limits.
    if (look.base.r + look.base.g + look.base.b < 200) look.outline = Rgb::Hex("#0e0c10");
    if (look.base.r + look.base.g + look.base.b > 680) look.outline = Rgb::Hex("#8c7a66");
    look.pattern = kPatternCycle[static_cast<size_t>((n * 5 + CategoryIndex(c)) % 6)];
    return look;
}

// The item's drawing in figure space (a scene for backgrounds) and the area it covers.
Box DrawItemInto(SvgDoc& d, Category c, int n) {
    const int v = n - 1;
    const Look look = ItemLook(c, n);
    // n must be 1 or more: a negative remainder would become a huge index when cast to size_t.
    const size_t k = static_cast<size_t>(v % 14);
    switch (c) {
        case Category::Dress: return DrawDress(d, v, look);
        case Category::Top: return DrawTop(d, v, look);
        case Category::Bottom: return DrawBottom(d, v, look);
        case Category::Shoes: return DrawShoes(d, v, look);
        case Category::Bag: return DrawBag(d, v, look);
        case Category::Accessory: return DrawAccessory(d, v, look);
        case Category::Jewellery: return DrawJewellery(d, v, look);
        case Category::Prop: return DrawProp(d, v, look);
        // Hair, eyes, lips and skin return a fixed box instead of one from the drawing call. These
        // boxes are symmetric about x = 300, the middle of the figure, and have to be widened by
        // hand if a drawing outgrows them, or the piece is cut off.
        case Category::Hair: DrawHair(d, v, Rgb::Hex(kHairColours[k])); return {146, 36, 454, 506};
        case Category::Eyes: {
            // Eye items pass a lid shadow in the palette's colour; the models' own eyes pass
            // nullptr instead.
            const Rgb shadow = Lighten(look.base, 0.1);
            DrawEyes(d, Rgb::Hex(kIrisColours[k]), &shadow, v % 2 == 1);
            return {240, 158, 360, 212};
        }
        case Category::Lips:
            DrawLips(d, Rgb::Hex(kLipColours[k]), (v % 3) * 0.6, v % 2 == 0);
            return {268, 218, 332, 258};
        case Category::Skintone: DrawBody(d, SkinTone(n)); return {100, 92, 500, 1384};
        case Category::BG: DrawScene(d, v, look); return {0, 0, kBackgroundWidth, kBackgroundHeight};
        // A category without a drawing still gets a box of 1 x 1, so the views computed from it
        // have a size above zero.
        default: return {0, 0, 1, 1};
    }
}

std::string Fixed3(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// The part of a piece its thumbnail shows: the whole piece, but for pieces that reach far
// from their main part (bracelets beside a necklace, the strap of a cross-body bag), and for
// necklaces the necklace itself, large enough to read in a row's tile.
Box ThumbFocus(Category c, int n, const Box& piece) {
    // These boxes are in figure space and follow the cut, not the item: item 3 and item 3 +
    // kJewelleryCuts share one. They hold fixed coordinates, so a cut that is moved in its drawing
    // needs its box moved here.
    const int v = n - 1;
    if (c == Category::Jewellery && v % kJewelleryCuts == 2) return {262, 252, 338, 312};  // the choker
    if (c == Category::Jewellery && v % kJewelleryCuts == 4) return {236, 280, 364, 392};  // the long chain
    if (c == Category::Jewellery) return {240, 270, 360, 390};
    if (c == Category::Bag && v % kBagCuts == 3) return {360, 540, 520, 730};
    if (c == Category::Bag && v % kBagCuts == 6) return {384, 620, 530, 800};
    return piece;
}

std::string Whole(double v) { return std::to_string(static_cast<int>(std::lround(v))); }

// A square view of part of a drawing, for thumbnails and icons.
std::string SquareView(const SvgDoc& d, const Box& b, bool crop, int size, const std::string& underlay = {}) {
    // The longer side plus 8 percent: a piece of 200 x 100 gets a square of 216 around its centre,
    // so nothing touches the edge.
    double side = std::max(b.W(), b.H()) * 1.08;
    // Cropping takes the shorter side without a margin. A 1080 x 1920 scene shows its middle 1080
    // x 1080, which fills the square instead of leaving bars at the sides.
    if (crop) side = std::min(b.W(), b.H());
    const double cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    SvgDoc out("t");
    // The body refers to gradients, clips and the like by id, so it would lose them if the
    // definitions stayed behind.
    out.Def(d.Defs());
    out.Add(underlay + d.Body());
    return out.Text(cx - side / 2, cy - side / 2, side, side, size, size);
}

// A drawing placed on a model: the figure scaled about the frame centre and shifted.
std::string OnModel(const SvgDoc& d, const ModelShape& m) {
    SvgDoc out("m");
    out.Def(d.Defs());
    // Transforms apply from right to left: the frame centre moves to the origin, the figure is
    // scaled there, then it moves back with the model's shift. dy is subtracted because SVG's y
    // runs down while dy counts upwards. PlaceOnModel does the same mapping in numbers; if the two
    // disagree, pieces slide off the model's own layers.
    out.Add("<g transform=\"translate(" + Num(kFrameWidth / 2.0 + m.dx) + " " + Num(kFrameHeight / 2.0 - m.dy) +
            ") scale(" + Fixed3(m.scale) + ") translate(" + Num(-kFrameWidth / 2.0) + " " + Num(-kFrameHeight / 2.0) +
            ")\">" + d.Body() + "</g>");
    return out.Text(0, 0, kFrameWidth, kFrameHeight, kFrameWidth, kFrameHeight);
}

// The scene kind and colours of a theme's background.
std::pair<int, Look> ThemeScene(const std::string& theme) {
    struct Row {
        const char* theme;
        int kind;
        const char* base;
        const char* accent;
    };
    static const std::array<Row, 12> kRows = {{{"Festive", 5, "#8e2450", "#f6922a"},
                                               {"Party", 2, "#7b4fc9", "#f26ca7"},
                                               {"Workglobal", 6, "#c8cfdc", "#5ab3f0"},
                                               {"Casualindo", 1, "#ff9f6b", "#9fd8f0"},
                                               {"Wedding", 4, "#f7c6ce", "#fff4e0"},
                                               {"Workindo", 7, "#e8d3b5", "#9fd0e8"},
                                               {"Casualglobal", 0, "#5ab3f0", "#c8f1f3"},
                                               {"Holi", 8, "#f26ca7", "#ffe27a"},
                                               {"WomensDay", 9, "#c49be8", "#ffd9ea"},
                                               {"HoroscopePisces", 3, "#1f9aa6", "#7fd3f0"},
                                               {"GudiPadwa", 10, "#f6922a", "#ffd35c"},
                                               {"SpringSeason", 11, "#7fcf8a", "#d8f3ff"}}};
    for (const auto& r : kRows) {
        if (theme == r.theme) {
            Look look;
            look.base = Rgb::Hex(r.base);
            look.accent = Rgb::Hex(r.accent);
            look.outline = Darken(look.base, 0.5);
            return {r.kind, look};
        }
    }
    // A theme that is not in the table gets scene 0 in the colours of the first background item,
    // so a banner or background is still drawn.
    return {0, ItemLook(Category::BG, 1)};
}

std::string Banner(const std::string& theme, int width, int height, bool event) {
    const auto [kind, look] = ThemeScene(theme);
    SvgDoc scene("s");
    DrawScene(scene, kind, look);
    // The scene's definitions are merged into this document, and ids must be unique within one
    // SVG, so the two get different names.
    SvgDoc d("b");
    d.Def(scene.Defs());
    const std::string clip = d.NewId();
    const std::string w = std::to_string(width), h = std::to_string(height);
    d.Def("<clipPath id=\"" + clip + "\"><rect x=\"6\" y=\"6\" width=\"" + std::to_string(width - 12) + "\" height=\"" +
          std::to_string(height - 12) + "\" rx=\"28\"/></clipPath>");
    d.Add("<rect x=\"6\" y=\"12\" width=\"" + std::to_string(width - 12) + "\" height=\"" +
          std::to_string(height - 12) + "\" rx=\"28\" fill=\"#000\" opacity=\"0.18\"/>");
    // The scene's middle band, cut to the banner.
    d.Add("<g clip-path=\"url(#" + clip + ")\"><svg x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h +
          "\" viewBox=\"0 " + (event ? "560 1080 432" : "520 1080 432") + "\" preserveAspectRatio=\"xMidYMid slice\">" +
          scene.Body() + "</svg>");
    // The lower 42 percent is darkened. At height 300 the strip starts at 174 and is 126 high,
    // which meets the bottom edge exactly.
    d.Add("<rect width=\"" + w + "\" height=\"" + Whole(height * 0.42) + "\" y=\"" + Whole(height * 0.58) +
          "\" fill=\"#000\" opacity=\"0.22\"/></g>");
    for (int s = 0; s < (event ? 5 : 3); ++s) {
        // Sparkles start at 12 percent of the width and stand 19 percent apart, so five reach 88
        // percent and are centred, while three end at the middle. Odd ones hang a little lower.
        // The path alternates tips at r with inner corners at 0.3 r.
        const double x = width * (0.12 + 0.19 * s), y = height * (s % 2 ? 0.22 : 0.16), r = height * 0.06;
        d.Add("<path d=\"M " + Num(x) + " " + Num(y - r) + " L " + Num(x + r * 0.3) + " " + Num(y - r * 0.3) + " L " +
              Num(x + r) + " " + Num(y) + " L " + Num(x + r * 0.3) + " " + Num(y + r * 0.3) + " L " + Num(x) + " " +
              Num(y + r) + " L " + Num(x - r * 0.3) + " " + Num(y + r * 0.3) + " L " + Num(x - r) + " " + Num(y) +
              " L " + Num(x - r * 0.3) + " " + Num(y - r * 0.3) + " Z\" fill=\"#fff8d6\" opacity=\"0.9\"/>");
    }
    d.Add("<rect x=\"6\" y=\"6\" width=\"" + std::to_string(width - 12) + "\" height=\"" + std::to_string(height - 12) +
          "\" rx=\"28\" fill=\"none\" stroke=\"#5d3a4a\" stroke-width=\"6\"/>");
    return d.Text(0, 0, width, height, width, height);
}

std::string Avatar(int k) {
    const size_t i = static_cast<size_t>(k);
    SvgDoc fig("f");
    // Different strides through the colour lists vary skin, hair, iris and lips from one avatar to
    // the next without a table. SkinTone counts from 1, hence the 1 added outside the remainder.
    // For k = 5 the hair index is (15 + 1) % 14 = 2.
    const Rgb skin = SkinTone(1 + (k * 5) % SkinToneCount());
    const Rgb hair = Rgb::Hex(kHairColours[(i * 3 + 1) % kHairColours.size()]);
    // Later calls paint over earlier ones, so the hair comes last, over the face and the top.
    DrawBody(fig, skin);
    DrawTop(fig, k, ItemLook(Category::Top, k + 1));
    DrawFace(fig, skin, Darken(hair, 0.3));
    DrawEyes(fig, Rgb::Hex(kIrisColours[i % kIrisColours.size()]), nullptr, k % 2 == 1);
    DrawLips(fig, Rgb::Hex(kLipColours[(i * 2) % kLipColours.size()]), 0.4, true);
    DrawHair(fig, k, hair);
    SvgDoc d("a");
    d.Def(fig.Defs());
    const std::string clip = d.NewId();
    d.Def("<clipPath id=\"" + clip + "\"><circle cx=\"128\" cy=\"128\" r=\"120\"/></clipPath>");
    const Rgb back = Lighten(Rgb::Hex(kPalettes[(i * 5 + 2) % kPalettes.size()][0]), 0.55);
    d.Add("<circle cx=\"128\" cy=\"128\" r=\"120\" fill=\"" + back.Text() + "\"/>");
    // The view box picks a 260 x 260 square of figure space around the head and shoulders; the
    // rest of the drawn figure falls outside it.
    d.Add("<g clip-path=\"url(#" + clip + ")\"><svg width=\"256\" height=\"256\" viewBox=\"170 60 260 260\">" +
          fig.Body() + "</svg></g>");
    d.Add("<circle cx=\"128\" cy=\"128\" r=\"120\" fill=\"none\" stroke=\"#5d3a4a\" stroke-width=\"6\"/>");
    return d.Text(0, 0, 256, 256, 256, 256);
}

// A dressed figure in figure space (600 x 1400): model k's skin and hair in a dress (or top
// and bottom), shoes, a necklace and a bag.
void DressedFigure(SvgDoc& fig, int k, bool twoPiece) {
    // k picks colours and cuts and is no index into kModelShapes, so figures beyond the five
    // models are fine. The stride is the one Avatar uses, but starting 3 further on.
    const size_t i = static_cast<size_t>(k);
    const Rgb skin = SkinTone(1 + (k * 5 + 3) % SkinToneCount());
    const Rgb hair = Rgb::Hex(kHairColours[(i * 3 + 1) % kHairColours.size()]);
    DrawBody(fig, skin);
    DrawShoes(fig, k, ItemLook(Category::Shoes, k + 2));
    if (twoPiece) {
        // The bottom goes first, so the top lies over its waist.
        DrawBottom(fig, k, ItemLook(Category::Bottom, k + 3));
        DrawTop(fig, k, ItemLook(Category::Top, k + 1));
    } else {
        DrawDress(fig, k, ItemLook(Category::Dress, k + 1));
    }
    DrawFace(fig, skin, Darken(hair, 0.3));
    DrawEyes(fig, Rgb::Hex(kIrisColours[i % kIrisColours.size()]), nullptr, k % 2 == 1);
    DrawLips(fig, Rgb::Hex(kLipColours[(i * 2) % kLipColours.size()]), 0.4, true);
    DrawJewellery(fig, k, ItemLook(Category::Jewellery, k + 1));
    DrawHair(fig, k, hair);
}

// Part of a drawing (its view box) placed at x, y with the given size.
std::string Placed(const SvgDoc& part, double x, double y, double w, double h, const std::string& view) {
    // Only the body is written here. The caller has to add the part's definitions to the document
    // it builds.
    return "<svg x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) +
           "\" viewBox=\"" + view + "\">" + part.Body() + "</svg>";
}

// A round tile with a piece of clothing in it, as the wardrobe's category buttons show them.
void ItemTile(SvgDoc& d, Category c, int n, double cx, double cy, double r) {
    // The name holds category and item number, so several different tiles can share one picture
    // without their ids meeting.
    SvgDoc piece("i" + std::to_string(static_cast<int>(c)) + "_" + std::to_string(n));
    const Box b = DrawItemInto(piece, c, n);
    d.Def(piece.Defs());
    const double side = std::max(b.W(), b.H()) * 1.2;
    d.Add("<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy + 5) + "\" r=\"" + Num(r) +
          "\" fill=\"#000\" opacity=\"0.18\"/>");
    d.Add("<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) +
          "\" fill=\"#fff8f2\" stroke=\"#5d3a4a\" stroke-width=\"5\"/>");
    // The piece sits in a square of side 1.6 r centred on the tile, 64 wide for r = 40. The view
    // box starts half a side left of and above the piece's centre: a box from 100 to 200 with side
    // 120 starts at 90.
    d.Add(Placed(
        piece, cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6,
        Num((b.x0 + b.x1 - side) / 2) + " " + Num((b.y0 + b.y1 - side) / 2) + " " + Num(side) + " " + Num(side)));
}

void Star(SvgDoc& d, double cx, double cy, double r, const char* fill) {
    PathText p;
    // Ten corners, 36 degrees apart, alternate between r and 0.45 r and so give five points. The
    // first is at -90 degrees, which is straight up because y runs down.
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5, rr = k % 2 ? r * 0.45 : r;
        if (k == 0) p.M(cx + rr * std::cos(a), cy + rr * std::sin(a));
        else p.L(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    d.Shape(p.Z(), fill, Rgb::Hex("#8a6a12"), 4, false);
}

// x, y is the fingertip. The hand extends from there about 104 to the right and 196 down, so
// callers aim the tip and need room below it.
void PointingHand(SvgDoc& d, double x, double y) {
    d.Shape(PathText()
                .M(x, y)
                .L(x + 14, y + 70)
                .Q(x + 40, y + 64, x + 50, y + 84)
                .Q(x + 76, y + 80, x + 80, y + 102)
                .Q(x + 104, y + 100, x + 104, y + 126)
                .L(x + 96, y + 190)
                .L(x + 30, y + 196)
                .L(x - 20, y + 120)
                .Q(x - 24, y + 100, x, y + 104)
                .L(x - 20, y + 10)
                .Q(x - 14, y - 12, x, y)
                .Z(),
            "#ffffff", Rgb::Hex("#5d3a4a"), 5, false);
}

// The first-run tutorial's pictures, 1000 x 640: what each step asks of the player.
std::string TutorialArt(int step) {
    // step runs from 1 to 6, as it indexes the six themes below after subtracting 1. The default
    // branch of the switch is therefore step 6.
    constexpr int kW = 1000, kH = 640;
    SvgDoc d("u" + std::to_string(step));
    const std::string clip = d.NewId();
    d.Def("<clipPath id=\"" + clip + "\"><rect x=\"6\" y=\"6\" width=\"988\" height=\"628\" rx=\"32\"/></clipPath>");
    d.Add("<rect x=\"6\" y=\"14\" width=\"988\" height=\"628\" rx=\"32\" fill=\"#000\" opacity=\"0.18\"/>");
    // This group stays open until after the switch, so whatever a step draws is cut to the rounded
    // card. Its closing tag must come before the frame is added.
    d.Add("<g clip-path=\"url(#" + clip + ")\">");
    const std::array<const char*, 6> themes = {"Party", "Wedding", "Festive", "Workglobal", "Casualglobal", "Holi"};
    {
        const auto [kind, look] = ThemeScene(themes[static_cast<size_t>(step - 1)]);
        SvgDoc scene("s" + std::to_string(step));
        DrawScene(scene, kind, look);
        d.Def(scene.Defs());
        d.Add("<svg width=\"1000\" height=\"640\" viewBox=\"0 300 1080 1400\" preserveAspectRatio=\"xMidYMid slice\">" +
              scene.Body() + "</svg>");
    }
    // Places a figure by its top left corner and height; the width follows from the 600 x 1400
    // figure space, so 580 high is about 249 wide.
    auto figure = [&](int k, bool twoPiece, double x, double y, double h) {
        SvgDoc fig("f" + std::to_string(step) + "_" + std::to_string(k));
        DressedFigure(fig, k, twoPiece);
        d.Def(fig.Defs());
        d.Add(Placed(fig, x, y, h * 600 / 1400, h, "0 0 600 1400"));
    };
    switch (step) {
        case 1: {  // pick an event and a level: level cards, the first one tapped
            // The cards step down by 160 but are 170 high, so each later one overlaps the one
            // before by 10, and each also shifts 60 to the right. Their scenes are Festive,
            // Workglobal and Casualglobal, none of them the Party scene behind.
            for (int c = 0; c < 3; ++c) {
                const double x = 120 + c * 60, y = 90 + c * 160;
                const auto [kind, look] = ThemeScene(themes[static_cast<size_t>((c + 2) % 6)]);
                SvgDoc scene("c" + std::to_string(c));
                DrawScene(scene, kind, look);
                d.Def(scene.Defs());
                d.Add("<rect x=\"" + Num(x) + "\" y=\"" + Num(y + 8) +
                      "\" width=\"620\" height=\"170\" rx=\"22\" fill=\"#000\" opacity=\"0.2\"/>");
                d.Add("<rect x=\"" + Num(x) + "\" y=\"" + Num(y) +
                      "\" width=\"620\" height=\"170\" rx=\"22\" fill=\"#fff8f2\" stroke=\"#5d3a4a\" "
                      "stroke-width=\"5\"/>");
                d.Add("<svg x=\"" + Num(x + 16) + "\" y=\"" + Num(y + 16) +
                      "\" width=\"260\" height=\"138\" viewBox=\"0 520 1080 574\" preserveAspectRatio=\"xMidYMid "
                      "slice\">" +
                      scene.Body() + "</svg>");
                for (int l = 0; l < 2; ++l)
                    d.Add("<rect x=\"" + Num(x + 300) + "\" y=\"" + Num(y + 46 + l * 48) + "\" width=\"" +
                          Num(l ? 200 : 280) + "\" height=\"24\" rx=\"12\" fill=\"" + (l ? "#e6cfd8" : "#f26ca7") +
                          "\"/>");
                Star(d, x + 570, y + 84, 30, c == 0 ? "#ffd35c" : "#e6e1ea");
            }
            PointingHand(d, 640, 150);
            break;
        }
        case 2: {  // read the theme: the brief beside the model it asks for
            d.Add(
                "<rect x=\"90\" y=\"110\" width=\"460\" height=\"420\" rx=\"28\" fill=\"#fff8f2\" stroke=\"#5d3a4a\" "
                "stroke-width=\"5\"/>");
            d.Add("<rect x=\"120\" y=\"140\" width=\"400\" height=\"60\" rx=\"30\" fill=\"#f26ca7\"/>");
            for (int l = 0; l < 4; ++l)
                d.Add("<rect x=\"130\" y=\"" + Num(240 + l * 50) + "\" width=\"" + Num(l == 3 ? 220 : 380) +
                      "\" height=\"22\" rx=\"11\" fill=\"#e6cfd8\"/>");
            ItemTile(d, Category::Dress, 2, 180, 470, 40);
            ItemTile(d, Category::Shoes, 3, 290, 470, 40);
            ItemTile(d, Category::Jewellery, 2, 400, 470, 40);
            figure(1, false, 640, 40, 580);
            break;
        }
        case 3: {  // choose clothes by category: the model and the wardrobe's categories
            figure(2, false, 260, 30, 600);
            const Category cats[] = {Category::Dress, Category::Top, Category::Bottom, Category::Hair};
            // Tiles stand 140 apart from y = 110 down to 530. The ring and the hand added next
            // mark the first one, the dress, and use its centre as fixed numbers, so they must
            // move with it.
            for (int c = 0; c < 4; ++c) ItemTile(d, cats[c], c + 1, 800, 110 + c * 140, 56);
            d.Add("<circle cx=\"800\" cy=\"110\" r=\"66\" fill=\"none\" stroke=\"#ffd35c\" stroke-width=\"10\"/>");
            PointingHand(d, 830, 150);
            break;
        }
        case 4: {  // add shoes, jewellery and accessories
            figure(3, true, 380, 30, 600);
            ItemTile(d, Category::Shoes, 2, 190, 170, 74);
            ItemTile(d, Category::Jewellery, 3, 190, 400, 74);
            ItemTile(d, Category::Bag, 2, 810, 170, 74);
            ItemTile(d, Category::Accessory, 4, 810, 400, 74);
            break;
        }
        case 5: {  // submit the look and face the rival
            figure(4, false, 170, 40, 580);
            figure(5, true, 580, 40, 580);
            d.Shape("M 520 180 L 470 330 L 520 330 L 480 470 L 580 290 L 525 290 L 570 180 Z", "#ffd35c",
                    Rgb::Hex("#8a6a12"), 6, false);
            break;
        }
        default: {  // the best look wins coins and diamonds
            figure(6, false, 120, 40, 580);
            d.Shape(
                "M 560 200 L 760 200 Q 760 330 680 360 L 680 420 L 720 440 L 600 440 L 640 420 L 640 360 Q 560 330 "
                "560 200 Z",
                "#ffd35c", Rgb::Hex("#8a6a12"), 6);
            d.Line("M 560 230 Q 500 230 520 290 Q 540 330 590 330 M 760 230 Q 820 230 800 290 Q 780 330 730 330",
                   Rgb::Hex("#8a6a12"), 10);
            Star(d, 660, 280, 40, "#fff3b0");
            // Columns hold three and two coins in turn, 13 in total. The coins go from the bottom
            // up, 16 apart, so an upper coin covers the back of the one below.
            for (int c = 0; c < 5; ++c)
                for (int r = 0; r < 3 - c % 2; ++r)
                    d.Ellipse(560 + c * 46, 540 - r * 16, 28, 12, "#ffc83d", Rgb::Hex("#8a5a12"), 3);
            for (int g = 0; g < 3; ++g) {
                const double x = 840 + (g - 1) * 60, y = 520 - (g == 1 ? 40 : 0);
                d.Shape(
                    PathText().M(x - 30, y - 12).L(x - 15, y - 30).L(x + 15, y - 30).L(x + 30, y - 12).L(x, y + 28).Z(),
                    "#e0409a", Rgb::Hex("#6e1247"), 4, false);
            }
            for (int s = 0; s < 4; ++s) Star(d, 560 + s * 110, 110 + (s % 2) * 40, 22, "#ffffff");
            break;
        }
    }
    d.Add("</g>");
    d.Add(
        "<rect x=\"6\" y=\"6\" width=\"988\" height=\"628\" rx=\"32\" fill=\"none\" stroke=\"#5d3a4a\" "
        "stroke-width=\"6\"/>");
    return d.Text(0, 0, kW, kH, kW, kH);
}

}  // namespace

const std::vector<ModelShape>& Models() { return kModelShapes; }

// The result points into a static list and stays valid for the program's run; an unknown id gives
// nullptr, which callers have to check.
const ModelShape* FindModel(const std::string& id) {
    for (const auto& m : kModelShapes)
        if (id == m.id) return &m;
    return nullptr;
}

const std::vector<ModelPart>& ModelParts() { return kModelParts; }

// Higher numbers are drawn later, on the same scale as kModelParts. A skin tone shares 1 with the
// body it replaces, a dress at 26 covers shoes at 22, and jewellery at 32 stays below the face at
// 36. Eyes and lips sit one above the model's own, so a worn pair lies over them.
int LayerOf(Category c) {
    switch (c) {
        case Category::BG: return 0;
        case Category::Skintone: return 1;
        case Category::Bottom: return 20;
        case Category::Shoes: return 22;
        case Category::Top: return 24;
        case Category::Beach: return 25;
        case Category::Dress: return 26;
        case Category::Bag: return 30;
        case Category::Jewellery: return 32;
        case Category::Prop: return 34;
        case Category::Eyes: return 41;
        case Category::Lips: return 41;
        case Category::Hair: return 45;
        case Category::Accessory: return 47;
        default: return 50;
    }
}

// The piece is cut to the item's box at one pixel per unit, with the pixel size rounded to whole
// numbers. The thumbnail looks at ThumbFocus's part, and a background is cropped to fill it. The
// centre is that of the whole box in figure space, which is what PlaceOnModel expects.
ItemArt DrawItem(Category c, int n) {
    SvgDoc d("i");
    const Box b = DrawItemInto(d, c, n);
    ItemArt art;
    art.piece =
        d.Text(b.x0, b.y0, b.W(), b.H(), static_cast<int>(std::lround(b.W())), static_cast<int>(std::lround(b.H())));
    art.thumb = SquareView(d, ThumbFocus(c, n, b), c == Category::BG, kThumbSize);
    art.centreX = static_cast<float>((b.x0 + b.x1) / 2);
    art.centreY = static_cast<float>((b.y0 + b.y1) / 2);
    return art;
}

// Turns a point of figure space, where y runs down from the top, into an offset from the frame
// centre with y up. In a 600 x 1400 frame the eyes' centre (300, 185) on a model of scale 0.9 and
// dy -66.6 gives x = 0 and y = 515 * 0.9 - 66.6 = 396.9. Values are rounded to hundredths.
Placement PlaceOnModel(const ModelShape& m, float centreX, float centreY) {
    const float x = (centreX - kFrameWidth / 2.0f) * m.scale + m.dx;
    const float y = (kFrameHeight / 2.0f - centreY) * m.scale + m.dy;
    auto round2 = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    return {round2(x), round2(y), m.scale};
}

std::string PieceAssetName(Category c, int n) {
    return Table::InitImagePath(MyGame::GameVariables::GetCategoryName(c), n);
}

std::string ThumbAssetName(Category c, int n) {
    return Table::InitThumbnailPath(MyGame::GameVariables::GetCategoryName(c), n);
}

std::string ThemeBackground(const std::string& theme) { return "backgrounds/" + theme; }

// The order sets the numbers in the header file names, so new themes belong at the end; inserting
// one earlier renumbers those after it.
const std::vector<std::string>& EventThemes() {
    static const std::vector<std::string> themes = {"Festive",    "Party",   "Workglobal",
                                                    "Casualindo", "Wedding", "Casualglobal"};
    return themes;
}

// "Party" gives 2. A theme outside the list gives 0, which is no header number since they start at
// 1.
int EventHeaderNumber(const std::string& theme) {
    const auto& themes = EventThemes();
    const auto it = std::find(themes.begin(), themes.end(), theme);
    return it == themes.end() ? 0 : static_cast<int>(it - themes.begin()) + 1;
}

std::string EventHeaderArt(const std::string& theme) { return Banner(theme, 1000, 300, true); }

// Adds to the caller's map under paths that begin with "art/". A path already present is
// overwritten and other entries stay. Item pieces and thumbnails are not among the files; they
// come from DrawItem.
void AddSampleArt(std::map<std::string, std::string>& files) {
    // Each model's own layers.
    for (size_t i = 0; i < kModelShapes.size(); ++i) {
        const ModelShape& m = kModelShapes[i];
        const ModelLook& look = kModelLooks[i];
        const Rgb skin = SkinTone(m.skinTone), hair = Rgb::Hex(look.hair);
        const std::string dir = std::string("art/models/") + m.id + "/";
        // Runs one drawing call on a fresh document in plain figure space and stores it with the
        // model's scale and shift applied, so the draw functions need not know the model.
        auto part = [&](const char* name, auto draw) {
            SvgDoc d("p");
            draw(d);
            files[dir + name + ".svg"] = OnModel(d, m);
        };
        part("body", [&](SvgDoc& d) { DrawBody(d, skin); });
        part("face", [&](SvgDoc& d) { DrawFace(d, skin, Darken(hair, 0.35)); });
        part("hair", [&](SvgDoc& d) { DrawHair(d, look.hairStyle, hair); });
        part("eyes", [&](SvgDoc& d) { DrawEyes(d, Rgb::Hex(look.iris), nullptr, false); });
        part("lips", [&](SvgDoc& d) { DrawLips(d, Rgb::Hex(look.lips), 0.3, false); });
        part("feet", [&](SvgDoc& d) { DrawBareFeet(d, skin, Rgb::Hex(look.nails)); });
        part("undergarment_top", [&](SvgDoc& d) { DrawUndergarmentTop(d, Rgb::Hex(look.underwear)); });
        part("undergarment_bottom", [&](SvgDoc& d) { DrawUndergarmentBottom(d, Rgb::Hex(look.underwear)); });
    }
    // A background, a level banner and an event banner per theme.
    for (const auto& theme : ThemeReferenceNames()) {
        const auto [kind, look] = ThemeScene(theme);
        SvgDoc d("g");
        DrawScene(d, kind, look);
        files["art/" + ThemeBackground(theme) + ".svg"] =
            d.Text(0, 0, kBackgroundWidth, kBackgroundHeight, kBackgroundWidth, kBackgroundHeight);
        files["art/banners/level_" + theme + ".svg"] = Banner(theme, 600, 240, false);
        files["art/banners/event_" + theme + ".svg"] = Banner(theme, 1000, 400, true);
    }
    // Event header pictures, by the 1-based header numbers of the event header tables.
    for (const auto& theme : EventThemes())
        files["art/banners/header_" + std::to_string(EventHeaderNumber(theme)) + ".svg"] = EventHeaderArt(theme);
    for (int k = 1; k <= 8; ++k) files["art/avatars/bot_" + std::to_string(k) + ".svg"] = Avatar(k - 1);
    for (int step = 1; step <= 6; ++step) files["art/ui/tutorial_" + std::to_string(step) + ".svg"] = TutorialArt(step);
    // Category icons of the side panel: the category's first item on a round tile. The
    // casual (beach) theme has its own dress and accessory icons: a sundress and sunglasses
    // over a strip of sea and sand.
    auto iconTile = [](Category c, int n, bool beach) {
        SvgDoc d("c");
        const Box b = DrawItemInto(d, c, n);
        // A skin tone's box is the whole body, far too tall for an icon, so a 240 x 240 square
        // around the head stands in for it.
        const Box view = c == Category::Skintone ? Box{180, 90, 420, 330} : b;
        SvgDoc tile("k");
        // A background uses its shorter side and so fills the round tile; other items get 30
        // percent of room around their longer side.
        const double side = c == Category::BG ? std::min(view.W(), view.H()) : std::max(view.W(), view.H()) * 1.3;
        const double cx = (view.x0 + view.x1) / 2, cy = (view.y0 + view.y1) / 2;
        tile.Def(d.Defs());
        const std::string clip = tile.NewId();
        tile.Def("<clipPath id=\"" + clip + "\"><circle cx=\"64\" cy=\"64\" r=\"56\"/></clipPath>");
        tile.Add(
            "<circle cx=\"64\" cy=\"67\" r=\"58\" fill=\"#000\" opacity=\"0.18\"/>"
            "<circle cx=\"64\" cy=\"64\" r=\"58\" fill=\"#fff8f2\"/>");
        std::string under;
        // Placed inside the clip group ahead of the item, so the sea and sand stay within the
        // circle and behind the piece.
        if (beach)
            under =
                "<circle cx=\"98\" cy=\"30\" r=\"11\" fill=\"#ffd166\"/>"
                "<path d=\"M0 86 Q16 80 32 86 T64 86 T96 86 T128 86 V128 H0 Z\" fill=\"#7fd3e6\"/>"
                "<path d=\"M0 102 Q32 96 64 102 T128 102 V128 H0 Z\" fill=\"#f3d9a4\"/>";
        tile.Add("<g clip-path=\"url(#" + clip + ")\">" + under + "<svg width=\"128\" height=\"128\" viewBox=\"" +
                 Num(cx - side / 2) + " " + Num(cy - side / 2) + " " + Num(side) + " " + Num(side) + "\">" + d.Body() +
                 "</svg></g>");
        tile.Add("<circle cx=\"64\" cy=\"64\" r=\"58\" fill=\"none\" stroke=\"#5d3a4a\" stroke-width=\"5\"/>");
        return tile.Text(0, 0, 128, 128, 128, 128);
    };
    for (int ci = 0; ci < MyGame::kCategoryCount; ++ci) {
        const auto c = static_cast<Category>(ci);
        // Beach has no drawing of its own in DrawItemInto, so its icon would be an empty tile.
        if (c == Category::Beach) continue;
        files["art/ui/icon_cat_" + MyGame::GameVariables::GetCategoryName(c) + ".svg"] =
            iconTile(c, c == Category::Skintone ? 5 : 1, false);
    }
    files["art/ui/icon_cat_dress1.svg"] = iconTile(Category::Dress, 5, true);
    files["art/ui/icon_cat_accessory1.svg"] = iconTile(Category::Accessory, 4, true);
}

}  // namespace sample_art
