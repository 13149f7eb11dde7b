#pragma once
// The authoring tool's screen: the selection panel (theme and pose dropdowns, Load), the
// loaded theme and pose, the tool buttons (camera, reset, which editing panel, Save All),
// the editing panels, the category bar and the thumbnail grid, all as immediate-mode
// panels around the model view in the middle of the window.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "tools/outfittool/EditingPanels.h"
#include "tools/outfittool/ThumbnailHandlerUI.h"
#include "tools/outfittool/ToolsManager.h"

namespace QLN::ModelTools {

class CanvasButtonUI {
public:
    void InitCanvasButton(MyGame::Category category, const std::filesystem::path& artFolder);
    void OnToggleValueChanged(bool isOn);
    int SortOrder() const { return ToolsManager::GetSortOrder(m_category); }
    // The icon picture of a category (the dress icon for any other value).
    static std::string GetIcon(MyGame::Category category);
    MyGame::Category m_category = MyGame::Category::Dress;
    std::string name;
    SpriteRef icon;
    bool isOn = false;  // selected look when on
};

class SideCanvasHandlerUI {
public:
    // The bar's layout (the template's).
    static constexpr float kWidth = 100, kSpacing = 5, kPaddingTop = 10, kPaddingBottom = 10, kButtonHeight = 80;
    void InitSideCanvas();
    // Switches one category on (the others off) and opens its thumbnails.
    void Select(size_t index);
    std::vector<CanvasButtonUI> m_canvasButtonUIList;
    float width = 0, height = 0;
    bool shown = false;
    std::filesystem::path artFolder;
};

class MainUIHandler {
public:
    MainUIHandler();
    ~MainUIHandler();
    MainUIHandler(const MainUIHandler&) = delete;
    MainUIHandler& operator=(const MainUIHandler&) = delete;
    static MainUIHandler* Instance;

    void InitThemeDropDown(const std::vector<std::string>& options);
    void InitModelDropDown(const std::vector<std::string>& options);
    void OnThemeDropdownValueChanged(int value);
    void OnModelDropdownValueChanged(int value);
    void OnClickOpenButton();
    void OnClickCloseButton();
    void OnClickLoadButton();
    void LoadCanvasPanel();
    void OnClickToggleCameraButton();
    void OnClickResetItems();
    void OnClickToggleTools();
    void OnClickSaveAllDataButton();
    void OnCanvasSelected(MyGame::Category category);
    void ApplyBG(const SpriteRef& sprite);

    // Draws the whole screen (in an immediate-mode frame).
    void Draw();

    LayeringToolsUI layeringToolsUI;
    CordinationToolsUI cordinationToolsUI;
    SideCanvasHandlerUI m_sideCanvasHandlerUI;
    ThumbnailHandlerUI m_thumbnailHandlerUI;
    std::vector<std::string> m_themesList, m_modelsList;
    int m_themeIndex = 0, m_modelIndex = 0;  // dropdown entries (0: the placeholder)
    std::string m_currentSelectedTheme, m_currentSelectedModel;
    std::string m_currentThemeText, m_currentModelText;
    std::string m_currentToolsText = "Toggle to\nCoordination Tools";
    bool m_selectionPanelShown = true;
    bool m_loadEnabled = false;
    bool m_coordinationShown = false;
    // Where Save All writes ("Outfit/" under it) and what the last one did.
    std::filesystem::path dataFolder;
    std::string saveText;
    std::optional<SaveReport> lastSave;
};

}  // namespace QLN::ModelTools
