// The bot match: the opponent look drawn for an event, its pictures loaded in the
// background, the search's shuffle, and the compare screen's bars and countdown.
#include "ResultsFixture.h"

#include <cctype>

#include "core/EventInfoFile.h"
#include "economy/AssetPurchase.h"
#include "ui/ScreenPresence.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "events/OEventsListsManager.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "scoring/BotPreLoaderAssets.h"
#include "shell/GameplayLoading.h"
#include "ui/Contrast.h"
#include "ui/ScreenKit.h"

namespace {

using MyGame::GameMode;

// Reads the drawn look as plain label strings, in look order, so it can serve as a map key. at(0)
// throws when BotLook has no entry, so an event without looks must still leave one empty look
// behind.
std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (const Table& t : GameDatas::instance->BotLook.at(0)) out.push_back(t.label);
    return out;
}

// Seeds one catalogue event with two known looks, draws repeatedly and counts how often each label
// list turns up. A draw that kept a duplicate or changed the order would appear as a third key.
TEST_F(ResultsFixture, BotLookDrawIsUniformAndKeepsEachLabelOnce) {
    GameDatas* d = GameDatas::instance;
    d->gameMode = GameMode::Multiplayer;
    d->MultiPlayerEventID = 0;
    // Taken by reference, so the looks assigned below go into the manager's own catalogue, which
    // is what the draw reads.
    auto& events = GameDataManager::EventsContest(GameMode::Multiplayer).eventData();
    auto it = std::find_if(events.begin(), events.end(), [](const EventData& e) { return e.id == 0; });
    ASSERT_NE(it, events.end());
    // The first look names top_1 twice; the drawn look must shrink to top_1, shoes_3, keeping the
    // place of the first occurrence.
    it->bestScoreType1 = std::vector<BestScore>{BestScore{std::vector<std::string>{"top_1", "top_1", "shoes_3"}},
                                                BestScore{std::vector<std::string>{"dress_2", "bag_0"}}};
    auto& gm = QLN::GameManager::Instance();
    std::map<std::vector<std::string>, int> seen;
    for (int i = 0; i < 200; ++i) {
        gm.InitBotBestScores(0);
        ++seen[Labels()];
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen.count({"top_1", "shoes_3"}));
    EXPECT_TRUE(seen.count({"dress_2", "bag_0"}));
    // With two equally likely looks, 200 draws give about 100 each with a spread of about 7. A
    // count of 60 or less lies more than five spreads away, so chance practically never fails
    // this, while a skewed draw does.
    for (const auto& [look, n] : seen) EXPECT_GT(n, 60) << look.front();
    it->bestScoreType1 = std::vector<BestScore>{};
    gm.InitBotBestScores(0);  // an event without opponent looks: an empty look
    EXPECT_TRUE(Labels().empty());
}

// Pictures arrive a few frames after they are asked for; a second match started while the
// first is loading never gets the first match's pictures.
TEST_F(ResultsFixture, BotPicturesLoadInOrderAndAStaleRunAddsNothing) {
    std::vector<std::string> requested;
    // Stands in for the real picture loading: it notes each requested name and answers three
    // frames later. The name and the callback are taken by value because the coroutine still needs
    // them after the call that started it has returned.
    BotPreLoaderAssets::pictureSource =
        [&](MyGame::Category, std::string name,
            std::function<void(std::shared_ptr<engine::Sprite>)> done) -> engine::Routine {
        requested.push_back(name);
        co_await engine::WaitFrames(3);
        // A null picture is enough here: the holder entries are checked by file name and count,
        // not by what they show.
        done(nullptr);
    };
    GameDatas* d = GameDatas::instance;
    d->gameMode = GameMode::Multiplayer;
    d->MultiPlayerEventID = 5;
    d->BotLook = {{Table("top_4"), Table("bag_0"), Table("shoes_6")}};
    BotPreLoaderAssets::InitBotPreLoaderAssets();
    // Two frames are fewer than the three a picture takes, so the first run is still waiting when
    // the second look is started below.
    harness.Step(2);
    ASSERT_NE(BotPreLoaderAssets::Instance, nullptr);
    d->BotLook = {{Table("dress_7"), Table("dress_9")}};
    BotPreLoaderAssets::InitBotPreLoaderAssets();
    ASSERT_TRUE(harness.StepUntil([] { return BotPreLoaderAssets::Instance->isInitialized; }, 100));
    // The extra frames give answers of the abandoned first run time to arrive. If they were still
    // accepted, the list would grow beyond the two dresses.
    harness.Step(10);
    const auto& list = BotPreLoaderAssets::Instance->botSpriteHolderList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].fileName, "dress_7");
    EXPECT_EQ(list[1].fileName, "dress_9");
    // The loaded look is also written to the BotLook record of the event being played, here 5.
    // dress_7 is stored first and dress_9 then overwrites it, so Dress ends at 9.
    const EventInfo& look = EventInfoFile::GetEventInfo(EventCategory::BotLook, 5);
    EXPECT_EQ(look.Dress, 9);                                               // two of one category: the later one stays
    EXPECT_EQ(std::count(requested.begin(), requested.end(), "bag_0"), 0);  // index 0: no picture
    d->BotLook.clear();                                                     // absent look: an empty run, no crash
    BotPreLoaderAssets::InitBotPreLoaderAssets();
    harness.Step(1);
    EXPECT_TRUE(BotPreLoaderAssets::Instance->botSpriteHolderList.empty());
    EXPECT_TRUE(BotPreLoaderAssets::Instance->isInitialized);
    // The source is static while its lambda refers to this test's local list, so it is dropped
    // here before that list goes out of scope.
    BotPreLoaderAssets::pictureSource = nullptr;
}

// Walks the search on the frame clock: nothing at 0.75 s, the first name by 0.85 s, ten more in
// the next second at 0.1 s each, and all sixteen by 2.45 s. Each check falls between two ticks, so
// frame rounding cannot move a name across it.
TEST_F(ResultsFixture, OpponentSearchDrawsSixteenTimesThenLetsThePlayerStart) {
    Submit(GameMode::Multiplayer, 0, 0);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_OPPONENT_SEARCH, "");
    harness.Step(1);
    auto* search = SearchOpponent::Instance;
    ASSERT_NE(search, nullptr);
    harness.StepSeconds(0.75f);
    EXPECT_TRUE(search->drawnNames.empty());
    search->CallGameplayScene();  // not clickable yet: nothing happens
    EXPECT_TRUE(IsOpen(Strings::SCENE_OPPONENT_SEARCH));
    harness.StepSeconds(0.1f);
    EXPECT_EQ(search->drawnNames.size(), 1u);
    harness.StepSeconds(1.0f);
    EXPECT_EQ(search->drawnNames.size(), 11u);
    EXPECT_FALSE(search->ui.btnStart->interactable);
    harness.StepSeconds(0.6f);
    EXPECT_EQ(search->drawnNames.size(), 16u);
    harness.StepSeconds(0.1f);  // the last name shows for its 0.1 s, then the opponent settles
    EXPECT_TRUE(search->ui.btnStart->interactable);
    // The opponent is the last name that was shown, not a further draw, so the player meets the
    // one the shuffle stopped on.
    EXPECT_EQ(QLN::GameManager::Instance().opponentName, search->drawnNames.back());
    // One more second shows that the shuffle has really ended and is not just pausing on its last
    // name.
    harness.StepSeconds(1.0f);
    EXPECT_EQ(search->drawnNames.size(), 16u);
    // Offline, start shows the network notice and the search stays; online it loads the
    // styling screen and the bot's look starts loading.
    const int loads = GameplayLoading::loadRequests;
    // The load counter is static and may already hold earlier loads, so the checks below compare
    // with the value saved above and not with zero.
    NetworkStatus::SetForcedOffline(true);
    search->CallGameplayScene();
    harness.Step(2);
    EXPECT_TRUE(IsOpen(Strings::SCENE_OPPONENT_SEARCH));
    EXPECT_EQ(GameplayLoading::loadRequests, loads);
    NetworkStatus::SetForcedOffline(false);
    // The notice is unloaded only if it opened as a scene, so that it does not lie over the search
    // for the second press.
    if (IsOpen(Strings::SCENE_NO_INTERNET)) LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
    SearchOpponent::Instance->CallGameplayScene();
    harness.Step(3);
    // Exactly one load request after two presses: the press refused while offline must not be
    // queued and sent later.
    EXPECT_EQ(GameplayLoading::loadRequests, loads + 1);
    EXPECT_EQ(GameplayLoading::lastScene, Strings::SCENE_IN_GAME);
    EXPECT_EQ(GameplayLoading::lastPreviousScene, Strings::SCENE_ONLINE_EVENTS_LISTS);
    EXPECT_FALSE(IsOpen(Strings::SCENE_OPPONENT_SEARCH));
    // The search scene is already closed at this point, which is why this is a static call and not
    // one on the search pointer taken earlier.
    SearchOpponent::OnFinishedLoading();  // what the loading screen calls once the styling screen is up
    harness.Step(1);
    EXPECT_NE(BotPreLoaderAssets::Instance, nullptr);
    EXPECT_TRUE(QLNPlayerState::IsLevelStarted(0));
    // The grid shrinks as the mandatory items grow in number: cells of 115 for four items and 100
    // for eight, and a negative top padding at nine. Where between four and eight the size changes
    // is not fixed here.
    EXPECT_EQ(SearchOpponent::MandatoryGridLayout(4).cell, 115);
    EXPECT_EQ(SearchOpponent::MandatoryGridLayout(8).cell, 100);
    EXPECT_EQ(SearchOpponent::MandatoryGridLayout(9).topPadding, -10);
}

TEST_F(ResultsFixture, OpponentSearchNamesTheLevelAsItsListDoesInThePlayersLanguage) {
    // Style-events level 2: the catalogue calls it by its raw theme ("Workglobal Look 2").
    Submit(GameMode::Multiplayer, 1, 0);
    // The text keys use the event's id, which is looked up from the level order and need not equal
    // the level index 1 given to Submit.
    const int event = GameDatas::instance->MultiPlayerEventID;
    const std::string raw = GameDataManager::EventsContest(GameMode::Multiplayer).EventName(event);
    for (const char* language : {"English", "Arabic", "Hindi", "Thai"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(TextLocalization::SelectLanguage(language));
        LevelLoader::LoadLevelAdditive(Strings::SCENE_OPPONENT_SEARCH, "");
        harness.Step(1);
        auto* search = SearchOpponent::Instance;
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->ui.eventName->text, TextLocalization::Get("mp_eventname_" + std::to_string(event)));
        EXPECT_EQ(search->ui.eventDescription->text,
                  TextLocalization::Get("mp_eventdescription_" + std::to_string(event)));
        // The two checks above would also pass if the localised text happened to be the catalogue
        // name; this one makes sure that the raw theme never reaches the player.
        EXPECT_NE(search->ui.eventName->text, raw);
        EXPECT_EQ(search->ui.eventName->language, language);
        // The scene is closed before the next language, so every pass builds its labels afresh
        // instead of reading those of the previous language.
        LevelLoader::UnloadAdditive(Strings::SCENE_OPPONENT_SEARCH);
        harness.Step(2);
    }
    // The language is shared by the whole program, so it is put back for the tests that run after
    // this one.
    TextLocalization::SelectLanguage("English");
}

// The search shows the player's picture, the header and tag the level list chose, and a
// loading line in the header's place while the header has no picture.
TEST_F(ResultsFixture, OpponentSearchShowsThePlayerTheListsHeaderAndTagOrALoadingLine) {
    Submit(GameMode::Multiplayer, 1, 0);
    const int event = GameDatas::instance->MultiPlayerEventID;
    std::string theme = GameDataManager::EventsContest(GameMode::Multiplayer).EventType(event);
    // The lower-case theme is the text key for the fallback tag. The cast to unsigned char is
    // needed because std::tolower is undefined for negative char values.
    for (char& ch : theme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Makes a new 4 by 4 sprite on each call, so comparing pointers below tells exactly which
    // picture the screen took.
    auto picture = [](const std::string& name) {
        auto texture = engine::Texture::FromPixels(engine::PixelImage(4, 4, 0xff00ffffu), name);
        return std::make_shared<engine::Sprite>(texture, engine::Rect{0, 0, 4, 4}, engine::Vec2{0.5f, 0.5f},
                                                engine::SpriteBorder{}, name);
    };
    const auto avatar = picture("signed_in_avatar");
    QLN::GameManager::Instance().SetProfileImage(avatar);
    // One state left behind by the level list and what the search must show for it. listTag is
    // what the list stored; shownTag is what is expected on the label, either that same tag or the
    // translated theme.
    struct Case {
        const char* name;
        bool header;
        std::string listTag;
        std::string shownTag;
    };
    for (const Case& c : {Case{"header and tag from the list", true, "Work day", "Work day"},
                          Case{"no header yet, no list tag", false, "", TextLocalization::GetText(theme)}}) {
        SCOPED_TRACE(c.name);
        const auto header = c.header ? picture("list_header") : nullptr;
        OEventsListsManager::mainEventHeaderSprite = header;
        GameDatas::instance->_tagText = c.listTag;
        LevelLoader::LoadLevelAdditive(Strings::SCENE_OPPONENT_SEARCH, "");
        harness.Step(1);
        auto* search = SearchOpponent::Instance;
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->ui.playerImage->sprite, avatar);
        // In the second case header is null, so this also checks that no picture of an earlier
        // event is left in the header.
        EXPECT_EQ(search->ui.eventHeader->sprite, header);
        EXPECT_EQ(search->ui.eventHeader->gameObject().ActiveSelf(), c.header);
        // The header and its loading line exclude each other: with c.header true only the header
        // is active, with false only the loading line and its image.
        EXPECT_EQ(search->ui.loadingHeaderText->ActiveInHierarchy(), !c.header);
        EXPECT_EQ(search->ui.loadHeaderImg->ActiveSelf(), !c.header);
        EXPECT_EQ(search->ui.m_TagText->text, c.shownTag);
        // Guards the expectation itself: if the theme had no text, the comparison above could pass
        // with a blank tag.
        EXPECT_FALSE(c.shownTag.empty());
        LevelLoader::UnloadAdditive(Strings::SCENE_OPPONENT_SEARCH);
        harness.Step(2);
    }
    // The profile image, the header and the tag live in statics and shared instances that outlast
    // the scene, so they are cleared for the next test.
    QLN::GameManager::Instance().SetProfileImage(nullptr);
    OEventsListsManager::mainEventHeaderSprite = nullptr;
    GameDatas::instance->_tagText.clear();
}

// The compare screen shows the player's own picture only once she is signed in.
TEST_F(ResultsFixture, TheCompareScreenShowsTheSignedInPlayersPicture) {
    auto texture = engine::Texture::FromPixels(engine::PixelImage(4, 4, 0xff00ffffu), "signed_in_avatar");
    const auto avatar = std::make_shared<engine::Sprite>(texture, engine::Rect{0, 0, 4, 4}, engine::Vec2{0.5f, 0.5f},
                                                         engine::SpriteBorder{}, "signed_in_avatar");
    // The avatar is set for both passes, so having the picture is not enough to show it; the only
    // thing that differs between the passes is the avatar address.
    QLN::GameManager::Instance().SetProfileImage(avatar);
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        QLNGameConstants::GooglePlayerAvatarUrl(signedIn ? "https://avatars.example/me.png" : "");
        Submit(GameMode::Multiplayer, 0, 8, 6);
        Load(Strings::SCENE_COMPARE_SCREEN);
        auto* screen = CompareScreen::instance;
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->ui.playerImage, nullptr);
        // One check for both passes: signed out, the sprite must be something other than the
        // avatar; signed in, it must be that very object.
        EXPECT_EQ(screen->ui.playerImage->sprite == avatar, signedIn);
        EXPECT_NE(screen->ui.playerImage->sprite, nullptr) << "the default picture without sign-in";
    }
    QLNGameConstants::GooglePlayerAvatarUrl("");
    QLN::GameManager::Instance().SetProfileImage(nullptr);
}

TEST_F(ResultsFixture, TheScoresAndTheResultTitleStandOutFromWhatIsBehindThem) {
    // Each text sits on a paper panel ("panel_rounded", face kPaper) and keeps 4.5:1 on it.
    auto onPaper = [](const engine::Label* label) {
        // A failed ASSERT inside this lambda leaves only the lambda, so the remaining texts are
        // still checked.
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->gameObject().Path());
        const engine::GameObject* panel = label->gameObject().Parent();
        ASSERT_NE(panel, nullptr);
        const auto* back = panel->GetComponent<engine::Image>();
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->sprite, nullptr);
        // The contrast below is computed against the constant kPaper, not against drawn pixels.
        // Checking the sprite's name ties that constant to the panel really standing behind the
        // text.
        EXPECT_EQ(back->sprite->Name(), "panel_rounded");
        EXPECT_GE(ui::ContrastRatio(label->color, ui::colors::kPaper), ui::kReadableContrast);
    };
    Submit(GameMode::Multiplayer, 0, 8, 6);
    Load(Strings::SCENE_COMPARE_SCREEN);
    harness.StepSeconds(6.0f);
    auto* compare = CompareScreen::instance;
    ASSERT_NE(compare, nullptr);
    onPaper(compare->ui.playerScoreText);
    onPaper(compare->ui.botScoreText);
    // The colour check passes for a hidden label too, so this makes sure that the opponent's score
    // has been revealed by the time it is measured.
    EXPECT_TRUE(compare->ui.botScoreText->gameObject().Parent()->ActiveInHierarchy());

    Submit(GameMode::SinglePlayer, 0, 9);
    Load(Strings::SCENE_SCORE_SCENE);
    ASSERT_TRUE(harness.StepUntil([] { return !ScoreHandlerScript::instance->isAnimationPlaying; }, 3000));
    auto* result = ScoreHandlerScript::instance;
    onPaper(result->ui.titleText);
    onPaper(result->ui.scoreText);
}

TEST_F(ResultsFixture, CompareBarsFillInTurnAndTheCountdownChargesTimeAway) {
    // This clock moves only when the test adds to it, while the countdown's own ticks come from
    // stepped frames. That keeps time spent away apart from time spent on the screen.
    auto clock = std::chrono::system_clock::time_point{} + std::chrono::hours(1000);
    CompareScreen::now = [&clock] { return clock; };
    Submit(GameMode::Multiplayer, 0, 8, 6);
    const int participated = QLNGameConstants::EventsParticipated(), wins = QLNGameConstants::TotalMultiplayerWin();
    Load(Strings::SCENE_COMPARE_SCREEN);
    auto* screen = CompareScreen::instance;
    ASSERT_NE(screen, nullptr);
    auto& w = screen->ui;
    EXPECT_FALSE(w.botScoreText->gameObject().ActiveSelf());
    for (int frame = 0; !screen->scoreDisplayed; ++frame) {
        ASSERT_LT(frame, 3000);
        // The player's score is 8, so until the player's bar is within half a point of its end the
        // opponent's bar must not have moved at all.
        if (w.playerBar->Value() < 7.5f) {
            EXPECT_EQ(w.botBar->Value(), 0.0f);
        }
        harness.Step(1);
    }
    EXPECT_TRUE(w.botScoreText->gameObject().ActiveSelf());
    EXPECT_EQ(w.playerScoreText->text, "8/10");
    EXPECT_FLOAT_EQ(w.winPatch->Rect().anchoredPosition.x, 41.2f);
    ASSERT_TRUE(harness.StepUntil([&] { return screen->NextButtonEnabled; }, 200));
    EXPECT_EQ(screen->idleTime, 60);
    // The extra 0.05 s carries the check just past the tenth one-second tick: 60 - 10 = 50.
    harness.StepSeconds(10.05f);
    EXPECT_EQ(screen->idleTime, 50);
    EXPECT_EQ(w.countdown->text, "Next in 50 s") << "the countdown says what it counts down to";
    harness.App().OnFocusChanged(false);
    // 100 s away is more than the 50 s left, so the countdown falls to zero or below as soon as
    // focus returns.
    clock += std::chrono::seconds(100);
    harness.App().OnFocusChanged(true);
    EXPECT_LE(screen->idleTime, 0);
    // Regaining focus only charges the time; the screen is left on a later tick, which opens the
    // gap for the tap below.
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_COMPARE_SCREEN);
    screen->ShowEndScreen();  // a tap in the same frame as the tick
    harness.StepSeconds(1.1f);
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_SCORE_SCENE);
    // The tap and the expired countdown both ask for the end screen. Adding exactly one shows that
    // the match is counted once, whichever comes first.
    EXPECT_EQ(QLNGameConstants::EventsParticipated(), participated + 1);
    EXPECT_EQ(QLNGameConstants::TotalMultiplayerWin(), wins + 1);
}

// The player choosing among the opponent's items is not idle: the compare screen's countdown,
// hidden under that screen, waits while it is open and goes on once it closes.
TEST_F(ResultsFixture, TheCompareCountdownWaitsWhileTheOpponentsItemsAreOpen) {
    // The builder has to be registered before buyOpponentAssets opens that scene by name.
    engine::SceneManager::Register(Strings::SCENE_ASSET_PURCHASE, BuildAssetPurchaseScene);
    Submit(GameMode::Multiplayer, 0, 8, 6);
    Load(Strings::SCENE_COMPARE_SCREEN);
    auto* screen = CompareScreen::instance;
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.StepUntil([&] { return screen->NextButtonEnabled; }, 3000));
    harness.StepSeconds(5.05f);
    EXPECT_EQ(screen->idleTime, 55);
    screen->buyOpponentAssets();
    ASSERT_TRUE(harness.StepUntil([] { return ScreenPresence::IsPresent(ScreenClass::AssetPurchase); }, 60));
    // 70 s is longer than the 55 s left, so a countdown that kept running would have expired and
    // replaced the screen.
    harness.StepSeconds(70.0f);
    EXPECT_EQ(screen->idleTime, 55);
    EXPECT_EQ(CompareScreen::instance, screen) << "the match moved on under the items";
    EXPECT_TRUE(ScreenPresence::IsPresent(ScreenClass::AssetPurchase));
    LevelLoader::UnloadAdditive(Strings::SCENE_ASSET_PURCHASE);
    ASSERT_TRUE(harness.StepUntil([] { return !ScreenPresence::IsPresent(ScreenClass::AssetPurchase); }, 60));
    harness.StepSeconds(10.05f);
    // 55 - 10 = 45; one second less is allowed because the frames spent opening and closing the
    // items can complete one more tick.
    EXPECT_LE(screen->idleTime, 45);
    EXPECT_GE(screen->idleTime, 44);
}

// A level counts as one more event taken part in only when its look was not complete before
// this submission (a replay of a finished level adds nothing).
TEST_F(ResultsFixture, EventsParticipatedCountsOnlyAFirstCompletion) {
    // told has three states: true or false is the submission's own answer and decides, while
    // nullopt makes the screen fall back on the event record's isCracked.
    struct Case {
        const char* what;
        std::optional<bool> told;
        bool recordCracked;
        int add;
    };
    // In the first case the record already says cracked and the level still counts, so an answer
    // from the submission must win over the record.
    const Case cases[] = {
        {"first play, told by the submission", false, true, 1},
        {"replay, told by the submission", true, true, 0},
        {"first play, read from the record", std::nullopt, false, 1},
        {"replay, read from the record", std::nullopt, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Submit(GameMode::Multiplayer, 0, 5, 7);
        EventInfoFile::GetEventInfo(EventCategory::OnlineContest, GameDatas::instance->MultiPlayerEventID).isCracked =
            c.recordCracked;
        // Set after Submit and before Load, so these are the values the compare screen starts
        // with.
        CompareScreen::submittedLookWasComplete = c.told;
        // Taken again for each case because the counters keep growing, and before Load so that
        // counting at any point of the screen's life is noticed.
        const int before = QLNGameConstants::EventsParticipated(), wins = QLNGameConstants::TotalMultiplayerWin();
        Load(Strings::SCENE_COMPARE_SCREEN);
        CompareScreen::instance->ShowEndScreen();
        EXPECT_EQ(QLNGameConstants::EventsParticipated(), before + c.add);
        EXPECT_EQ(QLNGameConstants::TotalMultiplayerWin(), wins);  // 5 against 7: a loss
        harness.Step(3);
    }
}

TEST_F(ResultsFixture, CompareExitAsksFirstThenGoesToTheStyleEventsHub) {
    Submit(GameMode::Multiplayer, 0, 7, 5);
    Load(Strings::SCENE_COMPARE_SCREEN);
    ASSERT_TRUE(harness.Tap("CompareScreen/Canvas/Names/Exit"));
    EXPECT_TRUE(Showing("CompareScreen/Canvas/ExitPopup"));
    ASSERT_TRUE(harness.Tap("CompareScreen/Canvas/ExitPopup/Panel/No"));
    EXPECT_FALSE(Showing("CompareScreen/Canvas/ExitPopup"));
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_COMPARE_SCREEN);
    // No has closed the popup, so the exit has to be pressed again; the question is asked each
    // time.
    ASSERT_TRUE(harness.Tap("CompareScreen/Canvas/Names/Exit"));
    ASSERT_TRUE(harness.Tap("CompareScreen/Canvas/ExitPopup/Panel/Yes"));
    harness.Step(3);
    // The hub is up (its entry popups may already have opened over it).
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), Strings::SCENE_MAIN_MENU);
    // The compare screen must be unloaded, not merely covered by the menu.
    EXPECT_EQ(engine::SceneManager::GetSceneByName(Strings::SCENE_COMPARE_SCREEN), nullptr);
    EXPECT_EQ(GameDatas::instance->gameMode, GameMode::Multiplayer);
    EXPECT_TRUE(QLN::GameManager::Instance().fromIngame);
}

TEST(CompareRules, GlitterBandsAndWinnerSide) {
    struct Case {
        float score, player, opponent;
    };
    // The bands are 9 and up, above 4 up to 8, and 4 or less; 4 and 4.1 pin the lower edge. The
    // opponent's place is the player's shifted by 2.33, as in 0.17 + 2.33 = 2.5.
    for (const Case& c : {Case{10, 0.17f, 2.5f}, Case{9, 0.17f, 2.5f}, Case{8, -0.33f, 2.0f}, Case{4.1f, -0.33f, 2.0f},
                          Case{4, -0.83f, 1.5f}, Case{0, -0.83f, 1.5f}}) {
        EXPECT_FLOAT_EQ(CompareScreen::PlayerGlitterX(c.score), c.player) << c.score;
        EXPECT_FLOAT_EQ(CompareScreen::OpponentGlitterX(c.score), c.opponent) << c.score;
    }
    EXPECT_TRUE(CompareScreen::PlayerSideWins(7, 6));
    // A tie goes to the opponent's side, so the comparison has to stay strict.
    EXPECT_FALSE(CompareScreen::PlayerSideWins(6, 6));  // as on the result screen
    EXPECT_FALSE(CompareScreen::PlayerSideWins(5, 6));
}

// The result screen's free-coins tag hangs under the coin, not over it; the compare screen's
// countdown sits under its next button, clear of the buy button.
TEST_F(ResultsFixture, TheFreeTagAndTheCountdownCoverNothing) {
    Load(Strings::SCENE_SCORE_SCENE);
    // Layout groups place their children only when layouts run, so the rectangles are measured
    // after this call.
    engine::UpdateAllLayouts();
    engine::GameObject* tag = harness.Find("ScoreScene/Canvas/GiftBox/ClaimTag");
    engine::GameObject* coin = harness.Find("ScoreScene/Canvas/HeaderCoins/Icon");
    ASSERT_NE(tag, nullptr);
    ASSERT_NE(coin, nullptr);
    const engine::Rect t = tag->Rect().WorldRect(), c = coin->Rect().WorldRect();
    // y grows upwards, so yMax is the tag's top edge. It may reach at most a fifth into the coin:
    // for a coin at y 100 with height 50 the limit is 110.
    EXPECT_LE(t.yMax(), c.y + 0.2f * c.h) << "the tag covers the coin";

    Load(Strings::SCENE_COMPARE_SCREEN);
    engine::UpdateAllLayouts();
    const engine::Rect countdown = harness.Find("CompareScreen/Canvas/Names/Countdown")->Rect().WorldRect();
    EXPECT_FALSE(countdown.Overlaps(harness.Find("CompareScreen/Canvas/Names/Buy")->Rect().WorldRect()));
    // The countdown's top must not pass the next button's bottom edge; half a unit is allowed for
    // rounding.
    EXPECT_LE(countdown.yMax(), harness.Find("CompareScreen/Canvas/Names/Next")->Rect().WorldRect().y + 0.5f);
}

}  // namespace
