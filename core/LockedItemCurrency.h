#pragma once
// The locked-item price list: "<version>@<category>|<item>,<currency>,<amount>;...%<category>|..."
// read into one block per category, each block's items sorted by item id.
#include <string>
#include <string_view>
#include <vector>

#include "core/GameVariables.h"

// One item's price.
class LockedItemCategory {
public:
    LockedItemCategory() = default;
    LockedItemCategory(const std::string& name, MyGame::CurrencyType type, int value);
    // Replaces the currency type, its name and the amount.
    void Update(MyGame::CurrencyType type, int value);
    bool IsCoin() const { return currencyType == MyGame::CurrencyType::Coin; }
    // Prices order by item id.
    bool operator<(const LockedItemCategory& other) const { return itemId < other.itemId; }

    int itemId = 0;
    std::string itemName;
    std::string currencyTypeString;
    MyGame::CurrencyType currencyType = MyGame::CurrencyType::None;
    int currencyValue = 0;
};

// One category block.
class LockedItemCurrency {
public:
    LockedItemCurrency() = default;
    explicit LockedItemCurrency(MyGame::Category blockCategory);
    // Merges "name,type,amount;..." into the block (a later entry for the same name wins),
    // then sorts by item id. An entry with fewer than three parts is skipped with a log line.
    void AddUpdate(std::string_view entries);

    std::string categoryString;
    MyGame::Category category = MyGame::Category::Dress;
    std::vector<LockedItemCategory> lockedItemCategoryList;
};

// The whole price list.
class LockedItemCurrecyData {
public:
    // Builds a new list from the text; throws std::invalid_argument when the text has no
    // "@" (then the caller keeps the list it had). A block without "|" or an entry with
    // fewer than three parts is skipped alone with a log line.
    static LockedItemCurrecyData FromJSON(const std::string& data);
    // False without a block for the category; else true when the block lacks the item.
    bool isExlusiveItem(MyGame::Category category, const std::string& itemName) const;

    float version = 0.0f;
    std::vector<LockedItemCurrency> lockedItemCurrencyList;
};

// The enumerator name of a currency type ("Coin", "Diamond", "Video", "None"), or the
// decimal text of a number that names none.
std::string CurrencyTypeName(MyGame::CurrencyType type);
