#include "support/TempDir.h"

#include <cstdlib>
#include <string>

#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace testing_support {

TempDir::TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "gametest-XXXXXX").string();
    char* made = ::mkdtemp(templ.data());
    m_path = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

TempDataDir::TempDataDir() {
    engine::Paths::Init(Path() / "data");
    engine::Paths::SetState(Path() / "state");
    if (const char* assets = std::getenv("GAME_ASSETS_DIR")) engine::Paths::SetContent(assets);
    engine::SetFreeDiskMBForTests(std::nullopt);
    engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json");
}

}  // namespace testing_support
