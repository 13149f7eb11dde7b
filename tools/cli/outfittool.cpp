// outfittool: the outfit-authoring tool. An author picks a theme and a model pose, puts
// wardrobe items on the model, sets each item's drawing layer and its position and scale
// on that pose, and saves the outfit layout files ("Outfit/<category>.txt" in the data
// folder) that the game reads as its own layout resources once copied over them.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "tools/outfittool/OutfitToolScreen.h"

namespace {

constexpr long kTimedFrames = 4;

constexpr const char* kUsage =
    "usage: outfittool [flags]\n"
    "  --help              show this text\n"
    "  --headless          run without a window (no display needed)\n"
    "  --data-dir DIR      Save All writes DIR/Outfit/<category>.txt (default: the game's data folder)\n"
    "  --frames N          quit after N frames\n"
    "  --screenshot FILE   write the last frame to FILE (PNG)\n"
    "  --theme T --pose P  load that theme and pose at start (both needed)\n"
    "  --save-all          press Save All once loaded, then quit (exit 1 when a file was not written)\n"
    "  --verbose           print ordinary log lines too\n";

// An empty optional means the flag was not given, which main has to tell apart from a value when
// it picks defaults.
struct ToolFlags {
    bool help = false, headless = false, saveAll = false, verbose = false;
    std::optional<std::string> dataDir, screenshot, theme, pose;
    std::optional<long> frames;
};

// Reads the whole command line before anything starts. On failure it returns nullopt and leaves
// the reason in error, which main prints before exiting with 2.
std::optional<ToolFlags> Parse(int argc, char** argv, std::string& error) {
    ToolFlags f;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument as the value of flag a and moves i past it. A missing or empty
        // one is an error, so --data-dir "" is refused.
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= argc || !*argv[i + 1]) {
                error = std::string(a) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") f.help = true;
        else if (a == "--headless") f.headless = true;
        else if (a == "--save-all") f.saveAll = true;
        else if (a == "--verbose") f.verbose = true;
        else if (a == "--data-dir") {
            if (!value(f.dataDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(f.screenshot)) return std::nullopt;
        } else if (a == "--theme") {
            if (!value(f.theme)) return std::nullopt;
        } else if (a == "--pose") {
            if (!value(f.pose)) return std::nullopt;
        } else if (a == "--frames") {
            std::optional<std::string> v;
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            const long n = std::strtol(v->c_str(), &end, 10);
            // strtol leaves end at the first character it did not use: 12x stops at the x and is
            // refused, as are 0 and -3.
            if (*end || n <= 0) {
                error = "--frames needs a whole number above 0, not '" + *v + "'";
                return std::nullopt;
            }
            f.frames = n;
        } else {
            error = "unknown flag '" + std::string(a) + "' (see --help)";
            return std::nullopt;
        }
    }
    if (f.theme.has_value() != f.pose.has_value()) {
        error = "--theme and --pose go together";
        return std::nullopt;
    }
    // The pair check above makes theme alone enough to test here.
    if (f.saveAll && !f.theme) {
        error = "--save-all needs --theme and --pose (it saves once they are loaded)";
        return std::nullopt;
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto flags = Parse(argc, argv, error);
    if (!flags) {
        std::fprintf(stderr, "outfittool: %s\n", error.c_str());
        return 2;
    }
    // Help is answered after parsing, so --help beside an unknown flag still gives the error.
    if (flags->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (flags->headless) {
        // The 0 keeps a driver already chosen in the environment. SDL reads these variables when
        // it initialises, so they are set before the display is created.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
    } else {
        const char* x = std::getenv("DISPLAY");
        const char* w = std::getenv("WAYLAND_DISPLAY");
        // Set but empty counts as not set; either an X11 or a Wayland display is enough.
        if ((!x || !*x) && (!w || !*w)) {
            std::fputs("outfittool: no display found (DISPLAY is not set); run with --headless\n", stderr);
            return 2;
        }
    }
    // Paths comes first because the log file on the next line is placed in its state folder.
    engine::Paths::Init(flags->dataDir ? std::optional<std::filesystem::path>(*flags->dataDir) : std::nullopt, argv[0]);
    engine::Log::Configure({flags->verbose, (engine::Paths::State() / "outfittool.log").string(), true});

    engine::AppOptions options;
    options.headless = flags->headless;
    options.verbose = flags->verbose;
    // An explicit --frames wins. Otherwise --save-all asks for 2 frames, with the save following
    // once Run returns, and plain use passes -1 in place of a count.
    options.maxFrames = flags->frames ? *flags->frames : (flags->saveAll ? 2 : -1);
    engine::Application app;
    app.Init(options);
    // With --verbose the first frames say when they were drawn, so a script driving the
    // window knows when its clicks can land on the panels.
    long framesDone = 0;
    if (flags->verbose) {
        app.AddPreUpdateHook([&framesDone](float, float) {
            // The hook runs before a frame's update, so a call reports the frame before it: the
            // first call logs nothing, calls two to four log frames 1, 2 and 3, and later ones
            // return here.
            if (framesDone >= kTimedFrames) return;
            if (framesDone > 0) engine::Log::Info("[Frames:] frame " + std::to_string(framesDone) + " done");
            ++framesDone;
        });
    }
    engine::DisplayOptions displayOptions;
    displayOptions.headless = flags->headless;
    displayOptions.width = QLN::ModelTools::kToolWidth;
    displayOptions.height = QLN::ModelTools::kToolHeight;
    displayOptions.title = "outfittool";
    auto display = engine::Display::Create(displayOptions, error);
    if (!display) {
        std::fprintf(stderr, "outfittool: %s\n", error.c_str());
        return 1;
    }
    display->Attach(app);

    int status = 0;
    {
        // The inner block destroys the screen before display.reset() below, as the screen is built
        // on that display.
        QLN::ModelTools::OutfitToolOptions toolOptions;
        toolOptions.artFolder = engine::Paths::Art();
        toolOptions.contentFolder = QLN::ModelTools::DefaultContentFolder();
        toolOptions.dataFolder = engine::Paths::PersistentData();
        QLN::ModelTools::OutfitToolScreen screen(*display, app, toolOptions);
        if (flags->theme && !screen.Load(*flags->theme, *flags->pose)) {
            std::fprintf(stderr,
                         "outfittool: no theme '%s' or pose '%s' to load (themes and poses are the game's names)\n",
                         flags->theme->c_str(), flags->pose->c_str());
            return 2;
        }
        // Saving and the screenshot wait until Run returns, so they see the state the loop ended
        // in.
        app.Run();
        if (flags->saveAll) {
            // Goes through the button's own handler, so the flag saves the same way as a click.
            // lastSave is read only after this call.
            screen.ui.OnClickSaveAllDataButton();
            std::printf("%s\n", screen.ui.saveText.c_str());
            if (!screen.ui.lastSave->Ok()) status = 1;
            app.RunFrame();  // the screen shows what the save did
        }
        // A failed save does not skip this, so the picture can show what the save did; status
        // stays 1 even when the screenshot succeeds.
        if (flags->screenshot && !display->SaveScreenshot(*flags->screenshot)) {
            std::fprintf(stderr, "outfittool: cannot write the screenshot to %s\n", flags->screenshot->c_str());
            status = 1;
        }
        app.Shutdown();
    }
    display.reset();
    return status;
}
