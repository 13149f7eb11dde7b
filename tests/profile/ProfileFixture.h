#pragma once
// The profile's tests on the shared start-up run: saved look pictures written into the
// mode folders of the run's data folder, scores put into the saved looks, items bought
// with coins.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/AssetBundleAPI.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/ItemTables.h"
#include "core/QLNPlayerState.h"
#include "core/Table.h"
#include "engine/Files.h"
#include "engine/render/PixelImage.h"
#include "profile/ProfileData.h"
#include "support/GameBootFixture.h"
#include "support/HostilePicture.h"

class ProfileFixture : public GameBootFixture {
protected:
    using GameMode = MyGame::GameMode;

    // A look picture of level and score in the mode's folder (a small plain PNG; broken:
    // bytes that are no picture).
    static std::filesystem::path SaveLook(GameMode mode, int level, int score, bool broken = false) {
        const auto path = profile_data::LooksFolder(mode) /
                          ("ZELM_" + std::to_string(level) + "_" + std::to_string(score) + "_SC.png.bytes");
        const std::string bytes =
            broken ? std::string("not a picture") : engine::EncodePng(engine::PixelImage(40, 71, 0xffc0d0e0u));
        EXPECT_TRUE(engine::WriteFileAtomic(path, bytes));
        return path;
    }
    static void Score(EventCategory category, int id, float score) {
        EventInfoFile::GetEventInfo(category, id).score = score;
    }
    static size_t LookRecords() {
        size_t n = 0;
        for (const auto& [name, looks] : EventInfoFile::_EventInfos()) n += looks.size();
        return n;
    }
    // The first n priced items of the tables (dresses, tops, ... in table order).
    static std::vector<std::string> PricedItems(size_t n) {
        std::vector<std::string> out;
        for (const std::string& id : GameDataManager::getPaidItems()) {
            if (out.size() == n) break;
            const auto cat = MyGame::GameVariables::GetCategoryFromItemName(id);
            if (ItemTables::GetTable(cat, id) && !GameDataManager::GetOutfitData(cat).GetAssetBundleName(id).empty())
                out.push_back(id);
        }
        return out;
    }
    // Items whose bundle ships with the game (no download needed), in category order; the
    // first background item comes first when withBackground.
    static std::vector<std::string> ShippedItems(size_t n, bool withBackground = false) {
        std::vector<std::string> out;
        using MyGame::Category;
        std::vector<Category> cats{Category::BG,        Category::Dress, Category::Top,  Category::Bottom,
                                   Category::Shoes,     Category::Bag,   Category::Hair, Category::Accessory,
                                   Category::Jewellery, Category::Eyes,  Category::Lips, Category::Prop};
        if (!withBackground) cats.erase(cats.begin());
        for (Category c : cats)
            for (const auto& info : GameDataManager::GetOutfitData(c).outfitLayerDatas) {
                if (out.size() == n) return out;
                if (ItemTables::GetTable(c, info.id) &&
                    AssetBundleAPIBehaviour::IsBundleAvailableLocally(info.assetBundleName))
                    out.push_back(info.id);
            }
        return out;
    }
    // Bought with coins: on the player's list and unlocked in its table.
    static void BuyWithCoins(const std::string& id) {
        QLNPlayerState::SetItemUnlockedByCoin(id);
        if (Table* t = ItemTables::GetTable(MyGame::GameVariables::GetCategoryFromItemName(id), id))
            t->lockState = kItemUnlocked;
    }
};

// Saved looks to share, and the log line of each one refused: a valid picture (an RGB PNG,
// which a decode and encode would turn into RGBA), a 20000x20000 header, one damaged past its
// header and, with flippedByte, one with a byte of its data changed.
struct SavedLookToShare {
    const char* what;
    std::string bytes;
    const char* logged;  // nullptr for the valid one
};
inline std::vector<SavedLookToShare> SavedLooksToShare(bool flippedByte) {
    const std::string rgb = engine::EncodePngRgb(testing_support::BusyPicture(300, 500, true));
    std::vector<SavedLookToShare> cases{
        {"a valid picture", rgb, nullptr},
        {"a 20000x20000 header", testing_support::HugePngHeader(20000, 20000), "20000x20000"},
        {"damaged past its header", rgb.substr(0, rgb.size() / 2), "cut short"},
    };
    if (flippedByte) {
        std::string b = rgb;
        b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x40);
        cases.push_back({"a flipped byte in its data", b, "check sum"});
    }
    return cases;
}
