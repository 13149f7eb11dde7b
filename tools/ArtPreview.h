#pragma once
// Pictures of the sample art put together from the rasterised files, as plain engine
// sprites in a scene: a model dressed in a look on a background (each item placed by its
// outfit layout), and a row of thumbnails. Used by the artpreview tool and the art tests;
// the styling screen's model does the same with the bundles.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace sample_art {

struct DressedLook {
    std::string model;               // "brd_a"
    std::string background;          // picture under the art folder, without ".png"
    std::vector<std::string> items;  // item ids ("dress_3"); backgrounds among them are left out
};

// The look each sample model wears in its first single-player event (its best look), on
// the background of that event's theme; read from the content folder. Empty (logged) when
// the event list cannot be read.
std::vector<DressedLook> SampleLooks();

// Adds the background, the model's own layers and the look's pieces to the scene, in
// drawing order; a worn piece hides the model layer it covers (undergarments, bare feet,
// own hair, eyes, lips, body for a skin tone). False (logged) when a picture or a layout
// entry is missing; what could be placed stays.
bool BuildDressedModel(engine::Scene& scene, const DressedLook& look);
// The same model without its background, under parent: its frame centre at centre (in the
// parent's units, from its bottom-left corner), drawn at scale.
bool BuildDressedModel(engine::GameObject& parent, const DressedLook& look, engine::Vec2 centre, float scale);
bool BuildDressedModel(const std::function<engine::GameObject&(const std::string&)>& make, const DressedLook& look,
                       engine::Vec2 modelCentre, float modelScale, bool withBackground);

// Items of several categories for a row of thumbnails.
const std::vector<std::string>& SampleThumbnailRow();

// Thumbnails of the items, left to right on light tiles, in the middle of the canvas.
bool BuildThumbnailRow(engine::Scene& scene, const std::vector<std::string>& itemIds);

}  // namespace sample_art
