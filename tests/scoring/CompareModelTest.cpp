// The compare screen's two models: the styling screen's model component, the player's and
// the bot's, each dressed in its look record; the bot's items take the pictures its loader
// preloaded.
#include "ResultsFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EventInfoFile.h"
#include "core/Table.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "scoring/BotPreLoaderAssets.h"
#include "styling/CharacterModel.h"

using MyGame::Category;
using MyGame::GameMode;

namespace {

std::shared_ptr<engine::Sprite> Marked(const std::string& name) {
    auto texture = engine::Texture::FromPixels(engine::PixelImage(6, 6, 0x336699ffu), name);
    return std::make_shared<engine::Sprite>(texture, engine::Rect{0, 0, 6, 6}, engine::Vec2{0.5f, 0.5f},
                                            engine::SpriteBorder{}, name);
}

TEST_F(ResultsFixture, CompareScreenDressesBothLooksOnTheStylingModel) {
    Submit(GameMode::Multiplayer, 0, 8, 6);
    const int eventId = GameDatas::instance->MultiPlayerEventID;
    std::vector<Category> worn;
    for (Category c : GameDataManager::EventsContest(GameMode::Multiplayer).Category(eventId))
        if (c != Category::BG && c != Category::Skintone) worn.push_back(c);
    ASSERT_FALSE(worn.empty());
    auto id = [](Category c, int n) { return MyGame::GameVariables::GetCategoryName(c) + "_" + std::to_string(n); };

    // The player's look record, and the bot's look through its loader with marked pictures.
    EventInfo& mine = EventInfoFile::GetEventInfo(EventCategory::OnlineContest, eventId);
    for (Category c : worn) mine.setValues(c, 2);
    std::map<std::string, std::shared_ptr<engine::Sprite>> preloaded;
    BotPreLoaderAssets::pictureSource = [&](Category, std::string name,
                                            std::function<void(std::shared_ptr<engine::Sprite>)> done) -> engine::Routine {
        done(preloaded[name] = Marked(name));
        co_return;
    };
    std::vector<Table> botLook;
    for (Category c : worn) botLook.emplace_back(id(c, 3));
    GameDatas::instance->BotLook = {botLook};
    BotPreLoaderAssets::InitBotPreLoaderAssets();
    ASSERT_TRUE(harness.StepUntil([] { return BotPreLoaderAssets::Instance && BotPreLoaderAssets::Instance->isInitialized; }, 200));
    ASSERT_EQ(preloaded.size(), worn.size());

    Load(Strings::SCENE_COMPARE_SCREEN);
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
        EXPECT_EQ(layer->image->sprite, preloaded[id(c, 3)]) << id(c, 3);
    }
    BotPreLoaderAssets::pictureSource = nullptr;
}

}  // namespace
