#pragma once
// A fresh folder under /tmp for one test, removed when it goes out of scope.
#include <filesystem>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Points the engine's data folder at a fresh TempDir and the content folder at the
// source tree's assets/; restores nothing (each test sets up its own).
class TempDataDir : public TempDir {
public:
    TempDataDir();
};

}  // namespace testing_support
