#include "core/LockedItemCurrency.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "core/QLNUtility.h"
#include "engine/Log.h"

namespace {

constexpr std::string_view kTag = "[LockedItemCurrecyData:] ";

// Stored and remote numbers are read in the C locale whatever the user's locale is.
int ParseIntOrZero(std::string_view text) {
    int v = 0;
    const char* b = text.data();
    const char* e = text.data() + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    return (ec == std::errc() && p == e && b != e) ? v : 0;
}

float ParseFloatOrZero(std::string_view text) {
    float v = 0.0f;
    const char* b = text.data();
    const char* e = text.data() + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    return (ec == std::errc() && p == e && b != e) ? v : 0.0f;
}

// The first `wanted` parts of text cut at every sep (empty parts kept, "" is one part), as
// views into text; returns how many there are, at most `wanted`.
size_t FirstParts(std::string_view text, char sep, std::string_view* parts, size_t wanted) {
    size_t count = 0;
    size_t start = 0;
    while (count < wanted) {
        const size_t at = text.find(sep, start);
        parts[count++] = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return count;
}

// Calls each(part) for every part of text cut at every sep, empty parts included.
template <class Each>
void ForEachPart(std::string_view text, char sep, Each&& each) {
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        each(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return;
        start = at + 1;
    }
}

int ItemIdOf(std::string_view name) {
    std::string_view parts[2];
    return FirstParts(name, '_', parts, 2) < 2 ? 0 : ParseIntOrZero(parts[1]);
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

void LockedItemCurrency::AddUpdate(std::string_view entries) {
    auto& list = lockedItemCategoryList;
    // A short block (the usual) is searched in place; past that, where each name is, so a
    // long list merges in one pass. The index holds views of the items' names: when the list
    // moves to new storage it is dropped and made again at the next look-up.
    constexpr size_t kSearchedInPlace = 16;
    std::unordered_map<std::string_view, size_t> indexByName;
    const auto indexOf = [&](std::string_view name) -> size_t {
        if (indexByName.empty() && list.size() > kSearchedInPlace)
            for (size_t i = 0; i < list.size(); ++i) indexByName.emplace(list[i].itemName, i);
        if (!indexByName.empty()) {
            const auto it = indexByName.find(name);
            return it == indexByName.end() ? list.size() : it->second;
        }
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].itemName == name) return i;
        return list.size();
    };
    ForEachPart(entries, ';', [&](std::string_view entry) {
        std::string_view parts[3];
        if (FirstParts(entry, ',', parts, 3) < 3) {
            engine::Log::Error(std::string(kTag) + "Skipping price entry \"" + std::string(entry) + "\" of " +
                               categoryString + ": it needs name,currency,amount");
            return;
        }
        if (!QLNUtility::IsValidUtf8(parts[0])) {  // no item has such a name, and it could not be saved
            engine::Log::Error(std::string(kTag) + "Skipping a price entry of " + categoryString +
                               ": its name is not UTF-8 text");
            return;
        }
        const auto type = static_cast<MyGame::CurrencyType>(ParseIntOrZero(parts[1]));
        const int value = ParseIntOrZero(parts[2]);
        const size_t at = indexOf(parts[0]);
        if (at < list.size()) {
            list[at].Update(type, value);
            return;
        }
        const size_t capacity = list.capacity();
        list.emplace_back(std::string(parts[0]), type, value);
        if (list.capacity() != capacity) indexByName.clear();
        else if (!indexByName.empty()) indexByName.emplace(list.back().itemName, list.size() - 1);
    });
    // Lists usually come in id order already.
    if (!std::is_sorted(list.begin(), list.end())) std::stable_sort(list.begin(), list.end());
}

LockedItemCurrecyData LockedItemCurrecyData::FromJSON(const std::string& data) {
    std::string_view halves[2];
    if (FirstParts(data, '@', halves, 2) < 2) throw std::invalid_argument("price list without @");
    LockedItemCurrecyData result;
    result.version = ParseFloatOrZero(halves[0]);
    ForEachPart(halves[1], '%', [&](std::string_view block) {
        std::string_view parts[2];
        if (FirstParts(block, '|', parts, 2) < 2) {
            engine::Log::Error(std::string(kTag) + "Skipping price block \"" + std::string(block) + "\": no |");
            return;
        }
        const MyGame::Category category = MyGame::GameVariables::GetCategoryByName(parts[0]);
        auto it = std::find_if(result.lockedItemCurrencyList.begin(), result.lockedItemCurrencyList.end(),
                               [&](const LockedItemCurrency& c) { return c.category == category; });
        if (it == result.lockedItemCurrencyList.end()) {
            result.lockedItemCurrencyList.emplace_back(category);
            it = std::prev(result.lockedItemCurrencyList.end());
        }
        it->AddUpdate(parts[1]);
    });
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
