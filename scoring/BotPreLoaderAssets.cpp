/*
 * Copies the drawn bot look into the stored opponent record and collects its sprites in a list.
 * InitBotPreLoaderAssets creates the object or restarts it, StartRun gives the run its number, and
 * LoadBotsLooks awaits LoadBotContent for one item after another. The run number is checked again
 * after each wait, because a callback may still arrive once its run has been replaced.
 */
#include "scoring/BotPreLoaderAssets.h"

#include <algorithm>
#include <cctype>

#include "content/AssetBundleAPI.h"
#include "core/EventInfoFile.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

constexpr const char* kTag = "[BotPreLoaderAssets:] ";

engine::Routine FromBundles(MyGame::Category category, std::string name,
                            std::function<void(std::shared_ptr<engine::Sprite>)> callback) {
    AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
    if (!api) {
        engine::Log::Info(std::string(kTag) + "no bundle service for " + name);
        co_return;
    }
    co_await api->GetContentPiece(MyGame::GameVariables::GetCanvasByCategory(category), name, std::move(callback),
                                  true);
}

}  // namespace

void BotPreLoaderAssets::InitBotPreLoaderAssets() {
    // Instance is set in Start, not here, so an object made before the first one has started finds
    // Instance taken in its own Start and destroys itself.
    if (Instance) {
        Instance->StartRun();
        return;
    }
    engine::GameObject& go = engine::SceneManager::PersistentScene().CreateObject(kObjectName);
    go.AddComponent<BotPreLoaderAssets>();
}

void BotPreLoaderAssets::Start() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
    StartRun();
}

void BotPreLoaderAssets::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the surviving object.
    if (Instance == this) Instance = nullptr;
}

void BotPreLoaderAssets::StartRun() {
    if (m_routine) StopRoutine(m_routine);
    // The number goes up before the new run begins, so callbacks that hold the old one are ignored
    // from here on.
    m_routine = StartRoutine(LoadBotsLooks(++m_run));
}

engine::Routine BotPreLoaderAssets::LoadBotsLooks(int run) {
    isInitialized = false;
    botSpriteHolderList.clear();
    GameDatas* data = GameDatas::instance;
    const int eventId = data ? data->MultiPlayerEventID : 0;
    // The stored opponent record of the event, mirrored into the level context's opponent look.
    EventInfo& look = EventInfoFile::GetEventInfo(EventCategory::BotLook, eventId);
    auto& context = QLN::GameManager::Instance();
    context.currentOpponentEvent = look;
    // A copy: the level context may draw a new look while this run loads.
    const std::vector<Table> items = data && !data->BotLook.empty() ? data->BotLook.front() : std::vector<Table>{};
    for (const Table& item : items) {
        if (run != m_run) co_return;
        // The record takes the item first, because the GetPath fallback below reads the path from
        // it.
        look.setValues(item);
        context.currentOpponentEvent = look;
        std::string path = item.GetImagePath();
        if (path.empty()) path = look.GetPath(item.Category);
        if (path.empty()) continue;
        co_await LoadBotContent(path, item.Category, run);
    }
    // Set even when some pictures were not found; it means the run is over, not that each item has
    // a sprite.
    if (run == m_run) isInitialized = true;
}

engine::Routine BotPreLoaderAssets::LoadBotContent(std::string path, MyGame::Category category, int run) {
    const auto slash = path.rfind('/');
    // A path "tops/Red_Top" is kept in the list as "Red_Top" but requested as "red_top".
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string lower = fileName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    auto callback = [this, run, fileName, category](std::shared_ptr<engine::Sprite> sprite) {
        if (run != m_run) return;  // a picture of an earlier match
        AddBotProperty(std::move(sprite), fileName, category);
    };
    co_await (pictureSource ? pictureSource : PictureSource(FromBundles))(category, lower, callback);
}

void BotPreLoaderAssets::AddBotProperty(std::shared_ptr<engine::Sprite> sprite, const std::string& fileName,
                                        MyGame::Category category) {
    botSpriteHolderList.push_back({fileName, std::move(sprite), category});
}
