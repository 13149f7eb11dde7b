#pragma once
// The authoring tool put together: the data, one model per pose from the rasterised art,
// the content tree from the staged authoring folder, the model view in the middle of the
// window and the immediate-mode screen around it.
#include <filesystem>
#include <memory>
#include <string>

#include "tools/outfittool/MainUIHandler.h"
#include "tools/outfittool/ToolsManager.h"

namespace engine {
class Application;
class Display;
class ImGuiLayer;
}  // namespace engine

namespace QLN::ModelTools {

struct OutfitToolOptions {
    std::filesystem::path artFolder;      // rasterised art (models/<pose>/, ui/)
    std::filesystem::path contentFolder;  // <Theme>/<pose>/<Category>/<picture>.png
    std::filesystem::path dataFolder;     // Save All writes Outfit/ here
};

// The window (and headless target) size of the tool.
inline constexpr int kToolWidth = 1600, kToolHeight = 900;

class OutfitToolScreen {
public:
    static constexpr const char* kSceneName = "OutfitTool";
    // Builds everything and opens the tool's scene on the display.
    OutfitToolScreen(engine::Display& display, engine::Application& app, const OutfitToolOptions& options);
    ~OutfitToolScreen();

    // Chooses the theme and pose in the dropdowns and presses Load, as an author does;
    // false when a name is not offered.
    bool Load(const std::string& theme, const std::string& pose);

    ToolsManager tools;
    MainUIHandler ui;

private:
    std::unique_ptr<engine::ImGuiLayer> m_layer;
};

// The authoring folder beside the program (or one folder up, in the build tree).
std::filesystem::path DefaultContentFolder();

}  // namespace QLN::ModelTools
