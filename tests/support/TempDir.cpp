/*
 * Gives each object its own uniquely named folder, deleted with its contents on destruction; the
 * derived class then points the engine's paths and preferences into it.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <string>

#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace testing_support {

TempDir::TempDir() {
    // mkdtemp overwrites the X's in place, so the template must be a writable string.
    std::string templ = (std::filesystem::temp_directory_path() / "gametest-XXXXXX").string();
    char* made = ::mkdtemp(templ.data());
    m_path = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

TempDataDir::TempDataDir() {
    engine::Paths::Init(Path() / "data");
    engine::Paths::SetState(Path() / "state");
    if (const char* assets = std::getenv("GAME_ASSETS_DIR"); assets && *assets) {
        engine::Paths::SetContent(assets);
    } else {
        // ctest passes only the first variable of the test ENVIRONMENT list: find the
        // source tree's assets/ above the test binary instead.
        std::error_code ec, probe;
        // From /src/build/t this tries /src/build, then /src. Probe errors stay out of ec, which
        // would end the walk.
        for (auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path(); !ec && dir.has_parent_path();
             dir = dir.parent_path()) {
            if (std::filesystem::is_regular_file(dir / "CMakeLists.txt", probe) &&
                std::filesystem::is_directory(dir / "assets", probe)) {
                engine::Paths::SetContent(dir / "assets");
                break;
            }
            // The root is its own parent, so the walk would never end without this.
            if (dir == dir.parent_path()) break;
        }
    }
    engine::SetFreeDiskMBForTests(std::nullopt);
    engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json");
}

}  // namespace testing_support
