#pragma once
// The bot's look for the match being played: writes each item of the drawn opponent look
// into the opponent's stored look record and loads the item pictures in the background,
// one at a time, for the bot's model on the compare screen. Every run carries a token:
// a new run stops the old one, and a picture of a stale run is never added to the new list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Sprite;
}

struct BotSpriteHolder {
    std::string fileName;  // the picture name cut from the item path
    std::shared_ptr<engine::Sprite> sprite;
    MyGame::Category category = MyGame::Category::None;
};

class BotPreLoaderAssets : public engine::Behaviour {
public:
    static inline BotPreLoaderAssets* Instance = nullptr;
    static constexpr const char* kObjectName = "BotPreLoaderAssets";

    // Where the pictures come from: (category, lower-case picture name, callback) -> a
    // routine that calls back once with the picture when it finds it. The default asks the
    // content-bundle service; tests put a fake here.
    using PictureSource = std::function<engine::Routine(MyGame::Category, std::string,
                                                        std::function<void(std::shared_ptr<engine::Sprite>)>)>;
    static inline PictureSource pictureSource;

    // Creates the surviving loader object on first use (its start runs LoadBotsLooks);
    // later calls start a new run on it.
    static void InitBotPreLoaderAssets();

    void Start() override;
    void OnDestroy() override;

    // Starts a run (stopping any run still loading).
    void StartRun();
    engine::Routine LoadBotsLooks(int run);
    engine::Routine LoadBotContent(std::string path, MyGame::Category category, int run);
    void AddBotProperty(std::shared_ptr<engine::Sprite> sprite, const std::string& fileName, MyGame::Category category);

    std::vector<BotSpriteHolder> botSpriteHolderList;
    bool isInitialized = false;
    // The token of the current run (each run takes the next number).
    int CurrentRun() const { return m_run; }

private:
    int m_run = 0;
    engine::RoutineHandle m_routine;
};
