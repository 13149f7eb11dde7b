#include "core/LockedItemCurrency.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <unordered_map>

#include "core/QLNUtility.h"
#include "engine/Log.h"

namespace {

constexpr std::string_view kTag = "[LockedItemCurrecyData:] ";

// Stored and remote numbers are read in the C locale whatever the user's locale is.
int ParseIntOrZero(const std::string& text) {
    int v = 0;
    const char* b = text.data();
    const char* e = text.data() + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    return (ec == std::errc() && p == e && b != e) ? v : 0;
}

float ParseFloatOrZero(const std::string& text) {
    float v = 0.0f;
    const char* b = text.data();
    const char* e = text.data() + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    return (ec == std::errc() && p == e && b != e) ? v : 0.0f;
}

int ItemIdOf(const std::string& name) {
    auto parts = QLNUtility::Split(name, '_');
    return parts.size() < 2 ? 0 : ParseIntOrZero(parts[1]);
}

// The lower-cased enumerator name of a category.
std::string CategoryEnumName(MyGame::Category c) {
    static const char* const kNames[] = {"dress", "top",       "bottom", "shoes",     "bag",
                                         "hair",  "accessory", "beach",  "jewellery", "prop",
                                         "eyes",  "lips",      "bg",     "skintone",  "none"};
    const int i = static_cast<int>(c);
    return (i >= 0 && i < 15) ? kNames[i] : std::to_string(i);
}

}  // namespace

std::string CurrencyTypeName(MyGame::CurrencyType type) {
    switch (static_cast<int>(type)) {
        case -1: return "None";
        case 0: return "Coin";
        case 1: return "Diamond";
        case 2: return "Video";
        default: return std::to_string(static_cast<int>(type));
    }
}

LockedItemCategory::LockedItemCategory(const std::string& name, MyGame::CurrencyType type, int value)
    : itemId(ItemIdOf(name)), itemName(name) {
    Update(type, value);
}

void LockedItemCategory::Update(MyGame::CurrencyType type, int value) {
    currencyType = type;
    currencyTypeString = CurrencyTypeName(type);
    currencyValue = value;
}

LockedItemCurrency::LockedItemCurrency(MyGame::Category blockCategory)
    : categoryString(CategoryEnumName(blockCategory)), category(blockCategory) {}

void LockedItemCurrency::AddUpdate(const std::string& entries) {
    // Where each name already is, so a long list merges in one pass.
    std::unordered_map<std::string, size_t> indexByName;
    for (size_t i = 0; i < lockedItemCategoryList.size(); ++i)
        indexByName.emplace(lockedItemCategoryList[i].itemName, i);
    for (const auto& entry : QLNUtility::Split(entries, ';')) {
        auto parts = QLNUtility::Split(entry, ',');
        if (parts.size() < 3) {
            engine::Log::Error(std::string(kTag) + "Skipping price entry \"" + entry + "\" of " + categoryString +
                               ": it needs name,currency,amount");
            continue;
        }
        if (!QLNUtility::IsValidUtf8(parts[0])) {  // no item has such a name, and it could not be saved
            engine::Log::Error(std::string(kTag) + "Skipping a price entry of " + categoryString +
                               ": its name is not UTF-8 text");
            continue;
        }
        const auto type = static_cast<MyGame::CurrencyType>(ParseIntOrZero(parts[1]));
        const int value = ParseIntOrZero(parts[2]);
        const auto [it, added] = indexByName.emplace(parts[0], lockedItemCategoryList.size());
        if (added) lockedItemCategoryList.emplace_back(parts[0], type, value);
        else lockedItemCategoryList[it->second].Update(type, value);
    }
    std::stable_sort(lockedItemCategoryList.begin(), lockedItemCategoryList.end());
}

LockedItemCurrecyData LockedItemCurrecyData::FromJSON(const std::string& data) {
    auto halves = QLNUtility::Split(data, '@');
    if (halves.size() < 2) throw std::invalid_argument("price list without @");
    LockedItemCurrecyData result;
    result.version = ParseFloatOrZero(halves[0]);
    for (const auto& block : QLNUtility::Split(halves[1], '%')) {
        auto parts = QLNUtility::Split(block, '|');
        if (parts.size() < 2) {
            engine::Log::Error(std::string(kTag) + "Skipping price block \"" + block + "\": no |");
            continue;
        }
        const MyGame::Category category = MyGame::GameVariables::GetCategoryByName(parts[0]);
        auto it = std::find_if(result.lockedItemCurrencyList.begin(), result.lockedItemCurrencyList.end(),
                               [&](const LockedItemCurrency& c) { return c.category == category; });
        if (it == result.lockedItemCurrencyList.end()) {
            result.lockedItemCurrencyList.emplace_back(category);
            it = std::prev(result.lockedItemCurrencyList.end());
        }
        it->AddUpdate(parts[1]);
    }
    return result;
}

bool LockedItemCurrecyData::isExlusiveItem(MyGame::Category category, const std::string& itemName) const {
    for (const auto& block : lockedItemCurrencyList) {
        if (block.category != category) continue;
        for (const auto& item : block.lockedItemCategoryList)
            if (item.itemName == itemName) return false;
        return true;
    }
    return false;
}
