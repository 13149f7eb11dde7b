#pragma once
// Shared set-up of the player-state tests: a fresh data folder, a fresh holder, an empty
// analytics sink, no header callbacks, and a recording stand-in for the item tables.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "core/DataObjectHolder.h"
#include "core/ItemTableAccess.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/SavedStringFile.h"
#include "economy/HeaderCoinHandler.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "support/TempDir.h"

// Item tables that remember what was asked of them.
class RecordingItemTables : public ItemTableAccess {
public:
    struct Item {
        std::optional<ItemPrice> price;
        bool unlocked = false;
    };
    std::map<std::string, Item> items;  // by item id
    std::vector<std::string> calls;     // in call order
    std::vector<std::string> appliedCategories;
    bool throwOnApply = false;

    std::optional<ItemPrice> GetItemCost(MyGame::Category, const std::string& itemId) override {
        const auto it = items.find(itemId);
        return it == items.end() ? std::nullopt : it->second.price;
    }
    std::optional<bool> IsItemUnlocked(MyGame::Category, const std::string& itemId) override {
        const auto it = items.find(itemId);
        if (it == items.end()) return std::nullopt;
        return it->second.unlocked;
    }
    bool ApplyProgression(const std::string& categoryName, const TableProgression&) override {
        if (throwOnApply) throw std::runtime_error("table file unreadable");
        appliedCategories.push_back(categoryName);
        return categoryName != "swim" && !categoryName.empty();
    }
    void SaveItemJsons() override { calls.push_back("SaveItemJsons"); }
    void SaveEventInfos() override { calls.push_back("SaveEventInfos"); }
    void clearSpecialEventEventInfos(int eventId) override {
        calls.push_back("clearSpecialEventEventInfos " + std::to_string(eventId));
    }
};

class PlayerStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataObjectHolder::ResetForTests();
        QLNGameConstants::ResetPerRunStateForTests();
        QLNPlayerState::SetItemTables(nullptr);
        HeaderCoinHandler::onCoinChanged = nullptr;
        HeaderCoinHandler::onDiamondChanged = nullptr;
        GAHelper::ClearPendingForTests();
        Analytics::SetSink(nullptr);
        Analytics::DefaultSink().Clear();
    }
    void TearDown() override {
        m_holder.reset();
        DataObjectHolder::ResetForTests();
        QLNPlayerState::SetItemTables(nullptr);
        engine::SetFreeDiskMBForTests(std::nullopt);
    }

    // A new holder, as a new process would make it (the old one goes away first).
    DataObjectHolder& StartHolder() {
        m_holder.reset();
        m_holder = std::make_unique<DataObjectHolder>();
        EXPECT_TRUE(m_holder->Awake());
        m_holder->Start();
        return *m_holder;
    }

    std::filesystem::path PlayerFile() const { return engine::Paths::PersistentData() / "PlayerState.bin"; }
    std::filesystem::path GameFile() const { return engine::Paths::PersistentData() / "GameData.bin"; }

    // The JSON text stored in a saved-string file; empty when missing or damaged.
    static std::string StoredText(const std::filesystem::path& file) {
        const auto bytes = engine::ReadFileBytes(file);
        if (!bytes) return {};
        return SavedStringFile::Decode(*bytes).value_or("");
    }
    static void WriteStored(const std::filesystem::path& file, const std::string& json) {
        ASSERT_TRUE(engine::WriteFileAtomic(file, SavedStringFile::Encode(json)));
    }

    testing_support::TempDataDir m_dir;
    std::unique_ptr<DataObjectHolder> m_holder;
};
