// The compare screen's two models: the styling screen's model component, the player's and
// the bot's, each dressed in its look record; the bot's items take the pictures its loader
// preloaded.
#include "ResultsFixture.h"

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/EventInfoFile.h"
#include "core/Table.h"
#include "engine/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "scoring/BotPreLoaderAssets.h"
#include "styling/CharacterModel.h"

using MyGame::Category;
using MyGame::GameMode;

namespace {

// Every call makes a new sprite object, so a test can tell by pointer whether this very picture
// was used, though the pixels are alike each time.
std::shared_ptr<engine::Sprite> Marked(const std::string& name) {
    auto texture = engine::Texture::FromPixels(engine::PixelImage(6, 6, 0x336699ffu), name);
    return std::make_shared<engine::Sprite>(texture, engine::Rect{0, 0, 6, 6}, engine::Vec2{0.5f, 0.5f},
                                            engine::SpriteBorder{}, name);
}

// The player's items end in _2 and the bot's in _3, so a look that lands on the wrong side shows
// up by its item name.
TEST_F(ResultsFixture, CompareScreenDressesBothLooksOnTheStylingModel) {
    Submit(GameMode::Multiplayer, 0, 8, 6);
    const int eventId = GameDatas::instance->MultiPlayerEventID;
    std::vector<Category> worn;
    // Background and skin tone are left out, so the item checks below run over the remaining
    // categories of this event.
    for (Category c : GameDataManager::EventsContest(GameMode::Multiplayer).Category(eventId))
        if (c != Category::BG && c != Category::Skintone) worn.push_back(c);
    ASSERT_FALSE(worn.empty());
    auto id = [](Category c, int n) { return MyGame::GameVariables::GetCategoryName(c) + "_" + std::to_string(n); };

    // The player's look record, and the bot's look through its loader with marked pictures.
    EventInfo& mine = EventInfoFile::GetEventInfo(EventCategory::OnlineContest, eventId);
    for (Category c : worn) mine.setValues(c, 2);
    std::map<std::string, std::shared_ptr<engine::Sprite>> preloaded;
    // The replacement source records each picture under its name and hands the same pointer to the
    // loader. It is a coroutine that finishes without waiting, and it takes its arguments by value
    // so that they live in the coroutine's own frame.
    BotPreLoaderAssets::pictureSource =
        [&](Category, std::string name, std::function<void(std::shared_ptr<engine::Sprite>)> done) -> engine::Routine {
        done(preloaded[name] = Marked(name));
        co_return;
    };
    std::vector<Table> botLook;
    for (Category c : worn) botLook.emplace_back(id(c, 3));
    // BotLook is a list of looks. This one holds a single look, and it must be in place before the
    // loader starts.
    GameDatas::instance->BotLook = {botLook};
    BotPreLoaderAssets::InitBotPreLoaderAssets();
    ASSERT_TRUE(harness.StepUntil(
        [] { return BotPreLoaderAssets::Instance && BotPreLoaderAssets::Instance->isInitialized; }, 200));
    // The map is keyed by item name, so equal sizes mean one distinct picture was asked for per
    // worn category, with no extra ones.
    ASSERT_EQ(preloaded.size(), worn.size());

    // The scene loads only once the loader reports itself initialised, so the marked pictures are
    // there when the bot is dressed.
    Load(Strings::SCENE_COMPARE_SCREEN);
    // A missing holder gives null instead of a crash, and the ASSERT_NE lines below then stop the
    // test.
    auto modelOn = [this](const char* side) -> CharacterModel* {
        engine::GameObject* holder = harness.Find(std::string("CompareScreen/Canvas/") + side + "/Model");
        return holder ? holder->GetComponentInChildren<CharacterModel>(true) : nullptr;
    };
    CharacterModel* player = modelOn("Player");
    CharacterModel* bot = modelOn("Opponent");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(player->IsPlayer);
    EXPECT_FALSE(bot->IsPlayer);
    EXPECT_FALSE(player->modelId.empty());
    EXPECT_EQ(bot->modelId, player->modelId);
    EXPECT_TRUE(player->body.HasImage());
    EXPECT_TRUE(bot->body.HasImage());
    for (Category c : worn) {
        EXPECT_TRUE(player->IsOutfitWorn(id(c, 2))) << id(c, 2);
        EXPECT_FALSE(player->IsOutfitWorn(id(c, 3))) << id(c, 3);
        EXPECT_TRUE(bot->IsOutfitWorn(id(c, 3))) << id(c, 3);
        const ImageLayer* layer = bot->CategoryLayer(c);
        ASSERT_NE(layer, nullptr);
        // Comparing shared pointers compares addresses: a second sprite with the same name and
        // pixels would fail here.
        EXPECT_EQ(layer->image->sprite, preloaded[id(c, 3)]) << id(c, 3);
    }
    // The source holds a reference to the local map preloaded, so it is removed before that map
    // goes out of scope.
    BotPreLoaderAssets::pictureSource = nullptr;
}

// Opened on its own (nothing submitted), the compare screen shows a sample match: whatever
// look the bot draws, the opponent does not stand in the player's look.
TEST_F(ResultsFixture, TheCompareScreenOpenedOnItsOwnNeverDressesTheOpponentInThePlayersLook) {
    // Gathers the names of the layers that have both a picture and an item name. A set ignores
    // layer order, and a side without a model gives an empty set.
    auto wornOn = [this](const char* side) {
        std::set<std::string> items;
        engine::GameObject* holder = harness.Find(std::string("CompareScreen/Canvas/") + side + "/Model");
        auto* model = holder ? holder->GetComponentInChildren<CharacterModel>(true) : nullptr;
        if (model)
            for (const ImageLayer* layer : model->AllLayers())
                if (layer->HasImage() && !layer->itemName.empty()) items.insert(layer->itemName);
        return items;
    };
    for (std::uint32_t seed = 0; seed < 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each pass clears the game mode and seeds the random generator before loading, so a seed
        // named in a failure can be run again by itself.
        GameDatas::instance->gameMode = GameMode::NONE;
        engine::Random::InitState(seed);
        Load(Strings::SCENE_COMPARE_SCREEN);
        const std::set<std::string> player = wornOn("Player"), bot = wornOn("Opponent");
        ASSERT_FALSE(GameDatas::instance->BotLook.empty());
        std::set<std::string> drawn;
        // The background is part of the drawn look but is not looked for on the model.
        for (const Table& t : GameDatas::instance->BotLook.front())
            if (MyGame::GameVariables::GetCategoryFromItemName(t.label) != Category::BG) drawn.insert(t.label);
        ASSERT_FALSE(drawn.empty());
        // The check runs one way: each drawn item must be worn, while the model may carry other
        // named layers besides.
        for (const std::string& item : drawn) EXPECT_TRUE(bot.count(item)) << item << " of the bot's look is not worn";
        // The two looks may share items and need only differ somewhere: {a_1, b_2} against {a_1,
        // b_3} passes.
        EXPECT_NE(player, bot) << "the opponent wears the player's look";
        // Going back to the main menu closes the compare screen, so the next pass opens it anew
        // with its own seed.
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_COMPARE_SCREEN);
        harness.Step(2);
    }
}

}  // namespace

namespace {

// The wardrobe items a side's model wears (its own body layers left out).
std::set<std::string> WornOn(engine::Harness& harness, const char* side) {
    std::set<std::string> items;
    engine::GameObject* holder = harness.Find(std::string("CompareScreen/Canvas/") + side + "/Model");
    auto* model = holder ? holder->GetComponentInChildren<CharacterModel>(true) : nullptr;
    // An item counts only if its name ends in a digit, so a name like hair_3 is kept and brd_b is
    // not. The empty test must come before back(), and the cast keeps isdigit defined for negative
    // char values.
    if (model)
        for (const ImageLayer* layer : model->AllLayers())
            if (layer->HasImage() && !layer->itemName.empty() &&
                std::isdigit(static_cast<unsigned char>(layer->itemName.back())))
                items.insert(layer->itemName);
    return items;
}

// A special-event level against the bot: the event's own model, the looks of the event's
// records, its theme's background on both sides, and its stars offered to the event.
TEST_F(ResultsFixture, ASpecialEventCompareScreenDrawsTheEventsModelLooksAndBackgroundAndTakesItsStars) {
    SpecialEventMatch(8, 6);
    QLNGameConstants::CurrentModelName = "brd_b";  // as the styling screen left it for the level
    const auto looks = SpecialEventHandler::instance->LevelsData()->m_specialEventsContest.BestScoreList(1, 1);
    // The last look is expected on the player and the first on the opponent. With a single entry
    // both would be the same look, and a mix-up of sides would go unseen.
    ASSERT_GE(looks.size(), 2u);
    Load(Strings::SCENE_COMPARE_SCREEN);

    for (const char* side : {"Player", "Opponent"}) {
        SCOPED_TRACE(side);
        engine::GameObject* holder = harness.Find(std::string("CompareScreen/Canvas/") + side + "/Model");
        ASSERT_NE(holder, nullptr);
        auto* model = holder->GetComponentInChildren<CharacterModel>(true);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->modelId, "brd_b");
        engine::GameObject* back = harness.Find(std::string("CompareScreen/Canvas/") + side + "/Background");
        ASSERT_NE(back, nullptr);
        const auto* image = back->GetComponent<engine::Image>();
        ASSERT_TRUE(image && image->sprite);
        // The match is on part of the sprite's name, so any name that contains Festive passes.
        EXPECT_NE(image->sprite->Name().find("Festive"), std::string::npos) << image->sprite->Name();
    }
    auto expected = [](const std::vector<std::string>& look) {
        std::set<std::string> items;
        for (const std::string& id : look)
            if (MyGame::GameVariables::GetCategoryFromItemName(id) != Category::BG) items.insert(id);
        return items;
    };
    EXPECT_EQ(WornOn(harness, "Player"), expected(looks.back()));
    EXPECT_EQ(WornOn(harness, "Opponent"), expected(looks.front()));

    SpecialEventProgression* progression = QLNGameConstants::SpecialEventSetProgression().getEventProgression(5);
    ASSERT_NE(progression, nullptr);
    EXPECT_FLOAT_EQ(progression->currentStars.at(1), 8);
    // The event's id 5 begins the saved key, and the value must equal the first score given to
    // SpecialEventMatch. The default of -1 tells a score that was not saved from a real one.
    EXPECT_EQ(engine::Prefs::GetInt("5" + std::string(SpecialEventProgression::kInGameScoreSuffix), -1), 8);
    EXPECT_EQ(progression->LastLevelsPlayed(), 2);
}

}  // namespace

namespace {

// The compare screen's opening report names the level's theme, and in special events the event.
TEST_F(ResultsFixture, TheCompareScreensReportNamesTheThemeAndTheSpecialEvent) {
    // Both kinds of match run in one test, so the special event's parameter is checked for its
    // absence as well as its presence.
    for (const bool special : {false, true}) {
        SCOPED_TRACE(special ? "special event" : "style events");
        std::string theme;
        if (special) {
            SpecialEventMatch(8, 6);
            theme = "Holi";
        } else {
            Submit(GameMode::Multiplayer, 0, 8, 6);
            // The theme is read from the contest's own data for the chosen event, whereas the
            // special event's is a fixed word.
            theme = GameDataManager::EventsContest(GameMode::Multiplayer)
                        .EventType(GameDatas::instance->MultiPlayerEventID);
            QLNPlayerState::SelectedEventID = GameDatas::instance->MultiPlayerEventID;
        }
        // Cleared right before the load, so reports from setting up the match or from the earlier
        // pass cannot be taken for this one.
        sink.Clear();
        Load(Strings::SCENE_COMPARE_SCREEN);
        const AnalyticsEvent* shown = nullptr;
        // The last matching report wins. The pointer leads into sink.events, so it is good only
        // while that list does not change.
        for (const AnalyticsEvent& e : sink.events)
            if (e.name == "display_multiplayer_compare_screen") shown = &e;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Param("level_category"), theme);
        // Counting the parameter also catches one that is sent twice, which reading its value
        // might not.
        EXPECT_EQ(shown->ParamCount("spl_event_name"), special ? 1 : 0);
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_COMPARE_SCREEN);
        harness.Step(2);
    }
}

}  // namespace

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that only touch do not overlap: one spanning x 0
    // to 10 and another 10 to 20 give 10 < 10, which is false.
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The opponent's avatar is her own face: the model she stands in, in the look she wears, so
// the picture beside her name always matches her on the stage.
TEST_F(ResultsFixture, TheOpponentsAvatarIsHerOwnModelInHerLook) {
    Load(Strings::SCENE_COMPARE_SCREEN);
    engine::GameObject* avatar = harness.Find("CompareScreen/Canvas/Names/BotAvatar");
    ASSERT_NE(avatar, nullptr);
    auto* face = avatar->GetComponentInChildren<CharacterModel>(true);
    auto* onStage = harness.Find("CompareScreen/Canvas/Opponent/Model")->GetComponentInChildren<CharacterModel>(true);
    ASSERT_TRUE(face && onStage);
    EXPECT_EQ(face->modelId, onStage->modelId);
    std::set<std::string> worn;
    // The same filter as WornOn, applied to the avatar's model, so the two sets can be compared
    // directly.
    for (const ImageLayer* layer : face->AllLayers())
        if (layer->HasImage() && !layer->itemName.empty() &&
            std::isdigit(static_cast<unsigned char>(layer->itemName.back())))
            worn.insert(layer->itemName);
    // Two empty sets would be equal, so the avatar must first be shown to wear something.
    EXPECT_FALSE(worn.empty());
    EXPECT_EQ(worn, WornOn(harness, "Opponent"));
}

// Once the winner is marked, the confetti beside the winner's patch keeps clear of the names
// and avatars along the top, the models, and the scores under it, on either winner's side.
TEST_F(ResultsFixture, TheConfettiKeepsClearOfTheNamesTheModelsAndTheScores) {
    for (const bool playerWins : {true, false}) {
        SCOPED_TRACE(playerWins ? "player wins" : "opponent wins");
        // The player wins 8 to 6 in the first pass and loses 5 to 9 in the second, which puts the
        // patch on either side in turn.
        Submit(GameMode::Multiplayer, 0, playerWins ? 8 : 5, playerWins ? 6 : 9);
        Load(Strings::SCENE_COMPARE_SCREEN);
        // Six seconds of game time let the winner be marked. The confetti must then be active in
        // the hierarchy, so the rectangles measured are those of a visible effect.
        harness.StepSeconds(6.0f);
        engine::GameObject* confetti = harness.Find("CompareScreen/Canvas/Names/Effect/WinPatch/Confetti");
        ASSERT_NE(confetti, nullptr);
        ASSERT_TRUE(confetti->ActiveInHierarchy());
        // World rectangles are collected with a label each, so elements under different parents
        // can be compared and a failure names what was covered.
        std::vector<std::pair<std::string, engine::Rect>> keepClear;
        for (const char* path : {"Names/PlayerTag", "Names/BotTag", "Names/BotAvatar", "Names/PlayerAvatar",
                                 "Names/PlayerScorePill", "Names/BotScorePill", "Names/Exit"})
            keepClear.emplace_back(path, harness.Find(std::string("CompareScreen/Canvas/") + path)->Rect().WorldRect());
        for (const char* side : {"Player", "Opponent"}) {
            auto* model = harness.Find(std::string("CompareScreen/Canvas/") + side + "/Model")
                              ->GetComponentInChildren<CharacterModel>(true);
            ASSERT_NE(model, nullptr);
            // The body layer's rectangle stands for the whole model.
            keepClear.emplace_back(std::string(side) + " body", model->body.image->gameObject().Rect().WorldRect());
        }
        int pieces = 0;
        for (engine::GameObject* piece : confetti->Children()) {
            ++pieces;
            const engine::Rect r = piece->Rect().WorldRect();
            // Each piece must also lie within 0 to 1080 across. A piece at x 1070 that is 20 wide
            // ends at 1090 and fails.
            EXPECT_GE(r.x, 0.0f) << piece->name;
            EXPECT_LE(r.xMax(), 1080.0f) << piece->name;
            for (const auto& [name, rect] : keepClear)
                EXPECT_FALSE(Overlap(r, rect))
                    << piece->name << " over " << name << " " << r.x << "," << r.y << " " << r.w << "x" << r.h << " vs "
                    << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h;
        }
        // With no pieces the loop above would check nothing and still pass.
        EXPECT_GT(pieces, 0);
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_COMPARE_SCREEN);
        harness.Step(2);
    }
}

}  // namespace
