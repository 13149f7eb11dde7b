// Name tables: content names, short names, canvases, themes, poses and language names.
#include <gtest/gtest.h>

#include <string>

#include "core/GameVariables.h"

using MyGame::Category;
using MyGame::CharacterPose;
using MyGame::GameVariables;
using MyGame::Languages;
using MyGame::SubCategory;

namespace {

// The tests here pin the lookups between names and enumerators in both directions: exact,
// case-blind and substring matching, and the default each gives for unknown input. Most are tables
// of inputs run through one loop, with the input added to the failure text. This row type serves
// the category test, where one name must lead to a matching category and canvas.
struct NameCase {
    const char* input;
    Category category;
    ItemCanvas canvas;
};

TEST(GameVariablesTest, CategoryAndCanvasByWholeNameIgnoringCase) {
    const NameCase cases[] = {
        {"swim", Category::Beach, ItemCanvas::Swim},
        {"Swim", Category::Beach, ItemCanvas::Swim},
        {"beach", Category::Dress, ItemCanvas::Dress},  // the enumerator name is not a content name
        {"BG", Category::BG, ItemCanvas::BG},
        {"skintone", Category::Skintone, ItemCanvas::Skintone},
        {"Jewellery", Category::Jewellery, ItemCanvas::Jewellery},
        {"tops", Category::Dress, ItemCanvas::Dress},  // whole names only
        {"to", Category::Dress, ItemCanvas::Dress},
        {"", Category::Dress, ItemCanvas::Dress},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.input);
        // Both lookups get the same name and must agree, also on failure: an unknown, partial or
        // empty name gives Dress in each, so callers cannot tell a miss from a real "dress".
        EXPECT_EQ(GameVariables::GetCategoryByName(c.input), c.category);
        EXPECT_EQ(GameVariables::GetCanvasByName(c.input), c.canvas);
    }
}

TEST(GameVariablesTest, EveryCategoryRoundTripsThroughItsName) {
    for (int v = 0; v < MyGame::kCategoryCount; ++v) {
        const auto category = static_cast<Category>(v);
        const std::string name = GameVariables::GetCategoryName(category);
        // Stops the test at once, since an empty name would be looked up as Dress and the checks
        // below would then report a misleading mismatch.
        ASSERT_FALSE(name.empty()) << v;
        EXPECT_EQ(GameVariables::GetCategoryByName(name), category) << name;
        EXPECT_EQ(GameVariables::GetCanvasByName(name), GameVariables::GetCanvasByCategory(category));
    }
    // Canvas flags are distinct single bits, so a set of canvases can be split again.
    int seen = 0;
    for (int v = 0; v < MyGame::kCategoryCount; ++v) {
        const int bit = static_cast<int>(GameVariables::GetCanvasByCategory(static_cast<Category>(v)));
        // Subtracting 1 flips the lowest set bit and those under it, so a single bit leaves
        // nothing: 8192 & 8191 is 0, while a mixed value such as 3 & 2 leaves 2.
        EXPECT_EQ(bit & (bit - 1), 0) << v;
        // Checked before the bit is added to the set, otherwise each flag would clash with itself.
        EXPECT_EQ(seen & bit, 0) << v;
        seen |= bit;
    }
}

TEST(GameVariablesTest, OutOfRangeCategoriesGiveDefaults) {
    // 14 is Category::None, which is therefore treated like any value outside the table: it has
    // the Dress canvas but no name.
    for (int v : {14, 15, -1, 100}) {
        const auto category = static_cast<Category>(v);
        EXPECT_EQ(GameVariables::GetCanvasByCategory(category), ItemCanvas::Dress) << v;
        EXPECT_EQ(GameVariables::GetCategoryName(category), "") << v;
        EXPECT_EQ(GameVariables::GetCategoryShortName(category, true), "") << v;
        EXPECT_EQ(GameVariables::GetCategoryShortName(category, false), "") << v;
    }
}

TEST(GameVariablesTest, ShortNamesKeepOrLowerTheirCase) {
    // Short names are a table of their own and cannot be derived from the category: Bottom is
    // "PANT" and Beach is "bech". The flag keeps the upper case when true.
    EXPECT_EQ(GameVariables::GetCategoryShortName(Category::Bottom, true), "PANT");
    EXPECT_EQ(GameVariables::GetCategoryShortName(Category::Bottom, false), "pant");
    EXPECT_EQ(GameVariables::GetCategoryShortName(Category::BG, true), "BGS");
    EXPECT_EQ(GameVariables::GetCategoryShortName(Category::Beach, false), "bech");
}

// This lookup finds a category word anywhere in the id and minds its case, unlike the whole-name
// lookup above. When an id holds two words, the search order decides and not their position:
// "hairbag_1" is a Bag although "hair" comes first.
TEST(GameVariablesTest, CategoryFromItemIdTakesTheFirstWordInSearchOrder) {
    const std::pair<const char*, Category> cases[] = {
        {"dress_12", Category::Dress},  {"top_bag_3", Category::Bag},  // "bag" is tried before "top"
        {"bottom_4", Category::Bottom},                                // not Top, though "bottom" holds "to"
        {"swim_2", Category::Beach},    {"bg_7", Category::BG},
        {"eyes_1", Category::Eyes},     {"skintone_1", Category::Skintone},
        {"hairbag_1", Category::Bag},   {"Top_1", Category::Dress},  // case-sensitive
        {"", Category::Dress},          {"unknown_9", Category::Dress},
    };
    for (const auto& [id, category] : cases) EXPECT_EQ(GameVariables::GetCategoryFromItemName(id), category) << id;
}

// Whole names only: "fest" does not reach Festive. An unknown theme cannot be told from a real
// Casualindo by the result.
TEST(GameVariablesTest, ThemeByNameIgnoresCaseAndDefaultsToCasualindo) {
    const std::pair<const char*, SubCategory> cases[] = {
        {"Holi", SubCategory::Holi},
        {"hOLI", SubCategory::Holi},
        {"festive", SubCategory::Festive},
        {"Festive", SubCategory::Festive},
        {"springseason", SubCategory::SpringSeason},
        {"WORKGLOBAL", SubCategory::Workglobal},
        {"carnival", SubCategory::Casualindo},
        {"", SubCategory::Casualindo},
        {"fest", SubCategory::Casualindo},
    };
    for (const auto& [name, theme] : cases) EXPECT_EQ(GameVariables::GetSubCategoryByName(name), theme) << name;
}

// Unlike themes, model names are compared with their case, so "BRD_B" falls back to brd_a. So does
// "brdxl_a", even though the enumeration has an enumerator of that name.
TEST(GameVariablesTest, PoseByExactModelName) {
    const std::pair<const char*, CharacterPose> cases[] = {
        {"brd_b", CharacterPose::brd_b}, {"mob_a", CharacterPose::mob_a},   {"fg_b", CharacterPose::fg_b},
        {"BRD_B", CharacterPose::brd_a}, {"brdxl_a", CharacterPose::brd_a}, {"", CharacterPose::brd_a},
    };
    for (const auto& [name, pose] : cases) EXPECT_EQ(GameVariables::GetCharacterPoseByModelName(name), pose) << name;
}

TEST(GameVariablesTest, LanguageDisplayAndColumnNames) {
    // Hindi, 26, is the last language, so 27 and -1 test both sides of the range and give English.
    const std::pair<int, const char*> display[] = {
        {0, "English"}, {1, "Francais"}, {3, "Espanol"},  {5, "Deutsche"}, {11, "TraditionalChinese"},
        {26, "Hindi"},  {27, "English"}, {-1, "English"},
    };
    for (const auto& [value, name] : display)
        EXPECT_EQ(GameVariables::GetLanguageName(static_cast<Languages>(value)), name) << value;
    // Column names are the enumerator names and map back.
    for (int v = 0; v < MyGame::kLanguageCount; ++v) {
        const auto language = static_cast<Languages>(v);
        EXPECT_EQ(GameVariables::LanguageFromEnumName(GameVariables::EnumName(language)), language);
    }
    EXPECT_EQ(GameVariables::EnumName(Languages::German), "German");
    EXPECT_EQ(GameVariables::EnumName(Languages::MalayBahasa), "MalayBahasa");
}

// These numbers also occur outside the code: the price list text writes currencies as -1 to 2.
// Inserting an enumerator in the middle would shift those after it and change what existing data
// means, so new ones need values that leave these alone.
TEST(GameVariablesTest, StoredEnumerationValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(Category::None), 14);
    // 8192 is 1 << 13, the highest flag of the fourteen categories numbered 0 to 13.
    EXPECT_EQ(static_cast<int>(ItemCanvas::Skintone), 8192);
    EXPECT_EQ(static_cast<int>(SubCategory::SpringSeason), 12);
    EXPECT_EQ(static_cast<int>(CharacterPose::brdxl_a), 8);
    EXPECT_EQ(static_cast<int>(Languages::Hindi), 26);
    EXPECT_EQ(static_cast<int>(CurrencyType::None), -1);
    EXPECT_EQ(static_cast<int>(CurrencyType::Video), 2);
    EXPECT_EQ(static_cast<int>(GameMode::NONE), -1);
    EXPECT_EQ(static_cast<int>(GameMode::SpecialEvents), 2);
}

}  // namespace
