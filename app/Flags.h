#pragma once
// The game's command-line flags.
#include <optional>
#include <string>

struct Flags {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;
    bool fixedStep = false;  // advance time 1/60 s per frame
    std::optional<std::string> dataDir;
    std::optional<long> frames;  // quit after N frames
    // Drawing and screen.
    std::optional<std::string> screenshot;  // write the last frame to this PNG file
    std::optional<std::string> scene;       // open this scene instead of the first one
    std::optional<int> screenWidth;         // --screen WxH: headless target size in pixels
    std::optional<int> screenHeight;
    std::optional<float> dpi;     // --dpi N: headless screen density
    bool drawEveryFrame = false;  // --draw-every-frame: headless, draw frames nobody captures too
    // Data layer: where the remote configuration and the time services are.
    std::optional<std::string> remoteConfig;   // --remote-config URL (http on 127.0.0.1, https or file://)
    std::optional<std::string> contentServer;  // --content-server URL: remote config and time feeds there
    bool offline = false;                      // --offline: no network, defaults only
    // The local ad simulator.
    std::string ads = "fill";    // --ads fill|no-fill|fail-show|not-ready
    double adsCloseSeconds = 0;  // --ads-close SECONDS: full-screen ads close themselves
    bool devConsole = false;     // --dev-console: the developer console and test panels
    // The local in-app store: --store ask|approve|cancel|fail|invalid|pending (empty: ask in a
    // window, approve headless).
    std::string store;
    // The local device services.
    std::string gameServices = "normal";        // --game-services normal|fail|signed-out
    std::string review = "normal";              // --review normal|fail-request|fail-launch
    std::string storagePermission = "granted";  // --storage-permission granted|ask|denied
    // Testing aid: the Unix socket a test drives the game through (app/DriveChannel.h).
    std::optional<std::string> drive;
};

// Parses argv; on a bad flag returns nullopt and fills error.
std::optional<Flags> ParseFlags(int argc, char** argv, std::string& error);
// The --help text.
const char* UsageText();
