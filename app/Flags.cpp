/*
 * Turns the command line into a Flags value and holds the help text. ParseFlags walks the
 * arguments once from left to right and stops at the first bad one with a message in error, so a
 * caller gets either a complete Flags or nothing. Mode names are checked here but kept as text;
 * main parses them a second time and dereferences the result unchecked, so it relies on the checks
 * made here. A new flag needs a field in Flags, a branch in ParseFlags and a line in UsageText, as
 * nothing ties the three together.
 */
#include "app/Flags.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "engine/render/DisplayMetrics.h"
#include "platform/AdSimulator.h"
#include "platform/LocalStore.h"
#include "platform/LocalGameServices.h"
#include "platform/LocalReview.h"
#include "platform/Permissions.h"

// GAME_NAME must be a string literal macro: it is joined with its neighbours at compile time. The
// result has static lifetime, so the caller never frees it.
const char* UsageText() {
    return "usage: " GAME_NAME
           " [flags]\n"
           "  --help            show this text\n"
           "  --version         print the version\n"
           "  --headless        run without a window (no display needed)\n"
           "  --data-dir DIR    keep saves and preferences in DIR\n"
           "  --frames N        quit after N frames\n"
           "  --fixed-step      advance time 1/60 s per frame (reproducible runs)\n"
           "  --verbose         print ordinary log lines too\n"
           "  --screenshot FILE write the last frame to FILE (PNG)\n"
           "  --scene NAME      open scene NAME of the scene table after start-up, as a player reaches it\n"
           "  --draw-every-frame  headless: draw every changed frame, not only the captured ones (for comparisons)\n"
           "  --screen WxH      headless screen size in pixels (default 1080x1920)\n"
           "  --dpi N           headless screen density (default 160)\n"
           "  --remote-config URL   fetch the remote configuration from URL (file://, https, or http on 127.0.0.1)\n"
           "  --content-server URL  use the local content server at URL (remote configuration, time feed, world "
           "clock)\n"
           "  --offline         start without network: no remote configuration, device clock\n"
           "  --ads MODE        the local ad simulator: fill (default), no-fill (nothing loads),\n"
           "                    fail-show (every show fails), not-ready (loads fail until started again)\n"
           "  --ads-close SECONDS  every full-screen ad closes itself SECONDS after it opened (a video as\n"
           "                    watched to the end); 0, the default, waits for the player\n"
           "  --dev-console     show the developer console and test panels over the game (they delete\n"
           "                    downloaded content and rewrite progress); off without this flag\n"
           "  --store MODE      the local in-app store: ask (a confirm dialog; default in a window),\n"
           "                    approve (default headless), cancel, fail, invalid (paid, receipt check\n"
           "                    false), pending (paid once its receipt in Store/receipts.json says \"paid\")\n"
           "  --game-services MODE  the local game-services account: normal (default), fail (every\n"
           "                    sign-in and unlock fails), signed-out (starts signed out, no automatic sign-in)\n"
           "  --review MODE     the review dialog: normal (default), fail-request, fail-launch\n"
           "  --storage-permission MODE  storage access: granted (default), ask (the platform would still\n"
           "                    ask), denied (refused for good: the settings variant once the game has asked)\n"
           "  --drive SOCKET    testing aid: take commands (find a control, tap, back, drag, wait,\n"
           "                    screenshot, quit) from the Unix socket SOCKET, a line each, and answer them\n";
}

// A repeated flag overwrites the earlier one: --frames 5 --frames 9 gives 9. On success error is
// left untouched, so test the returned optional and not the text.
std::optional<Flags> ParseFlags(int argc, char** argv, std::string& error) {
    Flags f;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the argument after the flag and moves i onto it, so the loop does not read the
        // value as a flag. Whatever comes next is taken, even with a leading dash: --frames -5
        // reaches the range check below. At the end of the line it fills error and returns
        // nullptr, and the branch just has to return.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        // Parsing goes on after --help and --version, so a bad flag behind them still fails the
        // whole call. Acting on them is left to main.
        if (a == "--help" || a == "-h") f.help = true;
        else if (a == "--version") f.version = true;
        else if (a == "--headless") f.headless = true;
        else if (a == "--verbose") f.verbose = true;
        else if (a == "--fixed-step") f.fixedStep = true;
        else if (a == "--draw-every-frame") f.drawEveryFrame = true;
        else if (a == "--dev-console") f.devConsole = true;
        else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return std::nullopt;
            // An empty argument still counts as a value, so it needs its own check; otherwise
            // dataDir would be set, and main would take the folder as chosen.
            if (!*v) {
                error = "--data-dir needs a non-empty value";
                return std::nullopt;
            }
            f.dataDir = v;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return std::nullopt;
            char* end = nullptr;
            // strtol sets errno on overflow but does not clear it on success, so an old ERANGE
            // would reject a good number.
            errno = 0;
            long n = std::strtol(v, &end, 10);
            // The text must be a number to its last character: 12x stops at x and fails. An empty
            // value needs the first test, because there end already points at the terminating
            // zero. Zero is accepted; without the flag, frames stays unset and main passes -1.
            if (!*v || !end || *end != '\0' || errno == ERANGE || n < 0) {
                error = "--frames needs a whole number of frames, got '" + std::string(v) + "'";
                return std::nullopt;
            }
            f.frames = n;
        } else if (a == "--screenshot" || a == "--scene") {
            const char* v = value(a == "--scene" ? "--scene" : "--screenshot");
            if (!v) return std::nullopt;
            if (!*v) {
                // a still names the flag here, although value() has moved i: it views the
                // argument's own characters.
                error = std::string(a) + " needs a non-empty value";
                return std::nullopt;
            }
            (a == "--scene" ? f.scene : f.screenshot) = v;
        } else if (a == "--screen") {
            const char* v = value("--screen");
            if (!v) return std::nullopt;
            // No message is written in this branch; error is handed on to the parser for that.
            // Width and height are set together, so either both are present or neither is.
            auto size = engine::ParseScreenSize(v, error);
            if (!size) return std::nullopt;
            f.screenWidth = size->first;
            f.screenHeight = size->second;
        } else if (a == "--dpi") {
            const char* v = value("--dpi");
            if (!v) return std::nullopt;
            auto dpi = engine::ParseDpi(v, error);
            if (!dpi) return std::nullopt;
            f.dpi = *dpi;
        } else if (a == "--remote-config" || a == "--content-server") {
            // The URL is stored as typed, with no check of its form at this point.
            const char* v = value(a == "--remote-config" ? "--remote-config" : "--content-server");
            if (!v) return std::nullopt;
            (a == "--remote-config" ? f.remoteConfig : f.contentServer) = v;
        } else if (a == "--ads") {
            const char* v = value("--ads");
            if (!v) return std::nullopt;
            // The parsed mode is thrown away; this is just a test that the name is known.
            if (!platform::ParseAdSimMode(v)) {
                error = "--ads needs fill, no-fill, fail-show or not-ready, got '" + std::string(v) + "'";
                return std::nullopt;
            }
            f.ads = v;
        } else if (a == "--ads-close") {
            const char* v = value("--ads-close");
            if (!v) return std::nullopt;
            char* end = nullptr;
            errno = 0;
            const double s = std::strtod(v, &end);
            // Written as !(s >= 0) so that nan fails too, since every comparison with it is false;
            // inf fails the upper limit. 3600 itself passes, 3600.5 does not.
            if (!*v || !end || *end != '\0' || errno == ERANGE || !(s >= 0) || s > 3600) {
                error = "--ads-close needs a number of seconds from 0 to 3600, got '" + std::string(v) + "'";
                return std::nullopt;
            }
            f.adsCloseSeconds = s;
        } else if (a == "--store") {
            const char* v = value("--store");
            if (!v) return std::nullopt;
            // When the flag is absent, store stays empty, and main then picks approve for a
            // headless run or ask for a window.
            if (!platform::ParseStoreMode(v)) {
                error = "--store needs ask, approve, cancel, fail, invalid or pending, got '" + std::string(v) + "'";
                return std::nullopt;
            }
            f.store = v;
        } else if (a == "--game-services" || a == "--review" || a == "--storage-permission") {
            // An owned copy, because value() needs a zero-terminated string, and the message below
            // uses the name again.
            const std::string name(a);
            const char* v = value(name.c_str());
            if (!v) return std::nullopt;
            bool ok = false;
            // The comma stores the text even when the mode is unknown. That has no effect, since
            // the failure below returns without f.
            if (a == "--game-services") ok = platform::ParseGameServicesMode(v).has_value(), f.gameServices = v;
            else if (a == "--review") ok = platform::ParseReviewMode(v).has_value(), f.review = v;
            else ok = platform::ParseStoragePermissionMode(v).has_value(), f.storagePermission = v;
            if (!ok) {
                const char* choices = a == "--game-services" ? "normal, fail or signed-out"
                                      : a == "--review"      ? "normal, fail-request or fail-launch"
                                                             : "granted, ask or denied";
                error = name + " needs " + choices + ", got '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--drive") {
            const char* v = value("--drive");
            if (!v) return std::nullopt;
            if (!*v) {
                error = "--drive needs a non-empty value";
                return std::nullopt;
            }
            f.drive = v;
        } else if (a == "--offline") {
            f.offline = true;
        } else {
            // Stray words end up here as well, and so does --frames=5: a value must be a separate
            // argument.
            error = "unknown flag '" + std::string(a) + "' (see --help)";
            return std::nullopt;
        }
    }
    // Combinations of flags are not compared, and a scene name is still unchecked: main looks it
    // up once the scenes are registered.
    return f;
}
