/*
 * Assembles the tool and shows the model being dressed. The constructor builds the models and
 * content data, hands the names to the dropdowns, then opens a scene with a ModelView and lays the
 * immediate-mode screen over it. From then on the two sides meet in ToolsManager: the panels
 * change its state, and ModelView reads that state every frame and refills its picture objects
 * when the result differs. Load goes through the same handlers as the mouse.
 */
#include "tools/outfittool/OutfitToolScreen.h"

#include <algorithm>

#include "core/OutfitDatas.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/imgui/ImGuiLayer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace QLN::ModelTools {

using MyGame::Category;
namespace fs = std::filesystem;

namespace {

// Places and sizes in this view are in the units of the 1080 by 1920 backdrop.
constexpr engine::Vec2 kModelCentre{540, 980};
constexpr float kModelScale = 1.2f, kZoomScale = 2.8f;
// The background takes one of these slots too; pictures beyond the limit are left out.
constexpr int kSlots = 32;
const engine::Color kBackdrop{0.93f, 0.9f, 0.92f, 1};

// Shows the current model and the background: a fixed set of picture objects, refilled
// whenever what they should show changes.
class ModelView : public engine::Component {
public:
    // One picture as it should appear. LateUpdate compares whole lists of these, so a change of
    // sprite, place or size triggers a refill, while new content behind the same sprite pointer
    // does not.
    struct Piece {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Vec2 centre, size;
        bool operator==(const Piece&) const = default;
    };

    void Build(engine::Scene& scene) {
        auto& backdrop = scene.CreateObject("Backdrop");
        backdrop.Rect().SetAnchor({0, 0});
        backdrop.Rect().pivot = {0, 0};
        backdrop.Rect().sizeDelta = {1080, 1920};
        backdrop.AddComponent<engine::Image>().color = kBackdrop;
        for (int i = 0; i < kSlots; ++i) {
            auto& go = scene.CreateObject("Piece" + std::to_string(i));
            go.Rect().SetAnchor({0, 0});
            go.Rect().pivot = {0.5f, 0.5f};
            m_slots.push_back(&go.AddComponent<engine::Image>());
            go.SetActive(false);
        }
    }

    void LateUpdate() override {
        std::vector<Piece> pieces = Pieces();
        if (pieces == m_shown) return;
        for (size_t i = 0; i < m_slots.size(); ++i) {
            engine::Image* image = m_slots[i];
            if (i < pieces.size()) {
                image->sprite = pieces[i].sprite;
                image->gameObject().Rect().anchoredPosition = pieces[i].centre;
                image->gameObject().Rect().sizeDelta = pieces[i].size;
                image->gameObject().SetActive(true);
            } else {
                image->gameObject().SetActive(false);
            }
        }
        m_shown = std::move(pieces);
    }

private:
    // Works out the wanted pictures from back to front: the background, then the model's layers by
    // sorting order. Without a manager the list is empty, and without an active model it holds the
    // background at most.
    std::vector<Piece> Pieces() const {
        std::vector<Piece> out;
        ToolsManager* tools = ToolsManager::Instance;
        if (!tools) return out;
        if (tools->m_backgroundImage)
            if (auto bg = tools->m_backgroundImage->Picture()) out.push_back({bg, {540, 960}, {1080, 1920}});
        CharacterHandler* model = tools->GetCurrentCharacter();
        if (!model || !model->active) return out;
        const float scale = tools->m_zoomedCameraActive ? kZoomScale : kModelScale;
        engine::Vec2 centre = kModelCentre;
        if (tools->m_zoomedCameraActive) {
            // The zoomed camera looks at the face, moved across and up by its pose's place.
            const engine::Vec2 focus{tools->m_zoomedCameraX * 300.0f,
                                     430.0f + (tools->m_zoomedCameraHeight - 2.26f) * 200.0f};
            // Puts the focus point at (540, 1200) whatever the scale. With a camera x of 0 and a
            // height of 2.26 the focus is (0, 430), so the centre is (540, 1200 - 430 * 2.8) =
            // (540, -4), and the focus is drawn at -4 + 1204 = 1200.
            centre = {540 - focus.x * scale, 1200 - focus.y * scale};
        }
        struct Layer {
            int order;
            const SpriteRenderer* r;
            SpriteRenderer placed;
        };
        std::vector<Layer> layers;
        auto base = [&](const SpriteRenderer& r) {
            if (r.active && r.sprite) layers.push_back({r.sortingOrder, &r, r});
        };
        // A skin tone shows where its layout places it on this pose.
        SpriteRenderer body = model->m_bodySprite;
        if (body.sprite && body.sprite != model->m_defaultSkin && body.sprite->name != "body")
            if (const OutfitInfo* info = ToolsManager::GetOutfitInfo(Category::Skintone, body.sprite->name))
                if (const Coordinates* at = info->GetCoordinates(PoseName(model->modelId))) {
                    body.x = at->cordinate.x;
                    body.y = at->cordinate.y;
                    body.SetScale(at->cordinate.z);
                }
        base(body);
        for (const SpriteRenderer* r :
             {&model->m_undergarmentBottomSprite, &model->m_undergarmentTopSprite, &model->m_shoesSprite,
              &model->m_faceSprite, &model->m_eyesSprite, &model->m_lipsSprite, &model->m_hairSprite})
            base(*r);
        for (const auto& [c, r] : model->characterBodyParts) base(*r);
        // Stable, so parts with equal order keep the sequence in which they were added: body,
        // undergarments, shoes, face, eyes, lips, hair, then the worn items on top.
        std::stable_sort(layers.begin(), layers.end(),
                         [](const Layer& a, const Layer& b) { return a.order < b.order; });
        for (const Layer& l : layers) {
            auto picture = l.placed.sprite->Picture();
            if (!picture || out.size() >= kSlots) continue;
            const engine::Vec2 size = picture->Size();
            out.push_back({picture,
                           {centre.x + l.placed.x * scale, centre.y + l.placed.y * scale},
                           {size.x * l.placed.scaleX * scale, size.y * l.placed.scaleY * scale}});
        }
        return out;
    }

    std::vector<engine::Image*> m_slots;
    std::vector<Piece> m_shown;
};

}  // namespace

// Relies on Linux's /proc. The error-code overloads keep a failed lookup from throwing; the path
// is then empty and the candidates become relative to the working directory. The final fallback is
// returned without checking that it exists.
fs::path DefaultContentFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (const fs::path& candidate : {exe.parent_path() / "authoring", exe.parent_path().parent_path() / "authoring"})
        if (fs::is_directory(candidate, ec)) return candidate;
    return exe.parent_path() / "authoring";
}

OutfitToolScreen::OutfitToolScreen(engine::Display& display, engine::Application& app,
                                   const OutfitToolOptions& options) {
    ui.dataFolder = options.dataFolder;
    ui.m_sideCanvasHandlerUI.artFolder = options.artFolder;
    // Needs tools to be built before ui, which the member order in the class ensures. This sets
    // the same callback as the handler's own constructor.
    tools.onLoaded = [this] { ui.LoadCanvasPanel(); };
    for (int i = 0; i < MyGame::kCharacterPoseCount; ++i) {
        const auto pose = static_cast<MyGame::CharacterPose>(i);
        CharacterHandler::BaseParts parts = LoadBaseParts(options.artFolder, pose);
        // A pose without a body picture gets no model, and its slot stays as it was.
        if (parts.body)
            tools.m_characterHandler[static_cast<size_t>(i)] = std::make_unique<CharacterHandler>(pose, parts);
    }
    const size_t pictures = FillContentTree(tools.toolsContent, options.contentFolder);
    if (pictures == 0) tools.statusText = "No item pictures under " + options.contentFolder.string();
    engine::Log::Info("[OutfitTool:] " + std::to_string(pictures) + " pictures under " +
                      options.contentFolder.string());
    tools.InitContentData();
    // The dropdowns keep copies, so names added to the manager later do not appear until these are
    // called again.
    ui.InitThemeDropDown(tools.themeNames);
    ui.InitModelDropDown(tools.characterNames);
    ToolsManager::InitOutfitData();

    // The scene has to be registered before LoadSceneNow asks for it by name.
    engine::SceneManager::Register(kSceneName, [](engine::Scene& scene) {
        auto& root = scene.CreateObject("ModelView");
        root.AddComponent<ModelView>().Build(scene);
    });
    engine::SceneManager::LoadSceneNow(kSceneName);
    engine::ImGuiLayerOptions layerOptions;
    layerOptions.fontPixels = 17;
    m_layer = std::make_unique<engine::ImGuiLayer>(display, app, layerOptions);
    m_layer->AddPanel([this] { ui.Draw(); });
}

// The panel callback uses ui, so the layer goes first. The destructor is defined here because the
// header only forward-declares ImGuiLayer, and unique_ptr needs the full type to delete it.
OutfitToolScreen::~OutfitToolScreen() { m_layer.reset(); }

// Both names are checked before anything changes. The panel is opened first because the dropdown
// handlers ignore calls while it is closed, and 1 is added to skip the placeholder: the third
// theme is entry 3. True means that Load was pressed, not that the items have arrived.
bool OutfitToolScreen::Load(const std::string& theme, const std::string& pose) {
    const auto t = std::find(ui.m_themesList.begin(), ui.m_themesList.end(), theme);
    const auto p = std::find(ui.m_modelsList.begin(), ui.m_modelsList.end(), pose);
    if (t == ui.m_themesList.end() || p == ui.m_modelsList.end()) return false;
    if (!ui.m_selectionPanelShown) ui.OnClickOpenButton();
    ui.OnThemeDropdownValueChanged(static_cast<int>(t - ui.m_themesList.begin()) + 1);
    ui.OnModelDropdownValueChanged(static_cast<int>(p - ui.m_modelsList.begin()) + 1);
    ui.OnClickLoadButton();
    return true;
}

}  // namespace QLN::ModelTools
