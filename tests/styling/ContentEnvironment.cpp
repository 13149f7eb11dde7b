// Every styling test reads the shipped content of the source tree (outfit layouts, item
// tables, level lists) as the game does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Paths.h"

namespace {
class SourceContent : public ::testing::Environment {
public:
    void SetUp() override {
        if (const char* dir = std::getenv("GAME_ASSETS_DIR")) engine::Paths::SetContent(dir);
    }
};
const auto* const kSourceContent = ::testing::AddGlobalTestEnvironment(new SourceContent);
}  // namespace
