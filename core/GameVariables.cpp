/*
 * Translates between the content enumerations and their texts using constant tables and no
 * changing state. Lookups from a value check its range and use it as an index, so the order of the
 * tables must match the enumerators' values. Lookups from a text scan a table from the front and
 * return the first match. Input that fits nothing falls through to a default or an empty string,
 * so callers cannot always tell an unknown name from a real default.
 */
#include "core/GameVariables.h"

#include <array>
#include <cctype>

namespace MyGame {
namespace {

// The texts and canvas of one category. name is the content word and enumName the enumerator, and
// they can differ in more than case: Beach has "swim" and "Beach". The views refer to string
// literals, which last for the whole run.
struct CategoryRow {
    Category category;
    std::string_view name;
    std::string_view shortName;
    ItemCanvas canvas;
    std::string_view enumName;
};

// Indexed by the category's value.
constexpr std::array<CategoryRow, kCategoryCount> kCategories{{
    {Category::Dress, "dress", "DRES", ItemCanvas::Dress, "Dress"},
    {Category::Top, "top", "TOPS", ItemCanvas::Top, "Top"},
    {Category::Bottom, "bottom", "PANT", ItemCanvas::Bottom, "Bottom"},
    {Category::Shoes, "shoes", "SHOE", ItemCanvas::Shoes, "Shoes"},
    {Category::Bag, "bag", "BAGS", ItemCanvas::Bag, "Bag"},
    {Category::Hair, "hair", "HAIR", ItemCanvas::Hair, "Hair"},
    {Category::Accessory, "accessory", "ACCS", ItemCanvas::Accessory, "Accessory"},
    {Category::Beach, "swim", "BECH", ItemCanvas::Swim, "Beach"},
    {Category::Jewellery, "jewellery", "JWLS", ItemCanvas::Jewellery, "Jewellery"},
    {Category::Prop, "prop", "PROP", ItemCanvas::Prop, "Prop"},
    {Category::Eyes, "eyes", "EYES", ItemCanvas::Eyes, "Eyes"},
    {Category::Lips, "lips", "LIPS", ItemCanvas::Lips, "Lips"},
    {Category::BG, "bg", "BGS", ItemCanvas::BG, "BG"},
    {Category::Skintone, "skintone", "SKIN", ItemCanvas::Skintone, "Skintone"},
}};

// Item-id words in the order they are tried.
constexpr std::array<std::pair<std::string_view, Category>, 14> kItemWords{{
    {"accessory", Category::Accessory},
    {"bag", Category::Bag},
    {"swim", Category::Beach},
    {"bg", Category::BG},
    {"bottom", Category::Bottom},
    {"dress", Category::Dress},
    {"eyes", Category::Eyes},
    {"hair", Category::Hair},
    {"jewellery", Category::Jewellery},
    {"lips", Category::Lips},
    {"prop", Category::Prop},
    {"shoes", Category::Shoes},
    {"skintone", Category::Skintone},
    {"top", Category::Top},
}};

// Position is the SubCategory value. The case is mixed, as in "Holi", so the lookup lowers both
// sides.
constexpr std::array<std::string_view, kSubCategoryCount> kSubCategoryNames{
    "festive", "party", "workglobal", "casualindo",      "wedding",   "workindo",    "casualglobal",
    "shop",    "Holi",  "WomensDay",  "HoroscopePisces", "GudiPadwa", "SpringSeason"};
// Must keep the order of kSubCategoryNames. An array with too few entries would still compile and
// end in empty names.
constexpr std::array<std::string_view, kSubCategoryCount> kSubCategoryEnumNames{
    "Festive", "Party", "Workglobal", "Casualindo",      "Wedding",   "Workindo",    "Casualglobal",
    "Shop",    "Holi",  "WomensDay",  "HoroscopePisces", "GudiPadwa", "SpringSeason"};

// Used both to read a model name and to give the enumerator's name, so a changed spelling affects
// both directions.
constexpr std::array<std::string_view, kCharacterPoseCount> kPoseNames{"brd_a", "brd_b", "brd_c", "bms_a",  "bms_b",
                                                                       "fg_a",  "fg_b",  "mob_a", "brdxl_a"};

constexpr std::array<std::string_view, kLanguageCount> kLanguageEnumNames{
    "English",    "French",  "Italian",   "Spanish",    "Portuguese",  "German",
    "Indonesian", "Russian", "Turkish",   "Japanese",   "Mandarin",    "TraditionalChinese",
    "Dutch",      "Finnish", "Swedish",   "Vietnamese", "Arabic",      "Thai",
    "Norwegian",  "Korean",  "Ukrainian", "Kazakh",     "MalayBahasa", "Filipino",
    "Romanian",   "Polish",  "Hindi"};
// Same order as kLanguageEnumNames, but with some names in their own language: position 5 is
// "German" there and "Deutsche" here.
constexpr std::array<std::string_view, kLanguageCount> kLanguageDisplayNames{
    "English",    "Francais", "Italiano",  "Espanol",    "Portuguese",  "Deutsche",
    "Indonesian", "Russian",  "Turkish",   "Japanese",   "Mandarin",    "TraditionalChinese",
    "Dutch",      "Finnish",  "Swedish",   "Vietnamese", "Arabic",      "Thai",
    "Norwegian",  "Korean",   "Ukrainian", "Kazakh",     "MalayBahasa", "Filipino",
    "Romanian",   "Polish",   "Hindi"};

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, and char may be signed, hence the
    // cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Category::None is 14, equal to kCategoryCount, so it gets nullptr like any value out of range.
// The row's own category is not compared with the one asked for; a row in the wrong place would be
// returned unnoticed.
const CategoryRow* RowOf(Category category) {
    const int value = static_cast<int>(category);
    if (value < 0 || value >= kCategoryCount) return nullptr;
    return &kCategories[static_cast<size_t>(value)];
}

// Only the input is lowered, so the names in the table must stay lower-case. "Swim" finds the
// Beach row, but "Beach" finds nothing, as that row's name is "swim". The pointer refers to the
// constant table and is not to be freed.
const CategoryRow* RowByName(std::string_view name) {
    if (name.empty()) return nullptr;
    const std::string lowered = Lower(name);
    for (const CategoryRow& row : kCategories)
        if (row.name == lowered) return &row;
    return nullptr;
}

}  // namespace

Category GameVariables::GetCategoryByName(std::string_view categoryName) {
    const CategoryRow* row = RowByName(categoryName);
    return row ? row->category : Category::Dress;
}

ItemCanvas GameVariables::GetCanvasByName(std::string_view categoryName) {
    const CategoryRow* row = RowByName(categoryName);
    return row ? row->canvas : ItemCanvas::Dress;
}

ItemCanvas GameVariables::GetCanvasByCategory(Category category) {
    const CategoryRow* row = RowOf(category);
    // Category::None has no row and so gives the Dress canvas, not ItemCanvas::None.
    return row ? row->canvas : ItemCanvas::Dress;
}

std::string GameVariables::GetCategoryName(Category category) {
    const CategoryRow* row = RowOf(category);
    return row ? std::string(row->name) : std::string();
}

std::string GameVariables::GetCategoryShortName(Category category, bool inUpper) {
    const CategoryRow* row = RowOf(category);
    if (!row) return {};
    // The table holds capitals, so only the lower-case form is converted: Bottom gives "PANT" or
    // "pant". Lengths vary, as BG gives "BGS".
    return inUpper ? std::string(row->shortName) : Lower(row->shortName);
}

// Matches a word anywhere in the id and with exact case. The order of kItemWords decides, not the
// position in the text: "top_bag_1" gives Bag because "bag" is tried before "top", and "Top_3"
// matches no word and gives Dress.
Category GameVariables::GetCategoryFromItemName(std::string_view itemName) {
    for (const auto& [word, category] : kItemWords)
        if (itemName.find(word) != std::string_view::npos) return category;
    return Category::Dress;
}

SubCategory GameVariables::GetSubCategoryByName(std::string_view categoryName) {
    // "holi" and "HOLI" both reach position 8, SubCategory::Holi. An empty name is kept from
    // matching and gives Casualindo.
    const std::string lowered = Lower(categoryName);
    for (size_t i = 0; i < kSubCategoryNames.size(); ++i)
        if (Lower(kSubCategoryNames[i]) == lowered && !lowered.empty()) return static_cast<SubCategory>(i);
    return SubCategory::Casualindo;
}

// The loop covers positions 0 to 7. So EnumName turns brdxl_a into "brdxl_a", but reading that
// text back gives brd_a.
CharacterPose GameVariables::GetCharacterPoseByModelName(std::string_view modelName) {
    // brdxl_a is deliberately not matched: it reads as brd_a like any other unknown name.
    for (size_t i = 0; i < static_cast<size_t>(CharacterPose::mob_a) + 1; ++i)
        if (kPoseNames[i] == modelName) return static_cast<CharacterPose>(i);
    return CharacterPose::brd_a;
}

std::string GameVariables::GetLanguageName(Languages language) {
    const int value = static_cast<int>(language);
    // 0 and out-of-range values share the English entry: -1, 0 and 27 all give "English", while 26
    // is still "Hindi".
    if (value < 1 || value >= kLanguageCount) return std::string(kLanguageDisplayNames[0]);
    return std::string(kLanguageDisplayNames[static_cast<size_t>(value)]);
}

std::string GameVariables::EnumName(Category category) {
    // None has no row, so it is answered before RowOf, which would lead to an empty string.
    if (category == Category::None) return "None";
    const CategoryRow* row = RowOf(category);
    return row ? std::string(row->enumName) : std::string();
}

std::string GameVariables::EnumName(SubCategory subCategory) {
    const int value = static_cast<int>(subCategory);
    if (value < 0 || value >= kSubCategoryCount) return {};
    return std::string(kSubCategoryEnumNames[static_cast<size_t>(value)]);
}

// Covers all nine poses, brdxl_a included, unlike the lookup by model name.
std::string GameVariables::EnumName(CharacterPose pose) {
    const int value = static_cast<int>(pose);
    if (value < 0 || value >= kCharacterPoseCount) return {};
    return std::string(kPoseNames[static_cast<size_t>(value)]);
}

// Gives "German" where GetLanguageName gives "Deutsche", and an empty string rather than English
// when out of range.
std::string GameVariables::EnumName(Languages language) {
    const int value = static_cast<int>(language);
    if (value < 0 || value >= kLanguageCount) return {};
    return std::string(kLanguageEnumNames[static_cast<size_t>(value)]);
}

// A switch rather than a table, because NONE is -1 and cannot be an index.
std::string GameVariables::EnumName(GameMode mode) {
    switch (mode) {
        case GameMode::NONE: return "NONE";
        case GameMode::SinglePlayer: return "SinglePlayer";
        case GameMode::Multiplayer: return "Multiplayer";
        case GameMode::SpecialEvents: return "SpecialEvents";
    }
    return {};
}

std::string GameVariables::EnumName(CurrencyType type) {
    switch (type) {
        case CurrencyType::None: return "None";
        case CurrencyType::Coin: return "Coin";
        case CurrencyType::Diamond: return "Diamond";
        case CurrencyType::Video: return "Video";
    }
    // Reached only by a number cast to CurrencyType that matches no enumerator.
    return {};
}

// The reverse of EnumName for languages, with exact case: "German" is found, while "german" and
// the display name "Deutsche" give English.
Languages GameVariables::LanguageFromEnumName(std::string_view name) {
    for (size_t i = 0; i < kLanguageEnumNames.size(); ++i)
        if (kLanguageEnumNames[i] == name) return static_cast<Languages>(i);
    return Languages::English;
}

}  // namespace MyGame
