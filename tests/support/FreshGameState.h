#pragma once
// A fresh game state for every test, as a new process would have it, so that a test run
// whole in one process (or shuffled) sees nothing an earlier test left behind: every
// process-wide record of the game forgotten (each class's ResetForTests), the start-up
// services installed again, a fresh empty data folder with an empty preference store, no
// scene, no scene registered, no messenger listener, analytics into the default sink, links
// recorded, the network on, the local game-services account signed out, and what the game's
// start installs installed again. The test main gives it to every test before the fixture
// is made. A class whose process-wide state a test can change needs its reset called here.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

namespace testing_support {

class TempDir;

// Forgets every process-wide record of the game and installs the start-up services again
// (the data folder is left as it is).
void ForgetGameState();

// The test event listener of the test main: ForgetGameState and a fresh data folder before
// each test, the folder removed after it.
class FreshGameState : public testing::EmptyTestEventListener {
public:
    FreshGameState();
    ~FreshGameState() override;
    void OnEnvironmentsSetUpEnd(const testing::UnitTest&) override;
    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo&) override;

private:
    std::unique_ptr<TempDir> m_dir;
    std::filesystem::path m_content, m_art, m_bundles;  // as the program set them up
};

}  // namespace testing_support
