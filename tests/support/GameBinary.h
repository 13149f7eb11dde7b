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

// A shell function for window scripts: `win PID` prints the id of the process's shown window
// once the X server answers for it (a window found while the game makes and remakes its
// window can be gone a moment later), trying for up to 30 s; fails if none came.
inline const char* kWindowOfProcessShell =
    "win() { n=0; until id=$(xdotool search --onlyvisible --pid \"$1\" 2>/dev/null | head -1) && [ -n \"$id\" ] "
    "&& xdotool getwindowgeometry \"$id\" >/dev/null 2>&1; do n=$((n+1)); [ $n -gt 300 ] && return 1; sleep 0.1; "
    "done; echo \"$id\"; }\n";

}  // namespace testing_support
