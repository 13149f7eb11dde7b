/*
 * Turns the JSON item tables into Table records and derives from each label the category, item
 * number and picture paths. ReadItemTableText builds one record per entry through the JSON
 * constructor, which throws on a malformed item; the reader catches that, logs it and goes on.
 * Saved progress is laid over a record afterwards by UpdateFromProgressionData, which finds its
 * entry by the category and number that SetPaths worked out.
 */
#include "core/Table.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/QLNPlayerState.h"
#include "core/TableProgression.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace {

using json = nlohmann::ordered_json;

// A decimal integer taking the whole text (an optional leading sign allowed).
bool ParseDecimal(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars accepts a minus but no plus, so the plus is stepped over by hand.
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // For "12a" parsing stops at the a and out already holds 12; only the end test refuses it. Use
    // out only after a true answer.
    return ec == std::errc() && ptr == end;
}

std::string RequiredString(const json& item, const char* key) {
    auto it = item.find(key);
    if (it == item.end()) throw std::invalid_argument(std::string("missing key ") + key);
    return it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Table::Table(const std::string& itemLabel) : label(itemLabel) { SetPaths(); }

Table::Table(const json& item) {
    if (!item.is_object()) throw std::invalid_argument("item is not an object");
    label = RequiredString(item, "Label");
    lockState = RequiredString(item, "Status");
    category = RequiredString(item, "Category");
    scoreMap = RequiredString(item, "ScoreMap");
    character = RequiredString(item, "Character");
    assetBundleTag = RequiredString(item, "AssetBundleTag");
    if (auto it = item.find("VideoCount"); it != item.end() && !it->is_null()) {
        // A number and its quoted form both end up as text, so 3 and "3" read alike, while 3.5
        // makes the item invalid. A missing, null or empty count keeps the default.
        std::string text = it->is_string() ? it->get<std::string>() : it->dump();
        if (!text.empty() && !ParseDecimal(text, videoCount)) throw std::invalid_argument("bad VideoCount " + text);
    }
    // The label replaces whatever ScoreMap held, yet the key must be present or the read above
    // throws.
    scoreMap = label;
    SetPaths();
}

Table Table::CopyOf(const Table& other) {
    Table copy = other;
    copy.videoCount_Rewarded = 0;
    copy.videoCount_Interstitial = 0;
    return copy;
}

void Table::SetPaths() {
    const auto first = label.find('_');
    if (first == std::string::npos) throw std::invalid_argument("label without _: " + label);
    const std::string name = label.substr(0, first);
    const auto second = label.find('_', first + 1);
    // Takes the text between the first and second underscore, or up to the end: "abc_007_x" gives
    // name "abc" and number 7, hence the image path "abc/abc_7" without the zeros.
    const std::string number =
        label.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    int n = 0;
    if (!ParseDecimal(number, n)) throw std::invalid_argument("bad item number in " + label);
    m_index = n;
    Category = MyGame::GameVariables::GetCategoryByName(name);
    m_thumbnailPath = InitThumbnailPath(name, n);
    m_imagePath = InitImagePath(name, n);
}

json Table::Serialise() const {
    json item = json::object();
    item["Label"] = label;
    item["Status"] = lockState;
    item["Category"] = category;
    item["ScoreMap"] = scoreMap;
    item["VideoCount"] = videoCount;
    item["Character"] = character;
    item["AssetBundleTag"] = assetBundleTag;
    return item;
}

void Table::UpdateFromProgressionData(const TableProgression& progression) {
    // A read-only search: GetData with returnNull never adds an entry.
    const ProgressionData* data = const_cast<TableProgression&>(progression).GetData(Category, m_index, true);
    if (!data) return;
    // Progress can only unlock: a locked entry leaves the state from the table, whereas the video
    // counts are overwritten either way.
    if (data->isUnlocked) lockState = kItemUnlocked;
    videoCount = data->totalVideo;
    videoCount_Rewarded = data->totalVideo_RV;
    videoCount_Interstitial = data->totalVideo_IRV;
}

std::string Table::InitThumbnailPath(const std::string& categoryName, int itemNumber) {
    return categoryName + "_thumb/" + categoryName + "_thumb_" + std::to_string(itemNumber);
}

std::string Table::InitImagePath(const std::string& categoryName, int itemNumber) {
    return categoryName + "/" + categoryName + "_" + std::to_string(itemNumber);
}

// Splits the id like SetPaths but logs instead of throwing. The 0 for an unreadable id looks the
// same as a real number 0.
int Table::GetIntId(const std::string& itemId) {
    const auto first = itemId.find('_');
    int n = 0;
    if (first != std::string::npos) {
        const auto second = itemId.find('_', first + 1);
        const std::string number =
            itemId.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (ParseDecimal(number, n)) return n;
    }
    engine::Log::Error("Table: no item number in \"" + itemId + "\"\n");
    return 0;
}

namespace {
std::string LowerCopy(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold, hence the cast.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::optional<std::vector<Table>> ReadItemTableText(const std::string& text, const std::string& fileName,
                                                    int* skipped) {
    const json object = engine::ParseJsonBounded<json>(text, false);
    // Anything but an object gives no list and leaves skipped untouched; an empty object gives an
    // empty list.
    if (!object.is_object()) return std::nullopt;
    if (skipped) *skipped = 0;
    std::vector<Table> list;
    for (const auto& [key, value] : object.items()) {
        try {
            // A throwing constructor adds nothing to the list, so three items with one bad give
            // two records and a skipped count of 1.
            list.emplace_back(value);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(QLNPlayerState::kTag) + "Skipping item " + key + " of " + fileName + ": " +
                               e.what());
            if (skipped) ++*skipped;
        }
    }
    return list;
}

std::string ItemBundleName(const Table& item, MyGame::Category category) {
    const std::string name = MyGame::GameVariables::GetCategoryName(category);
    const std::string character = item.character == "none" ? std::string("brd_a") : item.character;
    // Only the event name and the tag are lowered. Event "Abc", character "none", category name
    // "xyz" and tag "T1" give "abc_brd_a_xyz_t1".
    return LowerCopy(item.eventName()) + "_" + character + "_" + name + "_" + LowerCopy(item.assetBundleTag);
}
