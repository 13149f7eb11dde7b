/*
 * Provides the test panels' button grid and the actions behind it. GUIControls works out
 * rectangles from a screen size that Init must supply first, with paddings as percentages of that
 * size. OnButton in each test class takes a grid number and starts the matching step: sizing the
 * byte buffer, making sprites, or asking the bundle interface for content. TestApplyRandomItems
 * instead turns the download helper's and game's state into texts and slider values for the caller
 * to draw.
 */
#include "cheat/TestPanels.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "content/AssetBundleAPI.h"
#include "content/AssetBundleDownloadHelper.h"
#include "core/ByteBuffer.h"
#include "core/GameManager.h"
#include "core/ItemTables.h"
#include "core/GameDatas.h"
#include "core/GameVariables.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace QLN::Cheat {

namespace {
constexpr const char* kTag = "[TestPanels:] ";

// The search goes by name alone, so an object found may sit under another parent. Pressing a
// button again therefore reuses the earlier object. Without a parent an active scene is required,
// which the callers check beforehand.
engine::GameObject& FindOrCreate(const std::string& name, engine::GameObject* parent) {
    if (engine::GameObject* go = engine::GameObject::FindByName(name)) return *go;
    if (parent) return parent->CreateChild(name);
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene->CreateObject(name);
}

void Show(engine::GameObject& go, const std::shared_ptr<engine::Sprite>& sprite) {
    auto* image = go.GetComponent<engine::Image>();
    if (!image) image = &go.AddComponent<engine::Image>();
    image->sprite = sprite;
    // Comes after the sprite is assigned, because the native size is taken from it.
    image->SetNativeSize();
}
}  // namespace

void GUIControls::Init(float screenWidth, float screenHeight) {
    _screenWidth = screenWidth;
    _screenHeight = screenHeight;
    _inited = true;
}

// The screen size is left as it was, but clearing _inited makes the next draw call Init again. The
// emptied rectangles make the Clear and Save places be worked out anew.
void GUIControls::Reset() {
    _inited = false;
    _cols = 2;
    _rows = 8;
    needLogWindow = true;
    logWindowPercent = 0.35f;
    clearButtonRect = saveButtonRect = {};
}

// The log window's share comes off the height first: at 1920 high and 0.35, 672 go to the log and
// 1248 remain for the rows. The border padding counts once for both sides together, and there is
// one gap fewer than there are columns or rows.
std::pair<float, float> GUIControls::GetButtonDimensions() {
    const float W = _screenWidth, H = _screenHeight;
    const float L = needLogWindow ? H * logWindowPercent : 0.0f;
    const float w =
        (W - W * _borderPad / 100 - W * static_cast<float>(_cols - 1) * _colsPad / 100) / static_cast<float>(_cols);
    const float h =
        (H - L - H * _borderPad / 100 - H * static_cast<float>(_rows - 1) * _rowPad / 100) / static_cast<float>(_rows);
    return {w, h};
}

// Rows and columns count from 1. Half the border padding lies before the first cell, the other
// half after the last.
std::pair<float, float> GUIControls::GetButtonPosition(int row, int col) {
    const float W = _screenWidth, H = _screenHeight;
    const auto [w, h] = GetButtonDimensions();
    return {(w + W * _colsPad / 100) * static_cast<float>(col - 1) + W * _borderPad / 100 * 0.5f,
            (h + H * _rowPad / 100) * static_cast<float>(row - 1) + H * _borderPad / 100 * 0.5f};
}

// Buttons are numbered from 1, row by row. With two columns, 3 lands in row 2, column 1, and 8 in
// row 4, column 2: a number that divides evenly belongs to the last column of its row, not to the
// next row.
GuiRect GUIControls::GetButtonRect(int num) {
    const int row = num / _cols + (num % _cols != 0 ? 1 : 0);
    const int col = num % _cols == 0 ? _cols : num % _cols;
    const auto [x, y] = GetButtonPosition(row, col);
    const auto [w, h] = GetButtonDimensions();
    // The whole grid sits 20 pixels lower than the computed positions.
    return {x, y + 20, w, h};
}

GuiRect GUIControls::GetBox() {
    if (!needLogWindow) return {};
    const float W = _screenWidth, H = _screenHeight;
    return {W * _borderPad / 100, H * (1 - logWindowPercent) - _rowPad * 0.005f, W - 2 * W * _borderPad / 100,
            H * logWindowPercent - H * _borderPad / 100};
}

// An off of -1 gives the upper arrow; other values give the lower one, measured from the bottom of
// the log box.
GuiRect GUIControls::GetArrowRect(int off) {
    const float W = _screenWidth, H = _screenHeight;
    const GuiRect b = GetBox();
    float y = b.y + 0.01f * H;
    if (off != -1) y += b.height - 0.07f * H;
    return {b.width - 0.025f * W, y, 0.05f * W, 0.05f * H};
}

namespace {
// A rectangle at fraction f of the way from the upper arrow to the lower: with arrows at y 1200
// and 1700, 0.33 gives 1365.
GuiRect Between(float f) {
    const GuiRect u = GUIControls::GetArrowRect(-1), d = GUIControls::GetArrowRect(1);
    return {(u.x + d.x) / 2, u.y + (d.y - u.y) * f, (u.width + d.width) / 2, (u.height + d.height) / 2};
}
}  // namespace

GuiRect GUIControls::GetClearButtonRect() {
    // An empty rectangle means not yet computed. Once filled it is kept, even if the layout
    // settings change, until Reset.
    if (clearButtonRect == GuiRect{}) clearButtonRect = Between(0.33f);
    return clearButtonRect;
}

GuiRect GUIControls::GetSaveButtonRect() {
    if (saveButtonRect == GuiRect{}) saveButtonRect = Between(0.67f);
    return saveButtonRect;
}

void ByteBufferTest::OnButton(int gridNumber) {
    if (gridNumber == 1) ByteBuffer::SetSize(bufferSize);
    else if (gridNumber == 2) ByteBuffer::Initialize();
    else if (gridNumber == 3) CreateSprites();
}

// Returns the names of the PNG files handled, including those whose picture did not load; these
// get an object but no new image. Without an active scene nothing is made.
std::vector<std::string> ByteBufferTest::CreateSprites() {
    std::vector<std::string> names;
    if (!engine::SceneManager::GetActiveScene()) return names;
    engine::GameObject& holder = FindOrCreate("Sprites", nullptr);
    const std::filesystem::path folder = engine::Paths::Content() / "AssetPacks" / "ByteBuffer" / "Samples";
    std::vector<std::string> files;
    std::error_code ec;
    // A missing or unreadable folder ends the loop through ec, without an exception.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        files.push_back(it->path().string());
    // Directory order is unspecified, so sorting keeps the order of creation the same between
    // runs.
    std::sort(files.begin(), files.end());
    // Needed besides the next filter, since a name like "a.png.meta" also contains ".png".
    std::erase_if(files, [](const std::string& f) { return f.ends_with(".meta"); });
    std::erase_if(files, [](const std::string& f) { return f.find(".png") == std::string::npos; });
    for (const std::string& path : files) {
        std::string name = path.substr(path.rfind('/') + 1);
        if (const auto at = name.find(".png"); at != std::string::npos) name.erase(at, 4);
        engine::Log::Info(name);
        engine::GameObject& go = FindOrCreate(name, &holder);
        if (auto sprite = engine::Sprite::FromFile(path)) Show(go, sprite);
        names.push_back(name);
        char usage[64];
        std::snprintf(usage, sizeof usage, "%.4g", static_cast<double>(ByteBuffer::UsedPercent()));
        engine::Log::Info(std::string("Buffer usage is now ") + usage + "%");
    }
    return names;
}

void AssetBundleAPITest::OnButton(int gridNumber) {
    using MyGame::ItemCanvas;
    // Handled before the instance check, because the other buttons need the interface to be there
    // already.
    if (gridNumber == 1) {
        AssetBundleAPI::Initialise();
        return;
    }
    AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
    if (!api) {
        engine::Log::Error(std::string(kTag) + "the bundle interface is not ready: press Init first");
        return;
    }
    if (gridNumber == 2) {
        api->StartRoutine(
            api->PreCacheBundlesForLevel(1, MyGame::SubCategory::Casualindo,
                                         ItemCanvas::Bottom | ItemCanvas::Hair | ItemCanvas::Shoes | ItemCanvas::Top,
                                         MyGame::GameMode::SinglePlayer));
    } else if (gridNumber == 7) {
        // The callback writes to this panel, so the panel must outlive the request.
        api->StartRoutine(api->GetContentPiece(
            ItemCanvas::Top, "top_44",
            [this](std::shared_ptr<engine::Sprite> sprite) {
                contentPiece = sprite;
                // The scene is tested when the sprite arrives, as FindOrCreate uses it unchecked.
                if (sprite && engine::SceneManager::GetActiveScene()) Show(FindOrCreate("TopItem", nullptr), sprite);
            },
            false));
    } else if (gridNumber == 8) {
        api->UnloadAllBundlesForLevel();
    }
}

void TestApplyRandomItems::ShowDownloadProgress() {
    m_downloadPanelShown = false;  // InitShowDownloading
    const AssetBundleDownloadHelper* d = AssetBundleDownloadHelper::Instance;
    // Without a download helper both figures are 0 and the text reads "0/0".
    sliderMax = d ? static_cast<float>(d->totalDownload) : 0.0f;
    sliderValue = d ? static_cast<float>(d->CurrentIndex) : 0.0f;
    GameDatas* datas = GameDatas::instance;
    // With no game data the mode counts as single-player and the level shows as 0.
    const bool single = !datas || datas->gameMode != MyGame::GameMode::Multiplayer;
    const int level = datas ? (single ? datas->SinglePlayerEventID : datas->MultiPlayerEventID) : 0;
    m_levelText = "Level: " + std::to_string(level);
    m_downloadText = std::to_string(static_cast<int>(sliderValue)) + "/" + std::to_string(static_cast<int>(sliderMax));
    m_eventTypeText = single ? "SP" : "MP";
}

void TestApplyRandomItems::ApplyAllFreeItems() {
    std::vector<std::string> bundles;
    // With no interface or no level record the bundle list stays empty, and the tables are still
    // requested with it.
    if (auto* api = AssetBundleAPIBehaviour::instance; api && api->currentAssetBundleLevelInfoData)
        bundles = api->currentAssetBundleLevelInfoData->assetBundleList;
    for (const MyGame::Category category : QLN::GameManager::Instance().ItemCategory)
        m_allTableList.push_back(ItemTables::GetTablesV2(ItemTables::GetTableType(category), category, bundles, true,
                                                         MyGame::GameMode::SinglePlayer));
}

}  // namespace QLN::Cheat
