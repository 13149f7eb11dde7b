#pragma once
// Test panels over the game (made only with --dev-console): immediate-mode buttons that
// exercise the byte buffer and the bundle interface by hand, a download readout, and the
// grid that places such buttons in the upper part of the screen above a log window.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Table.h"

namespace engine {
class Sprite;
}

namespace QLN::Cheat {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const GuiRect&) const = default;
};

// All values in pixels of the screen (origin top-left), except the percentages.
class GUIControls {
public:
    // The screen size, taken once on first use (Init sets it, tests too).
    static void Init(float screenWidth, float screenHeight);
    static bool Inited() { return _inited; }
    static int Cols() { return _cols; }
    static void Cols(int v) { _cols = v; }
    static int Rows() { return _rows; }
    static void Rows(int v) { _rows = v; }
    static inline float _borderPad = 5, _colsPad = 1.5f, _rowPad = 1.5f;
    static inline bool needLogWindow = true;
    static inline float logWindowPercent = 0.35f;

    static std::pair<float, float> GetButtonDimensions();
    static std::pair<float, float> GetButtonPosition(int row, int col);
    static GuiRect GetButtonRect(int num);
    static GuiRect GetBox();
    static GuiRect GetArrowRect(int off);
    static GuiRect GetClearButtonRect();
    static GuiRect GetSaveButtonRect();
    // Back to the first-use state (tests).
    static void Reset();

private:
    static inline float _screenWidth = 0, _screenHeight = 0;
    static inline bool _inited = false;
    static inline int _cols = 2, _rows = 8;
    static inline GuiRect clearButtonRect{}, saveButtonRect{};
};

// One button of a test panel: its grid number and label.
struct TestButton {
    int gridNumber;
    const char* label;
};

class ByteBufferTest {
public:
    int bufferSize = 100;
    static std::vector<TestButton> Buttons() {
        return {{1, "Set Buffer size"}, {2, "Init Buffer"}, {3, "Create Sprites"}};
    }
    void OnButton(int gridNumber);
    // "Create Sprites": the sample pictures of the content's AssetPacks/ByteBuffer/Samples
    // shown under a "Sprites" object of the active scene; returns the sprite names.
    std::vector<std::string> CreateSprites();
};

class AssetBundleAPITest {
public:
    static std::vector<TestButton> Buttons() { return {{1, "Init"}, {2, "Cache"}, {7, "top_44"}, {8, "Clear"}}; }
    void OnButton(int gridNumber);
    std::shared_ptr<engine::Sprite> contentPiece;
};

class TestApplyRandomItems {
public:
    // The download readout, from the pack downloader when one runs.
    void ShowDownloadProgress();
    void DownloadProgress(int, int) { ShowDownloadProgress(); }
    // Collects, per item category of the current level in order, the shop items of single
    // player found in the level's bundles (nothing is put on the model).
    void ApplyAllFreeItems();
    std::vector<std::vector<Table>> m_allTableList;
    bool m_downloadPanelShown = false;
    float sliderMax = 0, sliderValue = 0;
    std::string m_levelText, m_downloadText, m_eventTypeText;
};

}  // namespace QLN::Cheat
