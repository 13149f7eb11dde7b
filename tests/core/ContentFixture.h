#pragma once
// A fresh data folder and a clean content model for each test; content comes from the
// shipped assets/ unless the test writes its own built-in files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/ContentContext.h"
#include "core/DataObjectHolder.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/ItemTables.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "events/SpecialEventHandler.h"
#include "support/TempDir.h"

// The source tree's assets/ ($GAME_ASSETS_DIR when set, else beside this file).
inline std::filesystem::path SourceAssets() {
    if (const char* dir = std::getenv("GAME_ASSETS_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

inline void ResetContentModel() {
    ItemTables::Unload();
    EventInfoFile::Unload();
    GameDataManager::Unload();
    SpecialEventHandler::instance = nullptr;
    ContentContext::gameMode = MyGame::GameMode::SinglePlayer;
    ContentContext::SpecialEventID = -1;
    DataObjectHolder::ResetForTests();
}

// A fresh holder of the player's records for one test (the app and installed versions equal).
class ScopedRecords {
public:
    ScopedRecords() {
        m_holder.Awake();
        QLNGameConstants::ApplicationVersionText = "3.0";
        QLNGameConstants::INSTALLED_VERSION(3.0f);
    }

private:
    DataObjectHolder m_holder;
};

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetContent(SourceAssets());
        ResetContentModel();
        m_records = std::make_unique<ScopedRecords>();
    }
    void TearDown() override {
        m_records.reset();
        ResetContentModel();
    }

    // Switches to a content folder of the test's own (initially empty).
    void UseOwnContent() { engine::Paths::SetContent(m_content.Path()); }
    void WriteContent(const std::string& relPath, const std::string& text) {
        engine::WriteFileAtomic(m_content / relPath, text);
    }
    void WriteData(const std::string& relPath, const std::string& text) {
        engine::WriteFileAtomic(engine::Paths::PersistentData() / relPath, text);
    }
    std::string ReadData(const std::string& relPath) {
        return engine::ReadFileBytes(engine::Paths::PersistentData() / relPath).value_or("<missing>");
    }
    bool DataExists(const std::string& relPath) {
        return std::filesystem::exists(engine::Paths::PersistentData() / relPath);
    }

    testing_support::TempDataDir m_data;
    std::unique_ptr<ScopedRecords> m_records;
    testing_support::TempDir m_content;
};
