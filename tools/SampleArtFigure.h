#pragma once
// The shared front pose and the pieces drawn on it, in figure space (see SampleArt.h).
#include "tools/SampleArtDraw.h"

namespace sample_art {

// Skin tone k (1-based, light to deep); tones past the list repeat.
Rgb SkinTone(int k);
int SkinToneCount();

// An area of figure space.
struct Box {
    double x0, y0, x1, y1;
    double W() const { return x1 - x0; }
    double H() const { return y1 - y0; }
};

void DrawBody(SvgDoc& d, Rgb skin);
void DrawFace(SvgDoc& d, Rgb skin, Rgb brows);
void DrawEyes(SvgDoc& d, Rgb iris, const Rgb* shadow, bool winged);
void DrawLips(SvgDoc& d, Rgb colour, double fullness, bool gloss);
void DrawBareFeet(SvgDoc& d, Rgb skin, Rgb nails);
void DrawUndergarmentTop(SvgDoc& d, Rgb colour);
void DrawUndergarmentBottom(SvgDoc& d, Rgb colour);

inline constexpr int kHairStyles = 7;
void DrawHair(SvgDoc& d, int style, Rgb colour);

// The shapes of the worn pieces; variant picks the cut, look the colours. Each returns
// the area of figure space its drawing covers.
inline constexpr int kDressCuts = 10, kTopCuts = 10, kBottomCuts = 10, kShoeCuts = 6, kBagCuts = 8, kAccessoryCuts = 7,
                     kJewelleryCuts = 6, kPropCuts = 7;
Box DrawDress(SvgDoc& d, int variant, const Look& look);
Box DrawTop(SvgDoc& d, int variant, const Look& look);
Box DrawBottom(SvgDoc& d, int variant, const Look& look);
Box DrawShoes(SvgDoc& d, int variant, const Look& look);
Box DrawBag(SvgDoc& d, int variant, const Look& look);
Box DrawAccessory(SvgDoc& d, int variant, const Look& look);
Box DrawJewellery(SvgDoc& d, int variant, const Look& look);
Box DrawProp(SvgDoc& d, int variant, const Look& look);

// Scenes behind the model, in a 1080 x 1920 frame (y down); kind picks the place.
inline constexpr int kSceneKinds = 12;
void DrawScene(SvgDoc& d, int kind, const Look& look);

}  // namespace sample_art
