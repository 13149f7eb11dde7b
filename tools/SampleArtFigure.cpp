/*
 * Draws a model, her clothes, what she carries and the room behind her by appending SVG text to
 * the SvgDoc that the caller passes in. The figure lives in one coordinate space centred on x =
 * 300: most paired parts are written for one side and mirrored, and the garments reuse the body's
 * waist, hip and armpit points so that they fit over it. SVG paints later elements over earlier
 * ones, so the order of calls is the stacking order, within a function and between them: the body
 * comes before the face, the eyes and the clothes. The garment and item functions wrap their
 * variant into a table or switch, take their fill from Paint, and return a Box with the left, top,
 * right and bottom edges of the drawn area plus a margin. DrawScene is separate: it works on a
 * 1080 by 1920 canvas and returns nothing.
 */
#include "tools/SampleArtFigure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/SampleArt.h"

namespace sample_art {

namespace {

// SkinTone indexes this list and SkinToneCount reports its size, so a new tone goes here with the
// array length raised to match. A length greater than the number of entries would compile, but
// leave null pointers at the end for Rgb::Hex to read.
constexpr std::array<const char*, 14> kSkinTones = {"#fbe3d1", "#f6d5be", "#f1c6a6", "#ebb894", "#e2a87e",
                                                    "#d6996c", "#c8875a", "#b9774b", "#a8673f", "#955735",
                                                    "#82492c", "#6e3c24", "#5b301d", "#4a2616"};

// Each metal comes with a darker partner for its outline. The values are filled by Rgb::Hex while
// the program starts up, so a static initialiser in another file cannot count on them being ready.
const Rgb kGold = Rgb::Hex("#e2b640"), kGoldLine = Rgb::Hex("#8a6a12");
const Rgb kSilver = Rgb::Hex("#d9dde3"), kSilverLine = Rgb::Hex("#6f7580");
const Rgb kWhite{255, 255, 255};

// Mirrors a single x the way PathText mirrors a whole path, for ellipses, which take a centre
// instead of path text. With a frame 600 wide, which the figure's symmetry about x = 300 calls
// for, 264 becomes 336.
double Mx(bool mirror, double x) { return mirror ? kFrameWidth - x : x; }

// A circle as path text.
std::string Circle(double cx, double cy, double r) {
    // Starts at the leftmost point and draws two half circles with relative arcs, one to the right
    // and one back, because a single arc whose start and end coincide draws nothing. Circle(300,
    // 96, 36) starts at (264, 96), moves 72 right and 72 back, and reaches up to y = 60.
    return "M " + Num(cx - r) + " " + Num(cy) + " a " + Num(r) + " " + Num(r) + " 0 1 0 " + Num(2 * r) + " 0 a " +
           Num(r) + " " + Num(r) + " 0 1 0 " + Num(-2 * r) + " 0 Z";
}

// Point t of the quadratic curve a-c-b.
std::pair<double, double> QuadPoint(double ax, double ay, double cx, double cy, double bx, double by, double t) {
    // Uses the same weights as an SVG Q command, so points found here lie exactly on a line drawn
    // with the same three points. The curve does not touch the control point c: from y 296 through
    // control 380 back to 296, t = 0.5 gives 0.25 * 296 + 0.5 * 380 + 0.25 * 296 = 338.
    const double u = 1 - t;
    return {u * u * ax + 2 * u * t * cx + t * t * bx, u * u * ay + 2 * u * t * cy + t * t * by};
}

// The chained calls hand back a reference to the temporary PathText, which dies at the end of the
// statement. Returning std::string by value copies the text out in time; a returned reference
// would dangle. The other path functions here rely on the same copy.
std::string ArmPath(bool m) {
    return PathText(m)
        .M(214, 334)
        .Q(184, 346, 186, 384)
        .L(152, 565)
        .Q(136, 660, 128, 752)
        .L(164, 758)
        .Q(172, 662, 192, 568)
        .L(234, 410)
        .Z();
}
// Starts at y = 750, slightly above the arm's end at 752 to 758, so the two shapes overlap at the
// wrist and leave no gap when Merged joins them.
std::string HandPath(bool m) {
    return PathText(m).M(128, 750).Q(118, 792, 136, 822).Q(152, 836, 164, 818).Q(172, 790, 164, 756).Z();
}
// The inner edge starts at x = 302, just past the centre line, so the leg and its mirror image
// overlap at the top. The upper end at y 650 to 690 lies under the torso, which reaches down to
// 702. DrawBottom repeats the outer points (214, 650), (238, 960) and (258, 1300) in its own
// formula, so a change here must be made there too.
std::string LegPath(bool m) {
    return PathText(m)
        .M(214, 650)
        .Q(222, 820, 238, 960)
        .Q(246, 1120, 258, 1300)
        .L(292, 1300)
        .Q(292, 1120, 290, 960)
        .Q(296, 820, 302, 690)
        .Z();
}
// Begins at y = 1290, ten units above the end of the leg, so that foot and leg fuse into one
// outline.
std::string FootPath(bool m) {
    return PathText(m)
        .M(256, 1290)
        .L(292, 1290)
        .Q(298, 1340, 294, 1362)
        .Q(272, 1374, 250, 1364)
        .Q(246, 1330, 256, 1290)
        .Z();
}
// Written out for both sides, with matching points that add up to 600, such as 246 and 354. The
// armpits at (222, 420) and (378, 420), the waist at y = 530 and the hips near y = 655 are fixed
// numbers in the dress and top outlines as well, so reshaping the torso means reshaping those
// garments.
const char* kTorso =
    "M 300 312 L 262 318 Q 214 326 210 352 L 222 420 Q 232 480 246 530 Q 214 590 212 655 Q 250 690 300 702 "
    "Q 350 690 388 655 Q 386 590 354 530 Q 368 480 378 420 L 390 352 Q 386 326 338 318 Z";
const char* kHead =
    "M 242 190 C 242 124 268 116 300 116 C 332 116 358 124 358 190 C 358 240 330 264 300 264 "
    "C 270 264 242 240 242 190 Z";

// Sleeves that follow the arm: short to the upper arm, long to the wrist.
std::string SleevePath(bool m, bool longSleeve) {
    // Both lengths start at the shoulder, a few units outside ArmPath, so the arm's outline stays
    // covered: the long sleeve reaches x = 143 at the elbow where the arm is at 152. The inner
    // edge ends at (240, 406) or (238, 406), inside the bodice, so that Merged hides the seam.
    if (!longSleeve)
        return PathText(m).M(212, 330).Q(176, 342, 179, 384).L(166, 472).Q(190, 484, 216, 478).L(238, 406).Z();
    return PathText(m)
        .M(212, 330)
        .Q(174, 342, 177, 384)
        .L(143, 565)
        .Q(126, 660, 119, 748)
        .Q(144, 762, 171, 760)
        .Q(177, 662, 197, 568)
        .L(240, 406)
        .Z();
}

// The upper edge of a bodice, from the right armpit (378, 420) to the left (222, 420).
// 0 straps, 1 sweetheart, 2 halter, 3 off the shoulder, 4 round neck, 5 V neck.
void Neckline(PathText& p, int type) {
    // Appends to a path whose current point must already be the right armpit, and leaves it at the
    // left one, ready for the caller to go on down the left side. A type outside 0 to 4 falls into
    // the V neck. Types 0 and 1 stop below the shoulders, and of these only 0 gets straps, which
    // the caller adds afterwards.
    switch (type) {
        case 0: p.L(376, 384).Q(300, 398, 224, 384); break;
        case 1:
            p.L(376, 384).Q(352, 368, 328, 382).Q(306, 392, 300, 404).Q(294, 392, 272, 382).Q(248, 368, 224, 384);
            break;
        case 2: p.L(376, 396).L(324, 298).L(300, 352).L(276, 298).L(224, 396); break;
        case 3: p.L(404, 392).Q(408, 368, 396, 360).Q(300, 392, 204, 360).Q(192, 368, 196, 392); break;
        case 4: p.L(390, 352).Q(388, 334, 334, 318).Q(300, 346, 266, 318).Q(212, 334, 210, 352); break;
        default: p.L(390, 352).Q(388, 334, 332, 318).L(300, 410).L(268, 318).Q(212, 334, 210, 352); break;
    }
    p.L(222, 420);
}

void Straps(SvgDoc& d, Rgb colour, Rgb outline) {
    // Each strap is the same line drawn twice, 8 wide in the outline colour and then 4.5 wide in
    // the fabric colour, which leaves a border of 1.75 on either side. The order matters, since
    // the wide line would cover the narrow one. The lower end at y = 386 meets the bodice edge at
    // 384.
    for (bool m : {false, true}) {
        d.Line(PathText(m).M(236, 386).L(244, 322), outline, 8);
        d.Line(PathText(m).M(236, 386).L(244, 322), colour, 4.5);
    }
}

}  // namespace

// Tones count from 1 and wrap in both directions. The remainder of a negative number is negative
// in C++, so n is added before the second remainder: with 14 tones, k = 1 gives index 0, k = 15
// gives 0 again, and k = 0 gives (-1 + 14) % 14 = 13, the last tone.
Rgb SkinTone(int k) {
    const int n = static_cast<int>(kSkinTones.size());
    return Rgb::Hex(kSkinTones[static_cast<size_t>(((k - 1) % n + n) % n)]);
}
int SkinToneCount() { return static_cast<int>(kSkinTones.size()); }

// Builds the whole silhouette from overlapping parts, merges them, and then adds shading and small
// details as separate translucent marks. Line colours derive from the skin tone, so light and dark
// tones keep a similar contrast.
void DrawBody(SvgDoc& d, Rgb skin) {
    const Rgb line = Darken(skin, 0.42);
    // Her shadow on the floor, under her feet wherever she stands.
    {
        const std::string id = d.NewId();
        // The gradient goes to the definitions and the ellipse to the body, tied together by the
        // fresh id. The ellipse is added before the figure so that the feet cover its middle.
        d.Def("<radialGradient id=\"" + id +
              "\"><stop offset=\"0\" stop-color=\"#000\" stop-opacity=\"0.34\"/><stop offset=\"0.7\" "
              "stop-color=\"#000\" stop-opacity=\"0.16\"/><stop offset=\"1\" stop-color=\"#000\" "
              "stop-opacity=\"0\"/></radialGradient>");
        d.Add("<ellipse cx=\"300\" cy=\"1368\" rx=\"120\" ry=\"18\" fill=\"url(#" + id + ")\"/>");
    }
    std::vector<std::string> parts;
    for (bool m : {false, true}) {
        parts.push_back(LegPath(m));
        parts.push_back(FootPath(m));
        parts.push_back(ArmPath(m));
        parts.push_back(HandPath(m));
    }
    parts.push_back(kTorso);
    // The neck runs from y = 236 to about 328, well into both the head, whose chin is at 264, and
    // the torso, which starts at 312. The overlap is what lets Merged drop the lines between them.
    parts.push_back("M 282 236 L 282 322 Q 300 334 318 322 L 318 236 Z");
    parts.push_back(kHead);
    for (bool m : {false, true})
        parts.push_back(PathText(m).M(246, 182).Q(230, 180, 233, 200).Q(236, 218, 249, 214).Z());
    // Shading is off here because the overlays that follow put it on the legs, arms and torso
    // alone. The head, neck, hands and feet keep the plain skin colour.
    d.Merged(parts, skin.Text(), line, 3.5, false);
    // The same path text is used again for the overlays, so the shade ends exactly at the part's
    // edge. The overlays have no stroke and add no lines inside the merged outline.
    for (const auto& p : {LegPath(false), LegPath(true), ArmPath(false), ArmPath(true), std::string(kTorso)})
        d.Add("<path d=\"" + p + "\" fill=\"" + d.Shade() + "\"/>");
    // Chin shadow, collarbones, navel, knees.
    d.Add("<path d=\"M 283 258 Q 300 276 317 258 L 317 284 Q 300 294 283 284 Z\" fill=\"" + Darken(skin, 0.2).Text() +
          "\" opacity=\"0.45\"/>");
    for (bool m : {false, true}) {
        d.Line(PathText(m).M(256, 340).Q(276, 348, 292, 342), line, 2, 0.5);
        d.Line(PathText(m).M(248, 950).Q(262, 958, 276, 950), line, 2, 0.35);
    }
    d.Line("M 300 586 Q 298 592 300 596", line, 2.5, 0.6);
    // Light on the shins, forearms and shoulders; shade under the bust and along the waist.
    const Rgb light = Lighten(skin, 0.45), shade = Darken(skin, 0.25);
    // Broad strokes at low opacity stand in for light and shade. They lie inside the limbs,
    // because nothing clips them at the silhouette.
    for (bool m : {false, true}) {
        d.Line(PathText(m).M(262, 1000).Q(268, 1140, 274, 1270), light, 5, 0.2);
        d.Line(PathText(m).M(176, 590).Q(162, 660, 152, 740), light, 5, 0.2);
        d.Line(PathText(m).M(222, 346).Q(236, 336, 258, 334), light, 6, 0.35);
        d.Line(PathText(m).M(244, 536).Q(228, 590, 226, 640), shade, 6, 0.3);
    }
    d.Line("M 236 440 Q 300 458 364 440", shade, 5, 0.25);
}

// Adds the brows, cheeks, nose and smile creases, and leaves eyes and lips to their own functions.
// Cheeks and creases are mirrored; the nose is drawn once and is uneven on purpose of its shape,
// with its highlight at x = 304 instead of 300.
void DrawFace(SvgDoc& d, Rgb skin, Rgb brows) {
    for (bool m : {false, true}) {
        d.Line(PathText(m).M(258, 162).Q(272, 152, 290, 160), brows, 5);
        d.Add("<ellipse cx=\"" + Num(Mx(m, 264)) +
              "\" cy=\"222\" rx=\"14\" ry=\"8\" fill=\"#ff7f98\" opacity=\"0.3\"/>");
    }
    d.Line("M 301 198 Q 294 214 300 220 Q 305 222 309 218", Darken(skin, 0.35), 2.6);
    // A light smile: the cheeks lifted and the mouth's corners turned up.
    for (bool m : {false, true}) {
        d.Line(PathText(m).M(278, 231).Q(275, 236, 278, 240), Darken(skin, 0.3), 1.8, 0.6);
        d.Add("<ellipse cx=\"" + Num(Mx(m, 262)) + "\" cy=\"214\" rx=\"9\" ry=\"4\" fill=\"#fff\" opacity=\"0.35\"/>");
    }
    d.Add("<ellipse cx=\"304\" cy=\"212\" rx=\"2.5\" ry=\"4\" fill=\"#fff\" opacity=\"0.45\"/>");
}

// The shadow pointer is optional: null means no eye shadow. Each eye is built from the back to the
// front as shadow, white, iris, pupil, glint and lash line, so moving a step changes what covers
// what.
void DrawEyes(SvgDoc& d, Rgb iris, const Rgb* shadow, bool winged) {
    const Rgb lash = Rgb::Hex("#241616");
    for (bool m : {false, true}) {
        // Only the centre is mirrored, 274 on one side and 326 on the other in a frame 600 wide.
        // The ellipses are symmetric and need no more than that.
        const double x = Mx(m, 274);
        if (shadow)
            d.Add("<path d=\"" + std::string(PathText(m).M(256, 190).Q(274, 162, 293, 187).Q(274, 178, 256, 190).Z()) +
                  "\" fill=\"" + shadow->Text() + "\" opacity=\"0.85\"/>");
        d.Ellipse(x, 190, 13.5, 8, "#ffffff", Rgb::Hex("#6b4a4a"), 1.4);
        d.Ellipse(x, 190.5, 6.8, 6.8, iris.Text(), Darken(iris, 0.4), 1);
        d.Ellipse(x, 190.5, 3.2, 3.2, "#1b1010", kWhite, 0);
        // The offset of 2.5 is added after mirroring, so both glints sit to the right of their
        // pupils, at 276.5 and 328.5, as if from one light. Mirroring the glint as well would make
        // the eyes look crossed.
        d.Ellipse(x + 2.5, 187.5, 1.8, 1.8, "#ffffff", kWhite, 0);
        d.Line(PathText(m).M(259, 188).Q(274, 176, 290, 187), lash, winged ? 4 : 3.2);
        // The outer flick starts on the lash line and runs up and outwards. The winged form is
        // longer, ending at (248, 179) instead of (254, 182), and thicker to match the heavier
        // lash line above.
        d.Line(winged ? PathText(m).M(260, 188).L(248, 179) : PathText(m).M(260, 187).L(254, 182), lash,
               winged ? 3.4 : 2.4);
    }
}

// Fullness widens the mouth and moves the curves of both lips outwards. With f = 0 the corners are
// at x = 283 and 317; with f = 1 they are at 279 and 321, the upper control points rise from y =
// 226 to 224 and the lower one sinks from 248 to 252.
void DrawLips(SvgDoc& d, Rgb colour, double fullness, bool gloss) {
    const double f = fullness;
    const Rgb line = Darken(colour, 0.35);
    d.Shape(PathText()
                .M(283 - 4 * f, 234)
                .Q(292, 226 - 2 * f, 300, 231)
                .Q(308, 226 - 2 * f, 317 + 4 * f, 234)
                .Q(300, 237, 283 - 4 * f, 234)
                .Z(),
            colour.Text(), line, 1.4, false);
    // The lower lip shares the corners of the upper one and is painted over it. Its upper edge
    // bends to y = 236 at the middle and the upper lip's lower edge to 235.5, so no skin shows
    // between the two.
    d.Shape(PathText().M(283 - 4 * f, 234).Q(300, 248 + 4 * f, 317 + 4 * f, 234).Q(300, 238, 283 - 4 * f, 234).Z(),
            Lighten(colour, 0.08).Text(), line, 1.4, false);
    // The shine moves down with fullness to stay on the lower lip: at f = 1 it sits at y = 240,
    // between that lip's edges at 236 and 243 in the middle.
    if (gloss)
        d.Add("<ellipse cx=\"306\" cy=\"" + Num(238.5 + 1.5 * f) +
              "\" rx=\"4\" ry=\"1.5\" fill=\"#fff\" opacity=\"0.7\"/>");
}

void DrawBareFeet(SvgDoc& d, Rgb skin, Rgb nails) {
    for (bool m : {false, true}) {
        // Four nails per foot, 8.5 apart from x = 258 to 283.5, with the first one raised by one
        // unit.
        for (int k = 0; k < 4; ++k)
            d.Ellipse(Mx(m, 258 + 8.5 * k), 1358 - (k == 0 ? 1 : 0), 3, 2.2, nails.Text(), Darken(nails, 0.3), 0.8);
        d.Line(PathText(m).M(262, 1300).Q(272, 1306, 284, 1300), Darken(skin, 0.35), 2, 0.5);
    }
}

void DrawUndergarmentTop(SvgDoc& d, Rgb colour) {
    // The shape is a little wider than the torso at its top, 220 to 380, so it hides the torso's
    // edge there. The pale line just above the lower edge is a trim.
    d.Shape("M 220 384 Q 300 398 380 384 L 376 432 Q 300 446 224 432 Z", colour.Text(), Darken(colour, 0.4), 3);
    d.Line("M 228 424 Q 300 438 372 424", Lighten(colour, 0.5), 2, 0.8);
}

void DrawUndergarmentBottom(SvgDoc& d, Rgb colour) {
    // Follows the torso from below the waist down to y = 704, just past the torso's lowest point
    // at 702, so no strip of skin is left under it.
    d.Shape("M 234 594 Q 300 604 366 594 L 386 652 Q 346 690 300 704 Q 254 690 214 652 Z", colour.Text(),
            Darken(colour, 0.4), 3);
    d.Line("M 236 604 Q 300 614 364 604", Lighten(colour, 0.5), 2, 0.8);
}

// Collects the parts of one style, draws them as one merged mass, and then lays strands and shine
// on top. Expects to be called after the body, since the cap covers the top of the head.
void DrawHair(SvgDoc& d, int style, Rgb colour) {
    const Rgb line = Darken(colour, 0.45);
    // The cap is shared by all styles but the pixie. Its lower edge arches up to about y = 145 at
    // the middle, which leaves the forehead and the face free.
    const std::string cap =
        "M 238 210 C 222 118 262 98 300 98 C 338 98 378 118 362 210 C 356 168 340 146 300 144 "
        "C 262 146 244 168 238 210 Z";
    std::vector<std::string> parts;
    // Adding kHairStyles before the second remainder keeps negative styles in range: -1 picks the
    // last style. A style without a case of its own is drawn as the pixie.
    switch (((style % kHairStyles) + kHairStyles) % kHairStyles) {
        case 0:  // long and straight
            for (bool m : {false, true})
                parts.push_back(PathText(m)
                                    .M(248, 140)
                                    .C(210, 170, 204, 330, 206, 440)
                                    .Q(228, 452, 254, 440)
                                    .C(244, 340, 238, 230, 256, 172)
                                    .Z());
            parts.push_back(cap);
            break;
        case 1:  // bob with a fringe
            for (bool m : {false, true})
                parts.push_back(PathText(m)
                                    .M(246, 142)
                                    .C(210, 170, 202, 240, 208, 286)
                                    .Q(236, 298, 258, 284)
                                    .C(246, 244, 242, 206, 258, 170)
                                    .Z());
            parts.push_back(cap);
            parts.push_back("M 238 178 Q 244 116 300 112 Q 356 116 362 178 Q 336 150 300 160 Q 264 150 238 178 Z");
            break;
        case 2:                                    // high bun
            parts.push_back(Circle(300, 96, 36));  // inside every model's frame, the tallest one's too
            for (bool m : {false, true})
                parts.push_back(PathText(m).M(244, 150).Q(230, 190, 240, 226).L(252, 212).Q(246, 182, 260, 160).Z());
            parts.push_back(cap);
            break;
        case 3:  // curls
            parts.push_back(cap);
            for (int a = -20; a <= 200; a += 20) {
                // Twelve curls stand on an ellipse around the head, 20 degrees apart from -20 to
                // 200. The sine is subtracted because y grows downwards, so 80 and 100 degrees are
                // at the crown while -20 degrees lands at about (373, 201), beside the ear. With a
                // radius of 26 the neighbours overlap and merge.
                const double r = a * M_PI / 180;
                parts.push_back(Circle(300 + 78 * std::cos(r), 172 - 86 * std::sin(r), 26));
            }
            for (bool m : {false, true})
                for (double y : {250.0, 290.0, 328.0}) parts.push_back(Circle(Mx(m, 224 + (y - 250) * 0.05), y, 22));
            break;
        case 4:  // ponytail
            // The tail is written directly on the right side and not mirrored. Its root at x 344
            // to 352 lies under the cap, which hides where the hair is gathered. The loose lock by
            // the other ear is a single one too.
            parts.push_back("M 352 126 C 432 140 444 300 404 446 Q 390 404 384 320 C 378 240 366 184 344 156 Z");
            parts.push_back(PathText(false).M(244, 150).Q(228, 196, 238, 236).L(250, 220).Q(246, 186, 260, 160).Z());
            parts.push_back(cap);
            break;
        case 5:  // long waves
            for (bool m : {false, true})
                parts.push_back(PathText(m)
                                    .M(248, 140)
                                    .C(198, 180, 230, 250, 204, 320)
                                    .C(184, 380, 228, 420, 210, 484)
                                    .Q(236, 496, 258, 478)
                                    .C(250, 420, 228, 380, 246, 320)
                                    .C(264, 250, 238, 200, 258, 172)
                                    .Z());
            parts.push_back(cap);
            break;
        default:  // pixie
            parts.push_back(
                "M 236 204 C 222 116 262 94 304 94 C 346 96 382 124 364 206 C 352 172 334 150 306 150 "
                "C 284 168 262 164 246 156 C 240 170 238 186 236 204 Z");
            break;
    }
    // One call for all parts, so that curls, locks and cap share a single outline. Separate shapes
    // would show a line at each overlap.
    d.Merged(parts, colour.Text(), line, 3, true);
    // Volume: strands of shade and a band of shine across the crown.
    const Rgb strand = Darken(colour, 0.3), shine = Lighten(colour, 0.4);
    const int st = ((style % kHairStyles) + kHairStyles) % kHairStyles;
    // Strands are drawn just for the two long styles, 0 and 5, as their lines run down to y = 430,
    // far below the ends of the shorter cuts. Each of the three starts 10 further out and 20 lower
    // than the one before.
    if (st == 0 || st == 5)
        for (bool m : {false, true})
            for (int k = 0; k < 3; ++k)
                d.Line(PathText(m).M(244 - k * 10, 180 + k * 20).Q(222 - k * 6, 300, 226 - k * 4, 430), strand, 3, 0.5);
    d.Line("M 262 120 Q 300 104 338 120", shine, 9, 0.35);
    d.Line("M 270 112 Q 252 128 246 168", Lighten(colour, 0.35), 6, 0.55);
    d.Line("M 330 112 Q 346 124 352 150", Lighten(colour, 0.25), 4, 0.4);
    d.Line("M 282 104 Q 266 116 262 140", shine, 3, 0.5);
    if (style % kHairStyles == 4) d.Ellipse(356, 140, 11, 11, Darken(colour, 0.3).Text(), line, 2);
}

// Builds one closed outline from the left waist, down the side, along the hem, up the right side
// and across the neckline, and merges it with the sleeves. Trim, folds and details go on
// afterwards, scaled from the same hem numbers, so a new cut mostly needs just a new row in the
// table.
Box DrawDress(SvgDoc& d, int variant, const Look& look) {
    // One row describes one cut: hemY is the height of the hem, hemW its half width around x =
    // 300, and neck is the type that Neckline understands.
    struct Cut {
        double hemY, hemW;
        int neck;
        bool mermaid;
        int sleeves;  // 0 none, 1 short, 2 long
        int detail;   // 0 none, 1 ruffled tiers, 2 a wrap with a bow at the waist, 3 a slit and a beaded waist
    };
    // The number of rows must match kDressCuts: more rows do not compile, and fewer leave zeroed
    // cuts with the hem at y = 0.
    static const std::array<Cut, kDressCuts> kCuts = {{{990, 150, 0, false, 0, 0},
                                                       {1350, 230, 1, false, 0, 0},
                                                       {1130, 100, 2, false, 0, 0},
                                                       {1350, 190, 1, true, 0, 0},
                                                       {860, 165, 4, false, 1, 0},
                                                       {1330, 150, 5, false, 2, 0},
                                                       {1160, 170, 3, false, 0, 0},
                                                       {1110, 210, 4, false, 1, 1},
                                                       {1060, 165, 5, false, 2, 2},
                                                       {1350, 200, 2, false, 0, 3}}};
    const Cut& c = kCuts[static_cast<size_t>(variant % kDressCuts)];
    const std::string fill = d.Paint(look);
    PathText p;
    // The first piece is the left side from waist to hip, at x = 211 one unit outside the torso's
    // 212. The mirrored point on the way up is 389, because the path has to go round once and
    // cannot use a mirrored PathText.
    p.M(246, 530).Q(214, 590, 211, 655);
    if (c.mermaid) {
        // The mermaid skirt narrows to x = 232 at y = 1010 and then flares to the hem. These
        // heights are fixed, so a mermaid cut needs a hem well below 1160; the table's one such
        // cut ends at 1350.
        p.Q(206, 860, 232, 1010).Q(246, 1160, 300 - c.hemW, c.hemY);
    } else {
        // The control points scale with the skirt's length. For a hem at 990 with half width 150
        // they are (205, 772.25) and (150, 889.5). The second is straight above the hem's corner
        // at x = 150, so the side arrives vertically at the hem.
        p.C(205, 655 + (c.hemY - 655) * 0.35, 300 - c.hemW, c.hemY - (c.hemY - 655) * 0.3, 300 - c.hemW, c.hemY);
    }
    p.Q(300, c.hemY + 26, 300 + c.hemW, c.hemY);
    if (c.mermaid) {
        p.Q(354, 1160, 368, 1010).Q(394, 860, 389, 655);
    } else {
        p.C(300 + c.hemW, c.hemY - (c.hemY - 655) * 0.3, 395, 655 + (c.hemY - 655) * 0.35, 389, 655);
    }
    // Climbs from the right hip through the waist to the armpit at (378, 420), which is the point
    // where Neckline must start.
    p.Q(386, 590, 354, 530).Q(368, 480, 378, 420);
    Neckline(p, c.neck);
    // Closing the path draws the left side of the bodice, a straight line from the armpit at (222,
    // 420) back to the waist at (246, 530).
    p.Z();
    std::vector<std::string> parts{p.Str()};
    if (c.sleeves > 0)
        for (bool m : {false, true}) parts.push_back(SleevePath(m, c.sleeves == 2));
    d.Merged(parts, fill, look.outline, 3.5, true);
    // Folds falling from the waist to the hem, and the light along the front.
    const Rgb fold = Darken(look.base, 0.35);
    // Gives four folds, two on each side, with none down the middle where the highlight goes. They
    // spread with the skirt: for a half width of 150, the fold f = 2 runs from x = 348 at the
    // waist to 435 at the hem.
    for (int f = -2; f <= 2; ++f) {
        if (f == 0) continue;
        const double top = 300 + f * 24, hem = 300 + f * c.hemW * 0.45;
        d.Line(PathText().M(top, 600).Q(top + f * 10, (600 + c.hemY) / 2, hem, c.hemY - 8), fold, 3, 0.28);
    }
    d.Line(PathText().M(286, 560).Q(280, (560 + c.hemY) / 2, 300 - c.hemW * 0.2, c.hemY - 12), Lighten(look.base, 0.6),
           8, 0.22);
    d.Line("M 246 530 Q 300 542 354 530", look.accent, 7);
    d.Line(PathText().M(300 - c.hemW + 8, c.hemY - 6).Q(300, c.hemY + 18, 300 + c.hemW - 8, c.hemY - 6), look.accent, 5,
           0.8);
    // Straps use the plain base colour, because a stroke takes an Rgb and not the pattern fill.
    // They are drawn after the dress so that their lower ends cover the bodice's outline.
    if (c.neck == 0) Straps(d, look.base, look.outline);
    if (c.neck == 3) d.Line("M 206 372 Q 300 402 394 372", look.accent, 5, 0.9);
    // The skirt's half width at height y (between the waist at 655 and the hem).
    auto skirtHalf = [&](double y) { return 92 + (c.hemW - 92) * std::clamp((y - 655) / (c.hemY - 655), 0.0, 1.0); };
    if (c.detail == 1) {  // ruffled tiers: two scalloped seams with a shaded frill under each
        for (double t : {0.36, 0.68}) {
            const double y = 655 + (c.hemY - 655) * t, half = skirtHalf(y);
            PathText seam;
            seam.M(300 - half, y);
            for (int k = 0; k < 6; ++k) {
                // Six scallops of a third of the half width each add up to the full width, so the
                // last one ends at the right side of the skirt. Each starts where the one before
                // it ended, which the continued path relies on.
                const double x0 = 300 - half + k * half / 3, x1 = x0 + half / 3;
                seam.Q((x0 + x1) / 2, y + 22, x1, y);
            }
            d.Line(seam.Str(), look.outline, 3, 0.8);
            d.Line(PathText().M(300 - half + 6, y + 14).Q(300, y + 30, 300 + half - 6, y + 14).Str(),
                   Darken(look.base, 0.3), 6, 0.25);
        }
    }
    if (c.detail == 2) {  // a wrap: the overlap runs from the left shoulder to the right hem; a bow ties it
        d.Line(PathText().M(268, 320).Q(300, 470, 334, 540).Q(360, 800, 300 + c.hemW * 0.7, c.hemY - 6).Str(),
               look.outline, 3, 0.8);
        // The loop, the tail and then the knot: the knot is drawn last to cover the ends of the
        // other two, which all meet near (356, 540).
        d.Shape(PathText().M(356, 536).Q(394, 508, 404, 540).Q(394, 568, 356, 544).Z(), look.accent.Text(),
                look.outline, 2.5, false);
        d.Shape(PathText().M(356, 540).Q(380, 600, 372, 640).L(388, 636).Q(392, 590, 364, 540).Z(), look.accent.Text(),
                look.outline, 2.5, false);
        d.Ellipse(356, 540, 9, 8, look.accent.Text(), look.outline, 2.5);
    }
    if (c.detail == 3) {  // a slit up the right leg and a beaded waist
        // The slit begins 45 percent of the way from hip to hem. For the hem at 1350 and half
        // width 200 that is y = 967.75, where the skirt's half width is 140.6, so the line starts
        // at about x = 363. It ends at x = 384, eight units below hemY, as the hem sags towards
        // its middle.
        const double top = 655 + (c.hemY - 655) * 0.45;
        d.Line(PathText()
                   .M(300 + skirtHalf(top) * 0.45, top)
                   .Q(300 + c.hemW * 0.38, (top + c.hemY) / 2, 300 + c.hemW * 0.42, c.hemY + 8)
                   .Str(),
               look.outline, 3.5, 0.85);
        // Nine beads from x = 252 to 348. Those further out sit up to 2.4 higher, in keeping with
        // the waistband, which also dips in the middle.
        for (int k = -4; k <= 4; ++k)
            d.Ellipse(300 + k * 12, 534 + std::abs(k) * -0.6, 4.5, 4.5, "#fff8e6", look.outline, 1.5);
    }
    // The half width is never less than 204, so the box starts at x = 96 or further left and holds
    // long sleeves, which reach out to 119, even on a narrow skirt. The 40 below the hem leaves
    // room for its sag of 13 and for the strokes.
    const double half = std::max(c.hemW, 190.0) + 14;
    return {300 - half, 286, 300 + half, c.hemY + 40};
}

// Works like DrawDress but starts at the left end of the hem. The details below are chosen by the
// row number itself and not by a field in the table, so moving a row means changing the tests on
// variant with it.
Box DrawTop(SvgDoc& d, int variant, const Look& look) {
    // Here halfW is the half width at the hem, and neck and sleeves carry the same codes as in
    // DrawDress.
    struct Cut {
        double hemY, halfW;
        int neck, sleeves;
    };
    static const std::array<Cut, kTopCuts> kCuts = {{{660, 100, 4, 1},
                                                     {684, 104, 5, 2},
                                                     {476, 74, 0, 0},
                                                     {644, 98, 3, 0},
                                                     {706, 108, 5, 2},
                                                     {650, 94, 0, 0},
                                                     {692, 112, 4, 2},
                                                     {610, 98, 1, 0},
                                                     {600, 102, 5, 1},
                                                     {690, 106, 4, 2}}};
    const Cut& c = kCuts[static_cast<size_t>(variant % kTopCuts)];
    const std::string fill = d.Paint(look);
    PathText p;
    // A hem above y = 540 ends before the waist at 530 can shape it, so the sides run straight
    // from hem to armpit. Among the rows this is the cropped cut 2 with its hem at 476. The test
    // is repeated after the neckline and both must agree, or the two sides would differ.
    if (c.hemY < 540) {
        p.M(300 - c.halfW, c.hemY).Q(300, c.hemY + 10, 300 + c.halfW, c.hemY).L(378, 420);
    } else {
        p.M(300 - c.halfW, c.hemY)
            .Q(300, c.hemY + 12, 300 + c.halfW, c.hemY)
            .Q(300 + c.halfW - 6, 590, 358, 530)
            .Q(370, 480, 378, 420);
    }
    Neckline(p, c.neck);
    if (c.hemY < 540) {
        p.L(300 - c.halfW, c.hemY);
    } else {
        // The mirror image of the right side: control points 230 and 370, 242 and 358, and the
        // pair at halfW - 6 from the centre each add up to 600.
        p.Q(230, 480, 242, 530).Q(300 - c.halfW + 6, 590, 300 - c.halfW, c.hemY);
    }
    p.Z();
    std::vector<std::string> parts{p.Str()};
    if (c.sleeves > 0)
        for (bool m : {false, true}) parts.push_back(SleevePath(m, c.sleeves == 2));
    d.Merged(parts, fill, look.outline, 3.5, true);
    if (c.neck == 0) Straps(d, look.base, look.outline);
    // Buttons stand at y = 440, 500, 560 and 620, below the point of the V neck at 410 and above
    // this cut's hem at 684.
    if (variant % kTopCuts == 1)  // blouse buttons
        for (int k = 0; k < 4; ++k) d.Ellipse(300, 440 + 60 * k, 5, 5, look.accent.Text(), look.outline, 1.5);
    if (variant % kTopCuts == 4) {  // jacket lapels and a seam
        for (bool m : {false, true})
            d.Shape(PathText(m).M(268, 318).L(300, 410).L(286, 470).L(262, 390).L(252, 332).Z(), look.accent.Text(),
                    look.outline, 2.5, false);
        d.Line("M 300 410 L 300 700", look.outline, 2.5);
    }
    if (variant % kTopCuts == 7) {  // peplum: a flared frill from the waist
        // The frill flares from about the hem's width to 40 beyond it on each side. In this cut,
        // with its hem at 610, the lower edge bottoms out at 610 + (78 + 104) / 2 = 701, which is
        // why hemDetail adds 110 to the box. The accent band comes last to cover the join.
        d.Shape(PathText()
                    .M(300 - c.halfW + 2, c.hemY - 8)
                    .Q(300 - c.halfW - 34, c.hemY + 40, 300 - c.halfW - 40, c.hemY + 78)
                    .Q(300, c.hemY + 104, 300 + c.halfW + 40, c.hemY + 78)
                    .Q(300 + c.halfW + 34, c.hemY + 40, 300 + c.halfW - 2, c.hemY - 8)
                    .Q(300, c.hemY + 6, 300 - c.halfW + 2, c.hemY - 8)
                    .Z(),
                fill, look.outline, 3.5);
        for (int k = -2; k <= 2; ++k)
            d.Line(PathText().M(300 + k * c.halfW * 0.45, c.hemY + 4).L(300 + k * c.halfW * 0.62, c.hemY + 80),
                   look.outline, 2, 0.45);
        d.Line(PathText().M(300 - c.halfW, c.hemY - 6).Q(300, c.hemY + 8, 300 + c.halfW, c.hemY - 6), look.accent, 6,
               0.9);
    }
    if (variant % kTopCuts == 8) {  // knotted at the front: a knot and its two tails
        // The tops of the two tails cross by 12 units, from x = 294 to 306, and the ellipse after
        // them hides the crossing. The left tail is the longer one, reaching 74 below hemY, within
        // the 84 that hemDetail reserves.
        d.Shape(PathText()
                    .M(300, c.hemY - 16)
                    .Q(272, c.hemY + 34, 256, c.hemY + 70)
                    .L(282, c.hemY + 74)
                    .Q(292, c.hemY + 30, 306, c.hemY - 6)
                    .Z(),
                fill, look.outline, 3);
        d.Shape(PathText()
                    .M(300, c.hemY - 16)
                    .Q(330, c.hemY + 30, 350, c.hemY + 62)
                    .L(326, c.hemY + 70)
                    .Q(312, c.hemY + 28, 294, c.hemY - 6)
                    .Z(),
                fill, look.outline, 3);
        d.Ellipse(300, c.hemY - 10, 20, 16, fill, look.outline, 3);
    }
    if (variant % kTopCuts == 9) {  // a rolled collar and a band of stripes across the chest
        d.Shape("M 262 318 Q 300 300 338 318 L 336 286 Q 300 274 264 286 Z", Darken(look.base, 0.12).Text(),
                look.outline, 3, false);
        // Three stripes 24 apart, each two units shorter at both ends than the one above it, to
        // follow the body as it narrows towards the waist.
        for (int k = 0; k < 3; ++k)
            d.Line(PathText().M(214 + k * 2, 470 + k * 24).Q(300, 484 + k * 24, 386 - k * 2, 470 + k * 24), look.accent,
                   9, 0.9);
    }
    if (variant % kTopCuts == 6)  // ribbed hem
        for (int k = 0; k < 9; ++k) {
            // Spreads nine ribs evenly with a margin of 12 on each side. With a half width of 112
            // they stand at x = 200, 225 and so on to 400.
            const double x = 300 - c.halfW + 12 + k * (c.halfW * 2 - 24) / 8;
            d.Line(PathText().M(x, c.hemY - 22).L(x, c.hemY + 4), look.outline, 1.5, 0.5);
        }
    // Soft folds under the bust and at the waist, and a highlight down the front.
    const Rgb fold = Darken(look.base, 0.35);
    for (bool m : {false, true}) {
        d.Line(PathText(m).M(250, 470).Q(262, 500, 258, 530), fold, 2.5, 0.3);
        if (c.sleeves > 0) d.Line(PathText(m).M(196, 400).Q(190, 430, 194, 456), fold, 2.5, 0.3);
    }
    // The highlight stops ten units above the hem on short tops and at y = 640 on long ones: the
    // cropped cut ends it at 466, the jacket at 640.
    d.Line(PathText().M(284, 420).Q(280, 480, 284, std::min(c.hemY - 10, 640.0)), Lighten(look.base, 0.6), 7, 0.22);
    const double hemDetail = variant % kTopCuts == 7 ? 110 : variant % kTopCuts == 8 ? 84 : 30;
    const double top = variant % kTopCuts == 9 ? 270 : 290;  // the rolled collar stands higher
    // The width is fixed, as it has to hold the sleeves. The bottom is the lower of hem and
    // sleeve: long sleeves end near y = 760, so a top with them reaches at least 780 even if its
    // hem is at 684.
    return {104, top, 496, std::max(c.hemY + hemDetail, c.sleeves == 2 ? 780.0 : 500.0)};
}

// Draws either a skirt or a pair of trousers as one outline, then folds, and last the waistband
// over the upper edge. As in DrawTop, the details hang on the row number.
Box DrawBottom(SvgDoc& d, int variant, const Look& look) {
    const int v = variant % kBottomCuts;
    const std::string fill = d.Paint(look);
    struct Cut {
        bool skirt;
        double hemY, flare;  // trousers: extra half width at the hem; skirts: hem half width
    };
    static const std::array<Cut, kBottomCuts> kCuts = {{{false, 1300, 0},
                                                        {false, 770, 10},
                                                        {true, 790, 124},
                                                        {true, 1120, 168},
                                                        {false, 1310, 34},
                                                        {true, 960, 150},
                                                        {false, 1150, 4},
                                                        {true, 830, 146},
                                                        {false, 1010, 64},
                                                        {true, 1310, 176}}};
    const Cut& c = kCuts[static_cast<size_t>(v)];
    double bottom = c.hemY + 30;
    if (c.skirt) {
        d.Shape(PathText()
                    .M(244, 520)
                    .L(356, 520)
                    .Q(390, 580, 300 + c.flare, c.hemY)
                    .Q(300, c.hemY + 20, 300 - c.flare, c.hemY)
                    .Q(210, 580, 244, 520)
                    .Z(),
                fill, look.outline, 3.5);
        // The pleats fan out in proportion to the hem. With a flare of 150 the outermost ones end
        // at x = 300 + 3 * 150 / 3.6 = 425, inside the hem's corner at 450.
        if (v == 5)
            for (int k = -3; k <= 3; ++k)
                d.Line(PathText().M(300 + k * 14, 548).L(300 + k * c.flare / 3.6, c.hemY + 6), look.outline, 2, 0.5);
        if (v == 7)  // knife pleats, the fold of each in shade
            for (int k = -5; k <= 5; ++k) {
                d.Line(PathText().M(300 + k * 10, 546).L(300 + k * c.flare / 5.6, c.hemY + 8), look.outline, 2, 0.6);
                // The shade sits two to four units to the right of its fold line and is wide and
                // faint, so it reads as the hollow beside the fold.
                d.Line(PathText().M(304 + k * 10, 548).L(306 + k * c.flare / 5.6, c.hemY + 6), Darken(look.base, 0.3),
                       5, 0.18);
            }
        if (v == 9) {  // a wrap: the overlap from the waist to the hem and a tie at the hip
            d.Line(PathText().M(340, 524).Q(330, 800, 300 - c.flare * 0.55, c.hemY + 10), look.outline, 3, 0.8);
            d.Shape(PathText().M(342, 530).Q(376, 560, 368, 640).L(384, 640).Q(390, 566, 350, 526).Z(),
                    look.accent.Text(), look.outline, 2.5, false);
            d.Ellipse(344, 530, 10, 8, look.accent.Text(), look.outline, 2.5);
        }
    } else {
        // The outer edge of the bare leg as two straight pieces that meet at the knee: 214 at y =
        // 650, 238 at 960 and 258 at 1300. The trouser outline is placed 8 or 9 units outside it.
        auto outer = [](double y) { return y <= 960 ? 214 + 24 * (y - 650) / 310 : 238 + 20 * (y - 960) / 340; };
        const double hem = c.hemY;
        PathText p;
        // Goes down the right leg's outer side, across its hem, up to the crotch at (300, 712) and
        // round the left leg in reverse. Right-hand points are kFrameWidth minus the left-hand
        // formula.
        p.M(244, 520).L(356, 520).Q(386, 572, 392, 652);
        // The extra width grows evenly from nothing at the hip to the full flare at the hem. For
        // the wide trousers with hem 1310 and flare 34, the knee gets 34 * 308 / 658, about 15.9,
        // which puts the outer edge there at x = 238 - 8 - 15.9 = 214.1.
        auto fl = [&](double y) { return c.flare * (y - 652) / (hem - 652); };
        // The knee point at y = 960 is added just for hems below 980. In shorts ending at 770 the
        // path would run down past the hem and back up. The same test guards all four knee points,
        // so that both legs keep the same shape.
        if (hem > 980) p.L(kFrameWidth - (outer(960) - 8 - fl(960)), 960);
        p.L(kFrameWidth - (outer(hem) - 9 - fl(hem)), hem).L(304 - fl(hem) * 0.4, hem);
        if (hem > 980) p.L(306, 960);
        p.L(300, 712);
        if (hem > 980) p.L(294, 960);
        p.L(296 + fl(hem) * 0.4, hem).L(outer(hem) - 9 - fl(hem), hem);
        if (hem > 980) p.L(outer(960) - 8 - fl(960), 960);
        p.L(208, 652).Q(214, 572, 244, 520).Z();
        d.Shape(p, fill, look.outline, 3.5);
        if (v == 8)  // culottes: a turned-up cuff on each leg
            for (bool m : {false, true}) {
                // Repeats the outer hem corner of the trouser outline, where fl(hem) equals the
                // flare, so the 36 high cuff lines up with the leg.
                const double outerX = outer(hem) - 9 - c.flare, innerX = 298;
                d.Shape(PathText(m).M(outerX, hem - 36).L(innerX, hem - 36).L(innerX + 2, hem).L(outerX - 2, hem).Z(),
                        Darken(look.base, 0.12).Text(), look.outline, 3, false);
            }
        if (v == 0) {  // jeans: pockets and seams
            for (bool m : {false, true}) {
                d.Line(PathText(m).M(230, 560).Q(254, 574, 268, 548), look.accent, 2.5, 0.8);
                d.Line(PathText(m).M(222, 700).L(246, 1280), look.accent, 2, 0.6);
            }
        }
        bottom = hem + 24;
    }
    // Folds falling from the waistband and the light on the front.
    const Rgb fold = Darken(look.base, 0.35);
    for (int f : {-1, 1}) {
        d.Line(PathText().M(300 + f * 30, 560).Q(300 + f * 36, 620, 300 + f * 40, std::min(bottom - 30, 700.0)), fold,
               2.5, 0.3);
    }
    d.Line(PathText().M(262, 570).Q(256, 640, 258, std::min(bottom - 30, 760.0)), Lighten(look.base, 0.6), 7, 0.2);
    // The waistband goes on last and hides the start of the outline, whose upper edge is at y =
    // 520, and the top of the pleats.
    d.Shape("M 243 518 L 357 518 L 359 542 Q 300 550 241 542 Z", Darken(look.base, 0.15).Text(), look.outline, 3,
            false);
    // For trousers the flare is added to the hip's allowance of 112, for skirts the hem itself
    // sets the width. The smallest value from the present rows is 112, so the floor of 110 matters
    // just for narrower cuts added later.
    const double half = c.skirt ? c.flare + 12 : 112 + c.flare;
    return {300 - std::max(half, 110.0), 506, 300 + std::max(half, 110.0), bottom};
}

// Draws one shoe and its mirror image in a loop, the second over the first. Each case sets top to
// a little above its shaft or strap; the sides and the bottom of the box are the same for all, as
// the feet stay in place.
Box DrawShoes(SvgDoc& d, int variant, const Look& look) {
    const int v = variant % kShoeCuts;
    const std::string fill = d.Paint(look);
    const Rgb sole = v == 1 ? kWhite : Darken(look.base, 0.35);
    double top = 1280;
    for (bool m : {false, true}) {
        switch (v) {
            case 0:  // pumps
                // The heel goes down before the upper so that the upper covers its top edge.
                d.Shape(PathText(m).M(264, 1362).L(282, 1362).L(280, 1386).L(266, 1386).Z(), sole.Text(), look.outline,
                        2.5, false);
                d.Shape(PathText(m)
                            .M(249, 1316)
                            .Q(272, 1306, 297, 1316)
                            .L(299, 1350)
                            .Q(297, 1370, 272, 1374)
                            .Q(249, 1372, 247, 1350)
                            .Z(),
                        fill, look.outline, 3);
                top = 1300;
                break;
            case 1:  // trainers
                d.Shape(PathText(m)
                            .M(245, 1294)
                            .Q(272, 1282, 299, 1294)
                            .L(303, 1352)
                            .Q(301, 1376, 272, 1378)
                            .Q(243, 1376, 241, 1352)
                            .Z(),
                        fill, look.outline, 3);
                // The sole is painted over the upper, in the reverse order to the pumps, so its
                // edge shows as a band around the foot. For this shoe it is white, for the others
                // a dark shade of the base colour.
                d.Shape(PathText(m).M(241, 1350).Q(272, 1360, 303, 1350).L(303, 1364).Q(272, 1384, 241, 1364).Z(),
                        sole.Text(), look.outline, 2.5, false);
                for (int k = 0; k < 3; ++k)
                    d.Line(PathText(m).M(260, 1304 + 12 * k).L(284, 1304 + 12 * k), look.accent, 3);
                top = 1270;
                break;
            case 2:  // knee boots
                d.Shape(PathText(m)
                            .M(234, 1036)
                            .Q(266, 1024, 298, 1036)
                            .L(297, 1300)
                            .L(301, 1352)
                            .Q(299, 1374, 272, 1376)
                            .Q(245, 1374, 243, 1352)
                            .L(245, 1300)
                            .Q(234, 1160, 234, 1036)
                            .Z(),
                        fill, look.outline, 3.5);
                d.Line(PathText(m).M(236, 1050).Q(266, 1040, 297, 1050), look.accent, 6);
                top = 1016;
                break;
            case 3:  // sandals: a heel, a sole under the foot, straps over it
                d.Shape(PathText(m).M(264, 1360).L(282, 1360).L(280, 1388).L(266, 1388).Z(), sole.Text(), look.outline,
                        2.5, false);
                d.Shape(PathText(m).M(246, 1356).Q(272, 1372, 298, 1356).L(298, 1370).Q(272, 1388, 246, 1370).Z(),
                        sole.Text(), look.outline, 2, false);
                for (double y : {1312.0, 1340.0}) {
                    // Each strap is two strokes of the same line, 12 wide in the outline colour
                    // and 8 wide in the base colour, which gives a 2 unit border. The accent strap
                    // at the ankle works the same way with 9 and 5.
                    d.Line(PathText(m).M(250, y).Q(272, y - 9, 296, y), look.outline, 12);
                    d.Line(PathText(m).M(250, y).Q(272, y - 9, 296, y), look.base, 8);
                }
                d.Line(PathText(m).M(254, 1284).Q(274, 1294, 294, 1284), look.outline, 9);
                d.Line(PathText(m).M(254, 1284).Q(274, 1294, 294, 1284), look.accent, 5);
                d.Line(PathText(m).M(272, 1290).L(272, 1306), look.base, 5);
                top = 1270;
                break;
            case 4:  // ankle boots
                d.Shape(PathText(m)
                            .M(241, 1218)
                            .Q(270, 1208, 297, 1218)
                            .L(301, 1352)
                            .Q(299, 1374, 272, 1376)
                            .Q(245, 1374, 243, 1352)
                            .Z(),
                        fill, look.outline, 3.5);
                d.Line(PathText(m).M(243, 1352).Q(272, 1362, 301, 1352), sole, 5);
                top = 1200;
                break;
            default:  // ballet flats with a bow
                d.Shape(PathText(m)
                            .M(249, 1328)
                            .Q(272, 1320, 297, 1328)
                            .L(298, 1352)
                            .Q(297, 1370, 272, 1374)
                            .Q(248, 1370, 247, 1352)
                            .Z(),
                        fill, look.outline, 3);
                d.Shape(PathText(m).M(262, 1322).L(272, 1330).L(282, 1322).L(282, 1340).L(272, 1332).L(262, 1340).Z(),
                        look.accent.Text(), look.outline, 1.5, false);
                top = 1310;
                break;
        }
    }
    return {222, top - 12, 378, 1396};
}

// Handles and straps are drawn first, so the bag's body covers their ends. The returned box has to
// include them, as in the cross-body bag, whose strap starts up at the shoulder at (238, 330) and
// makes the box far larger than the bag.
Box DrawBag(SvgDoc& d, int variant, const Look& look) {
    const int v = variant % kBagCuts;
    const std::string fill = d.Paint(look);
    // Odd variants get silver fittings and even ones gold. Cases that draw no fittings simply
    // leave the colour unused.
    const Rgb hw = v % 2 ? kSilver : kGold;
    switch (v) {
        case 0:  // tote
            d.Line("M 420 806 Q 454 736 488 806", look.outline, 10);
            d.Line("M 420 806 Q 454 736 488 806", look.accent, 6);
            d.Shape("M 404 800 L 504 800 L 518 932 Q 454 944 390 932 Z", fill, look.outline, 3.5);
            return {376, 726, 532, 956};
        case 1:  // top-handle bag
            d.Line("M 428 816 Q 454 768 480 816", look.outline, 9);
            d.Line("M 428 816 Q 454 768 480 816", hw, 5);
            d.Shape("M 412 812 Q 454 800 496 812 L 504 892 Q 454 906 404 892 Z", fill, look.outline, 3.5);
            d.Shape("M 444 826 L 464 826 L 464 842 L 444 842 Z", hw.Text(), kSilverLine, 2, false);
            return {390, 756, 518, 916};
        case 2:  // clutch
            d.Shape("M 408 796 L 510 796 Q 516 846 510 852 L 408 852 Q 402 846 408 796 Z", fill, look.outline, 3.5);
            d.Shape("M 408 796 L 510 796 L 459 828 Z", look.accent.Text(), look.outline, 2.5, false);
            d.Ellipse(459, 826, 6, 6, hw.Text(), kGoldLine, 1.5);
            return {392, 780, 526, 866};
        case 3:  // cross-body
            d.Line("M 238 330 L 426 646", look.outline, 8);
            d.Line("M 238 330 L 426 646", look.accent, 4.5);
            d.Shape("M 410 640 L 488 640 Q 494 700 488 714 L 410 714 Q 404 700 410 640 Z", fill, look.outline, 3.5);
            d.Shape("M 410 640 L 488 640 L 488 668 Q 449 680 410 668 Z", Darken(look.base, 0.15).Text(), look.outline,
                    2.5, false);
            return {224, 316, 506, 730};
        case 4:  // bucket bag
            d.Line("M 440 816 L 450 770", look.outline, 6);
            d.Shape("M 414 812 Q 454 800 494 812 L 488 924 Q 454 938 420 924 Z", fill, look.outline, 3.5);
            d.Line("M 414 826 Q 454 838 494 826", look.accent, 4);
            return {398, 756, 510, 950};
        case 5:  // round mini bag
            d.Line("M 430 830 Q 448 790 454 776 Q 462 790 478 830", look.outline, 5);
            d.Shape(Circle(454, 866, 46), fill, look.outline, 3.5);
            d.Ellipse(454, 866, 20, 20, "none", look.accent, 4);
            return {396, 760, 512, 926};
        case 6:  // saddle bag on the shoulder: a rounded flap with a buckle
            d.Line("M 372 332 Q 432 500 440 690", look.outline, 9);
            d.Line("M 372 332 Q 432 500 440 690", look.accent, 5);
            d.Shape("M 414 690 L 500 690 Q 512 740 498 778 Q 456 792 414 778 Q 402 740 414 690 Z", fill, look.outline,
                    3.5);
            d.Shape("M 412 688 L 502 688 Q 506 724 486 744 Q 457 756 428 744 Q 408 724 412 688 Z",
                    Darken(look.base, 0.15).Text(), look.outline, 2.5, false);
            d.Shape("M 449 736 L 465 736 L 465 754 L 449 754 Z", "none", kGoldLine, 3, false);
            d.Line("M 430 700 Q 457 712 484 700", Lighten(look.base, 0.5), 4, 0.5);
            return {358, 318, 516, 796};
        default: {  // woven basket bag with rope handles and a ribbon
            for (double x : {428.0, 480.0})
                d.Line(PathText().M(x - 8, 826).Q(x, 772, x + 8, 826).Str(), Rgb::Hex("#b08a5a"), 6);
            d.Shape("M 400 822 L 508 822 L 496 926 Q 454 936 412 926 Z", fill, look.outline, 3.5);
            for (int k = 0; k < 6; ++k) {
                // The weave narrows with the basket. Rows step down by 15 and shrink by 1.5 at
                // each end, while the upright strands lean a tenth of their distance towards x =
                // 454: the one starting at 412 ends at 416.2.
                const double y = 838 + k * 15;
                d.Line(PathText().M(402 + k * 1.5, y).L(506 - k * 1.5, y).Str(), look.outline, 1.5, 0.45);
            }
            for (int k = 0; k < 8; ++k) {
                const double x = 412 + k * 12;
                d.Line(PathText().M(x, 824).L(x + (454 - x) * 0.1, 926).Str(), look.outline, 1.5, 0.35);
            }
            // The ribbon is drawn after the weave to hide the strands' upper ends at the rim.
            d.Shape("M 400 822 L 508 822 L 506 842 L 402 842 Z", look.accent.Text(), look.outline, 2.5, false);
            d.Shape("M 470 832 Q 492 812 498 836 Q 492 852 470 836 Z", look.accent.Text(), look.outline, 2, false);
            return {386, 764, 522, 944};
        }
    }
}

// Items are placed directly at the head, neck or waist of the figure. Strokes take a plain colour,
// so a pattern shows just on the parts that are painted with fill.
Box DrawAccessory(SvgDoc& d, int variant, const Look& look) {
    const int v = variant % kAccessoryCuts;
    const std::string fill = d.Paint(look);
    switch (v) {
        case 0:  // sun hat
            d.Shape("M 164 142 Q 300 96 436 142 Q 300 178 164 142 Z", fill, look.outline, 3.5);
            // The crown is painted over the brim and the band over the foot of the crown, whose
            // lower edge it repeats. The fedora is built in the same order.
            d.Shape("M 242 134 C 244 66 356 66 358 134 Q 300 148 242 134 Z", fill, look.outline, 3.5);
            d.Shape("M 244 120 Q 300 132 356 120 L 358 134 Q 300 148 242 134 Z", look.accent.Text(), look.outline, 2.5,
                    false);
            return {150, 54, 450, 180};
        case 1:  // beret
            d.Shape("M 224 138 C 214 80 382 64 390 126 Q 300 154 224 138 Z", fill, look.outline, 3.5);
            d.Line("M 318 72 L 324 60", look.outline, 5);
            return {206, 48, 404, 160};
        case 2: {  // headband with a bow
            d.Line("M 240 154 Q 300 96 360 154", look.outline, 14);
            d.Line("M 240 154 Q 300 96 360 154", look.base, 9);
            d.Shape("M 336 112 L 304 92 L 306 130 Z M 336 112 L 368 92 L 366 130 Z", fill, look.outline, 2.5, false);
            d.Ellipse(336, 112, 7, 7, look.accent.Text(), look.outline, 2);
            return {226, 80, 384, 166};
        }
        case 3:  // sunglasses
            for (bool m : {false, true})
                d.Shape(PathText(m).M(251, 178).L(296, 178).Q(298, 204, 285, 207).L(263, 207).Q(250, 204, 251, 178).Z(),
                        Mix(look.base, Rgb{20, 20, 30}, 0.55).Text(), Darken(look.base, 0.5), 4, false);
            d.Line("M 296 184 Q 300 178 304 184", Darken(look.base, 0.5), 4);
            d.Line("M 251 182 L 242 186 M 349 182 L 358 186", Darken(look.base, 0.5), 3.5);
            d.Line("M 258 184 L 272 184 M 310 184 L 324 184", kWhite, 2.5, 0.6);
            return {232, 166, 368, 216};
        case 4:  // belt
            d.Shape("M 241 516 Q 300 528 359 516 L 359 540 Q 300 552 241 540 Z", fill, look.outline, 3);
            d.Add("<rect x=\"286\" y=\"518\" width=\"28\" height=\"30\" rx=\"4\" fill=\"none\" stroke=\"" +
                  kGold.Text() + "\" stroke-width=\"5\"/>");
            return {228, 502, 372, 562};
        case 5:  // scarf
            // The wrap and the hanging end are merged so that no outline crosses the scarf where
            // they overlap.
            d.Merged({"M 260 296 Q 300 332 340 296 L 346 322 Q 300 356 254 322 Z",
                      "M 318 320 L 350 446 L 326 452 L 304 330 Z"},
                     fill, look.outline, 3);
            d.Line("M 328 440 L 350 436", look.accent, 4);
            return {240, 282, 366, 466};
        default:  // fedora
            d.Shape("M 198 140 Q 300 116 402 140 Q 300 162 198 140 Z", fill, look.outline, 3.5);
            d.Shape("M 248 138 L 256 86 Q 300 66 344 86 L 352 138 Q 300 146 248 138 Z", fill, look.outline, 3.5);
            d.Shape("M 250 124 Q 300 132 350 124 L 352 138 Q 300 146 248 138 Z", look.accent.Text(), look.outline, 2,
                    false);
            return {186, 58, 414, 170};
    }
}

Box DrawJewellery(SvgDoc& d, int variant, const Look& look) {
    const int v = variant % kJewelleryCuts;
    const Rgb metal = v % 2 ? kSilver : kGold, metalLine = v % 2 ? kSilverLine : kGoldLine;
    const std::string gem = look.base.Text();
    // Draws a pair at the ears, at x = 241 and its mirror image. The shapes are symmetric around
    // their own x, so mirroring the centre is enough. Kinds 0, 1 and 2 are studs, pearl drops and
    // hoops, and another value gives the gem drops.
    auto earrings = [&](int kind) {
        for (bool m : {false, true}) {
            const double x = Mx(m, 241);
            switch (kind) {
                case 0: d.Ellipse(x, 214, 4.5, 4.5, gem, metalLine, 1.5); break;
                case 1:
                    d.Line(PathText().M(x, 210).L(x, 226), metal, 2.5);
                    d.Ellipse(x, 232, 6, 6, "#fbf6ee", Rgb{180, 170, 160}, 1.5);
                    break;
                case 2: d.Ellipse(x, 224, 11, 11, "none", metal, 3.5); break;
                default:
                    d.Line(PathText().M(x, 210).L(x, 222), metal, 2.5);
                    d.Shape(PathText().M(x, 220).Q(x + 9, 234, x, 244).Q(x - 9, 234, x, 220).Z(), gem, metalLine, 1.5,
                            false);
                    break;
            }
        }
    };
    // Fits ears and neckline. The two cases with bracelets replace it by a wider and taller box,
    // since the wrists are at x = 146 and y = 752, outside this one.
    Box box{222, 196, 378, 392};
    switch (v) {
        case 0:  // pendant and studs
            d.Line("M 268 296 Q 300 360 332 296", metalLine, 4.5);
            d.Line("M 268 296 Q 300 360 332 296", metal, 2.5);
            d.Shape("M 300 336 L 312 352 L 300 372 L 288 352 Z", gem, metalLine, 2, false);
            earrings(0);
            break;
        case 1:  // pearls and pearl drops
            for (int k = 0; k <= 14; ++k) {
                // Fifteen pearls run from end to end, as t takes the values 0 to 1 in steps of
                // 1/14. The middle one hangs at y = 338, halfway to the control point at 380.
                const auto [x, y] = QuadPoint(262, 296, 300, 380, 338, 296, k / 14.0);
                d.Ellipse(x, y, 5.2, 5.2, "#fbf6ee", Rgb{170, 160, 150}, 1.2);
            }
            earrings(1);
            break;
        case 2:  // choker and hoops
            d.Shape("M 281 266 Q 300 273 319 266 L 319 279 Q 300 286 281 279 Z", gem, metalLine, 2, false);
            d.Ellipse(300, 284, 5, 5, metal.Text(), metalLine, 1.5);
            earrings(2);
            break;
        case 3:  // statement collar
            d.Shape("M 264 298 Q 300 330 336 298 L 348 316 Q 300 376 252 316 Z", metal.Text(), metalLine, 2.5, false);
            for (int k = 0; k < 5; ++k) {
                // The half step puts the stones at t = 0.1, 0.3, 0.5, 0.7 and 0.9, so none sits on
                // the collar's ends. The layered necklaces place their stones in the same way.
                const auto [x, y] = QuadPoint(262, 318, 300, 362, 338, 318, (k + 0.5) / 5);
                d.Ellipse(x, y, 6, 6, gem, metalLine, 1.5);
            }
            earrings(3);
            break;
        case 4:  // long chain and bracelets
            d.Line("M 266 296 Q 300 440 334 296", metal, 2.5);
            // The pendant is at y = 366 although the chain's control point is at 440, because the
            // curve itself turns at (296 + 440) / 2 = 368.
            d.Ellipse(300, 366, 8, 8, gem, metalLine, 2);
            for (bool m : {false, true}) d.Ellipse(Mx(m, 146), 752, 21, 6, "none", metal, 5);
            earrings(0);
            box = {106, 196, 494, 772};
            break;
        default:  // layered necklaces and bangles
            d.Line("M 272 294 Q 300 330 328 294", metal, 3);
            d.Line("M 266 298 Q 300 364 334 298", metal, 3);
            for (int k = 0; k < 5; ++k) {
                const auto [x, y] = QuadPoint(266, 298, 300, 364, 334, 298, (k + 0.5) / 5);
                d.Ellipse(x, y, 3.5, 3.5, gem, metalLine, 1);
            }
            for (bool m : {false, true})
                for (int k = 0; k < 2; ++k)
                    d.Ellipse(Mx(m, 147), 744 + 10 * k, 21, 6, "none", k ? look.accent : metal, 4);
            earrings(2);
            box = {106, 196, 494, 772};
            break;
    }
    return box;
}

// Props belong to the unmirrored hand, whose centre is about x = 146, y = 750 to 836, so the
// grips, strings and handles lead there. The bags sit on the other side, and the two do not
// collide.
Box DrawProp(SvgDoc& d, int variant, const Look& look) {
    const int v = variant % kPropCuts;
    const std::string fill = d.Paint(look);
    const Rgb leaf = Rgb::Hex("#4f9a58");
    switch (v) {
        case 0: {  // bouquet
            // The stems fan out from one point at (146, 810) to x = 116 to 164, and the wrap drawn
            // after the flowers covers where they come together.
            for (int k = -2; k <= 2; ++k) d.Line(PathText().M(146, 810).L(140 + k * 12, 700), leaf, 4);
            const double fx[] = {112, 140, 168, 124, 156, 140};
            const double fy[] = {690, 674, 690, 710, 710, 696};
            for (int k = 0; k < 6; ++k) {
                d.Ellipse(fx[k], fy[k], 18, 18, k % 2 ? look.accent.Text() : look.base.Text(), look.outline, 2.5);
                d.Ellipse(fx[k], fy[k], 6, 6, "#ffd35c", look.outline, 1);
            }
            d.Shape("M 130 770 L 162 770 L 158 800 L 134 800 Z", look.accent.Text(), look.outline, 2, false);
            return {84, 646, 206, 830};
        }
        case 1:  // parasol
            d.Line("M 146 836 L 146 520", Rgb::Hex("#6b4a2a"), 5);
            d.Shape("M 30 540 Q 146 400 262 540 Q 233 524 204 540 Q 175 524 146 540 Q 117 524 88 540 Q 59 524 30 540 Z",
                    fill, look.outline, 3.5);
            d.Line("M 146 440 L 146 414", look.outline, 4);
            return {18, 400, 276, 850};
        case 2:  // balloon
            d.Line("M 146 800 Q 164 660 132 524", Rgb{120, 120, 120}, 2);
            d.Shape("M 132 524 C 66 514 66 396 132 396 C 198 396 198 514 132 524 Z", fill, look.outline, 3.5);
            d.Shape("M 126 534 L 132 522 L 138 534 Z", look.base.Text(), look.outline, 2, false);
            d.Ellipse(112, 436, 10, 18, "#ffffff", look.outline, 0);
            return {60, 386, 204, 812};
        case 3:  // hand fan
            d.Shape("M 146 790 L 62 718 A 110 110 0 0 1 230 718 Z", fill, look.outline, 3.5);
            for (int k = 1; k < 6; ++k) {
                // Angles from 1.3 to 1.7 of pi point upwards, as y grows downwards, and the factor
                // -1 turns the order to run from right to left. For k = 1 the rib ends at about
                // (209.5, 702.6), for k = 3 straight up at (146, 682). The length of 108 stops
                // short of the fan's edge, whose radius is 110.
                const double a = M_PI * (0.2 + 0.6 * k / 6.0) + M_PI;
                d.Line(PathText().M(146, 790).L(146 + 108 * std::cos(a) * -1, 790 + 108 * std::sin(a)), look.outline,
                       1.5, 0.6);
            }
            return {50, 660, 242, 806};
        case 4:  // coffee cup
            d.Shape("M 124 760 L 170 760 L 162 846 L 132 846 Z", "#ffffff", Rgb{120, 110, 100}, 3);
            d.Shape("M 129 790 L 165 790 L 162 818 L 132 818 Z", fill, look.outline, 2, false);
            d.Shape("M 120 748 L 174 748 L 172 762 L 122 762 Z", look.base.Text(), look.outline, 2.5, false);
            return {108, 736, 186, 860};
        case 5:  // shopping bag
            d.Line("M 120 834 Q 146 770 172 834", look.outline, 5);
            d.Shape("M 94 830 L 198 830 L 206 962 L 86 962 Z", fill, look.outline, 3.5);
            d.Shape("M 116 870 L 176 870 L 176 906 L 116 906 Z", look.accent.Text(), look.outline, 2, false);
            return {72, 760, 220, 976};
        default: {  // flower basket
            d.Line("M 108 850 Q 146 760 184 850", Rgb::Hex("#8a5a2b"), 6);
            // The blossoms come before the basket, which then hides their lower halves behind its
            // rim at y = 850.
            for (int k = 0; k < 5; ++k)
                d.Ellipse(110 + 18 * k, 846 - (k % 2) * 10, 14, 14, k % 2 ? look.accent.Text() : look.base.Text(),
                          look.outline, 2);
            d.Shape("M 96 850 L 196 850 L 184 920 L 108 920 Z", "#c8964f", Rgb::Hex("#6e4a20"), 3);
            d.Line("M 100 872 L 192 872 M 104 896 L 188 896", Rgb::Hex("#6e4a20"), 2, 0.7);
            return {80, 750, 212, 934};
        }
    }
}

namespace {

// The horizon of every scene: the floor starts here, a little above where the model's
// feet stand on the styling screen, so she stands on it rather than floats over it.
constexpr double kFloorY = 1280;

// Leaves the opacity attribute out for solid fills. The fill is passed as text, so it takes a
// colour as well as the url of a gradient.
void Rect(SvgDoc& d, double x, double y, double w, double h, const std::string& fill, double opacity = 1) {
    d.Add("<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) + "\" fill=\"" +
          fill + "\"" + (opacity < 1 ? " opacity=\"" + Num(opacity) + "\"" : std::string()) + "/>");
}

// Adds a new definition on each call and returns the fill text that refers to it. Without a
// gradientUnits attribute the 0 to 1 coordinates span the shape being filled, so the caller gives
// no sizes. With horizontal set, the first colour is on the left and the second on the right.
std::string LinearGradient(SvgDoc& d, Rgb top, Rgb bottom, bool horizontal = false) {
    const std::string id = d.NewId();
    d.Def("<linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"" + (horizontal ? "1" : "0") + "\" y2=\"" +
          (horizontal ? "0" : "1") + "\"><stop offset=\"0\" stop-color=\"" + top.Text() +
          "\"/><stop offset=\"1\" stop-color=\"" + bottom.Text() + "\"/></linearGradient>");
    return "url(#" + id + ")";
}

// A soft round glow: colour at the middle fading out to nothing.
std::string Glow(SvgDoc& d, Rgb colour, double opacity) {
    const std::string id = d.NewId();
    // Both stops use the same colour and just the opacity falls to 0. Fading to another colour
    // would tint the rim of the glow.
    d.Def("<radialGradient id=\"" + id + "\"><stop offset=\"0\" stop-color=\"" + colour.Text() + "\" stop-opacity=\"" +
          Num(opacity) + "\"/><stop offset=\"1\" stop-color=\"" + colour.Text() +
          "\" stop-opacity=\"0\"/></radialGradient>");
    return "url(#" + id + ")";
}

void GlowAt(SvgDoc& d, double cx, double cy, double rx, double ry, Rgb colour, double opacity) {
    d.Add("<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) +
          "\" fill=\"" + Glow(d, colour, opacity) + "\"/>");
}

// A beam of light from (x, 0) widening to the floor.
void Beam(SvgDoc& d, double x, double toX, double width, Rgb colour, double opacity) {
    const std::string id = d.NewId();
    d.Def("<linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
          colour.Text() + "\" stop-opacity=\"" + Num(opacity) + "\"/><stop offset=\"1\" stop-color=\"" + colour.Text() +
          "\" stop-opacity=\"0\"/></linearGradient>");
    // The beam is 40 wide at the top and width wide at y = 1400, centred on toX. The fade ends
    // there too, so at the horizon about 9 percent of the opacity is left.
    d.Add("<path d=\"" +
          std::string(PathText()
                          .M(x - 20, 0)
                          .L(x + 20, 0)
                          .L(toX + width / 2, kFloorY + 120)
                          .L(toX - width / 2, kFloorY + 120)
                          .Z()) +
          "\" fill=\"url(#" + id + ")\"/>");
}

// The floor: lighter at the horizon, darker near the viewer, with boards or tiles running
// to the vanishing point behind the model.
void Floor(SvgDoc& d, Rgb colour, bool lines, bool tiles) {
    Rect(d, 0, kFloorY, 1080, 1920 - kFloorY, LinearGradient(d, Lighten(colour, 0.18), Darken(colour, 0.3)));
    const Rgb line = Darken(colour, 0.35);
    if (lines) {
        // The boards are 34 apart at the horizon and 240 apart at the bottom edge, so their
        // extensions meet at x = 540, about 106 above the horizon. Changing one of the two
        // spacings moves that point.
        for (int k = -9; k <= 9; ++k) d.Line(PathText().M(540 + k * 34, kFloorY).L(540 + k * 240, 1920), line, 3, 0.35);
    }
    if (tiles) {
        // The gaps grow from 50 to 200 towards the viewer, which gives the floor its depth.
        for (double y : {1310.0, 1360.0, 1430.0, 1530.0, 1680.0, 1880.0})
            d.Line(PathText().M(0, y).L(1080, y), line, 3, 0.3);
    }
    Rect(d, 0, kFloorY, 1080, 10, "#000", 0.14);
    // The light falling where the model stands.
    GlowAt(d, 540, kFloorY + 150, 420, 110, Rgb{255, 250, 235}, 0.45);
}

void Vignette(SvgDoc& d) {
    const std::string id = d.NewId();
    // Clear up to 55 percent of the radius and then darkening to the corners, with the centre
    // slightly above the middle of the canvas. It spans everything, so it has to be the last thing
    // drawn.
    d.Def("<radialGradient id=\"" + id +
          "\" cx=\"0.5\" cy=\"0.45\" r=\"0.75\"><stop offset=\"0.55\" stop-color=\"#000\" stop-opacity=\"0\"/>"
          "<stop offset=\"1\" stop-color=\"#000\" stop-opacity=\"0.38\"/></radialGradient>");
    Rect(d, 0, 0, 1080, 1920, "url(#" + id + ")");
}

void Flower(SvgDoc& d, double x, double y, double r, Rgb petal, Rgb line) {
    for (int k = 0; k < 5; ++k) {
        // Five petals stand 72 degrees apart. Each lies 0.62 r from the middle with a radius of
        // 0.48 r, so the flower reaches 1.1 r: with r = 20, that is 22. The line widths scale with
        // r as well.
        const double a = k * 2 * M_PI / 5;
        d.Ellipse(x + r * 0.62 * std::cos(a), y + r * 0.62 * std::sin(a), r * 0.48, r * 0.48, petal.Text(), line,
                  r * 0.08);
    }
    d.Ellipse(x, y, r * 0.34, r * 0.34, "#ffd35c", Rgb::Hex("#b8860b"), r * 0.06);
}

void Tree(SvgDoc& d, double x, double y, double size, Rgb leaves, Rgb trunk) {
    // Here (x, y) is the foot of the trunk. The crown's top lies 1.72 times the size above it, so
    // a tree of 360 standing at y = 1320 reaches up to about y = 701. The crown ellipses come
    // later and cover the top of the trunk.
    d.Shape(PathText()
                .M(x - size * 0.08, y)
                .L(x - size * 0.05, y - size * 0.9)
                .L(x + size * 0.05, y - size * 0.9)
                .L(x + size * 0.08, y)
                .Z(),
            trunk.Text(), Darken(trunk, 0.4), 3, false);
    d.Ellipse(x - size * 0.28, y - size * 1.0, size * 0.42, size * 0.36, Darken(leaves, 0.12).Text(),
              Darken(leaves, 0.45), 3);
    d.Ellipse(x + size * 0.3, y - size * 1.05, size * 0.4, size * 0.34, Darken(leaves, 0.06).Text(),
              Darken(leaves, 0.45), 3);
    d.Ellipse(x, y - size * 1.3, size * 0.5, size * 0.42, leaves.Text(), Darken(leaves, 0.45), 3);
    d.Ellipse(x - size * 0.14, y - size * 1.42, size * 0.2, size * 0.12, Lighten(leaves, 0.35).Text(), kWhite, 0);
}

}  // namespace

// Paints the backdrop, then one scene from back to front, and finishes with the floor and the
// vignette. A scene just chooses the floor's colour and pattern; the floor itself is drawn after
// the switch. Positions that look random come from products and remainders, so the same kind and
// look give the same picture each time.
void DrawScene(SvgDoc& d, int kind, const Look& look) {
    // Wraps negative kinds too, so -1 picks the last scene. A number without its own case becomes
    // the park.
    const int k = ((kind % kSceneKinds) + kSceneKinds) % kSceneKinds;
    const Rgb sky = Lighten(look.accent, 0.2), wall = Lighten(look.base, 0.55), deep = Darken(look.base, 0.25);
    const bool night = k == 5 || k == 2;
    d.Add("<rect width=\"1080\" height=\"1920\" fill=\"" +
          LinearGradient(d, night ? Darken(look.base, 0.6) : sky, night ? deep : wall) + "\"/>");
    Rgb floor = Mix(look.base, Rgb{90, 70, 60}, 0.45);
    // Boards are the default, which the ballroom, the night, the lobby and the stage keep. The
    // garden, the beach and the park turn them off, and the other scenes change them for tiles.
    bool boards = true, tiles = false;
    switch (k) {
        case 0: {  // city street at golden hour
            GlowAt(d, 780, 520, 520, 420, Rgb{255, 226, 150}, 0.8);
            d.Ellipse(780, 520, 90, 90, "#fff0b8", kWhite, 0);
            for (int row = 0; row < 2; ++row)
                for (int b = 0; b < 9; ++b) {
                    const double w = 112 + row * 20, x = b * (w + 8) - 30 - row * 60;
                    // The remainder spreads the heights over a range of 360: in the back row,
                    // building 3 gets 620 + 411 % 360 = 671. The back row is drawn first and is
                    // taller, so it shows above the front row.
                    const double h = (row ? 420 : 620) + (b * 137 + row * 61) % 360;
                    const Rgb c = Mix(look.base, Rgb{70, 80, 110}, (row ? 0.55 : 0.3) + 0.06 * (b % 4));
                    Rect(d, x, kFloorY - h, w, h, LinearGradient(d, Lighten(c, 0.08), Darken(c, 0.12), true));
                    // Windows are for the front row. Starting 18 from the wall with a step of 34,
                    // a building 132 wide gets three columns. Their opacity cycles through 0.5,
                    // 0.6 and 0.7 by position, so some look brighter than others.
                    if (row == 0) continue;
                    for (double wy = kFloorY - h + 40; wy < kFloorY - 40; wy += 70)
                        for (double wx = x + 18; wx < x + w - 20; wx += 34)
                            Rect(d, wx, wy, 16, 30, "#fff6c8", 0.5 + 0.1 * ((int(wx + wy) / 34) % 3));
                }
            for (double x : {120.0, 960.0}) {
                // The arm bends towards the middle of the street: the lamp at 120 hangs at 170 and
                // the one at 960 at 910.
                d.Line(PathText().M(x, kFloorY + 60).L(x, 760).Q(x, 720, x + (x < 540 ? 50 : -50), 720),
                       Rgb{50, 50, 60}, 10);
                GlowAt(d, x + (x < 540 ? 50 : -50), 740, 90, 90, Rgb{255, 240, 180}, 0.9);
            }
            floor = Rgb::Hex("#a7a3a8");
            boards = false;
            tiles = true;
            break;
        }
        case 1: {  // garden in the afternoon
            GlowAt(d, 300, 360, 420, 380, Rgb{255, 250, 210}, 0.8);
            // The hill's centre is just below the horizon, so its upper half rises to y = 1000 and
            // the floor hides the rest.
            d.Ellipse(240, kFloorY + 20, 620, 300, Mix(look.base, Rgb{110, 180, 110}, 0.6).Text(), kWhite, 0);
            d.Ellipse(900, kFloorY + 40, 560, 340, Mix(look.base, Rgb{70, 160, 90}, 0.7).Text(), kWhite, 0);
            const Rgb leaves = Mix(look.base, Rgb{60, 150, 80}, 0.8);
            Tree(d, 140, kFloorY + 40, 360, leaves, Rgb::Hex("#7a5230"));
            Tree(d, 960, kFloorY + 30, 420, Darken(leaves, 0.08), Rgb::Hex("#6a4628"));
            Tree(d, 560, kFloorY - 120, 200, Lighten(leaves, 0.12), Rgb::Hex("#7a5230"));
            for (int f = 0; f < 12; ++f)
                Flower(d, 40 + f * 92, kFloorY + 30 + (f % 3) * 22, 20, f % 2 ? look.base : look.accent,
                       Darken(look.base, 0.4));
            floor = Mix(look.base, Rgb{90, 160, 80}, 0.7);
            boards = false;
            break;
        }
        case 2: {  // ballroom with a chandelier and stage lights
            for (int b = 0; b < 4; ++b)
                Beam(d, 200 + b * 230, 300 + b * 160, 360, b % 2 ? look.accent : Rgb{255, 240, 210}, 0.35);
            for (bool m : {false, true}) {
                const std::string curtain = m ? "M 1080 0 L 800 0 Q 880 700 990 1380 L 1080 1380 Z"
                                              : "M 0 0 L 280 0 Q 200 700 90 1380 L 0 1380 Z";
                d.Shape(curtain, LinearGradient(d, deep, Darken(deep, 0.35), true), Darken(deep, 0.5), 5);
                for (int f = 1; f < 4; ++f)
                    d.Line(m ? PathText().M(1080 - f * 60, 0).Q(1080 - f * 50, 700, 1080 - f * 26, 1380)
                             : PathText().M(f * 60, 0).Q(f * 50, 700, f * 26, 1380),
                           Darken(deep, 0.45), 6, 0.5);
            }
            // The drape across the top comes after the curtains and covers their upper edge and
            // the start of the folds.
            d.Shape("M 0 0 L 1080 0 L 1080 120 Q 810 200 540 130 Q 270 200 0 120 Z", deep.Text(), Darken(deep, 0.5), 5);
            d.Line("M 540 130 L 540 220", kGoldLine, 5);
            GlowAt(d, 540, 290, 260, 170, Rgb{255, 240, 190}, 0.8);
            for (int c = -3; c <= 3; ++c)
                d.Ellipse(540 + c * 52, 300 - std::abs(c) * 10, 14, 24, "#fff3b0", kGoldLine, 3);
            d.Ellipse(540, 262, 170, 34, "none", kGold, 6);
            floor = Mix(look.base, Rgb{60, 30, 40}, 0.6);
            break;
        }
        case 3: {  // beach under a high sun
            GlowAt(d, 820, 420, 320, 320, Rgb{255, 245, 200}, 0.9);
            d.Ellipse(820, 420, 110, 110, "#ffe27a", Rgb::Hex("#f0b23a"), 6);
            Rect(d, 0, 1000, 1080, kFloorY - 1000,
                 LinearGradient(d, Mix(look.accent, Rgb{40, 140, 200}, 0.6), Mix(look.base, Rgb{20, 110, 170}, 0.6)));
            for (double y : {1040.0, 1110.0, 1190.0, 1260.0})
                d.Line(PathText().M(0, y).Q(270, y - 18, 540, y).Q(810, y + 18, 1080, y), kWhite, 5, 0.45);
            for (bool m : {false, true}) {
                const double x = m ? 960 : 130;
                d.Line(PathText().M(x, kFloorY + 80).Q(x + (m ? -40 : 40), 1100, x + (m ? 20 : -20), 820),
                       Rgb::Hex("#8a5a2b"), 24);
                for (int f = 0; f < 6; ++f)
                    d.Shape(PathText()
                                .M(x + (m ? 20 : -20), 820)
                                .Q(x + (f - 2.5) * 80, 720, x + (f - 2.5) * 150, 850)
                                .Q(x + (f - 2.5) * 60, 790, x + (m ? 20 : -20), 820)
                                .Z(),
                            f % 2 ? "#3f9a4a" : "#4fae58", Rgb{30, 90, 40}, 3, false);
            }
            floor = Rgb::Hex("#f1d9a6");
            boards = false;
            break;
        }
        case 4: {  // wedding aisle under a flower arch
            // Draped fabric along the back wall, lit from the arch.
            for (int c = 0; c < 7; ++c) {
                const double x = c * 180;
                // Panels stand 180 apart and are 180 wide at the top, so they touch there. They
                // narrow to 140 at the floor, which leaves gaps of 40 where the backdrop shows.
                d.Shape(PathText().M(x - 90, 0).Q(x, 160, x + 90, 0).L(x + 70, kFloorY).L(x - 70, kFloorY).Z(),
                        LinearGradient(d, Mix(look.base, kWhite, 0.35), Mix(look.base, kWhite, 0.1), true),
                        Darken(look.base, 0.2), 3, false);
            }
            GlowAt(d, 540, 760, 420, 560, Rgb{255, 255, 255}, 0.55);
            d.Line("M 200 1300 L 200 520 Q 540 140 880 520 L 880 1300", Lighten(look.base, 0.2), 30);
            for (int f = 0; f <= 20; ++f) {
                // The angle runs from pi to 0, so the flowers go from (200, 520) over the top at
                // (540, 190) to (880, 520).
                const double t = f / 20.0, a = M_PI * (1 - t);
                const double x = 540 + 340 * std::cos(a), y = 520 - 330 * std::sin(a);
                Flower(d, x, y, 34, f % 3 ? look.base : Rgb::Hex("#ffffff"), Darken(look.base, 0.35));
            }
            for (int f = 0; f < 8; ++f) {
                Flower(d, 200 + (f % 2) * 20, 620 + f * 84, 28, f % 2 ? look.base : kWhite, Darken(look.base, 0.35));
                Flower(d, 880 - (f % 2) * 20, 620 + f * 84, 28, f % 2 ? kWhite : look.base, Darken(look.base, 0.35));
            }
            floor = Rgb::Hex("#efe4df");
            tiles = true;
            boards = false;
            break;
        }
        case 5: {  // a night of festive lights and lanterns
            GlowAt(d, 540, 900, 600, 700, look.accent, 0.35);
            for (int s = 0; s < 4; ++s) {
                const double y = 120 + s * 230;
                d.Line(PathText().M(0, y).Q(540, y + 170, 1080, y), Rgb{60, 40, 40}, 3);
                for (int b = 0; b <= 14; ++b) {
                    // Uses the same three points as the string above, so the bulbs follow its sag
                    // and hang 14 below it. On the first string the middle bulb is at y = 120 + 85
                    // + 14 = 219.
                    const auto [x, by] = QuadPoint(0, y, 540, y + 170, 1080, y, b / 14.0);
                    GlowAt(d, x, by + 14, 34, 34, Rgb{255, 220, 120}, 0.7);
                    d.Ellipse(x, by + 14, 11, 15, b % 2 ? "#ffd35c" : look.accent.Text(), Rgb{90, 60, 20}, 2);
                }
            }
            for (bool m : {false, true}) {
                const double x = m ? 900 : 180;
                d.Line(PathText().M(x, 0).L(x, 940), kGoldLine, 3);
                GlowAt(d, x, 1040, 150, 150, Rgb{255, 200, 120}, 0.7);
                // The body's curved top reaches up to y = 950, close to the cord's end at 940, and
                // the tassels are drawn after it.
                d.Shape(PathText().M(x - 56, 980).Q(x, 920, x + 56, 980).L(x + 46, 1100).Q(x, 1134, x - 46, 1100).Z(),
                        LinearGradient(d, Lighten(look.base, 0.25), Darken(look.base, 0.2)), kGoldLine, 4);
                d.Line(PathText().M(x - 30, 1120).L(x - 30, 1180).M(x, 1128).L(x, 1200).M(x + 30, 1120).L(x + 30, 1180),
                       kGold, 4);
            }
            floor = Mix(look.base, Rgb{70, 30, 30}, 0.55);
            break;
        }
        case 6: {  // office by a tall window
            Rect(d, 120, 220, 840, 960, LinearGradient(d, Lighten(sky, 0.3), sky));
            for (int b = 0; b < 7; ++b)
                Rect(d, 130 + b * 118, 760 - (b * 83) % 300, 100, 420 + (b * 83) % 300,
                     Mix(look.base, Rgb{90, 100, 130}, 0.5).Text(), 0.7);
            d.Add("<path d=\"M 120 220 L 420 220 L 120 700 Z\" fill=\"#fff\" opacity=\"0.18\"/>");
            // Frame and bars come after the view and the reflection, so they stay unbroken in
            // front of the glass.
            d.Add("<rect x=\"120\" y=\"220\" width=\"840\" height=\"960\" fill=\"none\" stroke=\"" +
                  Darken(wall, 0.4).Text() + "\" stroke-width=\"16\"/>");
            d.Line("M 540 220 L 540 1180 M 120 700 L 960 700", Darken(wall, 0.4), 10);
            d.Shape("M 860 1320 L 880 1200 L 980 1200 L 1000 1320 Z", "#d98a56", Rgb{120, 70, 40}, 4);
            for (int l = 0; l < 6; ++l)
                d.Shape(PathText()
                            .M(930, 1200)
                            .Q(930 + (l - 2.5) * 50, 1070, 930 + (l - 2.5) * 70, 1010)
                            .Q(930 + (l - 2.5) * 20, 1120, 930, 1200)
                            .Z(),
                        l % 2 ? "#4f9a58" : "#5fae68", Rgb{40, 90, 50}, 3, false);
            floor = Mix(wall, Rgb{120, 120, 130}, 0.5);
            boards = false;
            tiles = true;
            break;
        }
        case 7: {  // hotel lobby with columns and a patterned wall
            const Rgb panel = Mix(look.base, Rgb{140, 90, 50}, 0.5);
            Rect(d, 300, 260, 480, 1020, panel.Text());
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 4; ++c) {
                    const double x = 360 + c * 120, y = 320 + r * 120;
                    d.Shape(PathText().M(x, y - 40).L(x + 40, y).L(x, y + 40).L(x - 40, y).Z(),
                            Lighten(panel, 0.3).Text(), Darken(panel, 0.4), 3, false);
                    d.Ellipse(x, y, 10, 10, Darken(panel, 0.3).Text(), Darken(panel, 0.5), 0);
                }
            for (double x : {150.0, 930.0}) {
                Rect(d, x - 60, 160, 120, kFloorY - 160,
                     LinearGradient(d, Lighten(wall, 0.3), Darken(wall, 0.18), true));
                Rect(d, x - 80, 140, 160, 40, Darken(wall, 0.2).Text());
                Rect(d, x - 80, kFloorY - 40, 160, 40, Darken(wall, 0.2).Text());
            }
            GlowAt(d, 540, 200, 300, 120, Rgb{255, 240, 200}, 0.8);
            floor = Mix(look.base, Rgb{150, 110, 80}, 0.5);
            break;
        }
        case 8: {  // a spring courtyard in clouds of coloured powder
            const std::array<const char*, 6> powders = {"#f26ca7", "#ffd35c", "#5ab3f0",
                                                        "#2e9e6b", "#7b4fc9", "#ff7f6b"};
            for (int c = 0; c < 14; ++c) {
                // The multipliers scatter fourteen clouds without a random source. Cloud 7 lands
                // at x = 1211 % 1080 = 131, y = 200 + 377 = 577, with a radius of 160 + 49 = 209.
                // The low wall and the arches are drawn over them.
                const double x = (c * 173) % 1080, y = 200 + (c * 311) % 900, r = 160 + (c * 47) % 140;
                GlowAt(d, x, y, r, r * 0.8, Rgb::Hex(powders[static_cast<size_t>(c) % powders.size()]), 0.75);
            }
            Rect(d, 0, kFloorY - 260, 1080, 260, Lighten(look.base, 0.7).Text(), 0.85);
            for (int a = 0; a < 5; ++a)
                d.Shape(PathText()
                            .M(40 + a * 220, kFloorY)
                            .L(40 + a * 220, kFloorY - 170)
                            .Q(130 + a * 220, kFloorY - 260, 220 + a * 220, kFloorY - 170)
                            .L(220 + a * 220, kFloorY)
                            .Z(),
                        Lighten(look.accent, 0.4).Text(), Darken(look.base, 0.3), 4, false);
            floor = Mix(look.base, Rgb{220, 180, 160}, 0.6);
            boards = false;
            tiles = true;
            break;
        }
        case 9: {  // a stage with a spotlight, ribbons and flowers
            Beam(d, 540, 540, 760, Rgb{255, 255, 255}, 0.55);
            for (bool m : {false, true})
                for (int r = 0; r < 5; ++r) {
                    const double x = m ? 1080 - 40 - r * 36 : 40 + r * 36;
                    d.Line(PathText().M(x, 0).Q(x + (m ? -30 : 30), 500, x, 1100), r % 2 ? look.base : look.accent, 16,
                           0.8);
                }
            for (int f = 0; f < 16; ++f) {
                // Odd flowers go down the left side and even ones down the right, each shifted up
                // to 89 towards the middle. Flower 1 is at (117, 246), flower 2 at (926, 312).
                const double x = (f % 2 ? 80 : 1000) + (f % 2 ? 1 : -1) * ((f * 37) % 90), y = 180 + f * 66;
                Flower(d, x, y, 30, f % 3 ? look.base : look.accent, Darken(look.base, 0.3));
            }
            d.Shape("M 160 1300 Q 540 1240 920 1300 L 940 1360 Q 540 1300 140 1360 Z", Darken(look.base, 0.2).Text(),
                    Darken(look.base, 0.5), 4, false);
            floor = Mix(look.base, Rgb{80, 50, 90}, 0.5);
            break;
        }
        case 10: {  // a decorated courtyard with a festival arch
            GlowAt(d, 540, 500, 560, 480, Rgb{255, 230, 170}, 0.8);
            d.Shape(
                "M 120 1280 L 120 520 Q 540 160 960 520 L 960 1280 L 860 1280 L 860 560 Q 540 290 220 560 L 220 1280 Z",
                LinearGradient(d, Lighten(look.base, 0.2), Darken(look.base, 0.2)), Darken(look.base, 0.5), 5);
            for (int l = 0; l < 22; ++l) {
                // The control point is halfway between the ends, so the 22 leaves are exactly 40
                // apart in x, from 120 to 960, and hang lowest at y = 510. Each third leaf,
                // starting with the first, also gets a flower.
                const auto [x, y] = QuadPoint(120, 420, 540, 600, 960, 420, l / 21.0);
                d.Shape(PathText().M(x - 12, y).Q(x, y + 60, x + 12, y).Z(), l % 2 ? "#2e9e6b" : "#4fae58",
                        Rgb{30, 90, 40}, 2, false);
                if (l % 3 == 0) Flower(d, x, y, 16, look.accent, Darken(look.accent, 0.4));
            }
            d.Line("M 880 1280 L 880 200", Rgb::Hex("#8a5a2b"), 10);
            d.Shape("M 880 200 L 990 240 L 960 420 L 880 400 Z", look.accent.Text(), Darken(look.accent, 0.4), 4);
            d.Ellipse(880, 196, 22, 22, kGold.Text(), kGoldLine, 3);
            floor = Mix(look.base, Rgb{200, 120, 80}, 0.5);
            boards = false;
            tiles = true;
            break;
        }
        default: {  // a park in blossom
            GlowAt(d, 760, 320, 420, 380, Rgb{255, 250, 220}, 0.8);
            d.Ellipse(540, kFloorY + 30, 760, 260, Mix(look.base, Rgb{120, 190, 110}, 0.7).Text(), kWhite, 0);
            const Rgb blossom = Rgb::Hex("#f7b6cf");
            Tree(d, 170, kFloorY + 20, 420, blossom, Rgb::Hex("#6a4628"));
            Tree(d, 920, kFloorY + 10, 380, Lighten(blossom, 0.2), Rgb::Hex("#6a4628"));
            for (int p = 0; p < 40; ++p)
                d.Ellipse((p * 131) % 1080, 200 + (p * 277) % 1200, 8, 5, p % 2 ? "#f7b6cf" : "#ffffff",
                          Rgb::Hex("#d98aa8"), 1);
            d.Shape("M 380 1180 L 700 1180 L 700 1200 L 380 1200 Z", "#8a5a2b", Rgb{80, 50, 30}, 3, false);
            d.Line("M 400 1200 L 400 1260 M 680 1200 L 680 1260 M 380 1140 L 700 1140", Rgb{80, 50, 30}, 8);
            floor = Mix(look.base, Rgb{110, 170, 90}, 0.7);
            boards = false;
            break;
        }
    }
    // The floor's rectangle is opaque and goes on after the scene, so it trims whatever reaches
    // below y = 1280, such as hills, trunks and curtains, to a clean horizon. The vignette follows
    // to darken scene and floor alike.
    Floor(d, floor, boards, tiles);
    Vignette(d);
}

}  // namespace sample_art
