#pragma once
// The score card of the preview: one row per scored category of the level (Hair and
// Skintone have none) with the category's score out of 10, coloured by bands, or a mark
// that it holds an item; a title and a badge telling whether every category is filled.
// It slides up and down on a handle and remembers where it was left.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

// The three numbers of the colouring setting "switch,lower,upper".
struct ScoreCardBands {
    int colouring = 0, lower = 6, upper = 8;
    // A text that is not three whole numbers gives 0, 6, 8.
    static ScoreCardBands Parse(const std::string& text);
};

enum class RowColour { Unchanged, Red, White, Yellow };

// What one row shows for a score.
struct RowLook {
    bool appliedIcon = false, notAppliedIcon = false;
    std::string text;
    RowColour colour = RowColour::Unchanged;
    // showScores: the setting ShowScoreInScoreCard is 1.
    static RowLook For(int score, bool showScores, const ScoreCardBands& bands);
};

class ScoreReportPrefab : public engine::Behaviour {
public:
    engine::Image* m_itemImage = nullptr;
    engine::Label* m_scoreText = nullptr;
    engine::GameObject* m_appliedIcon = nullptr;
    engine::GameObject* m_notAppliedIcon = nullptr;
    MyGame::Category category = MyGame::Category::None;
    int score = 0;
    std::function<void(ScoreReportPrefab&)> onTap;  // the card's row tap

    void InitComponent(MyGame::Category rowCategory);
    void InitScoreReport(int rowScore);
    void OnClickIconButton();
};

class InGameScoreReport : public engine::Behaviour {
public:
    static constexpr const char* kTitleScores = "style_scorecard";
    static constexpr const char* kTitleItems = "items_added";
    static constexpr const char* kPanelName = "ScoreCard";
    static constexpr float kSlidDownY = 37.0f;

    // Expected rows for n level categories (Hair and Skintone never get a row).
    struct RowRule {
        int levelCategories = 0;
        bool unlockTableEmpty = true;
        MyGame::GameMode mode = MyGame::GameMode::SinglePlayer;
        bool skintoneUnlockedAndInLevel = false;
    };
    static int ExpectedRows(const RowRule& rule);
    // The rows' scale for an expected row count (1 outside the table).
    static float ContentScale(int expectedRows);

    // Builds the (hidden) card under parent.
    static InGameScoreReport& Create(engine::GameObject& parent);

    // The level's categories in list order and the per-category scores of the look
    // (scoring the look refreshes them); set by the screen before the card shows.
    std::vector<MyGame::Category> levelCategories;
    std::function<std::map<MyGame::Category, int>()> ScoreLook;
    RowRule rowRule;
    // A row tapped: the screen leaves the preview with that category selected.
    std::function<void(MyGame::Category)> OpenSelectedCanvas;

    engine::GameObject* m_content = nullptr;
    engine::Label* m_scoreCardTitle = nullptr;
    engine::GameObject* m_blipIcon = nullptr;
    engine::GameObject* m_tickIcon = nullptr;
    engine::GameObject* m_movePanel = nullptr;
    engine::GameObject* m_arrowImage = nullptr;
    engine::GameObject* m_blockButton = nullptr;
    float m_slideHoldDelay = 0.8f;
    float m_moveEndValue = 141.0f;
    float m_duration = 1.0f;
    std::vector<ScoreReportPrefab*> scoreReportPrefabPool;
    std::vector<std::pair<std::string, int>> scoreBoardDict;
    int m_ItemAdded = 0;
    bool m_isAllItemApplied = false;
    bool isSlideUp = false;
    bool isAnim = false;

    // Runs each time the card becomes visible.
    void Shown();
    void InitScoreReport();
    void CustomStart();
    void TriggerFirebaseEvent(const std::string& action, const std::string& buttonType);
    void SlideUp(float delay);
    void SlideDown();
    void OnClickToggleSlide();
    void OnCompleteTween();
    void ResetPanel();
    ScoreReportPrefab& GetScoreReport(MyGame::Category category);

    void OnEnable() override { Shown(); }
    void OnDisable() override { ResetPanel(); }

private:
    void Slide(float toY, float delay, float arrowDegrees);
    int m_currentSiblingIndex = 0;
};
