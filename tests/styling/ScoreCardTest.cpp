// The preview's score card: the rows a level gets, their marks, score texts and colour
// bands, the rows' scale, the filled badge and the slide handle.
#include <map>

#include "StylingFixture.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "styling/PreviewScoreCard.h"

using MyGame::Category;
using MyGame::GameMode;

namespace {

// RowLook::For is checked on both sides of its edges. Scores of 0 and below give the not-applied
// mark, and a positive score gives the applied mark only when numbers are switched off. With
// bounds 6 and 8, each bound belongs to the band beneath it: 6 is still red, 7 and 8 are white,
// and 9 is the first yellow.
TEST(ScoreCardRows, MarksTextsAndColourBandsFollowTheScoreAndSettings) {
    // The two settings differ in the first field alone. With it at 0 a score of 9 keeps its "9/10"
    // text but the colour stays Unchanged, although 9 lies above the upper bound.
    const ScoreCardBands on{1, 6, 8}, off{0, 6, 8};
    const struct {
        int score;
        bool showScores;
        ScoreCardBands bands;
        bool applied, notApplied;
        const char* text;
        RowColour colour;
    } cases[] = {
        {0, true, on, false, true, "", RowColour::Unchanged},
        {-1, false, on, false, true, "", RowColour::Unchanged},
        {3, false, on, true, false, "", RowColour::Unchanged},  // no numbers without the setting
        {6, true, on, false, false, "6/10", RowColour::Red},
        {7, true, on, false, false, "7/10", RowColour::White},
        {8, true, on, false, false, "8/10", RowColour::White},
        {9, true, on, false, false, "9/10", RowColour::Yellow},
        {10, true, on, false, false, "10/10", RowColour::Yellow},
        {11, true, on, false, false, "10/10", RowColour::Yellow},  // never more than full marks
        {1, true, on, false, false, "1/10", RowColour::Red},
        {9, true, off, false, false, "9/10", RowColour::Unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        const RowLook look = RowLook::For(c.score, c.showScores, c.bands);
        EXPECT_EQ(look.appliedIcon, c.applied);
        EXPECT_EQ(look.notAppliedIcon, c.notApplied);
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.colour, c.colour);
    }
}

// Parsing is all or nothing: "1,6" does not keep its leading 1, it becomes 0,6,8 as a whole, which
// also turns the colouring off. A fourth number is refused just like a missing one.
TEST(ScoreCardRows, TheColourSettingFallsBackWhenItIsNotThreeWholeNumbers) {
    const struct {
        const char* text;
        int colouring, lower, upper;
    } cases[] = {{"1,5,9", 1, 5, 9}, {"0,6,8", 0, 6, 8}, {"1,6", 0, 6, 8},
                 {"1,x,8", 0, 6, 8}, {"", 0, 6, 8},      {"1,6,8,2", 0, 6, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto b = ScoreCardBands::Parse(c.text);
        EXPECT_EQ(b.colouring, c.colouring);
        EXPECT_EQ(b.lower, c.lower);
        EXPECT_EQ(b.upper, c.upper);
    }
}

// Each of the first four rules sets one condition and leaves the others neutral, which shows that
// any one of them alone turns the 10 into 8. The fifth sets none and keeps the 10.
TEST(ScoreCardRows, ExpectedRowsAndTheirScale) {
    using Rule = InGameScoreReport::RowRule;
    EXPECT_EQ(InGameScoreReport::ExpectedRows(Rule{10, true, GameMode::SinglePlayer, false}), 8);
    EXPECT_EQ(InGameScoreReport::ExpectedRows(Rule{10, false, GameMode::Multiplayer, false}), 8);
    EXPECT_EQ(InGameScoreReport::ExpectedRows(Rule{10, false, GameMode::SinglePlayer, true}), 8);
    EXPECT_EQ(InGameScoreReport::ExpectedRows(Rule{10, false, GameMode::SpecialEvents, false}), 8);
    EXPECT_EQ(InGameScoreReport::ExpectedRows(Rule{10, false, GameMode::SinglePlayer, false}), 10);
    // The scale shrinks from 8 to 12 rows. 7 and 13 sit just outside that range on either side,
    // and both give 1.0, so a count beyond the table is drawn at full size.
    const std::map<int, float> scale{{7, 1.0f},   {8, 0.88f}, {9, 0.8f}, {10, 0.72f},
                                     {11, 0.65f}, {12, 0.6f}, {13, 1.0f}};
    for (const auto& [rows, want] : scale) EXPECT_FLOAT_EQ(InGameScoreReport::ContentScale(rows), want) << rows;
}

// The card reaches the test through two callbacks: it reads its marks from the scores map and
// reports row taps into opened. A test therefore edits scores and shows the card again instead of
// setting rows directly.
class ScoreCardTest : public StylingFixture {
protected:
    void SetUp() override {
        StylingFixture::SetUp();
        TextLocalization::ResetForTests();
        engine::Paths::SetContent(SourceAssets());
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        // The builder captures the fixture and fills in card when the scene is built, so card
        // stays null until then. The two steps after LoadScene come before a test body first uses
        // the pointer.
        engine::SceneManager::Register("Card", [this](engine::Scene& s) {
            card = &InGameScoreReport::Create(s.CreateObject("Canvas"));
            card->levelCategories = {Category::Dress, Category::Hair, Category::Shoes, Category::Skintone,
                                     Category::Bag};
            card->ScoreLook = [this] { return scores; };
            card->OpenSelectedCanvas = [this](Category c) { opened.push_back(c); };
        });
        engine::SceneManager::LoadScene("Card");
        harness.Step(2);
    }
    void TearDown() override {
        m_harness.reset();  // the card goes before the records it writes to
        StylingFixture::TearDown();
    }
    // Held by pointer so that TearDown can destroy the engine while the fixture's own members
    // still exist. It must stay declared above the harness reference, because members are
    // initialised in declaration order and the reference binds to the object it owns. After the
    // reset that reference must not be used.
    std::unique_ptr<engine::Harness> m_harness = std::make_unique<engine::Harness>();
    engine::Harness& harness = *m_harness;
    InGameScoreReport* card = nullptr;
    std::map<Category, int> scores;
    std::vector<Category> opened;
};

// Two of the level's five categories get no row, which leaves Dress, Shoes and Bag. The badge
// compares filled rows with expected rows: 2 of 3 shows the blip, 3 of 3 the tick.
TEST_F(ScoreCardTest, EveryScoredCategoryGetsOneRowAndTheBadgeTellsWhetherAllAreFilled) {
    QLNGameConstants::ShowScoreInScoreCard(1);
    QLNGameConstants::ScoreCardList("1,6,8");
    // Bag is left out of the map on purpose: a category without an entry still gets its row and is
    // reported with a score of 0.
    scores = {{Category::Dress, 9}, {Category::Shoes, 6}};
    card->gameObject().SetActive(true);
    harness.Step(1);
    ASSERT_EQ(card->scoreReportPrefabPool.size(), 3u);  // Hair and Skintone get none
    EXPECT_EQ(card->m_ItemAdded, 2);
    EXPECT_FALSE(card->m_isAllItemApplied);  // 5 categories, 3 expected rows, bag empty
    EXPECT_TRUE(card->m_blipIcon->ActiveSelf());
    EXPECT_FALSE(card->m_tickIcon->ActiveSelf());
    EXPECT_EQ(card->m_scoreCardTitle->text, TextLocalization::GetText("style_scorecard"));
    auto& bag = card->GetScoreReport(Category::Bag);
    EXPECT_TRUE(bag.m_notAppliedIcon->ActiveSelf());
    EXPECT_EQ(card->GetScoreReport(Category::Dress).m_scoreText->text, "9/10");
    // The pairs follow the order of levelCategories and carry the plain score, not the "9/10"
    // text.
    EXPECT_EQ(card->scoreBoardDict, (std::vector<std::pair<std::string, int>>{{"Dress", 9}, {"Shoes", 6}, {"Bag", 0}}));

    // Shown again with every category filled: the same rows, now the tick.
    card->gameObject().SetActive(false);
    // Changing the map alone does not touch the card; hiding and showing it again makes it read
    // the new scores. The pool must still hold 3 rows afterwards, since adding a second set would
    // give 6.
    scores[Category::Bag] = 4;
    card->gameObject().SetActive(true);
    harness.Step(1);
    EXPECT_EQ(card->scoreReportPrefabPool.size(), 3u);
    EXPECT_TRUE(card->m_isAllItemApplied);
    EXPECT_TRUE(card->m_tickIcon->ActiveSelf());
    EXPECT_FALSE(card->m_blipIcon->ActiveSelf());

    harness.StepSeconds(2.0f);  // the slide over, the card takes taps again
    // A row tap leaves the preview for that category.
    ASSERT_TRUE(harness.Tap(&card->GetScoreReport(Category::Shoes).gameObject()));
    // Comparing the whole list also proves that one tap makes exactly one call.
    EXPECT_EQ(opened, std::vector<Category>{Category::Shoes});
}

TEST_F(ScoreCardTest, TheHandleWaitsForASlideAndTheCardRemembersWhereItWasLeft) {
    // With an argument this stores the setting; without one, as further down, it reads the setting
    // back.
    QLNGameConstants::openPreviewScreenScoreCard(true);
    card->gameObject().SetActive(true);
    harness.Step(1);
    EXPECT_TRUE(card->isSlideUp);
    harness.StepSeconds(0.5f);  // still in the hold before the slide
    EXPECT_TRUE(card->isAnim);
    // The tap is dropped, not queued: two seconds later the panel rests at its upper position,
    // 141, and has not gone down.
    card->OnClickToggleSlide();  // ignored while sliding
    EXPECT_TRUE(card->isSlideUp);
    harness.StepSeconds(2.0f);
    EXPECT_FALSE(card->isAnim);
    EXPECT_NEAR(card->m_movePanel->Rect().anchoredPosition.y, 141.0f, 0.01f);

    // The same call now works because the slide has ended. It also writes the new position to the
    // setting, which the card follows when it is next shown.
    card->OnClickToggleSlide();
    harness.StepSeconds(1.5f);
    EXPECT_FALSE(card->isSlideUp);
    EXPECT_FALSE(QLNGameConstants::openPreviewScreenScoreCard());
    EXPECT_NEAR(card->m_movePanel->Rect().anchoredPosition.y, InGameScoreReport::kSlidDownY, 0.01f);

    // Left down, the next preview keeps it down.
    card->gameObject().SetActive(false);
    card->gameObject().SetActive(true);
    harness.StepSeconds(1.5f);
    EXPECT_FALSE(card->isSlideUp);
    EXPECT_NEAR(card->m_movePanel->Rect().anchoredPosition.y, InGameScoreReport::kSlidDownY, 0.01f);
}

}  // namespace
