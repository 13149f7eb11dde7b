/*
 * Declares the cell, the galleries, the tab bar and the preview that together show saved look
 * pictures. StylePanelBase holds all of the paging, while its derived classes supply the folder,
 * the mode and, for two of them, a report when shown. The tab bar activates one gallery at a time,
 * and that activation is what starts its loading. The raw pointers refer to scene objects that
 * these classes do not delete.
 */
#pragma once
// The looks tab of the profile screen: one gallery per mode of the saved look pictures,
// four at a time with a show-more button, and the full-screen preview of one picture with
// share, replay (style-diary looks) and close.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
// Forward declarations are enough, since the header names these types only through pointers,
// references and shared_ptr.
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class Label;
class ScrollView;
class Sprite;
class Toggle;
}  // namespace engine

// A gallery cell: the picture, its event name and score.
class MyLooksStylePrefab : public engine::Behaviour {
public:
    engine::Image* m_looksImage = nullptr;
    engine::Label* m_scoreText = nullptr;
    engine::Label* m_eventNameText = nullptr;
    MyGame::GameMode m_gameMode = MyGame::GameMode::SinglePlayer;
    // m_level is the number from the file name; levelOrder is its place in the mode's display
    // order, -1 when it has none.
    int m_level = 0, m_score = 0, levelOrder = 0;
    std::filesystem::path m_file;  // the picture's file (for sharing it whole)
    void InitMyLookStyle(int level, int score, std::shared_ptr<engine::Sprite> sprite, MyGame::GameMode gameMode);
    void OnClickLooksButton();
};

// A derived Awake must call InitFolderPath. With an empty path the folder check fails and the
// gallery shows only its no-looks alert.
class StylePanelBase : public engine::Behaviour {
public:
    static constexpr int kPageSize = 4;
    static constexpr float kPageWaitSeconds = 0.5f;
    // Makes a new inactive cell under the content.
    std::function<MyLooksStylePrefab&(engine::GameObject& content)> myLooksStylePrefab;
    engine::GameObject* m_showMoreButton = nullptr;
    engine::GameObject* m_noLooksAlertPanel = nullptr;
    engine::ScrollView* m_scrollRect = nullptr;
    engine::GridLayoutGroup* m_gridLayoutGroup = nullptr;
    engine::GameObject* m_contentRectTransform = nullptr;
    std::filesystem::path screenShotfolderPath;
    // m_startIndex and m_endIndex bound the next page as [start, end) in m_searchedFiles. They are
    // equal once a page is complete.
    int m_startIndex = 0;
    int m_endIndex = kPageSize;
    std::vector<std::filesystem::path> m_searchedFiles;
    std::vector<MyLooksStylePrefab*> m_myLooksStylePrefabList;  // every cell shown
    MyGame::GameMode gameMode = MyGame::GameMode::SinglePlayer;
    // The sprite loaded last; the panel drops it when disabled.
    std::shared_ptr<engine::Sprite> m_tempSprite;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void InitFolderPath(const std::string& folder, MyGame::GameMode mode);
    engine::Routine LoadLooksScreenshot();
    MyLooksStylePrefab& PoolObject();
    void OnClickShowModeButton();
    // True from the start of a run to its last cell, the wait before the page included.
    bool Loading() const { return m_loading; }

protected:
    // Called at each enabling, before loading starts; by default it reports nothing.
    virtual void ReportShown() {}

private:
    bool m_loading = false;
    bool m_filesRead = false;
};

class MyLooksStyleDiaryPanel : public StylePanelBase {
public:
    void Awake() override;
    void ReportShown() override;
};
class MyLooksStyleEventPanel : public StylePanelBase {
public:
    void Awake() override;
    void ReportShown() override;
};
class MyLooksSpecialEvents : public StylePanelBase {
public:
    void Awake() override;
};

// Switches between the three galleries; a null panel is skipped.
class ProfileScreenMyLooksPanelUI : public engine::Behaviour {
public:
    MyLooksStyleDiaryPanel* m_styleDiaryPanel = nullptr;
    MyLooksStyleEventPanel* m_styleEventPanel = nullptr;
    // The special events' looks, behind the bar's third tab.
    MyLooksSpecialEvents* m_specialEventsPanel = nullptr;
    void OnValueChanged_StyleToggle(engine::Toggle& toggleObject);
};

class MyLooksPreviewPanel : public engine::Behaviour {
public:
    // These two scales multiply the authored scale; they are not sizes of their own.
    static constexpr float kTallPhoneScale = 1.21f;
    static constexpr float kTabletScale = 0.96f;
    static constexpr float kTabletCloseY = -140.37f;
    static constexpr float kTabletEventNameY = -64.5f;
    engine::Image* m_looksImage = nullptr;
    engine::Label* m_scoreText = nullptr;
    engine::Label* m_eventNameText = nullptr;
    engine::GameObject* m_shareButton = nullptr;
    engine::GameObject* m_replayButton = nullptr;
    engine::GameObject* m_closeButton = nullptr;
    engine::GameObject* m_eventNamePanel = nullptr;
    int m_level = 0, levelOrder = 0;
    // The share button's position as it was at the first preview.
    engine::Vec2 shareButtonPos{0, 0};
    MyGame::GameMode m_gameMode = MyGame::GameMode::SinglePlayer;
    std::filesystem::path m_file;

    void PreviewLooks(int level, int score, std::shared_ptr<engine::Sprite> sprite, MyGame::GameMode gameMode);
    void InitShareButtonPos();
    void ClosePanel();
    void OnClickCloseButton();
    void OnClickShareButton();
    void OnClickReplayButton();

private:
    // Set at the first preview, so the authored scale and position are read once, before a device
    // adjustment alters the scale.
    bool m_sharePosKept = false;
    float m_authoredScale = 1.0f;
};
