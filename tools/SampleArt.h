#pragma once
// The sample content's pictures as SVG text, drawn in one flat fashion-illustration look.
//
// Every model shares one front pose, drawn in "figure space": a 600 x 1400 frame in SVG
// pixels (y down), head near the top, feet on the line y 1366. A model is that figure
// scaled about the frame centre and shifted (ModelShape), so one drawing of an item fits
// every model: the outfit layout places the piece by the model's scale and shift.
//
// Model-local space (the layout's coordinates): origin at the frame centre, y up, one
// unit one pixel of the model's frame; a piece's x, y is where its picture's centre goes,
// z its uniform scale. Model parts (body, face, ...) are whole-frame pictures drawn at
// (0, 0) with scale 1.
#include <map>
#include <string>
#include <vector>

#include "core/GameVariables.h"

namespace sample_art {

inline constexpr int kFrameWidth = 600;
inline constexpr int kFrameHeight = 1400;
inline constexpr int kThumbSize = 256;
inline constexpr int kBackgroundWidth = 1080;
inline constexpr int kBackgroundHeight = 1920;

struct ModelShape {
    const char* id;
    float scale;   // of the figure about the frame centre
    float dx, dy;  // then shifted, model-local units (y up)
    int skinTone;  // 1-based index into the skin tones (the skintone items)
};
// The sample models, in the order the content names them.
const std::vector<ModelShape>& Models();
const ModelShape* FindModel(const std::string& id);

// A model's own layers, whole-frame pictures "models/<model>/<name>.svg", with the drawing
// order each gets (items take their layout layer numbers between and above these).
struct ModelPart {
    const char* name;
    int order;
};
const std::vector<ModelPart>& ModelParts();

// The drawing order (layout layer number) of a category's pieces.
int LayerOf(MyGame::Category c);

// One item's pictures: the piece as worn, its thumbnail, and where the piece's centre
// lies in figure space.
struct ItemArt {
    std::string piece;
    std::string thumb;
    float centreX = 0, centreY = 0;
};
ItemArt DrawItem(MyGame::Category c, int n);

struct Placement {
    float x, y, z;
};
// Where a piece centred at (centreX, centreY) of figure space goes on a model.
Placement PlaceOnModel(const ModelShape& model, float centreX, float centreY);

// The pictures' paths under assets/ (without ".svg"): "art/items/dress/dress_3",
// "art/items/dress_thumb/dress_thumb_3"; the part after "art/items/" is the asset name
// inside the item's bundle.
std::string PieceAssetName(MyGame::Category c, int n);
std::string ThumbAssetName(MyGame::Category c, int n);

// The theme background of a theme name ("Festive"), path under art/ without ".svg".
std::string ThemeBackground(const std::string& theme);

// The themes the sample events cycle through, in order. Event header picture n (the
// 1-based numbers of the event header tables, "banners/header_<n>") shows theme n.
const std::vector<std::string>& EventThemes();
// The event header number of a theme (1-based), 0 for a theme without a header picture.
int EventHeaderNumber(const std::string& theme);
// The SVG text of a theme's event header picture.
std::string EventHeaderArt(const std::string& theme);

// Adds the pictures that go with no item (models, theme backgrounds, banners, bot avatars,
// category icons) as path under assets/ -> SVG text; the items' pictures are added with
// their layouts (DrawItem).
void AddSampleArt(std::map<std::string, std::string>& files);

}  // namespace sample_art
