// artpreview: pictures of the sample art to look at, drawn headless from the rasterised
// files and the outfit layouts: each sample model dressed in its look on its theme's
// background, and a row of thumbnails.
//   artpreview [--assets DIR] [--out DIR] [--screen WxH]
// writes <out>/dressed_<model>.png and <out>/thumbnails.png (defaults: assets, ., 540x960).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/render/PixelImage.h"
#include "tools/ArtPreview.h"

namespace {

constexpr const char* kUsage = "usage: artpreview [--assets DIR] [--out DIR] [--screen WxH]\n";

// Loads the named scene, draws a frame and saves it. The scene has to be registered under that
// name before the call.
bool Capture(engine::HarnessDraw& draw, const std::string& scene, const std::filesystem::path& out) {
    engine::SceneManager::LoadSceneNow(scene);
    if (!engine::SavePng(draw.CaptureFrame(), out)) {
        std::fprintf(stderr, "artpreview: cannot write %s\n", out.string().c_str());
        return false;
    }
    std::printf("wrote %s\n", out.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = "assets", out = ".";
    int width = 540, height = 960;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A flag given last, without its value, fails the i + 1 test and ends in the usage branch
        // below.
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--screen" && i + 1 < argc) {
            // sscanf returns how many numbers it read: 540x960 gives 2, while 540x gives 1 and is
            // refused.
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                std::fputs(kUsage, stderr);
                return 2;
            }
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // The last argument 0 keeps a value already set in the environment, so a caller can choose
    // another driver. SDL reads these variables when it initialises, so they are set before the
    // harness starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    engine::Harness harness(engine::HarnessOptions{true});
    engine::Paths::SetContent(std::filesystem::absolute(assets));
    engine::HarnessDraw draw(harness, width, height);

    const auto looks = sample_art::SampleLooks();
    // Without looks there is nothing to draw, so no thumbnails are written either.
    if (looks.empty()) return 1;
    bool ok = true;
    for (const auto& look : looks) {
        bool built = true;
        engine::SceneManager::Register("DressedModel",
                                       [&](engine::Scene& s) { built = sample_art::BuildDressedModel(s, look); });
        // Capture stands first so that it runs even after an earlier failure, and because built is
        // set while the scene is loaded. One bad picture turns the exit code to 1 without stopping
        // the rest.
        ok = Capture(draw, "DressedModel", out / ("dressed_" + look.model + ".png")) && built && ok;
    }
    bool built = true;
    engine::SceneManager::Register("Thumbnails", [&](engine::Scene& s) {
        built = sample_art::BuildThumbnailRow(s, sample_art::SampleThumbnailRow());
    });
    ok = Capture(draw, "Thumbnails", out / "thumbnails.png") && built && ok;
    return ok ? 0 : 1;
}
