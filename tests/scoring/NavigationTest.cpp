// Leaving the result screen: next, replay, and next again after a failed network check.
#include "ResultsFixture.h"

#include "engine/render/Sprite.h"
#include "rewards/RewardCollection.h"
#include "scoring/AssetsReferenceHolder.h"
#include "ui/ChangeFont.h"
#include "ui/HindiLoader.h"
#include "events/OnlineEventsListsManager.h"
#include "promo/EndScreenOffer.h"

namespace {

using MyGame::GameMode;

// The first press advances the level and then fails on the network; the second has to start that
// same level. Advancing on each press would skip a level and give 5 here.
TEST_F(ResultsFixture, MultiplayerNextAdvancesLevelAndNumberOnceAcrossAFailedNetworkCheck) {
    Submit(GameMode::Multiplayer, 3, 6, 8);
    Load(Strings::SCENE_SCORE_SCENE);
    auto* screen = ScoreHandlerScript::instance;
    NetworkStatus::SetForcedOffline(true);
    screen->OnClickNextButton();
    GameDatas* d = GameDatas::instance;
    EXPECT_EQ(d->contestId, 4);
    // The level number is kept a second time as text, so it has to move together with contestId
    // and, like it, only once.
    EXPECT_EQ(d->EventCount, "4");
    EXPECT_EQ(levelStarts, 0);
    NetworkStatus::SetForcedOffline(false);
    screen->OnClickNextButton();
    EXPECT_EQ(d->contestId, 4);
    EXPECT_EQ(d->EventCount, "4");
    EXPECT_EQ(levelStarts, 1);
    // contestId is a position in the level order, while the event id is what that order holds
    // there, so the id must be looked up again for position 4.
    EXPECT_EQ(d->MultiPlayerEventID, GameDataManager::GetLevelOrder(GameMode::Multiplayer, 4));
    // One opponent look has been drawn for the new level, ready for its match.
    ASSERT_EQ(d->BotLook.size(), 1u);
}

// Offline play is limited by the level about to be played, not by the one just finished. Index 2
// still plays, by next from 1 or by replay; index 3 stops, by next from 2 or by replay.
TEST_F(ResultsFixture, DiaryNextAndReplayAndTheGracePlayLimit) {
    struct Case {
        const char* what;
        bool next;
        int contestId;
        bool offline;
        int wantContest, wantStarts;
        bool wantGracePanel;
    };
    // When the grace panel stops a next, contestId stays at 2. This differs from multiplayer,
    // where the level has already advanced when the network check fails.
    const Case cases[] = {
        {"next goes on to the following level", true, 1, false, 2, 1, false},
        {"replay starts the same level", false, 1, false, 1, 1, false},
        {"offline next from the second level still plays", true, 1, true, 2, 1, false},
        {"offline next from the third level stops at the grace panel", true, 2, true, 2, 0, true},
        {"offline replay of the fourth level stops too", false, 3, true, 3, 0, true},
        {"offline replay of the third level plays", false, 2, true, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        levelStarts = 0;
        // The panel name, the start counter and the network state are shared across cases, so each
        // case resets them before it submits.
        LevelLoader::activePanel.clear();
        NetworkStatus::SetForcedOffline(false);
        Submit(GameMode::SinglePlayer, c.contestId, 7);
        Load(Strings::SCENE_SCORE_SCENE);
        // Offline begins only after the result screen is loaded, so the limit is met by the button
        // press and not by the submission.
        NetworkStatus::SetForcedOffline(c.offline);
        auto* screen = ScoreHandlerScript::instance;
        if (c.next) screen->OnClickNextButton();
        else screen->onClickReplay();
        harness.Step(2);
        EXPECT_EQ(GameDatas::instance->contestId, c.wantContest);
        EXPECT_EQ(levelStarts, c.wantStarts);
        EXPECT_EQ(IsOpen(Strings::SCENE_POPUP), c.wantGracePanel);
        // A panel left open would make the IsOpen check of the next case true for the wrong
        // reason.
        if (IsOpen(Strings::SCENE_POPUP)) LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        NetworkStatus::SetForcedOffline(false);
        harness.Step(2);
    }
}

}  // namespace

namespace {

TEST_F(ResultsFixture, ALanguageChangeRedrawsTheTitleAndTheOfferWithTheSameKeyAndMultiple) {
    // With a single entry in the sequence the offered multiple is certain to be 3, so the captions
    // below can be compared as whole strings.
    QLNGameConstants::doubleSeq = {3};
    Submit(MyGame::GameMode::SinglePlayer, 0, 9);
    Load(Strings::SCENE_SCORE_SCENE);
    auto* screen = ScoreHandlerScript::instance;
    const std::string key = screen->titleTextKey;
    // The suffix is 15 characters long, which is the length cut from the end. Only this part is
    // fixed; what stands before it may differ.
    EXPECT_EQ(key.substr(key.size() - 15), "_resultText_SG7");
    EXPECT_EQ(screen->ui.caption->text, "Get 3x rewards");
    TextLocalization::SelectLanguage("French");
    screen->OnLanguageChanged();
    harness.Step(2);
    // A redraw must keep the key chosen at first. Choosing again could change the title's wording
    // along with its language.
    EXPECT_EQ(screen->titleTextKey, key);
    EXPECT_EQ(screen->ui.caption->text, "Obtenez 3x récompenses");
    EXPECT_EQ(screen->ui.titleText->text, TextLocalization::Get(key));
    EXPECT_NE(screen->ui.titleText->text, key);  // never a bare key
    // The end-screen offer panel is redrawn too.
    ASSERT_NE(screen->ui.endScreenOffer, nullptr);
    // The counter shows that the language change reached the offer panel, and that it did so just
    // once.
    EXPECT_EQ(screen->ui.endScreenOffer->redraws, 1);
    EXPECT_EQ(TextOf("ScoreScene/Canvas/Promo/Text"), TextLocalization::Get("result_promo"));

    // In Hindi the title and the caption take the Hindi face, the multiple the Latin one.
    if (!HindiLoader::Instance)
        engine::SceneManager::PersistentScene().CreateObject("Hindi").AddComponent<HindiLoader>();
    // The loader has to exist before this redraw, since the Hindi font is read through its
    // Instance; it is created above only if there is none yet.
    TextLocalization::SelectLanguage("Hindi");
    screen->OnLanguageChanged();
    harness.Step(2);
    EXPECT_EQ(screen->ui.titleText->fontName, HindiLoader::Instance->hindiFont);
    EXPECT_EQ(screen->ui.caption->fontName, HindiLoader::Instance->hindiFont);
    // Searched for as a part, because the Hindi words around the multiple are not what is checked;
    // only the Latin markup around 3x is.
    EXPECT_NE(screen->ui.caption->text.find(ChangeFont::GetEnglishFontHTML("3x")), std::string::npos)
        << screen->ui.caption->text;
    TextLocalization::SelectLanguage("English");
    screen->OnLanguageChanged();
    EXPECT_EQ(screen->ui.caption->text, "Get 3x rewards");
    // Going back to English must also take the Hindi font off again, not only change the text.
    EXPECT_NE(screen->ui.titleText->fontName, HindiLoader::Instance->hindiFont);
}

TEST(OfferCaption, TheMultipleFillsThePlaceholderInTheLatinFaceOnlyInHindi) {
    // The multiple becomes text such as 3x, is wrapped in the Latin font markup when hindi is set,
    // and then replaces {0}. A format without {0} comes back unchanged and the multiple is
    // dropped.
    const struct {
        const char* format;
        int multiple;
        bool hindi;
        std::string want;
    } cases[] = {
        {"Get {0} rewards", 2, false, "Get 2x rewards"},
        {"Get {0} rewards", 3, true, "Get " + ChangeFont::GetEnglishFontHTML("3x") + " rewards"},
        {"No placeholder", 2, false, "No placeholder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(ScoreHandlerScript::OfferCaption(c.format, c.multiple, c.hindi), c.want);
    }
}

}  // namespace

namespace {

TEST_F(ResultsFixture, LevelSelectionAndHomeReportHomeLevelAndOpenTheRightScreen) {
    // A bare scene is enough, since the test asks only whether this scene was opened.
    engine::SceneManager::Register(Strings::SCENE_SPECIAL_EVENTS_LISTS,
                                   [](engine::Scene& sc) { sc.CreateObject("Canvas"); });
    using Names = std::vector<std::string>;
    // The names are compared as a sequence, so both order and repeats count: level is expected
    // twice here and once in the home event.
    const Names selectParams{"content_name", "level", "select", "source", "level", "level_name"};
    const Names homeParams{"level", "chapter_name", "level", "select", "content_name", "source", "level_name"};
    struct Case {
        const char* what;
        MyGame::GameMode mode;
        bool home;
        const char* wantScene;
        MyGame::GameMode wantMode;
        Names wantParams;  // empty: no "home_level" event
    };
    // Level selection keeps the mode the player was in, while home resets it to SinglePlayer, even
    // from multiplayer.
    const Case cases[] = {
        {"level selection in the style diary", MyGame::GameMode::SinglePlayer, false,
         Strings::SCENE_OFFLINE_EVENTS_LISTS, MyGame::GameMode::SinglePlayer, selectParams},
        {"level selection in multiplayer", MyGame::GameMode::Multiplayer, false, Strings::SCENE_ONLINE_EVENTS_LISTS,
         MyGame::GameMode::Multiplayer, selectParams},
        {"level selection in a special event sends nothing",
         MyGame::GameMode::SpecialEvents,
         false,
         Strings::SCENE_SPECIAL_EVENTS_LISTS,
         MyGame::GameMode::SpecialEvents,
         {}},
        {"home from multiplayer", MyGame::GameMode::Multiplayer, true, Strings::SCENE_MAIN_MENU,
         MyGame::GameMode::SinglePlayer, homeParams},
        {"home from the style diary", MyGame::GameMode::SinglePlayer, true, Strings::SCENE_MAIN_MENU,
         MyGame::GameMode::SinglePlayer, homeParams},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Submit(c.mode, 3, 7, 5);
        Load(Strings::SCENE_SCORE_SCENE);
        auto* screen = ScoreHandlerScript::instance;
        // The flag is cleared by hand so that the press does not meet a running score animation
        // and no frames are spent waiting for it.
        screen->isAnimationPlaying = false;
        // Submitting and loading may send events of their own; clearing the sink here leaves only
        // those caused by the press.
        sink.events.clear();
        // Reset before the press, so that finding it true below proves that going home from
        // multiplayer set it.
        OnlineEventsListsManager::FirstTimeOpening = false;
        if (c.home) screen->onClickHome();
        else screen->OnClickLevelSelectionButton();
        harness.Step(3);
        EXPECT_TRUE(IsOpen(c.wantScene));
        EXPECT_EQ(GameDatas::instance->gameMode, c.wantMode);
        const auto sent = Events("home_level");
        if (c.wantParams.empty()) {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(QLN::GameManager::Instance().doOpenSpecialEvents);
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(ParamNames(sent[0]), c.wantParams);
            EXPECT_EQ(sent[0].Param("select"), c.home ? "home" : "select_level");
        }
        if (c.home && c.mode == MyGame::GameMode::Multiplayer) {
            EXPECT_TRUE(OnlineEventsListsManager::FirstTimeOpening);
        }
    }
}

}  // namespace

namespace {

// The on-screen button must go the same way as the back key: the dispatcher offers the press to
// the topmost screen first and reaches the result screen only when nothing lies over it.
TEST_F(ResultsFixture, TheWayToTheLevelListIsTheBackKeyDispatchersSoAPopupOverTheScreenClosesFirst) {
    Submit(MyGame::GameMode::SinglePlayer, 3, 7, 5);
    Load(Strings::SCENE_SCORE_SCENE);
    auto* screen = ScoreHandlerScript::instance;
    ASSERT_NE(screen, nullptr);
    screen->isAnimationPlaying = false;

    // A popup over the result screen takes the press; the screen stays.
    int popupBacks = 0;
    // Only the address of this variable matters: it identifies the owner of the popup entry, and
    // the same address is passed to Clear later.
    const int popup = 0;
    ScreenPresence::Set(ScreenClass::PopUp, &popup, {.back = [&popupBacks] { ++popupBacks; }});
    screen->OnClickLevelSelectionButton();
    harness.Step(3);
    // Exactly one call: the popup used up the press and it was not passed on to the screen below
    // as well.
    EXPECT_EQ(popupBacks, 1);
    EXPECT_EQ(BackButtonScript::lastAction, "popup: back");
    EXPECT_TRUE(IsOpen(Strings::SCENE_SCORE_SCENE));
    EXPECT_FALSE(IsOpen(Strings::SCENE_OFFLINE_EVENTS_LISTS));

    // Without it the dispatcher hands the press back to the result screen: the style diary.
    ScreenPresence::Clear(ScreenClass::PopUp, &popup);
    screen->OnClickLevelSelectionButton();
    harness.Step(3);
    // Still one: after Clear the popup's callback is no longer called, and the same button now
    // leads to the level list.
    EXPECT_EQ(popupBacks, 1);
    EXPECT_EQ(BackButtonScript::lastAction, "results: back");
    EXPECT_TRUE(IsOpen(Strings::SCENE_OFFLINE_EVENTS_LISTS));
}

}  // namespace

namespace {

// The next special-event level opens the event's level list, as the special-event button does.
TEST_F(ResultsFixture, TheNextSpecialEventLevelOpensTheEventsLevelList) {
    engine::SceneManager::Register(Strings::SCENE_SPECIAL_EVENTS_LISTS,
                                   [](engine::Scene& sc) { sc.CreateObject("Canvas"); });
    Submit(MyGame::GameMode::SpecialEvents, 2, 7);
    Load(Strings::SCENE_SCORE_SCENE);
    auto* screen = ScoreHandlerScript::instance;
    ASSERT_NE(screen, nullptr);
    screen->isAnimationPlaying = false;
    // Set to false first, so the true found below can only come from the next-level call.
    QLN::GameManager::Instance().doOpenSpecialEvents = false;
    screen->LoadSpecialEventNextLevel();
    harness.Step(3);
    EXPECT_TRUE(IsOpen(Strings::SCENE_SPECIAL_EVENTS_LISTS));
    EXPECT_TRUE(QLN::GameManager::Instance().doOpenSpecialEvents);
    // The level list is reached by the same flag as from the special-event button; the start
    // source is what records that the player came from the end of a level.
    EXPECT_EQ(QLNGameConstants::LEVELSTARTSOURCE, "se_levelend");
    EXPECT_EQ(GameDatas::instance->gameMode, MyGame::GameMode::SpecialEvents);
}

TEST(RewardList, DiamondsComeFirstAndEmptyAmountsAreLeftOut) {
    using Reward = QLN::DailyRewards::RewardType;
    // An amount has to be above zero to be listed, so zero and negative values give no entry; 40
    // coins and 2 diamonds give the diamonds first, then the coins.
    const struct {
        int coins, diamonds;
        std::vector<std::pair<Reward::Type, int>> want;
    } cases[] = {
        {40, 2, {{Reward::Type::DIAMOND, 2}, {Reward::Type::COIN, 40}}},
        {40, 0, {{Reward::Type::COIN, 40}}},
        {0, 3, {{Reward::Type::DIAMOND, 3}}},
        {0, 0, {}},
        {-5, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.diamonds) + " diamonds");
        // Collecting type and amount as pairs lets a single comparison check the contents, the
        // order and the number of rewards.
        std::vector<std::pair<Reward::Type, int>> got;
        for (const Reward& r : ScoreHandlerScript::GetRewardList(c.coins, c.diamonds))
            got.emplace_back(r.SelectedType, r.Amount);
        EXPECT_EQ(got, c.want);
    }
}

// The list form gives one new picture per entry that is one, in order.
TEST(BotAvatarList, TheListFormGivesEveryPictureEntryInOrder) {
    engine::Harness harness;
    AssetsReferenceHolder holder;
    // Two of the five entries give a picture. bot_2 stands before bot_1, so a result sorted by
    // name would fail, and the entries between them leave no null gaps.
    holder.m_assetsObjectsList = {"avatars/bot_2", "../secrets", "avatars/none_such", "", "avatars/bot_1"};
    const auto pictures = holder.GetObject();
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NE(pictures[0]->Name().find("bot_2"), std::string::npos) << pictures[0]->Name();
    EXPECT_NE(pictures[1]->Name().find("bot_1"), std::string::npos) << pictures[1]->Name();
    // The first list is still held at this point, so comparing the pointers tells a newly made
    // picture from a shared one.
    EXPECT_NE(holder.GetObject().front(), pictures.front()) << "a new picture every time";
}

}  // namespace
