/*
 * Drives the looks galleries and the preview of a single picture. Each gallery class fixes its
 * mode and folder in Awake, and enabling it starts LoadLooksScreenshot, which lists the folder and
 * builds cells for the files from m_startIndex up to m_endIndex. The show-more button moves
 * m_endIndex on by a page and starts the same routine again, so Awake must have run before the
 * first enabling. A tapped cell hands its level, score, sprite and file to
 * ProfileScreen::Instance, and the preview goes through the same instance to share or replay.
 */
#include "profile/ProfileLooks.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/ResourceLoader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "profile/ProfileData.h"
#include "profile/ProfileScreen.h"
#include "ui/Devices.h"
#include "ui/TextLocalization.h"

namespace pd = profile_data;
using MyGame::GameMode;

namespace {
constexpr const char* kTag = "[ProfileScreen:] ";

// "Score 7": the localised word, a blank and the score.
std::string ScoreLine(int score) { return TextLocalization::GetText("scoretext") + " " + std::to_string(score); }
}  // namespace

// ------------------------------------------------------------------ cells

void MyLooksStylePrefab::InitMyLookStyle(int level, int score, std::shared_ptr<engine::Sprite> sprite, GameMode mode) {
    m_gameMode = mode;
    m_level = level;
    m_score = score;
    // Gives -1 for a level outside the mode's order. Gallery cells don't meet that case, because
    // ParseLookName has already turned such names away.
    levelOrder = pd::LevelOrderOf(mode, level);
    if (m_scoreText) {
        // The label is off while its text changes and ends active, whatever state it had before.
        m_scoreText->gameObject().SetActive(false);
        m_scoreText->text = ScoreLine(score);
        m_scoreText->gameObject().SetActive(true);
    }
    if (m_eventNameText) TextLocalization::GetText(pd::EventNameKey(mode, level), *m_eventNameText);
    if (m_looksImage) {
        m_looksImage->sprite = std::move(sprite);
        // Without a sprite the image stays as a faint quarter-opaque area instead of a solid
        // blank.
        m_looksImage->color.a = m_looksImage->sprite ? 1.0f : 0.25f;
    }
}

// Without a ProfileScreen the tap does nothing, analytics included. The cell's own sprite is
// passed on, so the picture is not decoded again here.
void MyLooksStylePrefab::OnClickLooksButton() {
    if (!ProfileScreen::Instance) return;
    ProfileScreen::Instance->PreviewMyLooks(m_level, m_score, m_looksImage ? m_looksImage->sprite : nullptr, m_gameMode,
                                            m_file);
    const std::string content = m_gameMode == GameMode::SinglePlayer ? "singleplayer" : "multiplayer";
    const std::string name = m_eventNameText ? m_eventNameText->text : "";
    // The calls form one group per event name, and only the last call of a group passes true. A
    // new parameter belongs before that last call.
    GAHelper::LogFireBaseEvent("profile_my_looks", "content_name", content, false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "level", m_level, false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "level_name", name, false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "action", "tap", true);
    GAHelper::LogFireBaseEvent("display_profile_image", "content_name", content, false);
    GAHelper::LogFireBaseEvent("display_profile_image", "level", m_level + 1, false);
    GAHelper::LogFireBaseEvent("display_profile_image", "action", "shown", true);
}

// ------------------------------------------------------------------ galleries

void StylePanelBase::Awake() {
    // The content object is searched only when no grid was assigned. The derived classes call this
    // Awake first and then set their folder.
    if (m_contentRectTransform && !m_gridLayoutGroup)
        m_gridLayoutGroup = m_contentRectTransform->GetComponent<engine::GridLayoutGroup>();
}

// Runs at each showing. Once a page is complete both indexes are equal, so showing the gallery
// again adds no cells and skips the wait.
void StylePanelBase::OnEnable() {
    ReportShown();
    StartRoutine(LoadLooksScreenshot());
}

void StylePanelBase::OnDisable() {
    // Only the panel's extra reference is dropped; a filled cell's image holds its own.
    m_tempSprite = nullptr;
    // A page stopped half way is loaded afresh when the gallery shows again.
    m_loading = false;
}

// The mode alone decides the folder; the folder text passed in is not used.
void StylePanelBase::InitFolderPath(const std::string& folder, GameMode mode) {
    screenShotfolderPath = pd::LooksFolder(mode);
    (void)folder;
    gameMode = mode;
}

void MyLooksStyleDiaryPanel::Awake() {
    StylePanelBase::Awake();
    InitFolderPath("/Profile/SinglePlayer/", GameMode::SinglePlayer);
}
void MyLooksStyleDiaryPanel::ReportShown() {
    QLNFireBaseEvents::ProfileTapMylooks(GameMode::SinglePlayer, GameAction::tap);
}
void MyLooksStyleEventPanel::Awake() {
    StylePanelBase::Awake();
    InitFolderPath("/Profile/MultiPlayer/", GameMode::Multiplayer);
}
void MyLooksStyleEventPanel::ReportShown() {
    QLNFireBaseEvents::ProfileTapMylooks(GameMode::Multiplayer, GameAction::tap);
}
// This class leaves ReportShown as the base has it, so showing the special events' looks reports
// nothing.
void MyLooksSpecialEvents::Awake() {
    StylePanelBase::Awake();
    InitFolderPath("/Profile/SpecialEvents/", GameMode::SpecialEvents);
}

// Makes a new cell at each call; none is reused. The cell stays inactive until the caller has
// filled it, and its place in the list counts towards the content height. The content object and
// the cell factory must both be set.
MyLooksStylePrefab& StylePanelBase::PoolObject() {
    engine::Log::Info(std::string(kTag) + "PoolObject: NEW ONE");
    MyLooksStylePrefab& cell = myLooksStylePrefab(*m_contentRectTransform);
    cell.gameObject().SetActive(false);
    m_myLooksStylePrefabList.push_back(&cell);
    return cell;
}

// Adds the next page of cells, spread over several frames. m_loading allows one run at a time, and
// each exit after it is set clears it again, since a flag left on would block later pages.
engine::Routine StylePanelBase::LoadLooksScreenshot() {
    if (m_loading) co_return;
    m_loading = true;
    // Looks the screen up at each call instead of keeping a pointer, because the routine goes on
    // after waits during which the screen may have gone.
    auto overlay = [](bool on) {
        if (ProfileScreen::Instance) ProfileScreen::Instance->SetActiveLoading(on);
    };
    // With an error code the check returns false for a missing or unreadable folder instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(screenShotfolderPath, ec)) {
        if (m_noLooksAlertPanel) m_noLooksAlertPanel->SetActive(true);
        if (m_showMoreButton) m_showMoreButton->SetActive(false);
        overlay(false);
        m_loading = false;
        co_return;
    }
    // A listing with files is kept, so the indexes mean the same files from page to page. An empty
    // one is read again at the next run.
    if (!m_filesRead || m_searchedFiles.empty()) {
        m_searchedFiles = pd::ListLooks(screenShotfolderPath);
        m_filesRead = true;
    }
    const int count = static_cast<int>(m_searchedFiles.size());
    // Cuts the last page short: with 6 files the second page asks for 8, gets 6 and loads places 4
    // and 5.
    if (count < m_endIndex) m_endIndex = count;
    if (m_endIndex == 0) {
        if (m_noLooksAlertPanel) m_noLooksAlertPanel->SetActive(true);
        if (m_showMoreButton) m_showMoreButton->SetActive(false);
        overlay(false);
        m_loading = false;
        co_return;
    }
    // The overlay and the wait come only when there are new files to add.
    if (m_endIndex != m_startIndex) {
        overlay(true);
        co_await engine::WaitSeconds(kPageWaitSeconds);
    }
    if (m_noLooksAlertPanel) m_noLooksAlertPanel->SetActive(false);
    for (int i = m_startIndex; i < m_endIndex; ++i) {
        const auto& file = m_searchedFiles[static_cast<size_t>(i)];
        engine::Log::Info(std::string(kTag) + file.filename().string());
        // A skipped file still uses its place, so a page of four places can add fewer than four
        // cells.
        const auto name = pd::ParseLookName(file, gameMode);
        if (!name) continue;  // no level of this mode: no cell (logged)
        MyLooksStylePrefab& cell = PoolObject();
        m_tempSprite = ResourceLoader::loadProfile(file.string());
        // InitMyLookStyle does not take the file, so it is set here, before the cell can be
        // tapped.
        cell.m_file = file;
        cell.InitMyLookStyle(name->level, name->score, m_tempSprite, gameMode);
        cell.gameObject().name = std::to_string(name->level);
        cell.gameObject().SetActive(true);
        // One picture decoded a frame keeps every frame of a page short.
        if (i + 1 < m_endIndex) co_await engine::NextFrame();
    }
    if (m_gridLayoutGroup && m_contentRectTransform) {
        const int cells = static_cast<int>(m_myLooksStylePrefabList.size());
        // A grid without a column count is treated as one column, which also keeps the division
        // below from dividing by zero.
        const int columns = m_gridLayoutGroup->constraintCount > 0 ? m_gridLayoutGroup->constraintCount : 1;
        // Rounds up: 8 cells in 3 columns give (8 + 2) / 3 = 3 rows. With cells 100 high and a
        // spacing of 10 the content becomes 2 * 10 + 3 * 100 = 320 high.
        const int rows = (cells + columns - 1) / columns;
        auto& rect = m_contentRectTransform->Rect();
        rect.sizeDelta.y = m_gridLayoutGroup->spacing.y * static_cast<float>(std::max(rows - 1, 0)) +
                           m_gridLayoutGroup->cellSize.y * static_cast<float>(rows);
    }
    if (m_scrollRect) m_scrollRect->SetNormalizedPosition({0, 0});
    if (m_showMoreButton) m_showMoreButton->SetActive(m_endIndex < count);
    // Moves on only after the whole page is done, so a page that was stopped begins again at the
    // same file.
    m_startIndex = m_endIndex;
    overlay(false);
    m_loading = false;
}

// A tap during loading is dropped, not queued; otherwise m_endIndex would grow under the running
// loop. Going past the file count is fine here, as the routine cuts it back.
void StylePanelBase::OnClickShowModeButton() {
    if (m_loading) return;
    m_endIndex += kPageSize;
    GAHelper::LogFireBaseEvent("profile_more", gameMode == GameMode::SinglePlayer ? "singleplayer" : "multiplayer",
                               "tap", true);
    StartRoutine(LoadLooksScreenshot());
}

// Picks the gallery by text found in the toggle's object name, so renaming those objects breaks
// the tabs. The other two are hidden before the chosen one is activated, and a name with none of
// the three texts changes nothing.
void ProfileScreenMyLooksPanelUI::OnValueChanged_StyleToggle(engine::Toggle& toggleObject) {
    const std::string& name = toggleObject.gameObject().name;
    engine::Log::Info("OnValueChanged_StyleToggle: " + name);
    auto show = [](StylePanelBase* p, bool on) {
        if (p) p->gameObject().SetActive(on);
    };
    if (name.find("StyleDiary") != std::string::npos) {
        show(m_styleEventPanel, false);
        show(m_specialEventsPanel, false);
        show(m_styleDiaryPanel, true);
    } else if (name.find("StyleEvent") != std::string::npos) {
        show(m_styleDiaryPanel, false);
        show(m_specialEventsPanel, false);
        show(m_styleEventPanel, true);
    } else if (name.find("SpecialEvents") != std::string::npos) {
        show(m_styleDiaryPanel, false);
        show(m_styleEventPanel, false);
        show(m_specialEventsPanel, true);
    }
}

// ------------------------------------------------------------------ preview

void MyLooksPreviewPanel::PreviewLooks(int level, int score, std::shared_ptr<engine::Sprite> sprite, GameMode mode) {
    m_level = level;
    m_gameMode = mode;
    levelOrder = pd::LevelOrderOf(mode, level);
    if (m_scoreText) m_scoreText->text = std::to_string(score) + " / 10";
    // Equal minimum and maximum anchors pin the label to one point, so it does not stretch with
    // its parent.
    auto anchorScore = [this](engine::Vec2 anchor, engine::Vec2 pivot) {
        if (!m_scoreText) return;
        auto& r = m_scoreText->gameObject().Rect();
        r.anchorMin = r.anchorMax = anchor;
        r.pivot = pivot;
    };
    // Replay is offered for style-diary looks alone; each mode also gives the score its own place.
    switch (mode) {
        case GameMode::SinglePlayer:
            if (m_replayButton) m_replayButton->SetActive(true);
            anchorScore({0.5f, 1}, {0.5f, 1});
            break;
        case GameMode::Multiplayer:
            if (m_replayButton) m_replayButton->SetActive(false);
            anchorScore({0.5f, 0.5f}, {0.5f, 0.5f});
            break;
        case GameMode::SpecialEvents:
            if (m_replayButton) m_replayButton->SetActive(false);
            anchorScore({0.5f, 0.5f}, {0.5f, 1});
            break;
        default: break;
    }
    if (m_eventNameText) TextLocalization::GetText(pd::EventNameKey(mode, level), *m_eventNameText);
    // Done on the first preview only, before the scale is changed below. Reading the scale at each
    // opening would compound it: 1.21 on the first, 1.21 * 1.21 = 1.4641 on the second.
    if (!m_sharePosKept) {
        m_authoredScale = m_looksImage ? m_looksImage->gameObject().Rect().localScale.x : 1.0f;
        InitShareButtonPos();
    }
    if (m_looksImage) {
        m_looksImage->sprite = std::move(sprite);
        m_looksImage->color.a = m_looksImage->sprite ? 1.0f : 0.25f;
        float scale = m_authoredScale;
        // The tall phone is tested first; other phones keep the authored scale, and what is left
        // counts as a tablet.
        if (Devices::IsIPhoneX()) scale = kTallPhoneScale * m_authoredScale;
        else if (!Devices::IsPhone()) {
            scale = kTabletScale * m_authoredScale;
            if (m_closeButton) m_closeButton->Rect().anchoredPosition.y = kTabletCloseY;
            if (m_eventNamePanel) m_eventNamePanel->Rect().anchoredPosition.y = kTabletEventNameY;
        }
        m_looksImage->gameObject().Rect().localScale = {scale, scale};
    }
    gameObject().SetActive(true);
}

// The flag is set even without a share button, so the one-time capture is not tried again.
void MyLooksPreviewPanel::InitShareButtonPos() {
    m_sharePosKept = true;
    if (m_shareButton) shareButtonPos = m_shareButton->Rect().anchoredPosition;
}

// Lets go of the picture so that a hidden preview does not hold it. The name label is left as it
// was and is still read for the report.
void MyLooksPreviewPanel::ClosePanel() {
    gameObject().SetActive(false);
    if (m_looksImage) m_looksImage->sprite = nullptr;
    const std::string name = m_eventNameText ? m_eventNameText->text : "";
    GAHelper::LogFireBaseEvent("profile_my_looks", "content_name", pd::ModeName(m_gameMode), false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "level", m_level + 1, false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "level_name", name, false);
    GAHelper::LogFireBaseEvent("profile_my_looks", "action", "close", true);
}

// Reports the closing of the image first; ClosePanel then adds its own event. Calling ClosePanel
// directly sends only the second.
void MyLooksPreviewPanel::OnClickCloseButton() {
    GAHelper::LogFireBaseEvent("display_profile_image", "content_name", pd::ModeName(m_gameMode), false);
    GAHelper::LogFireBaseEvent("display_profile_image", "level", m_level, false);
    GAHelper::LogFireBaseEvent("display_profile_image", "action", "close", true);
    ClosePanel();
}

// Shares the saved file, not the sprite on screen. PreviewLooks does not set m_file, so it has to
// be set separately when a look is opened.
void MyLooksPreviewPanel::OnClickShareButton() {
    if (ProfileScreen::Instance) ProfileScreen::Instance->ShareMyLooks(m_file);
}

void MyLooksPreviewPanel::OnClickReplayButton() {
    if (ProfileScreen::Instance)
        ProfileScreen::Instance->ReplayLevel(m_level, m_eventNameText ? m_eventNameText->text : "");
}
