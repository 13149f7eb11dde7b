#pragma once
// Plays the game binary as a player does, for the journeys (tests/journeys/): every start a
// new process on the same data folder, running the game's own start-up against the local
// content server, driven through its testing socket (`--drive`, app/DriveChannel.h). A
// control is found by its label as shown (or the current language's text of a key) or its
// object's name, and tapped at the centre of where it is drawn; one drawn under another
// control is refused, as a finger could not reach it. Time moves only by the game's fixed
// step and the content server's world clock.
//
// A step that fails throws JourneyFailure naming the journey's current step (Step()), after
// keeping a screenshot and the labels on screen under journey-failures/ of the build folder.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

struct JourneyFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How a control is looked for (see DriveChannel): its object's name, its label as shown, a
// label holding a part, or the label showing a localisation key's text in the current language.
struct Control {
    std::string kind;
    std::string value;
    std::string Describe() const { return kind + " '" + value + "'"; }
};
inline Control Named(std::string name) { return {"name", std::move(name)}; }
inline Control Shown(std::string text) { return {"text", std::move(text)}; }
inline Control Holding(std::string part) { return {"part", std::move(part)}; }
inline Control Key(std::string key) { return {"key", std::move(key)}; }
inline Control AtPath(std::string part) { return {"path", std::move(part)}; }

struct JourneyOptions {
    std::filesystem::path dataDir;  // kept across starts: the player's data folder
    std::string serverUrl;          // the local content server
    std::string locale = "en_US.UTF-8";
    std::vector<std::string> extraArgs;  // e.g. {"--ads-close", "3"}
    std::string name = "journey";        // names the failure files
    // An X display (":99") to play in a real window on; empty: headless.
    std::string display;
};

class JourneyGame {
public:
    explicit JourneyGame(JourneyOptions options);
    // Quits the game if it is still running (killing it if it does not end).
    ~JourneyGame();
    JourneyGame(const JourneyGame&) = delete;
    JourneyGame& operator=(const JourneyGame&) = delete;

    // Starts the game (a new process) and waits for its channel.
    void Start();
    // Quits as closing the window does and waits for the process; its exit code.
    int Quit();
    // Quit, then Start on the same data folder.
    void Restart();
    bool Running() const { return m_pid > 0; }

    // Names what the journey does next (failures say it).
    void Step(const std::string& what);
    const std::string& CurrentStep() const { return m_step; }

    // The control now, found or not ("found", "top", "x", "y", "w", "h", "text", "cover").
    nlohmann::json Find(const Control& c);
    // Runs frames until the control is drawn on top; fails the step after maxFrames.
    nlohmann::json WaitFor(const Control& c, int maxFrames = 1200);
    // Runs frames until the control is drawn on top; false (no failure) after maxFrames.
    bool Appears(const Control& c, int maxFrames);
    // Waits for the control, then taps the centre of where it is drawn; fails the step when
    // it never shows on top (it names what covers it). The tap's answer ("hit": what the click reached).
    nlohmann::json Tap(const Control& c, int maxFrames = 1200);
    // A tap at a screen pixel.
    nlohmann::json TapAt(float x, float y);
    void Back();
    void Drag(float x1, float y1, float x2, float y2, int frames = 8);
    void Wait(int frames);
    // Every control that matches, back to front (each as Find answers).
    std::vector<nlohmann::json> All(const Control& c);
    // Every label drawn now.
    nlohmann::json Labels();
    // The visible labels' texts joined, for failure messages.
    std::string ScreenText();
    // The current frame as a PNG at file.
    void Screenshot(const std::filesystem::path& file);

    // Fails the current step with why (screenshot kept).
    [[noreturn]] void Fail(const std::string& why);
    // Fails the step unless cond.
    void Expect(bool cond, const std::string& why) {
        if (!cond) Fail(why);
    }

    // Where the game wrote its output (stdout and stderr) for this start.
    std::filesystem::path OutputFile() const { return m_outputFile; }
    std::string Output() const;
    const JourneyOptions& Options() const { return m_options; }

private:
    nlohmann::json Command(const std::string& line, int timeoutSeconds = 600);
    void KillGame();
    JourneyOptions m_options;
    std::filesystem::path m_socketDir;
    int m_listenFd = -1;
    int m_fd = -1;
    int m_pid = -1;
    int m_starts = 0;
    std::string m_buffer;
    std::string m_step = "start";
    std::filesystem::path m_outputFile;
};

// The folder where failing journeys keep their screenshots (created when needed).
std::filesystem::path JourneyFailureFolder();
// The screenshot a journey's failing step keeps.
std::filesystem::path JourneyFailureScreenshot(const std::string& journey, const std::string& step);

}  // namespace testing_support
