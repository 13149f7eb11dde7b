#include "events/SpecialEventHandler.h"

#include "core/QLNGameConstants.h"
#include "core/QLNUtility.h"

std::optional<LockedItemCategory> SpecialEventHandler::GetItemCost(MyGame::Category category,
                                                                   const std::string& itemName) const {
    if (category == MyGame::Category::Skintone || !hasLevelData) return std::nullopt;
    for (const auto& block : itemCosts.lockedItemCurrencyList) {
        if (block.category != category) continue;
        for (const auto& item : block.lockedItemCategoryList)
            if (item.itemName == itemName) return item;
    }
    return std::nullopt;
}

std::vector<std::string> SpecialEventHandler::GetTaggedItemsForLevel(int level, MyGame::GameMode,
                                                                     const std::string& tag) const {
    auto it = taggedItems.find(tag == "Hot" ? "Hot" : tag);
    if (it == taggedItems.end() || level < 0 || level >= static_cast<int>(it->second.size())) return {};
    return QLNUtility::SplitComma(it->second[static_cast<size_t>(level)]);
}

const OutfitDatas* SpecialEventHandler::getOutfitData(MyGame::Category category) const {
    auto it = outfitData.find(category);
    return it == outfitData.end() ? nullptr : &it->second;
}

const OutfitFilter* SpecialEventHandler::getOutfitFilterForCateogory(int, MyGame::Category category) const {
    auto it = outfitFilters.find(category);
    return it == outfitFilters.end() ? nullptr : &it->second;
}

std::vector<Table>* SpecialEventHandler::GetSourceTable(TableType type) {
    if (!hasLevelData) return nullptr;
    auto it = sourceTables.find(type);
    return it == sourceTables.end() ? nullptr : &it->second;
}

std::vector<MyGame::Category> SpecialEventHandler::getCategory(int level) const {
    if (level < 0 || static_cast<size_t>(level) >= levelCategories.size()) return {};
    return levelCategories[static_cast<size_t>(level)];
}

MyGame::SubCategory SpecialEventHandler::getSubCategory(int level) const {
    if (level < 0 || static_cast<size_t>(level) >= levelThemes.size()) return MyGame::SubCategory::Casualindo;
    return levelThemes[static_cast<size_t>(level)];
}

bool SpecialEventHandler::isMultiplayerGame(int level) const {
    return level >= 0 && static_cast<size_t>(level) < multiplayerLevels.size() && multiplayerLevels[static_cast<size_t>(level)];
}

SpecialEventProgression* SpecialEventHandler::getFirstEventProgression() const {
    if (!firstEventId) return nullptr;
    return QLNGameConstants::SpecialEventSetProgression().getEventProgression(*firstEventId);
}
