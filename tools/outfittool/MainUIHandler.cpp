/*
 * Draws the tool's panels afresh each frame and turns clicks into calls on the handlers above
 * Draw, which change panel state or pass the request to ToolsManager::Instance. Loading runs in a
 * circle: the dropdowns store the chosen names, Load hands them to the manager, and the manager's
 * onLoaded callback comes back through LoadCanvasPanel to rebuild the category bar. Choosing a
 * category there opens the thumbnail grid. The constructor publishes the object as Instance and
 * hooks it into CharacterHandler, so that both editing panels follow the current item; the
 * destructor takes those hooks out again. A ToolsManager has to exist before the constructor runs
 * for onLoaded to be hooked there.
 */
#include "tools/outfittool/MainUIHandler.h"

#include <imgui.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/imgui/ImGuiLayer.h"
#include "engine/render/Sprite.h"

namespace QLN::ModelTools {

using MyGame::Category;
using MyGame::GameVariables;

MainUIHandler* MainUIHandler::Instance = nullptr;

namespace {
constexpr const char* kTag = "[MainUIHandler:] ";
constexpr float kLeftWidth = 420;
constexpr float kRightWidth = 540;

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A sprite as an immediate-mode picture (an empty box when it cannot be read).
void Picture(const SpriteRef& sprite, ImVec2 size) {
    const auto picture = sprite ? sprite->Picture() : nullptr;
    if (!picture) {
        ImGui::Dummy(size);
        return;
    }
    // Fitted inside size, aspect kept.
    const engine::Vec2 s = picture->Size();
    // The smaller ratio wins, so the picture touches the box on one axis and is centred on the
    // other. A 200 by 400 picture in a 100 by 100 box gets k = min(0.5, 0.25) = 0.25, is drawn 50
    // by 100 and shifts right by 25. The floor of 1 keeps an empty picture from dividing by zero.
    const float k = std::min(size.x / std::max(s.x, 1.0f), size.y / std::max(s.y, 1.0f));
    const ImVec2 fit(s.x * k, s.y * k);
    const ImVec2 at = ImGui::GetCursorPos();
    ImGui::SetCursorPos(ImVec2(at.x + (size.x - fit.x) / 2, at.y + (size.y - fit.y) / 2));
    const auto ref = engine::ImGuiLayer::Image(*picture);
    ImGui::Image(ref.textureId, fit, ImVec2(ref.u0, ref.v0), ImVec2(ref.u1, ref.v1));
    // Image advances the cursor from the fitted picture's own place and height. Setting it below
    // the full box instead gives the same vertical step as the Dummy branch, whatever the
    // picture's shape.
    ImGui::SetCursorPos(ImVec2(at.x, at.y + size.y + ImGui::GetStyle().ItemSpacing.y));
}
}  // namespace

// Returns a name without extension, which InitCanvasButton uses both as the sprite's name and,
// with ".png" added, as its path under the art folder. A category newly added to the enumeration
// shows the dress icon until it is listed here.
std::string CanvasButtonUI::GetIcon(Category category) {
    switch (category) {
        case Category::Dress:
        case Category::Top:
        case Category::Bottom:
        case Category::Shoes:
        case Category::Bag:
        case Category::Hair:
        case Category::Accessory:
        case Category::Jewellery:
        case Category::Prop:
        case Category::Eyes:
        case Category::Lips:
        case Category::BG:
        case Category::Skintone: return "ui/icon_cat_" + Lower(CategoryName(category));
        default: return "ui/icon_cat_dress";  // Beach has no icon of its own
    }
}

void CanvasButtonUI::InitCanvasButton(Category category, const std::filesystem::path& artFolder) {
    m_category = category;
    name = CategoryName(category);
    const std::string iconName = GetIcon(category);
    icon = std::make_shared<ToolSprite>(iconName, artFolder / (iconName + ".png"));
}

// Switching on also opens the category's thumbnails; switching off changes the button's look alone
// and leaves the grid as it is.
void CanvasButtonUI::OnToggleValueChanged(bool on) {
    isOn = on;
    if (on && MainUIHandler::Instance) MainUIHandler::Instance->m_thumbnailHandlerUI.InitThumbnailItems(m_category);
}

// Rebuilds the bar from scratch, so references to earlier buttons become invalid and no category
// is on afterwards. The stable sort keeps the manager's order between categories of equal sort
// order.
void SideCanvasHandlerUI::InitSideCanvas() {
    m_canvasButtonUIList.clear();
    std::vector<Category> categories;
    if (ToolsManager::Instance) categories = ToolsManager::Instance->GetCanvasList();
    std::stable_sort(categories.begin(), categories.end(), [](Category a, Category b) {
        return ToolsManager::GetSortOrder(a) < ToolsManager::GetSortOrder(b);
    });
    for (Category c : categories) {
        CanvasButtonUI b;
        b.InitCanvasButton(c, artFolder);
        m_canvasButtonUIList.push_back(std::move(b));
    }
    const float n = static_cast<float>(m_canvasButtonUIList.size());
    if (n > 0) {
        width = kWidth;
        // One spacing and one button height per category plus the two paddings: three categories
        // give 5 * 3 + 10 + 10 + 80 * 3 = 275.
        height = kSpacing * n + kPaddingTop + kPaddingBottom + kButtonHeight * n;
        shown = true;
    } else {
        shown = false;
    }
}

// The other buttons go off before the chosen one goes on, which keeps at most one category on.
// Selecting the category that is already on opens its thumbnails again.
void SideCanvasHandlerUI::Select(size_t index) {
    if (index >= m_canvasButtonUIList.size()) return;
    for (size_t i = 0; i < m_canvasButtonUIList.size(); ++i)
        if (i != index && m_canvasButtonUIList[i].isOn) m_canvasButtonUIList[i].OnToggleValueChanged(false);
    m_canvasButtonUIList[index].OnToggleValueChanged(true);
}

MainUIHandler::MainUIHandler() {
    if (Instance) engine::Log::Error(std::string(kTag) + "a second MainUIHandler replaces the first");
    Instance = this;
    // Both panels are pointed at the same item, including the hidden one, so toggling between them
    // keeps the item. These callbacks hold this, so the object has to stay at its address while
    // they are set.
    CharacterHandler::PointPanels = [this](const std::string& id, Category c, const RendererRef& r) {
        layeringToolsUI.InitItem(id, c, r);
        cordinationToolsUI.InitItem(id, c, r);
    };
    CharacterHandler::OnItemRemoved = [this](Category c, const std::string& id) {
        m_thumbnailHandlerUI.ItemRemoved(c, id);
    };
    if (ToolsManager::Instance) ToolsManager::Instance->onLoaded = [this] { LoadCanvasPanel(); };
    cordinationToolsUI.ItemDetails();
}

MainUIHandler::~MainUIHandler() {
    // When a second handler has taken over, Instance and the hooks belong to it, and destroying
    // the first must not clear them.
    if (Instance == this) {
        Instance = nullptr;
        CharacterHandler::PointPanels = nullptr;
        CharacterHandler::OnItemRemoved = nullptr;
        if (ToolsManager::Instance) ToolsManager::Instance->onLoaded = nullptr;
    }
}

void MainUIHandler::InitThemeDropDown(const std::vector<std::string>& options) { m_themesList = options; }
void MainUIHandler::InitModelDropDown(const std::vector<std::string>& options) { m_modelsList = options; }

// Takes the dropdown's index, where 0 is the placeholder and entry i of the list is i + 1: with
// two themes, value 2 picks m_themesList[1], while 3 is out of range and clears the choice. Calls
// made while the selection panel is closed are ignored, so code that drives this has to open the
// panel first.
void MainUIHandler::OnThemeDropdownValueChanged(int value) {
    if (!m_selectionPanelShown) return;
    m_themeIndex = value;
    // The placeholder entry names nothing: nothing is chosen.
    if (value <= 0 || value > static_cast<int>(m_themesList.size())) m_currentSelectedTheme.clear();
    else m_currentSelectedTheme = m_themesList[static_cast<size_t>(value - 1)];
    engine::Log::Info(std::string(kTag) + "theme " + m_currentSelectedTheme);
    m_loadEnabled = !m_currentSelectedTheme.empty() && !m_currentSelectedModel.empty();
}

void MainUIHandler::OnModelDropdownValueChanged(int value) {
    if (!m_selectionPanelShown) return;
    m_modelIndex = value;
    if (value <= 0 || value > static_cast<int>(m_modelsList.size())) m_currentSelectedModel.clear();
    else m_currentSelectedModel = m_modelsList[static_cast<size_t>(value - 1)];
    engine::Log::Info(std::string(kTag) + "model " + m_currentSelectedModel);
    m_loadEnabled = !m_currentSelectedTheme.empty() && !m_currentSelectedModel.empty();
}

void MainUIHandler::OnClickOpenButton() {
    m_selectionPanelShown = true;
    // The earlier picks are kept, but Load stays off until a dropdown handler runs again and
    // re-evaluates both names. Clicking the entry already chosen is enough, since the dropdown
    // reports clicks rather than changes.
    m_loadEnabled = false;
}

void MainUIHandler::OnClickCloseButton() { m_selectionPanelShown = false; }

void MainUIHandler::OnClickLoadButton() {
    if (!m_loadEnabled || !ToolsManager::Instance) return;
    OnClickCloseButton();
    // The loaded names are kept apart from the selected ones, so later picks in the dropdowns do
    // not alter what the screen shows as loaded.
    m_currentThemeText = m_currentSelectedTheme;
    m_currentModelText = m_currentSelectedModel;
    ToolsManager::Instance->StartLoadingCanvasItems(GameVariables::GetSubCategoryByName(m_currentSelectedTheme),
                                                    GameVariables::GetCharacterPoseByModelName(m_currentSelectedModel));
}

void MainUIHandler::LoadCanvasPanel() {
    m_sideCanvasHandlerUI.InitSideCanvas();
    m_thumbnailHandlerUI.ResetValues();
    // The thumbnails belong to the previous load, so the grid stays hidden until a category is
    // chosen on the new bar.
    m_thumbnailHandlerUI.shown = false;
}

void MainUIHandler::OnClickToggleCameraButton() {
    if (ToolsManager::Instance) ToolsManager::Instance->ToggleCamera(false);
}

void MainUIHandler::OnClickResetItems() {
    if (ToolsManager::Instance) ToolsManager::Instance->ResetCharacter();
    // The marks are cleared directly on the thumbnails, without going through the grid's Choose.
    // Draw highlights a cell by m_selected alone.
    for (auto& t : m_thumbnailHandlerUI.thumbnailsUIList) t.isOn = t.m_selected = false;
}

// The button's text names the panel that the next click will bring, not the one in view. The panel
// coming into view refreshes its details, because the item may have been edited in the other one
// meanwhile.
void MainUIHandler::OnClickToggleTools() {
    if (m_coordinationShown) {
        m_coordinationShown = false;
        m_currentToolsText = "Toggle to\nCoordination Tools";
        layeringToolsUI.ItemDetails();
    } else {
        m_coordinationShown = true;
        m_currentToolsText = "Toggle to\nLayering Tools";
        cordinationToolsUI.ItemDetails();
    }
}

void MainUIHandler::OnClickSaveAllDataButton() {
    lastSave = ToolsManager::SaveAllOutfitDataJSON(dataFolder);
    if (lastSave->Ok()) {
        saveText =
            "Saved " + std::to_string(lastSave->written.size()) + " files to " + (dataFolder / "Outfit").string();
    } else {
        // A save can succeed in part: the files written are still counted, and each failed
        // category follows on a line of its own with its reason.
        saveText = "Saved " + std::to_string(lastSave->written.size()) + " files; not saved:";
        for (const auto& [c, why] : lastSave->failed) saveText += "\n" + CategoryName(c) + ": " + why;
    }
    engine::Log::Info(std::string(kTag) + saveText);
}

void MainUIHandler::OnCanvasSelected(Category category) { m_thumbnailHandlerUI.InitThumbnailItems(category); }

// ModelView draws this sprite behind the model; a null sprite leaves just the plain backdrop.
void MainUIHandler::ApplyBG(const SpriteRef& sprite) {
    if (ToolsManager::Instance) ToolsManager::Instance->m_backgroundImage = sprite;
}

// Must run inside an ImGui frame. Handlers are called in the middle of drawing, so a click already
// affects whatever is drawn after it in the same frame: choosing a category can show the grid
// further down at once.
void MainUIHandler::Draw() {
    ToolsManager* tools = ToolsManager::Instance;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;

    // Left column: selection, loaded names, tool buttons, the editing panel.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kLeftWidth, display.y));
    ImGui::Begin("Outfit tool", nullptr, fixed);
    if (m_selectionPanelShown) {
        ImGui::TextUnformatted("Theme and pose");
        auto dropdown = [](const char* label, const std::vector<std::string>& list, int index,
                           const char* placeholder) {
            // -1 means that nothing was clicked this frame. It has to differ from 0, which is a
            // real choice of the placeholder, so the callers test for v >= 0.
            int chosen = -1;
            const char* preview = index > 0 && index <= static_cast<int>(list.size())
                                      ? list[static_cast<size_t>(index - 1)].c_str()
                                      : placeholder;
            if (ImGui::BeginCombo(label, preview)) {
                if (ImGui::Selectable(placeholder, index == 0)) chosen = 0;
                for (size_t i = 0; i < list.size(); ++i)
                    if (ImGui::Selectable(list[i].c_str(), index == static_cast<int>(i + 1)))
                        chosen = static_cast<int>(i + 1);
                ImGui::EndCombo();
            }
            return chosen;
        };
        if (int v = dropdown("Theme", m_themesList, m_themeIndex, "Choose a theme"); v >= 0)
            OnThemeDropdownValueChanged(v);
        if (int v = dropdown("Model", m_modelsList, m_modelIndex, "Choose a pose"); v >= 0)
            OnModelDropdownValueChanged(v);
        // BeginDisabled and EndDisabled are called unconditionally because ImGui needs them
        // paired, even when the click between them closes the panel.
        ImGui::BeginDisabled(!m_loadEnabled);
        if (ImGui::Button("Load", ImVec2(120, 0))) OnClickLoadButton();
        ImGui::EndDisabled();
        ImGui::SameLine();
        if (ImGui::Button("Close", ImVec2(120, 0))) OnClickCloseButton();
    } else if (ImGui::Button("Open", ImVec2(120, 0))) {
        OnClickOpenButton();
    }
    ImGui::Separator();
    ImGui::Text("Theme: %s", m_currentThemeText.empty() ? "-" : m_currentThemeText.c_str());
    ImGui::Text("Pose: %s", m_currentModelText.empty() ? "-" : m_currentModelText.c_str());
    ImGui::Separator();
    const ImVec2 tool(190, 44);
    if (ImGui::Button(tools && tools->m_zoomedCameraActive ? "Full figure" : "Zoom", tool)) OnClickToggleCameraButton();
    ImGui::SameLine();
    if (ImGui::Button("Reset", tool)) OnClickResetItems();
    if (ImGui::Button(m_currentToolsText.c_str(), tool)) OnClickToggleTools();
    ImGui::SameLine();
    if (ImGui::Button("Save All", tool)) OnClickSaveAllDataButton();
    ImGui::Separator();

    // Chosen after the toggle button has been handled, so a click on it shows the new panel in
    // this very frame. The cast gives both branches a common type, which two sibling classes do
    // not have by themselves.
    EditingPanel& panel = m_coordinationShown ? static_cast<EditingPanel&>(cordinationToolsUI) : layeringToolsUI;
    ImGui::TextUnformatted(m_coordinationShown ? "Coordination" : "Layering");
    ImGui::Text("Item: %s", panel.m_itemText.c_str());
    const ImVec2 step(90, 36);
    if (m_coordinationShown) {
        ImGui::TextUnformatted(cordinationToolsUI.m_cordinationText.c_str());
        if (ImGui::Button("Left", step)) cordinationToolsUI.OnClickMoveHorizontal(false);
        ImGui::SameLine();
        if (ImGui::Button("Right", step)) cordinationToolsUI.OnClickMoveHorizontal(true);
        ImGui::SameLine();
        if (ImGui::Button("Up", step)) cordinationToolsUI.OnClickMoveVertical(true);
        ImGui::SameLine();
        if (ImGui::Button("Down", step)) cordinationToolsUI.OnClickMoveVertical(false);
        if (ImGui::Button("Scale +", step)) cordinationToolsUI.OnClickScale(true);
        ImGui::SameLine();
        if (ImGui::Button("Scale -", step)) cordinationToolsUI.OnClickScale(false);
        // The slider edits a copy, and the step changes through OnSliderValueChanged alone. The
        // logarithmic scale gives the small steps room, as the range spans four powers of ten.
        float value = cordinationToolsUI.threshold;
        if (ImGui::SliderFloat("Step", &value, 0.001f, 10.0f, "%.3f", ImGuiSliderFlags_Logarithmic))
            cordinationToolsUI.OnSliderValueChanged(value);
        ImGui::Text("Step: %s", cordinationToolsUI.m_thresholdText.c_str());
    } else {
        ImGui::TextUnformatted(layeringToolsUI.m_layerText.c_str());
        if (ImGui::Button("Layer +", step)) layeringToolsUI.OnClickLayerPlus();
        ImGui::SameLine();
        if (ImGui::Button("Layer -", step)) layeringToolsUI.OnClickLayerMinus();
    }
    if (ImGui::Button("Save", step)) panel.OnClickSaveItem();
    ImGui::SameLine();
    if (ImGui::Button("Remove", step)) panel.OnClickRemoveItem();
    // Texts go through "%s" so that a percent sign inside them is not read as a format.
    if (!panel.m_noticeText.empty()) ImGui::TextWrapped("%s", panel.m_noticeText.c_str());
    ImGui::Separator();
    if (tools && !tools->statusText.empty()) ImGui::TextWrapped("%s", tools->statusText.c_str());
    if (!saveText.empty()) ImGui::TextWrapped("%s", saveText.c_str());
    ImGui::End();

    // Right column: the category bar and the thumbnail grid beside it.
    const float right = display.x - kRightWidth;
    if (m_sideCanvasHandlerUI.shown) {
        ImGui::SetNextWindowPos(ImVec2(right, 0));
        ImGui::SetNextWindowSize(
            ImVec2(m_sideCanvasHandlerUI.width + 16, std::min(m_sideCanvasHandlerUI.height + 16, display.y)));
        ImGui::Begin("Categories", nullptr, fixed | ImGuiWindowFlags_NoTitleBar);
        for (size_t i = 0; i < m_sideCanvasHandlerUI.m_canvasButtonUIList.size(); ++i) {
            CanvasButtonUI& b = m_sideCanvasHandlerUI.m_canvasButtonUIList[i];
            ImGui::PushID(static_cast<int>(i));
            // Taken before the Selectable moves the cursor, and in screen coordinates, because the
            // draw list does not work relative to the window. The icon and name are painted
            // afterwards and so lie over the highlight.
            const ImVec2 at = ImGui::GetCursorScreenPos();
            if (ImGui::Selectable("##cat", b.isOn, 0,
                                  ImVec2(SideCanvasHandlerUI::kWidth - 16, SideCanvasHandlerUI::kButtonHeight)))
                m_sideCanvasHandlerUI.Select(i);
            // IsItemHovered refers to the last item submitted, so it has to follow the Selectable
            // directly.
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", b.name.c_str());
            if (auto icon = b.icon ? b.icon->Picture() : nullptr) {
                const auto ref = engine::ImGuiLayer::Image(*icon);
                ImGui::GetWindowDrawList()->AddImage(ref.textureId, ImVec2(at.x + 12, at.y + 8),
                                                     ImVec2(at.x + 72, at.y + 68), ImVec2(ref.u0, ref.v0),
                                                     ImVec2(ref.u1, ref.v1));
            }
            ImGui::GetWindowDrawList()->AddText(ImVec2(at.x + 4, at.y + 64), IM_COL32(255, 255, 255, 255),
                                                b.name.c_str());
            ImGui::PopID();
        }
        ImGui::End();
    }
    ThumbnailHandlerUI& grid = m_thumbnailHandlerUI;
    if (grid.shown) {
        const float gridX = right + SideCanvasHandlerUI::kWidth + 24;
        ImGui::SetNextWindowPos(ImVec2(gridX, 0));
        ImGui::SetNextWindowSize(ImVec2(display.x - gridX, grid.contentHeight + 70));
        // ImGui derives the window's identity from the part after "###" alone, so it remains the
        // same window while the title changes with the category.
        ImGui::Begin(("Items: " + CategoryName(grid.m_category) + "###items").c_str(), nullptr,
                     fixed | ImGuiWindowFlags_HorizontalScrollbar);
        ImGui::SetCursorPos(ImVec2(ImGui::GetCursorPos().x + ThumbnailHandlerUI::kLeftPadding,
                                   ImGui::GetCursorPos().y + grid.topPadding));
        const ImVec2 origin = ImGui::GetCursorPos();
        for (size_t i = 0; i < grid.thumbnailsUIList.size(); ++i) {
            ThumbnailUI& t = grid.thumbnailsUIList[i];
            // With two rows the cells fill column by column: index 5 lands in column 2, row 1.
            // With one row the index is the column.
            const int col = grid.rows == 1 ? static_cast<int>(i) : static_cast<int>(i) / 2;
            const int row = grid.rows == 1 ? 0 : static_cast<int>(i) % 2;
            ImGui::SetCursorPos(
                ImVec2(origin.x + static_cast<float>(col) * (grid.cellWidth + ThumbnailHandlerUI::kSpacingX),
                       origin.y + static_cast<float>(row) * (grid.cellHeight + ThumbnailHandlerUI::kSpacingY)));
            ImGui::PushID(static_cast<int>(i));
            const ImVec2 at = ImGui::GetCursorScreenPos();
            // The reference t is still read after Choose, so Choose must not add, remove or
            // reallocate thumbnails. The index pushed above keeps the equal "##thumb" labels
            // apart.
            if (ImGui::Selectable("##thumb", t.m_selected, 0, ImVec2(grid.cellWidth, grid.cellHeight))) grid.Choose(i);
            ImGui::SetCursorScreenPos(ImVec2(at.x + 5, at.y + 5));
            Picture(t.m_thumbnailDetail.thumbSprite, ImVec2(t.iconWidth, t.iconHeight));
            ImDrawList* draw = ImGui::GetWindowDrawList();
            draw->AddText(ImVec2(at.x + 6, at.y + 4), IM_COL32(255, 255, 255, 255), t.m_itemName.c_str());
            if (t.m_selected)
                draw->AddRect(at, ImVec2(at.x + grid.cellWidth, at.y + grid.cellHeight), IM_COL32(255, 80, 160, 255), 4,
                              0, 4);
            ImGui::PopID();
        }
        ImGui::SetCursorPos(origin);
        // Moving the cursor does not by itself reserve space; this item covers the whole grid so
        // that the window knows how far it can scroll.
        ImGui::Dummy(ImVec2(grid.contentWidth, grid.rows * (grid.cellHeight + ThumbnailHandlerUI::kSpacingY)));
        ImGui::End();
    }
}

}  // namespace QLN::ModelTools
