#pragma once
// The game binary of the same build, and running it as a player or CI would.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// $GAME_BINARY_DIR/app/<game>, else the app/ folder beside this test binary's tests/ folder.
std::filesystem::path GameBinary();

// Runs the binary with args (no shell) and waits; without withDisplay, DISPLAY and
// WAYLAND_DISPLAY are removed from its environment. The exit code, 128+signal, or -1.
int RunGameBinary(const std::vector<std::string>& args, bool withDisplay = false);

struct GameRun {
    int status = -1;
    std::string output;  // stdout and stderr together
};
// The same without a display, with what it printed.
GameRun RunGameBinaryCapture(const std::vector<std::string>& args);

// Starts the binary without a display and without waiting; what it prints goes to the
// file output. Its process id, or -1.
int StartGameBinary(const std::vector<std::string>& args, const std::filesystem::path& output);
// Waits for a started binary: the exit code, 128+signal, or -1.
int WaitGameBinary(int pid);
// Waits until the file holds text (checking every 50 ms, at most limitSeconds); false if
// it never did.
bool WaitForOutput(const std::filesystem::path& output, const std::string& text, double limitSeconds = 120);

}  // namespace testing_support
