/*
 * Builds scene objects that show the sample art as sprites. SampleLooks reads looks from the event
 * list, and BuildDressedModel turns one look into a sorted stack of layers: the worn items placed
 * by their category's layout, then the model parts those items do not cover. The overloads for a
 * scene and for a parent object pass in a function that makes the objects in the right place. A
 * picture or layout entry that cannot be found is logged and skipped, and the result turns false
 * while the rest is still built.
 */
#include "tools/ArtPreview.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "core/GameVariables.h"
#include "core/OutfitDatas.h"
#include "core/Resources.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "tools/SampleArt.h"

namespace sample_art {

namespace {

using MyGame::Category;

// Layout, in reference-canvas units (1080 x 1920, y up): where the model's frame centre
// goes and how large the model is drawn; the thumbnail row.
constexpr engine::Vec2 kModelCentre{540, 992};
constexpr float kModelScale = 1.25f;
constexpr float kTileSize = 150, kTileGap = 18, kThumbRowY = 960;
const engine::Color kBackdrop{0.96f, 0.92f, 0.93f, 1}, kTile{1, 1, 1, 1};

constexpr const char* kTag = "[ArtPreview:] ";

// "dress_3" gives 3. Without an underscore, or with no number after the last one, the result is 0,
// which callers treat as no picture; text after the digits is ignored by stoi.
int ItemNumber(const std::string& id) {
    const auto at = id.rfind('_');
    if (at == std::string::npos) return 0;
    try {
        return std::stoi(id.substr(at + 1));
    } catch (const std::exception&) {
        return 0;
    }
}

// A picture centred at a canvas point, at its pixel size times scale.
// Makes a named object where the pictures go (the scene's root or under a parent).
using Maker = std::function<engine::GameObject&(const std::string&)>;

// The sprite must not be null, as its size is read here. A 200 x 100 picture at scale 1.25 becomes
// 250 x 125.
engine::GameObject* Place(const Maker& make, const std::string& name, const std::shared_ptr<engine::Sprite>& sprite,
                          engine::Vec2 centre, float scale) {
    auto& go = make(name);
    go.Rect().SetAnchor({0, 0});
    go.Rect().pivot = {0.5f, 0.5f};
    go.Rect().anchoredPosition = centre;
    go.Rect().sizeDelta = {sprite->Size().x * scale, sprite->Size().y * scale};
    go.AddComponent<engine::Image>().sprite = sprite;
    return &go;
}

engine::GameObject& Plain(const Maker& make, const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                          engine::Color colour) {
    auto& go = make(name);
    go.Rect().SetAnchor({0, 0});
    go.Rect().anchoredPosition = centre;
    go.Rect().sizeDelta = size;
    go.AddComponent<engine::Image>().color = colour;
    return go;
}

std::shared_ptr<engine::Sprite> Picture(const std::string& artPath) {
    auto sprite = engine::Sprite::FromFile(engine::Paths::Art() / (artPath + ".png"));
    if (!sprite) engine::Log::Error(std::string(kTag) + "no picture " + artPath);
    return sprite;
}

// Layouts are read once per category and kept in a static map. A file that is missing or does not
// parse leaves an empty entry, so it is not read again for later items of that category.
const OutfitInfo* LayoutEntry(Category c, const std::string& id) {
    static std::map<Category, OutfitDatas> layouts;
    auto it = layouts.find(c);
    if (it == layouts.end()) {
        OutfitDatas data;
        if (auto text = LoadTextResource("Outfit/" + MyGame::GameVariables::GetCategoryName(c))) {
            try {
                data = ParseOutfitDatas(*text);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string(kTag) + "bad layout for " + id + ": " + e.what());
            }
        }
        // std::map keeps its nodes in place when others are added, so pointers into layouts loaded
        // earlier stay valid.
        it = layouts.emplace(c, std::move(data)).first;
    }
    return it->second.GetOutfitInfo(id);
}

}  // namespace

std::vector<DressedLook> SampleLooks() {
    std::vector<DressedLook> looks;
    const auto text = LoadTextResource("EventsContest/OfflineContest");
    if (!text) {
        engine::Log::Error(std::string(kTag) + "no single-player events");
        return looks;
    }
    try {
        // Held by value, as the parsed document is a temporary that ends with this statement.
        const auto events = nlohmann::json::parse(*text).at("m_eventDataList");
        std::set<std::string> seen;
        for (const auto& e : events) {
            const std::string model = e.at("model").get<std::string>();
            // insert reports false for a model seen before, which keeps the first event of each
            // model.
            if (!seen.insert(model).second) continue;
            DressedLook look{model, "backgrounds/" + e.at("type").get<std::string>(), {}};
            for (const auto& id : e.at("bestScoreType1").at(0).at("best")) look.items.push_back(id.get<std::string>());
            looks.push_back(std::move(look));
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + "cannot read the single-player events: " + e.what());
        // One malformed event drops the looks read before it too, so a caller gets the full list
        // or none.
        looks.clear();
    }
    return looks;
}

bool BuildDressedModel(engine::Scene& scene, const DressedLook& look) {
    // The return type is spelled out because a lambda without it would return the object by value.
    return BuildDressedModel(
        [&scene](const std::string& name) -> engine::GameObject& { return scene.CreateObject(name); }, look,
        kModelCentre, kModelScale, true);
}

bool BuildDressedModel(engine::GameObject& parent, const DressedLook& look, engine::Vec2 centre, float scale) {
    return BuildDressedModel(
        [&parent](const std::string& name) -> engine::GameObject& { return parent.CreateChild(name); }, look, centre,
        scale, false);
}

bool BuildDressedModel(const std::function<engine::GameObject&(const std::string&)>& make, const DressedLook& look,
                       engine::Vec2 modelCentre, float modelScale, bool withBackground) {
    const ModelShape* shape = FindModel(look.model);
    if (!shape) {
        engine::Log::Error(std::string(kTag) + "unknown model " + look.model);
        return false;
    }
    bool ok = true;
    if (!withBackground) {
    } else if (auto bg = Picture(look.background)) {
        auto& go = Plain(make, "Background", {kBackgroundWidth / 2.0f, kBackgroundHeight / 2.0f},
                         {kBackgroundWidth, kBackgroundHeight}, engine::Color::White());
        go.GetComponent<engine::Image>()->sprite = bg;
    } else {
        ok = false;
    }

    struct Layer {
        int order;
        std::string name;
        std::shared_ptr<engine::Sprite> sprite;
        engine::Vec2 at;  // model-local
        float scale;
    };
    std::vector<Layer> layers;
    std::set<std::string> covered;
    for (const auto& id : look.items) {
        const Category c = MyGame::GameVariables::GetCategoryFromItemName(id);
        if (c == Category::BG) continue;
        const int n = ItemNumber(id);
        const OutfitInfo* entry = LayoutEntry(c, id);
        const Coordinates* at = entry ? entry->GetCoordinates(look.model) : nullptr;
        auto sprite = n > 0 ? Picture("items/" + PieceAssetName(c, n)) : nullptr;
        // Skipping ahead of the switch leaves covered untouched, so the model's own part still
        // shows where a piece could not be placed.
        if (!entry || !at || !sprite) {
            engine::Log::Error(std::string(kTag) + "cannot place " + id + " on " + look.model);
            ok = false;
            continue;
        }
        // cordinate holds the offset from the model's centre in x and y, and the piece's scale in
        // z.
        layers.push_back({entry->layer, id, sprite, {at->cordinate.x, at->cordinate.y}, at->cordinate.z});
        switch (c) {
            case Category::Dress: covered.insert({"undergarment_top", "undergarment_bottom"}); break;
            case Category::Top: covered.insert("undergarment_top"); break;
            case Category::Bottom: covered.insert("undergarment_bottom"); break;
            case Category::Shoes: covered.insert("feet"); break;
            case Category::Hair: covered.insert("hair"); break;
            case Category::Eyes: covered.insert("eyes"); break;
            case Category::Lips: covered.insert("lips"); break;
            case Category::Skintone: covered.insert("body"); break;
            default: break;
        }
    }
    for (const auto& part : ModelParts()) {
        if (covered.count(part.name)) continue;
        auto sprite = Picture(std::string("models/") + look.model + "/" + part.name);
        if (!sprite) {
            ok = false;
            continue;
        }
        // The part pictures share the model's frame, so they need neither an offset nor a scale of
        // their own.
        layers.push_back({part.order, part.name, sprite, {0, 0}, 1.0f});
    }
    // Stable, so layers of equal order keep the order in which they were added: items as listed in
    // the look, then model parts.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    // Offsets grow with the model: an item 40 units to the right at model scale 1.25 lands at 540
    // + 50 = 590.
    for (const auto& l : layers)
        Place(make, l.name, l.sprite, {modelCentre.x + l.at.x * modelScale, modelCentre.y + l.at.y * modelScale},
              l.scale * modelScale);
    return ok;
}

const std::vector<std::string>& SampleThumbnailRow() {
    static const std::vector<std::string> k = {"dress_2", "top_5", "bottom_3", "shoes_4", "bag_6", "hair_4"};
    return k;
}

bool BuildThumbnailRow(engine::Scene& scene, const std::vector<std::string>& itemIds) {
    const Maker make = [&scene](const std::string& name) -> engine::GameObject& { return scene.CreateObject(name); };
    Plain(make, "Backdrop", {kBackgroundWidth / 2.0f, kBackgroundHeight / 2.0f}, {kBackgroundWidth, kBackgroundHeight},
          kBackdrop);
    bool ok = true;
    // Subtracting 1.0f keeps the sum in floating point, where an empty list gives -18 instead of
    // wrapping an unsigned size. Six items need 6 * 150 + 5 * 18 = 990.
    const float width = itemIds.size() * kTileSize + (itemIds.size() - 1.0f) * kTileGap;
    // On a canvas 1080 wide, 990 leaves 45 on either side, so the first centre is 45 + 75 = 120.
    float x = (kBackgroundWidth - width) / 2 + kTileSize / 2;
    for (const auto& id : itemIds) {
        const Category c = MyGame::GameVariables::GetCategoryFromItemName(id);
        const int n = ItemNumber(id);
        Plain(make, id + "_tile", {x, kThumbRowY}, {kTileSize, kTileSize}, kTile);
        if (auto sprite = n > 0 ? Picture("items/" + ThumbAssetName(c, n)) : nullptr) {
            // Fitted by width: a source 300 wide is drawn at 0.5.
            Place(make, id, sprite, {x, kThumbRowY}, kTileSize / sprite->SourceRect().w);
        } else {
            ok = false;
        }
        x += kTileSize + kTileGap;
    }
    return ok;
}

}  // namespace sample_art
