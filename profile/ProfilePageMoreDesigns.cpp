/*
 * Shows the best-scoring designs of one level as a dressed model, one design at a time, in a scene
 * loaded over the profile. Open stores the request and loads the scene; Start takes the request,
 * turns the score lists into items, sets up the level's model and shows design 0. Each change of
 * design runs removeAssets and then loadimages, which asks for a picture per item; a callback puts
 * each picture on its layer and hides the default piece it covers. The buy button hands the
 * current design's items to the purchase scene. The request and the instance pointer are shared
 * state: the first carries the level into the scene, the second tells late callbacks whether this
 * page still exists.
 */
#include "profile/ProfilePageMoreDesigns.h"

#include "content/BundleLocations.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/ItemTables.h"
#include "core/OutfitDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventHandler.h"
#include "profile/ProfileData.h"
#include "styling/CharacterModel.h"
#include "ui/Devices.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

using MyGame::Category;
using MyGame::GameMode;

namespace {

constexpr const char* kTag = "[ProfilePageMoreDesigns:] ";
constexpr float kPopupDelaySeconds = 0.05f;
constexpr float kTabletBackgroundScale = 1.1f;

// Layout, in reference-canvas units.
constexpr ui::Rect kTitle{140, 1740, 800, 110}, kBack{40, 1760, 110, 110}, kLeft{40, 900, 120, 160},
    kRight{920, 900, 120, 160}, kBuy{290, 80, 500, 130}, kNone{140, 860, 800, 200};
constexpr engine::Vec2 kModelCentre{540, 1000};
// The stage is scaled by the quotient, 1.05 / 5.9 or about 0.178, so a model scaled 5.9 beneath it
// ends up at 1.05.
constexpr float kModelScale = 1.05f, kCompareScreenModelScale = 5.9f;

void Clear(ImageLayer& layer) { layer.Clear(); }

// Puts a picture on a layer at the item's place and drawing order for the model.
void Put(CharacterModel& model, ImageLayer& layer, const std::string& id, std::shared_ptr<engine::Sprite> sprite,
         const OutfitInfo* info) {
    // A layer without a game object is left alone, and the model is not sorted again.
    if (!layer.go) return;
    layer.SetImage(std::move(sprite));
    layer.SetOn(true);
    // The name is recorded only when the layer really holds a picture, so itemName never names an
    // item that failed to show.
    if (layer.HasImage()) layer.itemName = id;
    // Without an info record the layer keeps the order, place and scale it already had.
    if (info) {
        layer.order = info->layer;
        // Coordinates are looked up per model, so modelId must be set before any item is drawn.
        // Here z is a scale, used for both axes, not a depth.
        if (const Coordinates* at = info->GetCoordinates(model.modelId)) {
            layer.go->Rect().anchoredPosition = {at->cordinate.x, at->cordinate.y};
            layer.go->Rect().localScale = {at->cordinate.z, at->cordinate.z};
        }
    }
    // The order may just have changed, so the layers are sorted again after every picture,
    // whatever sequence the pictures arrive in.
    model.SortLayers();
}

}  // namespace

// Some themes borrow another theme's background: "Holi" gives "Festive", so putbg loads
// Festive.png. Other names come back unchanged, and an empty one stays empty, which putbg takes as
// no picture to load.
std::string ProfilePageMoreDesigns::BackgroundFor(const std::string& theme) {
    if (theme == "GudiPadwa" || theme == "Holi") return "Festive";
    if (theme == "HoroscopePisces") return "Party";
    if (theme == "SpringSeason") return "Casualindo";
    if (theme == "WomensDay") return "Workindo";
    return theme;
}

void ProfilePageMoreDesigns::Open(Request what) {
    // Stored before the load starts, because Start of the new scene reads it.
    request = std::move(what);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_MORE_DESIGNS, "");
}

void ProfilePageMoreDesigns::Awake() {
    instance = this;
    // Over the profile: the back key closes the coins question, else this screen (never the
    // profile behind it).
    m_presence.Set(ScreenClass::MoreDesigns, this, {.back = [this] {
                       if (enoughCoinPopup && enoughCoinPopup->ActiveInHierarchy()) DisablePopup();
                       else Back();
                   }});
}

void ProfilePageMoreDesigns::OnDestroy() {
    // The page owns this bundle cache, so what it loaded is released with the page.
    m_bundles.UnloadAllBundles();
    // Cleared only while it still points here, so a newer page that has already registered itself
    // is not dropped.
    if (instance == this) instance = nullptr;
}

void ProfilePageMoreDesigns::Start() {
    // The opener names the level; without one, the level the player last selected.
    shown = request.value_or(Request{QLNPlayerState::SelectedEventID,
                                     GameDatas::instance ? GameDatas::instance->gameMode : GameMode::SinglePlayer, ""});
    // The selected mode may be NONE, and the lookups below need a real contest.
    if (shown.mode == GameMode::NONE) shown.mode = GameMode::SinglePlayer;
    // Used once: a later opening without a request then falls back to the player's selected level
    // instead of repeating this one.
    request.reset();
    std::vector<std::vector<std::string>> designs;
    // Special events take their list from the handler; if there is no handler, the mode's ordinary
    // contest is asked instead, and only for a level of 0 or more.
    if (shown.mode == GameMode::SpecialEvents && SpecialEventHandler::instance)
        designs = SpecialEventHandler::instance->GetBotScoresList(shown.level, 2);
    else if (shown.level >= 0) designs = GameDataManager::EventsContest(shown.mode).BestScoreList(shown.level, 2);
    bestOutFits.clear();
    for (const auto& labels : designs) {
        std::vector<Table> items;
        for (const auto& label : labels) {
            try {
                items.emplace_back(label);
            } catch (const std::exception& e) {
                // A label without a number stops this design at that item.
                engine::Log::Error(std::string(kTag) + "QLN_ERROR: design item " + label + ": " + e.what());
                // Items read before the bad label are kept: with three labels and the second one
                // bad, the design holds just the first.
                break;
            }
        }
        // A design left with no items is still added, so it counts for the arrows and shows the
        // model in its defaults.
        bestOutFits.push_back(std::move(items));
    }
    if (eventName) {
        if (!shown.eventName.empty()) eventName->text = shown.eventName;
        else if (const std::string key = profile_data::EventNameKey(shown.mode, shown.level); !key.empty())
            TextLocalization::GetText(key, *eventName);
    }
    // The level's own model, dressed in its designs.
    auto& events = GameDataManager::EventsContest(shown.mode).eventData();
    // The level is checked against the event list before indexing; a level outside it gives an
    // empty model name.
    std::string modelName = shown.level >= 0 && static_cast<size_t>(shown.level) < events.size()
                                ? events[static_cast<size_t>(shown.level)].model
                                : std::string();
    // A name without a template is replaced by the current model's, so there is a figure to dress.
    if (!CharacterModel::HasTemplate(modelName)) modelName = QLNGameConstants::CurrentModelName;
    if (stage && !model) model = CharacterModel::CreateFromTemplate(*stage, modelName, false);
    if (model) {
        model->modelId = modelName;
        // onCompareScreen is static and shared by all models. It is raised only while SetPosition
        // runs and then put back to its earlier value, so other screens do not see the change.
        const bool was = CharacterModel::onCompareScreen;
        CharacterModel::onCompareScreen = true;
        model->SetPosition();
        CharacterModel::onCompareScreen = was;
        model->LoadModelSkin(modelName);
    }
    // Safe to call with no designs: loadimages then shows the notice and stops before indexing.
    onClickSeeMoreOutfits(0);
    // The builder does not hide the coins popup itself, so it is hidden here shortly after the
    // start.
    engine::Invoker::Invoke(this, "DisablePopup", kPopupDelaySeconds, [this] { DisablePopup(); });
}

void ProfilePageMoreDesigns::onClickSeeMoreOutfits(int currentIndex) {
    ui::Show(bestScorePanel, true);
    ui::Show(modelHolder, true);
    ui::Show(inGameBG, true);
    currentBest = currentIndex;
    // Must come before loadimages, which fills only the layers the new design uses; pieces of the
    // previous design would otherwise stay on the model.
    removeAssets();
    loadimages();
    putbg();
}

// Brings the model back to its undressed state: garment pictures are cleared and the default
// pieces are shown again.
void ProfilePageMoreDesigns::removeAssets() {
    if (!model) return;
    for (ImageLayer* layer :
         {&model->dress, &model->dressHijab, &model->top, &model->pant, &model->pantSkirt, &model->swimSuit,
          &model->shoes, &model->longShoes, &model->bag, &model->jewellery, &model->jewelleryBack, &model->prop,
          &model->eyes, &model->lips, &model->hair, &model->accessoryBody, &model->accessoryBelowBody,
          &model->accessoryFace, &model->accessoryHijab})
        Clear(*layer);
    // These are the pieces the picture callback switches off when a garment covers them. Without
    // this step, a design lacking shoes, for example, would follow one with shoes and show no
    // default shoe.
    for (ImageLayer* own : {&model->undergarmentTop, &model->undergarmentBottom, &model->defaultHair,
                            &model->defaultShoe, &model->defaultEyes, &model->defaultLips})
        own->SetOn(true);
    // Trousers and skirt, and low and tall shoes, are pairs in which drawing one switches the
    // other off, so both halves are turned on again here.
    model->pant.SetOn(true);
    model->pantSkirt.SetOn(true);
    model->shoes.SetOn(true);
    model->longShoes.SetOn(true);
}

void ProfilePageMoreDesigns::loadimages() {
    const int count = static_cast<int>(bestOutFits.size());
    // With three designs, index 0 shows only the right arrow, index 1 both and index 2 only the
    // left. With none, both are hidden and the notice appears.
    ui::Show(leftArrow, count > 0 && currentBest > 0);
    ui::Show(rightArrow, count > 0 && currentBest < count - 1);
    ui::Show(noDesigns, count == 0);
    if (currentBest < 0 || currentBest >= count) return;
    for (const Table& item : bestOutFits[static_cast<size_t>(currentBest)]) loadImageFromTable(item);
}

// Works out the item's layer and info first, then requests the picture. The model changes only
// once the picture arrives, so an item that cannot be loaded leaves the default piece visible.
void ProfilePageMoreDesigns::loadImageFromTable(const Table& item) {
    if (!model || item.label.empty()) return;
    const Category category = item.Category;
    const std::string id = item.label;
    const int number = Table::GetIntId(id);
    // A prop numbered 0 is no prop.
    if (category == Category::Prop && number == 0) return;
    // Props have a single layer, so no layer name is looked up for them.
    const std::string layerName = category == Category::Prop ? "" : GameDataManager::GetOutfitLayerName(category, id);
    layerCategory = layerName;
    const OutfitInfo* info = GameDataManager::GetOutfitInfo(category, id);
    CharacterModel* m = model;
    // Captures are copies because the picture can arrive after this function has returned and its
    // locals are gone.
    auto put = [this, m, category, id, layerName, info](std::shared_ptr<engine::Sprite> sprite) {
        if (instance != this || !sprite) return;  // gone meanwhile, or no picture: the layer stays empty
        auto& md = *m;
        switch (category) {
            case Category::Dress:
                Put(md, md.dress, id, sprite, info);
                md.undergarmentTop.SetOn(false);
                md.undergarmentBottom.SetOn(false);
                break;
            case Category::Top:
                Put(md, md.top, id, sprite, info);
                md.undergarmentTop.SetOn(false);
                break;
            case Category::Bottom: {
                // Only the layer name "bottom" means trousers; any other name goes to the skirt
                // layer.
                const bool trousers = layerName == "bottom";
                ImageLayer& on = trousers ? md.pant : md.pantSkirt;
                ImageLayer& off = trousers ? md.pantSkirt : md.pant;
                Put(md, on, id, sprite, info);
                off.SetOn(false);
                md.undergarmentBottom.SetOn(false);
                break;
            }
            case Category::Shoes: {
                const bool tall = layerName == "longshoes";
                ImageLayer& on = tall ? md.longShoes : md.shoes;
                ImageLayer& off = tall ? md.shoes : md.longShoes;
                Put(md, on, id, sprite, info);
                off.SetOn(false);
                md.defaultShoe.SetOn(false);
                break;
            }
            case Category::Bag: Put(md, md.bag, id, sprite, info); break;
            case Category::Hair:
                Put(md, md.hair, id, sprite, info);
                md.defaultHair.SetOn(false);
                break;
            case Category::Accessory: {
                // One accessory layer stays on: face for "headaccessory", body for
                // "bodyaccessory", below the body for any other name. The other two are switched
                // off before the picture is put.
                ImageLayer* layers[] = {&md.accessoryFace, &md.accessoryBody, &md.accessoryBelowBody};
                ImageLayer* chosen = layerName == "headaccessory"   ? layers[0]
                                     : layerName == "bodyaccessory" ? layers[1]
                                                                    : layers[2];
                for (ImageLayer* l : layers)
                    if (l != chosen) l->SetOn(false);
                Put(md, *chosen, id, sprite, info);
                break;
            }
            case Category::Beach:
                Put(md, md.swimSuit, id, sprite, info);
                md.undergarmentTop.SetOn(false);
                md.undergarmentBottom.SetOn(false);
                break;
            case Category::Jewellery: Put(md, md.jewellery, id, sprite, info); break;
            case Category::Prop: Put(md, md.prop, id, sprite, info); break;
            case Category::Eyes:
                Put(md, md.eyes, id, sprite, info);
                md.defaultEyes.SetOn(false);
                break;
            case Category::Lips:
                Put(md, md.lips, id, sprite, info);
                md.defaultLips.SetOn(false);
                break;
            case Category::BG:
                // A background item replaces the page's background picture and touches no model
                // layer, so it needs no order or coordinates.
                if (inGameBG) inGameBG->sprite = sprite;
                break;
            default: break;
        }
    };
    // A test's own pictures, else the piece from its bundle through the profile's cache.
    if (CharacterModel::pieceSource) {
        CharacterModel::pieceSource(*model, category, id, put);
        return;
    }
    // An item without an info record has an empty bundle name, which goes through the same
    // validity check as the rest.
    const std::string bundle = info ? info->assetBundleName : std::string();
    if (!bundle_locations::IsValidName(bundle)) {
        engine::Log::Info(std::string(kTag) + "no bundle for " + id + "; not drawn");
        return;
    }
    StartRoutine(m_bundles.GetThumb(id, bundle, put));
}

void ProfilePageMoreDesigns::putbg() {
    if (!inGameBG) return;
    std::string theme;
    auto& events = GameDataManager::EventsContest(shown.mode).eventData();
    // Same range check as in Start; a level outside the list leaves the theme empty and the
    // present background in place.
    if (shown.level >= 0 && static_cast<size_t>(shown.level) < events.size())
        theme = events[static_cast<size_t>(shown.level)].type;
    const std::string name = BackgroundFor(theme);
    if (!name.empty())
        inGameBG->sprite = engine::Sprite::FromFile(engine::Paths::Art() / "backgrounds" / (name + ".png"));
    // Enlarges the background on devices that are not phones; the builder centres its pivot, so it
    // grows evenly on all sides.
    if (!Devices::IsPhone())
        inGameBG->gameObject().Rect().localScale = {kTabletBackgroundScale, kTabletBackgroundScale};
}

void ProfilePageMoreDesigns::onClickLeftArrow() {
    if (currentBest <= 0) return;
    --currentBest;
    removeAssets();
    loadimages();
}

void ProfilePageMoreDesigns::onClickRightArrow() {
    // The size is converted to int before subtracting: an empty list gives -1, so index 0 returns
    // here, whereas unsigned arithmetic would wrap to a huge number.
    if (currentBest >= static_cast<int>(bestOutFits.size()) - 1) return;
    ++currentBest;
    removeAssets();
    loadimages();
}

void ProfilePageMoreDesigns::buyOpponentAssets() {
    // With no design on view there is nothing to buy, and the purchase scene is not opened.
    if (currentBest < 0 || currentBest >= static_cast<int>(bestOutFits.size())) return;
    if (GameDatas* d = GameDatas::instance) {
        // The player's own records of the items, so owned ones show as owned.
        std::vector<Table> items;
        for (const Table& t : bestOutFits[static_cast<size_t>(currentBest)]) {
            const Table* own = ItemTables::GetTable(t.Category, t.label);
            // An item missing from the item tables is passed on as the design's own record, so the
            // list keeps every item and its order.
            items.push_back(own ? Table::CopyOf(*own) : t);
        }
        // Replaces any earlier list with a single group holding this design, set before the
        // purchase scene is loaded.
        d->purchasableItems = {std::move(items)};
    }
    QLNGameConstants::BotLookAccessed = kPurchaseSource;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_ASSET_PURCHASE, "");
}

void ProfilePageMoreDesigns::DisablePopup() { ui::Show(enoughCoinPopup, false); }

void ProfilePageMoreDesigns::Back() { LevelLoader::UnloadAdditive(Strings::SCENE_MORE_DESIGNS); }

void BuildMoreDesignsScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    ui::Fill(canvas, "Backdrop").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
    // Alpha 0 makes this layer invisible, so the backdrop keeps its colour.
    ui::Dimmer(canvas, "TapGuard").color = {1, 1, 1, 0};
    auto& view = canvas.AddComponent<ProfilePageMoreDesigns>();
    auto& bg = ui::Fill(canvas, "Background").AddComponent<engine::Image>();
    ui::PivotAtCentre(bg.gameObject());
    view.inGameBG = &bg;
    auto& panel = ui::Fill(canvas, "BestScorePanel");
    view.bestScorePanel = &panel;
    auto& holder = ui::Fill(panel, "Model");
    view.modelHolder = &holder;
    auto& stage = holder.CreateChild("Stage");
    stage.Rect().SetAnchor({0, 0});
    stage.Rect().pivot = {0.5f, 0.5f};
    stage.Rect().anchoredPosition = kModelCentre;
    // Dividing out the compare-screen scale leaves the model at kModelScale on this page.
    stage.Rect().localScale = {kModelScale / kCompareScreenModelScale, kModelScale / kCompareScreenModelScale};
    view.stage = &stage;
    auto& header = ui::SlicedPanel(canvas, "Header", kTitle, "panel_header");
    view.eventName = &ui::Text(header, "EventName", {20, 10, kTitle.w - 40, kTitle.h - 20}, "",
                               {.size = 44, .color = ui::colors::kWhite});
    ui::OnClick(ui::IconButton(canvas, "Back", kBack, "icon_back"), view, &ProfilePageMoreDesigns::Back);
    auto& left = ui::IconButton(canvas, "LeftArrow", kLeft, "arrow_left");
    ui::OnClick(left, view, &ProfilePageMoreDesigns::onClickLeftArrow);
    // The game object is kept, not the button, because loadimages shows and hides the whole arrow.
    view.leftArrow = &left.gameObject();
    auto& right = ui::IconButton(canvas, "RightArrow", kRight, "arrow_right");
    ui::OnClick(right, view, &ProfilePageMoreDesigns::onClickRightArrow);
    view.rightArrow = &right.gameObject();
    ui::OnClick(ui::TextButton(canvas, "BuyNow", kBuy, "more_designs_buy"), view,
                &ProfilePageMoreDesigns::buyOpponentAssets);
    auto& none = ui::SlicedPanel(canvas, "NoDesigns", kNone, "panel_rounded");
    ui::Label(none, "Text", {20, 20, kNone.w - 40, kNone.h - 40}, "more_designs_none", {.size = 40});
    // Hidden until loadimages finds that the level has no designs.
    none.SetActive(false);
    view.noDesigns = &none;
    auto& popup = ui::Fill(canvas, "EnoughCoinPopup");
    view.enoughCoinPopup = &popup;
}
