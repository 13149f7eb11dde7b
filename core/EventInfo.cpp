/*
 * Stores the item index worn in each category for one event's look and converts that look to and
 * from an ordered JSON object. Access by category goes through Slot, which turns an enum value
 * into a pointer to the matching field, so setters, resets, path building and both JSON directions
 * share one mapping. Serialise and Deserialise rely on the same keys and name tables, so a change
 * to one must be made in the other. Deserialise checks a value's kind and range before storing it
 * and throws at the first mismatch.
 */
#include "core/EventInfo.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/Table.h"
#include "engine/Log.h"

namespace {

using json = nlohmann::ordered_json;

// Indexed by the enum's number, so the order is fixed. The same names are the list keys in the
// saved file; a renamed entry would no longer match looks already stored.
constexpr std::array<const char*, 4> kEventCategoryNames = {"StyleDiary", "OnlineContest", "BotLook", "SpecialEvents"};
// Serialise indexes this by the category's number and EnumByName casts the position back, so the
// order has to follow MyGame::Category.
constexpr std::array<const char*, 15> kCategoryEnumNames = {"Dress", "Top",       "Bottom", "Shoes",     "Bag",
                                                            "Hair",  "Accessory", "Beach",  "Jewellery", "Prop",
                                                            "Eyes",  "Lips",      "BG",     "Skintone",  "None"};
// Item fields in their stored order.
constexpr std::array<const char*, 14> kItemKeys = {"Dress", "Top",       "Bottom", "Shoes", "Bag",  "Hair", "Accessory",
                                                   "Beach", "Jewellery", "Prop",   "Eyes",  "Lips", "BG",   "Skintone"};

// The reference points into look, so it must not outlive that object.
const json& Required(const json& look, const char* key) {
    auto it = look.find(key);
    if (it == look.end()) throw std::invalid_argument(std::string("look without ") + key);
    return *it;
}

// A value written as 3.0 is a float to the JSON library and is refused, even though it is whole.
int WholeNumber(const json& look, const char* key) {
    const json& v = Required(look, key);
    if (!v.is_number_integer()) throw std::invalid_argument(std::string("look key ") + key + " is no whole number");
    // Unsigned values are compared as unsigned first: 18446744073709551615 read as int64_t would
    // turn into -1 and pass the range test.
    const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                             : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    if (!fits) throw std::invalid_argument(std::string("look key ") + key + " is out of range");
    return static_cast<int>(v.get<int64_t>());
}

// Returns the position of the matching name, which the caller casts to its enum: "BotLook" gives
// 2. The match is case-sensitive.
template <size_t N>
int EnumByName(const json& look, const char* key, const std::array<const char*, N>& names) {
    const json& v = Required(look, key);
    if (!v.is_string()) throw std::invalid_argument(std::string("look key ") + key + " is no name");
    const auto text = v.get<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) return static_cast<int>(i);
    throw std::invalid_argument(std::string("look key ") + key + " names no value: " + text);
}

}  // namespace

// A value beyond the table becomes its number as text, so 7 gives "7" instead of an out-of-bounds
// read.
std::string EventCategoryName(EventCategory c) {
    const auto i = static_cast<size_t>(c);
    return i < kEventCategoryNames.size() ? kEventCategoryNames[i] : std::to_string(static_cast<int>(c));
}

EventInfo::EventInfo(const json& look) { Deserialise(look); }

// The level counts as completed even when newScore does not beat the stored score.
void EventInfo::levelComplete(float newScore) {
    isCracked = true;
    SetScore(newScore);
}

// Keeps the highest score: 3.5 after 4.0 leaves 4.0. NaN compares false and is ignored.
void EventInfo::SetScore(float newScore) {
    if (newScore > score) score = newScore;
}

// Slot is dereferenced unchecked because each number from 0 to 13 has a field.
void EventInfo::ResetItemId() {
    for (int c = 0; c < 14; ++c) *Slot(static_cast<MyGame::Category>(c)) = 0;
}

// -1 means nothing is worn and gives an empty path, while the 0 of ResetItemId still names an
// item.
void EventInfo::setBackToDefault() {
    for (int c = 0; c < 14; ++c) *Slot(static_cast<MyGame::Category>(c)) = -1;
}

void EventInfo::setValues(const Table& item) {
    engine::Log::Info("GetIndex::: " + std::to_string(item.GetIndex()) +
                      " ::::Category:: " + MyGame::GameVariables::GetCategoryName(item.Category));
    selectedCategory = item.Category;
    selectedItemIndex = item.GetIndex();
    setValues(item.Category, item.GetIndex());
}

// Hair cannot be taken off this way: -1 becomes item 1. SetCatValue applies no such replacement.
void EventInfo::setValues(MyGame::Category category, int index) {
    if (category == MyGame::Category::Hair && index == -1) index = 1;
    SetCatValue(category, index);
}

void EventInfo::SetCatValue(MyGame::Category category, int value) {
    if (int* slot = Slot(category)) *slot = value;
}

// Slot is not const because setters write through it; here the pointer is only read.
int EventInfo::getDressIndex(MyGame::Category category) const {
    int* slot = const_cast<EventInfo*>(this)->Slot(category);
    return slot ? *slot : -1;
}

std::string EventInfo::GetPath(MyGame::Category category) const {
    const int index = getDressIndex(category);
    if (index == -1) return {};
    const std::string name = MyGame::GameVariables::GetCategoryName(category);
    return name + "/" + name + "_" + std::to_string(index);
}

std::string EventInfo::GetOutfitID(MyGame::Category category) const {
    return MyGame::GameVariables::GetCategoryName(category) + "_" + std::to_string(getDressIndex(category));
}

// Key order is fixed, so equal looks give equal text, which EventInfoFile needs to detect an
// unchanged save. The current selection is not stored.
json EventInfo::Serialise() const {
    json look = json::object();
    look["eventID"] = eventID;
    look["multiplayerOfflineID"] = multiplayerOfflineID;
    look["type"] = EventCategoryName(type);
    const auto cat = static_cast<size_t>(currentCat);
    // The fallback keeps the text readable, since Deserialise refuses unknown category names.
    look["currentCat"] = cat < kCategoryEnumNames.size() ? kCategoryEnumNames[cat] : "Dress";
    look["isCracked"] = isCracked;
    look["score"] = score;
    look["ModelNum"] = Model_No;
    for (int c = 0; c < 14; ++c) look[kItemKeys[c]] = getDressIndex(static_cast<MyGame::Category>(c));
    look["SpecialEventId"] = specialEventId;
    return look;
}

void EventInfo::Deserialise(const json& look) {
    if (!look.is_object()) throw std::invalid_argument("look is not an object");
    eventID = WholeNumber(look, "eventID");
    multiplayerOfflineID = WholeNumber(look, "multiplayerOfflineID");
    type = static_cast<EventCategory>(EnumByName(look, "type", kEventCategoryNames));
    currentCat = static_cast<MyGame::Category>(EnumByName(look, "currentCat", kCategoryEnumNames));
    const json& cracked = Required(look, "isCracked");
    if (!cracked.is_boolean()) throw std::invalid_argument("look key isCracked is no boolean");
    isCracked = cracked.get<bool>();
    const json& s = Required(look, "score");
    if (!s.is_number()) throw std::invalid_argument("look key score is no number");
    const double stored = s.get<double>();
    // Written as a negated comparison so that NaN fails too. 1e39 fits a double but not a float
    // and is refused before the cast.
    if (!(std::fabs(stored) <= std::numeric_limits<float>::max()))
        throw std::invalid_argument("look key score is out of range");
    score = static_cast<float>(stored);
    Model_No = WholeNumber(look, "ModelNum");
    for (int c = 0; c < 14; ++c) *Slot(static_cast<MyGame::Category>(c)) = WholeNumber(look, kItemKeys[c]);
    // Optional key: without it the field keeps its value, -1 for a newly constructed look.
    if (look.contains("SpecialEventId")) specialEventId = WholeNumber(look, "SpecialEventId");
}

int* EventInfo::Slot(MyGame::Category category) {
    switch (category) {
        case MyGame::Category::Dress: return &Dress;
        case MyGame::Category::Top: return &Top;
        case MyGame::Category::Bottom: return &Bottom;
        case MyGame::Category::Shoes: return &Shoes;
        case MyGame::Category::Bag: return &Bag;
        case MyGame::Category::Hair: return &Hair;
        case MyGame::Category::Accessory: return &Accessory;
        case MyGame::Category::Beach: return &Beach;
        case MyGame::Category::Jewellery: return &Jewellery;
        case MyGame::Category::Prop: return &Prop;
        case MyGame::Category::Eyes: return &Eyes;
        case MyGame::Category::Lips: return &Lips;
        case MyGame::Category::BG: return &BG;
        case MyGame::Category::Skintone: return &Skintone;
        default: return nullptr;
    }
}
