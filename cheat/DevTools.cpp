/*
 * Draws the console window and the chosen test panel through an ImGui layer that calls Draw back.
 * Draw shows either the full console or a small button that reopens it, then hands over to
 * DrawTestPanel, which places its windows on the GUIControls grid. Button presses go straight to
 * the console and test objects held as members, and lastAction carries the result to the line
 * shown in the console.
 */
#include "cheat/DevTools.h"

#include <imgui.h>

#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/imgui/ImGuiLayer.h"

namespace QLN::Cheat {

namespace {
// Points at the instance built last, without owning it.
DevTools* g_tools = nullptr;
// The position in this list is the value of testPanel, so its order must match the numbers tested
// in DrawTestPanel.
constexpr const char* kPanels[] = {"None", "ByteBufferTest", "AssetBundleAPITest", "TestApplyRandomItems"};
}  // namespace

DevTools::DevTools(engine::Display& display, engine::Application& app) {
    // Sized for the target: 17 px type in a 960 px high window, twice that on 1920.
    const float k = std::max(1.0f, static_cast<float>(display.GetRenderer().OutputHeight()) / 960.0f);
    engine::ImGuiLayerOptions options;
    options.fontPixels = 17 * k * console.scale;
    options.uiScale = k * console.scale;
    m_layer = std::make_unique<engine::ImGuiLayer>(display, app, options);
    // The callback holds this object's address, so the object must stay in place for as long as
    // the layer lives.
    m_layer->AddPanel([this] { Draw(); });
    g_tools = this;
    engine::Log::Info(std::string(DevConsole::DEBUG_TAG) + "the developer console is on");
}

// The layer goes first, since its callback draws from the other members. The pointer is cleared
// only if it still names this object, so a newer instance keeps its place.
DevTools::~DevTools() {
    m_layer.reset();
    if (g_tools == this) g_tools = nullptr;
}

DevTools* DevTools::Instance() { return g_tools; }

void DevTools::Draw() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The grid takes the display size once and keeps it until GUIControls::Reset clears the flag.
    if (!GUIControls::Inited()) GUIControls::Init(display.x, display.y);
    if (!console.shown) {
        // The pivot (1, 0) anchors the top right corner: on a display 1080 wide the window's right
        // edge sits at 1070 whatever its width.
        ImGui::SetNextWindowPos(ImVec2(display.x - 10, 10), ImGuiCond_Always, ImVec2(1, 0));
        ImGui::Begin("##devconsole-open", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
        if (ImGui::Button("Dev console")) console.shown = true;
        ImGui::End();
        // The test panel stays usable while the console is closed.
        DrawTestPanel();
        return;
    }
    // Applies only while ImGui has no position for this window, so it can be dragged elsewhere
    // afterwards.
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.05f, display.y * 0.62f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(display.x * 0.9f, 0), ImGuiCond_FirstUseEver);
    ImGui::Begin("Developer console", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextWrapped("These controls delete downloads and rewrite progress.");
    if (ImGui::Button("Delete the test level's downloads")) {
        const auto deleted = console.OnClickTest();
        lastAction =
            "Deleted " + std::to_string(deleted.size()) + " bundles of level " + std::to_string(DevConsole::kTestLevel);
    }
    if (ImGui::Button("Complete the single-player levels")) {
        console.OnClickAutoCompleteLevel();
        lastAction = "Single-player levels completed";
    }
    // Read afresh on each draw, so the box shows the stored value; after a click, daily already
    // holds the new one.
    bool daily = DevConsole::USE_DAILY_REWARD_TIME();
    if (ImGui::Checkbox("Daily reward timer", &daily)) console.OnValueChangedDailyRewardToggle(daily);
    ImGui::Combo("Test panel", &testPanel, kPanels, IM_ARRAYSIZE(kPanels));
    if (!lastAction.empty()) ImGui::TextUnformatted(lastAction.c_str());
    if (ImGui::Button("Close")) console.OnClickCloseButton();
    ImGui::End();
    DrawTestPanel();
}

void DevTools::DrawTestPanel() {
    if (testPanel == 0) return;
    std::vector<TestButton> buttons;
    if (testPanel == 1) buttons = ByteBufferTest::Buttons();
    else if (testPanel == 2) buttons = AssetBundleAPITest::Buttons();
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    // This panel has no buttons: it shows progress texts in the place of button 1 and returns
    // before the grid is drawn.
    if (testPanel == 3) {
        testApplyRandomItems.ShowDownloadProgress();
        const GuiRect r = GUIControls::GetButtonRect(1);
        ImGui::SetNextWindowPos(ImVec2(r.x, r.y));
        ImGui::Begin("TestApplyRandomItems", nullptr,
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
        ImGui::TextUnformatted(testApplyRandomItems.m_levelText.c_str());
        ImGui::TextUnformatted(testApplyRandomItems.m_downloadText.c_str());
        ImGui::TextUnformatted(testApplyRandomItems.m_eventTypeText.c_str());
        // With no download total the bar stays empty instead of dividing by zero; 3 of 12 gives
        // 0.25.
        ImGui::ProgressBar(
            testApplyRandomItems.sliderMax > 0 ? testApplyRandomItems.sliderValue / testApplyRandomItems.sliderMax : 0);
        ImGui::End();
        return;
    }
    for (const TestButton& b : buttons) {
        const GuiRect r = GUIControls::GetButtonRect(b.gridNumber);
        ImGui::SetNextWindowPos(ImVec2(r.x, r.y));
        ImGui::SetNextWindowSize(ImVec2(r.width, r.height));
        // Without padding the button fills its window exactly. The style is popped after End in
        // the same pass, keeping the stack balanced.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        // ImGui tells windows apart by name, so panel and grid number together give each button a
        // window of its own, such as "##test1_3".
        ImGui::Begin((std::string("##test") + std::to_string(testPanel) + "_" + std::to_string(b.gridNumber)).c_str(),
                     nullptr, flags);
        if (ImGui::Button(b.label, ImVec2(r.width, r.height))) {
            if (testPanel == 1) byteBufferTest.OnButton(b.gridNumber);
            else assetBundleAPITest.OnButton(b.gridNumber);
            lastAction = std::string(b.label) + " pressed";
        }
        ImGui::End();
        ImGui::PopStyleVar();
    }
}

}  // namespace QLN::Cheat
