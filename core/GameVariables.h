#pragma once
// The content enumerations (their values are stored in saved files and content, never
// renumber them) and GameVariables, the pure lookups between enumerations, the lower-case
// names of content files and item ids, and display or file names. Every lookup is total:
// an unknown input gives the documented default, never an error.
#include <cstdint>
#include <string>
#include <string_view>

namespace MyGame {

enum class Category : int {
    Dress = 0,
    Top = 1,
    Bottom = 2,
    Shoes = 3,
    Bag = 4,
    Hair = 5,
    Accessory = 6,
    Beach = 7,
    Jewellery = 8,
    Prop = 9,
    Eyes = 10,
    Lips = 11,
    BG = 12,
    Skintone = 13,
    None = 14,
};
inline constexpr int kCategoryCount = 14;  // Dress..Skintone; None is not a real category

// One bit per drawing canvas.
enum class ItemCanvas : int {
    None = 0,
    Accessory = 1,
    Bag = 2,
    Bottom = 4,
    Dress = 8,
    Hair = 16,
    Jewellery = 32,
    Prop = 64,
    Shoes = 128,
    Swim = 256,
    Top = 512,
    Eyes = 1024,
    Lips = 2048,
    BG = 4096,
    Skintone = 8192,
};
constexpr ItemCanvas operator|(ItemCanvas a, ItemCanvas b) {
    return static_cast<ItemCanvas>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr ItemCanvas operator&(ItemCanvas a, ItemCanvas b) {
    return static_cast<ItemCanvas>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr ItemCanvas& operator|=(ItemCanvas& a, ItemCanvas b) { return a = a | b; }
// True if any bit of flag is set in set.
constexpr bool HasCanvas(ItemCanvas set, ItemCanvas flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// Event theme.
enum class SubCategory : int {
    Festive = 0,
    Party = 1,
    Workglobal = 2,
    Casualindo = 3,
    Wedding = 4,
    Workindo = 5,
    Casualglobal = 6,
    Shop = 7,
    Holi = 8,
    WomensDay = 9,
    HoroscopePisces = 10,
    GudiPadwa = 11,
    SpringSeason = 12,
};
inline constexpr int kSubCategoryCount = 13;

// Model pose; the model name is the enumerator's name.
enum class CharacterPose : int {
    brd_a = 0,
    brd_b = 1,
    brd_c = 2,
    bms_a = 3,
    bms_b = 4,
    fg_a = 5,
    fg_b = 6,
    mob_a = 7,
    brdxl_a = 8,
};
inline constexpr int kCharacterPoseCount = 9;

// Game languages; the enumerator's name is the column name of the localisation files.
enum class Languages : int {
    English = 0,
    French = 1,
    Italian = 2,
    Spanish = 3,
    Portuguese = 4,
    German = 5,
    Indonesian = 6,
    Russian = 7,
    Turkish = 8,
    Japanese = 9,
    Mandarin = 10,
    TraditionalChinese = 11,
    Dutch = 12,
    Finnish = 13,
    Swedish = 14,
    Vietnamese = 15,
    Arabic = 16,
    Thai = 17,
    Norwegian = 18,
    Korean = 19,
    Ukrainian = 20,
    Kazakh = 21,
    MalayBahasa = 22,
    Filipino = 23,
    Romanian = 24,
    Polish = 25,
    Hindi = 26,
};
inline constexpr int kLanguageCount = 27;

enum class CurrencyType : int { None = -1, Coin = 0, Diamond = 1, Video = 2 };

enum class GameMode : int { NONE = -1, SinglePlayer = 0, Multiplayer = 1, SpecialEvents = 2 };

class GameVariables {
public:
    // Category whose name equals categoryName lower-cased; Dress for empty or unknown.
    static Category GetCategoryByName(std::string_view categoryName);
    // Canvas of the category so named (lower-cased); Dress for empty or unknown.
    static ItemCanvas GetCanvasByName(std::string_view categoryName);
    // Canvas of a category; Dress for None and any value outside Dress..Skintone.
    static ItemCanvas GetCanvasByCategory(Category category);
    // Lower-case content name ("swim" for Beach); empty outside Dress..Skintone.
    static std::string GetCategoryName(Category category);
    // Four-letter short name ("PANT"), lower-cased when inUpper is false; empty outside range.
    static std::string GetCategoryShortName(Category category, bool inUpper);
    // First category word found in an item id (fixed search order); Dress when none.
    static Category GetCategoryFromItemName(std::string_view itemName);
    // Theme whose name equals categoryName ignoring case; Casualindo for unknown.
    static SubCategory GetSubCategoryByName(std::string_view categoryName);
    // Pose of an exact (case-sensitive) model name brd_a..mob_a; brd_a for anything else.
    static CharacterPose GetCharacterPoseByModelName(std::string_view modelName);
    // Display name of a language ("Deutsche" for German); "English" for 0 and unknown values.
    static std::string GetLanguageName(Languages language);

    // Enumerator names (what the engine's enum-to-text gave); empty for values outside range.
    static std::string EnumName(Category category);        // "Beach", "BG", "None"
    static std::string EnumName(SubCategory subCategory);  // "Festive", "Holi"
    static std::string EnumName(CharacterPose pose);       // "brd_a" (the model name)
    static std::string EnumName(Languages language);       // "English", "MalayBahasa"
    static std::string EnumName(GameMode mode);            // "SinglePlayer", "NONE"
    static std::string EnumName(CurrencyType type);        // "Coin", "None"
    // Language whose enumerator name equals name exactly; English when none does.
    static Languages LanguageFromEnumName(std::string_view name);
};

}  // namespace MyGame

// These are named without their namespace throughout the game.
using MyGame::CurrencyType;
using MyGame::GameMode;
using MyGame::ItemCanvas;
