/*
 * Holds the authoring tool's working state: layout tables, picture sets for the chosen theme and
 * pose, the current model and the zoomed camera. InitOutfitData reads the tables, edits go in
 * place through GetOutfitInfo, and saving writes them as JSON merged with what was loaded, so
 * members the records do not know survive. StartLoadingCanvasItems gathers the sets that
 * GetCanvasList, GetThumbnails and GetDefaultSkintone read, so it must run before them. Tables and
 * loaded JSON are static and shared between instances, while Instance points at the manager made
 * last until that one is destroyed.
 */
#include "tools/outfittool/ToolsManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "core/Resources.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "tools/JsonHelper.h"
#include "tools/outfittool/EditingPanels.h"

namespace QLN::ModelTools {

using MyGame::Category;
using MyGame::CharacterPose;
using MyGame::GameVariables;
using MyGame::SubCategory;
namespace fs = std::filesystem;

ToolsManager* ToolsManager::Instance = nullptr;

namespace {
constexpr const char* kTag = "[ToolsManager:] ";
// The position here is the index into Tables and Loaded, so the three lengths must agree and a
// category may stand here only once.
constexpr std::array<Category, 13> kTableOrder = {
    Category::Accessory, Category::Bag,      Category::BG,        Category::Bottom, Category::Dress,
    Category::Eyes,      Category::Hair,     Category::Jewellery, Category::Lips,   Category::Prop,
    Category::Shoes,     Category::Skintone, Category::Top};

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the cast to unsigned char.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The number part of a picture name: the third part of three ("dress_thumb_3"), the
// second of two ("dress_3"); nullopt otherwise.
std::optional<int> NameNumber(const std::string& name, bool itemsOnly) {
    // With itemsOnly a three-part name is refused, so "skintone_thumb_5" cannot pass for the item
    // picture "skintone_5".
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = name.find('_', start)) != std::string::npos; start = at + 1)
        parts.push_back(name.substr(start, at - start));
    parts.push_back(name.substr(start));
    if (parts.size() != 2 && (itemsOnly || parts.size() != 3)) return std::nullopt;
    const std::string& text = parts.back();
    int n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
    return n;
}

// A float as the JSON number that reads back as the same float, in its shortest text.
double CleanNumber(float f) {
    // Widening 0.1f straight to double would be written as 0.10000000149011612. to_chars gives the
    // text "0.1" and strtod turns that into the double that prints as 0.1. The 32 characters hold
    // the shortest text of a float with room for the ending zero.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

// Members of a loaded object that the record does not hold, appended after the known ones.
void KeepUnknown(nlohmann::ordered_json& out, const nlohmann::ordered_json* loaded) {
    if (!loaded || !loaded->is_object()) return;
    // A key already in out keeps its value, so edited members win over the loaded ones. That is
    // why this is called after the known members are set.
    for (auto it = loaded->begin(); it != loaded->end(); ++it)
        if (!out.contains(it.key())) out[it.key()] = it.value();
}

// Null, a value that is no array and an index past the end all give nullptr, so OutfitFileText can
// walk down a shorter or absent loaded list without testing each step.
const nlohmann::ordered_json* At(const nlohmann::ordered_json* array, size_t i) {
    if (!array || !array->is_array() || i >= array->size()) return nullptr;
    return &(*array)[i];
}

// The pointer leads into the loaded JSON itself and holds only until that JSON is replaced by
// another parse.
const nlohmann::ordered_json* Member(const nlohmann::ordered_json* object, const char* key) {
    if (!object || !object->is_object()) return nullptr;
    auto it = object->find(key);
    return it == object->end() ? nullptr : &*it;
}
}  // namespace

ToolsManager::ToolsManager() {
    if (Instance) engine::Log::Error(std::string(kTag) + "a second ToolsManager replaces the first");
    Instance = this;
}

ToolsManager::~ToolsManager() {
    // A manager that was already replaced must not clear the pointer to its successor.
    if (Instance == this) Instance = nullptr;
}

SubCategory ToolsManager::GetThemeName(const std::string& path) {
    // The slashes on both sides make this a match of a whole folder name, so a theme whose name is
    // part of a longer folder name is not found there. The first match in enumeration order wins,
    // and a path with no theme folder counts as Party.
    for (int i = 0; i < MyGame::kSubCategoryCount; ++i) {
        const auto theme = static_cast<SubCategory>(i);
        if (path.find("/" + ThemeName(theme) + "/") != std::string::npos) return theme;
    }
    return SubCategory::Party;
}

CharacterPose ToolsManager::GetCharacterPose(const std::string& path) {
    // Matched like the theme, with case kept; a path with no pose folder falls back to brd_a.
    for (int i = 0; i < MyGame::kCharacterPoseCount; ++i) {
        const auto pose = static_cast<CharacterPose>(i);
        if (path.find("/" + PoseName(pose) + "/") != std::string::npos) return pose;
    }
    return CharacterPose::brd_a;
}

Category ToolsManager::GetCategory(const std::string& path) {
    // Both sides are lowered, so "Dress" and "dress" folders both match, unlike themes and poses.
    // The loop ends at None, so a category added after it would not be found.
    const std::string lower = Lower(path);
    for (int i = 0; i <= static_cast<int>(Category::None); ++i) {
        const auto c = static_cast<Category>(i);
        if (lower.find("/" + Lower(CategoryName(c)) + "/") != std::string::npos) return c;
    }
    return Category::Dress;
}

std::array<OutfitDatas, 13>& ToolsManager::Tables() {
    // Made at the first call and kept until the program ends, so a pointer from Table stays valid,
    // though a new parse replaces what it points to.
    static std::array<OutfitDatas, 13> tables;
    return tables;
}

std::array<nlohmann::ordered_json, 13>& ToolsManager::Loaded() {
    static std::array<nlohmann::ordered_json, 13> loaded;
    return loaded;
}

const std::array<Category, 13>& ToolsManager::TableCategories() { return kTableOrder; }

int ToolsManager::TableIndex(Category category) {
    for (size_t i = 0; i < kTableOrder.size(); ++i)
        if (kTableOrder[i] == category) return static_cast<int>(i);
    // Callers test for -1 before the cast to size_t, where it would become a huge index.
    return -1;
}

void ToolsManager::InitOutfitData() {
    for (Category c : kTableOrder) ParseOutfitData(c);
}

void ToolsManager::ParseOutfitData(Category category) {
    const int i = TableIndex(category);
    if (i < 0) return;
    // Both are emptied first, so a failed load cannot leave the earlier data behind. Pointers got
    // from GetOutfitInfo for this category end here.
    Tables()[static_cast<size_t>(i)] = {};
    Loaded()[static_cast<size_t>(i)] = nullptr;
    const std::string resource = "Outfit/" + GameVariables::GetCategoryName(category);
    const auto text = LoadTextResource(resource);
    if (!text) {
        engine::Log::Error(std::string(kTag) + "no layout resource " + resource + ": the table starts empty");
        return;
    }
    try {
        // The text is parsed twice: into the records the tool edits, and into ordered JSON that
        // keeps member order and unknown members for saving. If the second parse throws, the catch
        // empties the records again, so records are not left without their loaded JSON.
        Tables()[static_cast<size_t>(i)] = ParseOutfitDatas(*text);
        Loaded()[static_cast<size_t>(i)] = nlohmann::ordered_json::parse(*text);
    } catch (const std::exception& e) {
        Tables()[static_cast<size_t>(i)] = {};
        engine::Log::Error(std::string(kTag) + "cannot read " + resource + ": " + e.what() +
                           "; the table starts empty");
    }
}

OutfitDatas* ToolsManager::Table(Category category) {
    const int i = TableIndex(category);
    return i < 0 ? nullptr : &Tables()[static_cast<size_t>(i)];
}

// Returns a copy, so changes to it do not reach the table or the saved file; edits need Table or
// GetOutfitInfo.
OutfitDatas ToolsManager::GetOutfitData(Category category) {
    const OutfitDatas* t = Table(category);
    return t ? *t : OutfitDatas{};
}

OutfitInfo* ToolsManager::GetOutfitInfo(Category category, const std::string& outfitId) {
    OutfitDatas* t = Table(category);
    if (!t) return nullptr;
    // The first entry with the id wins. The pointer leads into the vector, so it must not be kept
    // across a reload or a change of the list's length.
    for (auto& info : t->outfitLayerDatas)
        if (info.id == outfitId) return &info;
    return nullptr;
}

std::string ToolsManager::GetOutfitLayerName(Category category, const std::string& outfitId) {
    const OutfitInfo* info = GetOutfitInfo(category, outfitId);
    return info ? info->layerName : std::string();
}

std::string ToolsManager::OutfitFileText(Category category) {
    const OutfitDatas* table = Table(category);
    if (!table) return {};
    // Table returned a pointer above, so TableIndex cannot be -1 here.
    const nlohmann::ordered_json* loadedRoot = &Loaded()[static_cast<size_t>(TableIndex(category))];
    const nlohmann::ordered_json* loadedList = Member(loadedRoot, "outfitLayerDatas");
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < table->outfitLayerDatas.size(); ++i) {
        const OutfitInfo& info = table->outfitLayerDatas[i];
        // The tool never adds or removes entries, so the loaded entry at the same place is
        // this one (checked by its id).
        const nlohmann::ordered_json* loadedEntry = At(loadedList, i);
        // When the ids differ, the entry is written from the record alone, so another item's
        // unknown members do not slip into it.
        if (const auto* id = Member(loadedEntry, "id"); !id || !id->is_string() || id->get<std::string>() != info.id)
            loadedEntry = nullptr;
        const nlohmann::ordered_json* loadedCoords = Member(loadedEntry, "coordinatesList");
        nlohmann::ordered_json coords = nlohmann::ordered_json::array();
        // Coordinates are paired with the loaded ones by place. For a record past the end of the
        // loaded list, At gives nullptr and nothing extra is merged.
        for (size_t k = 0; k < info.coordinatesList.size(); ++k) {
            const Coordinates& c = info.coordinatesList[k];
            const nlohmann::ordered_json* loadedC = At(loadedCoords, k);
            nlohmann::ordered_json xyz = nlohmann::ordered_json::object();
            xyz["x"] = CleanNumber(c.cordinate.x);
            xyz["y"] = CleanNumber(c.cordinate.y);
            xyz["z"] = CleanNumber(c.cordinate.z);
            // The inner object is merged here because KeepUnknown on the record skips "cordinate"
            // as a whole once that key is set. The key must be spelled the same for reading and
            // writing, or the old object would be kept beside the new one.
            KeepUnknown(xyz, Member(loadedC, "cordinate"));
            nlohmann::ordered_json record = nlohmann::ordered_json::object();
            record["modelId"] = c.modelId;
            record["cordinate"] = std::move(xyz);
            KeepUnknown(record, loadedC);
            coords.push_back(std::move(record));
        }
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["id"] = info.id;
        entry["layerName"] = info.layerName;
        entry["layer"] = info.layer;
        entry["assetBundleName"] = info.assetBundleName;
        entry["coordinatesList"] = std::move(coords);
        KeepUnknown(entry, loadedEntry);
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["outfitLayerDatas"] = std::move(list);
    // The list is already set, so only other top-level members of the loaded file are added.
    KeepUnknown(root, loadedRoot);
    return JsonHelper::FormatJson(root.dump());
}

fs::path ToolsManager::OutfitFilePath(Category category, const fs::path& dataFolder) {
    return dataFolder / "Outfit" / (Lower(CategoryName(category)) + ".txt");
}

bool ToolsManager::SaveOutfitDataJSON(Category category, const fs::path& dataFolder, std::string* why,
                                      fs::path* written) {
    // Gives the reason to the caller and to the log, and returns false so that each failing step
    // can end in one return.
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        engine::Log::Error(std::string(kTag) + CategoryName(category) + ": " + text);
        return false;
    };
    if (!Table(category)) return fail("no layout table");
    const fs::path folder = dataFolder / "Outfit";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that already exists is no error but makes create_directories return false, so ec is
    // tested and not the result.
    if (ec) return fail("cannot create " + folder.string() + ": " + ec.message());
    const fs::path path = OutfitFilePath(category, dataFolder);
    std::string text;
    // dump throws on a string that is not valid UTF-8, such as a damaged id. The text is built
    // before the file is touched, so such a failure leaves the old file as it was.
    try {
        text = OutfitFileText(category);
    } catch (const std::exception& e) {
        return fail(std::string("cannot write the record: ") + e.what());
    }
    // The old file stays until the new one is complete on disk.
    if (!engine::WriteFileAtomic(path, text)) return fail("cannot write " + path.string());
    if (written) *written = path;
    return true;
}

SaveReport ToolsManager::SaveAllOutfitDataJSON(const fs::path& dataFolder) {
    SaveReport report;
    // A failed category does not stop the rest: each one with a table ends in written or, with its
    // reason, in failed.
    for (int i = 0; i <= static_cast<int>(Category::None); ++i) {
        const auto c = static_cast<Category>(i);
        if (!Table(c)) continue;  // Beach and None have no layout file
        engine::Log::Info(CategoryName(c) + " SAVE FOR: " + CategoryName(c));
        std::string why;
        fs::path path;
        if (SaveOutfitDataJSON(c, dataFolder, &why, &path)) report.written.push_back(path);
        else report.failed.emplace_back(c, why);
    }
    return report;
}

void ToolsManager::InitContentData() {
    themeNames.clear();
    characterNames.clear();
    for (int i = 0; i < MyGame::kSubCategoryCount; ++i) {
        const std::string name = ThemeName(static_cast<SubCategory>(i));
        // Themes with "Shop" in their names are kept out of the list, as are the fg_a and fg_b
        // poses below. The enumerations still hold them, and StartLoadingCanvasItems accepts those
        // poses.
        if (name.find("Shop") == std::string::npos) themeNames.push_back(name);
    }
    for (int i = 0; i < MyGame::kCharacterPoseCount; ++i) {
        const std::string name = PoseName(static_cast<CharacterPose>(i));
        if (name.find("fg_a") == std::string::npos && name.find("fg_b") == std::string::npos)
            characterNames.push_back(name);
    }
    // After sorting, a place in either list is no longer the enumeration value, so an entry must
    // be turned back by its name.
    std::sort(themeNames.begin(), themeNames.end());
    std::sort(characterNames.begin(), characterNames.end());
}

void ToolsManager::AppendSets(SubCategory theme, CharacterPose pose, std::optional<Category> only) {
    // Sets are added to those already there, so one category may stand in several sets;
    // GetThumbnails joins them and GetCanvasList names the category once.
    for (const auto& c : toolsContent.GetToolsCategoryList(theme, pose))
        if (!only || c.category == *only) m_categoryDetails.emplace_back(c);
}

void ToolsManager::StartLoadingCanvasItems(SubCategory subCategory, CharacterPose model) {
    // A pose without a handler has an empty slot, hence the test.
    for (auto& h : m_characterHandler)
        if (h) h->active = false;
    m_categoryDetails.clear();
    statusText.clear();
    AppendSets(subCategory, model, std::nullopt);
    // Other themes also get the skin tones and hair of Casualindo. For Casualindo itself the call
    // above has already brought the pose's own, and this would add them twice.
    if (subCategory != SubCategory::Casualindo) {
        AppendSets(SubCategory::Casualindo, model, Category::Skintone);
        CharacterPose hairPose = model;
        // Some poses borrow hair from a sister pose: Party with brd_b takes the Casualindo hair of
        // brd_a. The remaining poses use their own.
        if (model == CharacterPose::brd_b || model == CharacterPose::brd_c) hairPose = CharacterPose::brd_a;
        else if (model == CharacterPose::bms_b) hairPose = CharacterPose::bms_a;
        else if (model == CharacterPose::fg_b) hairPose = CharacterPose::fg_a;
        AppendSets(SubCategory::Casualindo, hairPose, Category::Hair);
    }
    // The starting value serves the poses the switch does not name, so fg_a and fg_b take the eyes
    // and lips of brdxl_a.
    CharacterPose facePose = CharacterPose::brdxl_a;
    switch (model) {
        case CharacterPose::brd_a:
        case CharacterPose::brd_b:
        case CharacterPose::brd_c: facePose = CharacterPose::brd_a; break;
        case CharacterPose::bms_a:
        case CharacterPose::bms_b: facePose = CharacterPose::bms_a; break;
        case CharacterPose::mob_a: facePose = CharacterPose::mob_a; break;
        default: break;
    }
    // When facePose is the model's own pose, as for brd_a, its eyes and lips are now listed twice.
    // The thumbnail grid merges pictures by number, so each still shows once.
    AppendSets(subCategory, facePose, Category::Eyes);
    AppendSets(subCategory, facePose, Category::Lips);
    // Backgrounds are shared from brd_a; for brd_a itself the first call has already added them.
    if (model != CharacterPose::brd_a) AppendSets(subCategory, CharacterPose::brd_a, Category::BG);

    // Must be set before GetCurrentCharacter, which uses it as its index.
    m_currentModel = model;
    m_loaded = true;
    m_backgroundImage = nullptr;
    if (CharacterHandler* h = GetCurrentCharacter()) h->InitCharacter(model);
    else statusText = "No model picture for the pose " + PoseName(model);
    ToggleCamera(true);
    // Called after the sets, model and camera are in place, so the listener can read the new state
    // at once.
    if (onLoaded) onLoaded();
    engine::Log::Info(std::string(kTag) + PoseName(model) + " :: " + std::to_string(static_cast<int>(model)));
}

std::vector<Category> ToolsManager::GetCanvasList() const {
    std::vector<Category> out;
    // Keeps the order in which the categories first appear in the sets.
    for (const auto& d : m_categoryDetails)
        if (std::find(out.begin(), out.end(), d.category) == out.end()) out.push_back(d.category);
    return out;
}

std::vector<SpriteRef> ToolsManager::GetThumbnails(Category category) const {
    std::vector<SpriteRef> out;
    for (const auto& d : m_categoryDetails)
        if (d.category == category && d.items) out.insert(out.end(), d.items->begin(), d.items->end());
    return out;
}

SpriteRef ToolsManager::GetDefaultSkintone() const {
    for (const auto& d : m_categoryDetails) {
        // Only the first skin tone set is looked at, as each path below this line returns.
        if (d.category != Category::Skintone) continue;
        if (!d.items || d.items->empty()) return nullptr;
        const std::string& first = d.items->front()->name;
        // The number after the first "_".
        const auto at = first.find('_');
        int k = 0;
        if (at == std::string::npos) return nullptr;
        // For "skintone_12_x" the first "_" is at 8 and the next at 11, so 11 - 8 - 1 = 2
        // characters give "12". Without a second "_" the length becomes huge and substr cuts it at
        // the end of the name.
        const std::string rest = first.substr(at + 1, first.find('_', at + 1) - at - 1);
        auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), k);
        if (ec != std::errc() || p != rest.data() + rest.size() || rest.empty()) {
            engine::Log::Error(std::string(kTag) + "no skin tone number in " + first);
            return nullptr;
        }
        // The first picture's number decides the choice: 1 leads to number 5, while 13 leads to 13
        // + 4 = 17. If the set has no item picture of that number, the result is nullptr.
        const int target = k < 13 ? 5 : k + 4;
        // The picture of that number itself, not one whose number merely holds its digits.
        for (const auto& s : *d.items)
            if (NameNumber(s->name, true) == target) return s;
        return nullptr;
    }
    return nullptr;
}

// Gives each listed category its own place from 1 to 14; anything else, None included, gets 0 and
// so ranks below Dress.
int ToolsManager::GetSortOrder(Category category) {
    switch (category) {
        case Category::Dress: return 1;
        case Category::Top: return 2;
        case Category::Bottom: return 3;
        case Category::Bag: return 4;
        case Category::Shoes: return 5;
        case Category::Accessory: return 6;
        case Category::Jewellery: return 7;
        case Category::Prop: return 8;
        case Category::Beach: return 9;
        case Category::Skintone: return 10;
        case Category::Hair: return 11;
        case Category::Eyes: return 12;
        case Category::Lips: return 13;
        case Category::BG: return 14;
        default: return 0;
    }
}

CharacterHandler* ToolsManager::GetCurrentCharacter() const {
    // The pose's value is the index, so the array needs a slot for each pose. An empty slot gives
    // nullptr, which callers test for.
    return m_characterHandler[static_cast<size_t>(m_currentModel)].get();
}

void ToolsManager::ApplyItemToModel(Category category, const SpriteRef& sprite) {
    // The background is kept by the manager and not by a character, so it can change even when the
    // pose has no handler. ResetCharacter clears it separately for the same reason.
    if (category == Category::BG) {
        m_backgroundImage = sprite;
        return;
    }
    if (CharacterHandler* h = GetCurrentCharacter()) h->ApplyItem(category, sprite);
}

void ToolsManager::ResetCharacter() {
    m_backgroundImage = nullptr;
    if (CharacterHandler* h = GetCurrentCharacter()) h->ResetToDefault();
}

void ToolsManager::ToggleCamera(bool reset) {
    // A call while zoomed goes back to the normal view, and reset ends there from either state.
    // Only a call without reset while not zoomed goes on to place the zoomed camera.
    if (m_zoomedCameraActive || reset) {
        m_zoomedCameraActive = false;
        return;
    }
    struct Place {
        float x;
        std::optional<float> height;  // nullopt: kept
    };
    Place p{-0.01f, std::nullopt};
    switch (m_currentModel) {
        case CharacterPose::brd_b: p = {0.27f, 2.58f}; break;
        case CharacterPose::brd_c: p = {-0.01f, 3.1f}; break;
        case CharacterPose::bms_b: p = {-0.11f, std::nullopt}; break;
        case CharacterPose::mob_a: p = {0.07f, std::nullopt}; break;
        case CharacterPose::fg_a:
        case CharacterPose::fg_b:
        case CharacterPose::brdxl_a: p = {-0.01f, 2.26f}; break;
        default: break;
    }
    m_zoomedCameraX = p.x;
    // Without a height the last one stays: after zooming on brd_b at 2.58, zooming on bms_b moves
    // x to -0.11 and leaves the height at 2.58.
    if (p.height) m_zoomedCameraHeight = *p.height;
    m_zoomedCameraActive = true;
}

void ToolsManager::SaveCoordinationData(Category category, const std::string& outfitId, const Cordinate& cordinate) {
    OutfitInfo* info = GetOutfitInfo(category, outfitId);
    // An unknown id is reported and not added, which keeps the entries in their loaded places as
    // OutfitFileText expects.
    if (!info) {
        statusText = "No layout entry for " + outfitId + ": nothing saved";
        engine::Log::Error(std::string(kTag) + statusText);
        return;
    }
    // Stored under the current pose's name, so other poses are addressed separately. This changes
    // the table in memory; the file changes only when the category is saved.
    info->AddorUpdateCordinates(PoseName(m_currentModel), cordinate.x, cordinate.y, cordinate.z);
}

void ToolsManager::SaveLayerData(Category category, const std::string& outfitId, int layer) {
    // The layer belongs to the whole entry, so it holds for all poses, unlike the coordinates. An
    // unknown id is passed over without a message.
    if (OutfitInfo* info = GetOutfitInfo(category, outfitId)) info->layer = layer;
}

CharacterHandler::BaseParts LoadBaseParts(const fs::path& artFolder, CharacterPose pose) {
    const fs::path folder = artFolder / "models" / PoseName(pose);
    // Looks for <artFolder>/models/<pose>/<name>.png. A file that is missing or cannot be checked
    // gives a null part without throwing or logging, and a found one has its pixels read later by
    // Picture.
    auto part = [&](const char* name) -> SpriteRef {
        const fs::path file = folder / (std::string(name) + ".png");
        std::error_code ec;
        return fs::exists(file, ec) ? std::make_shared<ToolSprite>(name, file) : nullptr;
    };
    CharacterHandler::BaseParts p;
    p.body = part("body");
    p.hair = part("hair");
    p.eyes = part("eyes");
    p.lips = part("lips");
    // The file name differs from the slot here: the shoes part is read from "feet.png".
    p.shoes = part("feet");
    p.undergarmentTop = part("undergarment_top");
    p.undergarmentBottom = part("undergarment_bottom");
    p.face = part("face");
    return p;
}

}  // namespace QLN::ModelTools
