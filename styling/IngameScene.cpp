/*
 * Builds the styling screen in code and connects its controls to one InGameScript, whose parts
 * keep pointers to the built objects. BuildIngameScene creates the look, the controls and then the
 * panels over them, so creation order is also drawing order. Helper functions then join scoring,
 * submission and the lock panel to the screen through callbacks that capture references to objects
 * on the same canvas. Score requests go through ScoreCalculator, which reads the look through
 * ScreenScoringLevel. OpenStylingOnNextLevel is the way in by name: it selects the next level,
 * then starts it or, if its content is out of reach, loads the bare screen.
 */
#include "styling/IngameScene.h"

#include <algorithm>
#include <map>

#include "content/AssetBundleAPI.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/ItemTables.h"
#include "ui/ScreenPresence.h"
#include "core/Table.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "events/SpecialEventHandler.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Log.h"
#include "events/LevelInfoPopup.h"
#include "core/ScoreCalculator.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "styling/AdPanelUIHandler.h"
#include "services/StoragePermission.h"
#include "styling/CanvasCategory.h"
#include "styling/CanvasOptions.h"
#include "styling/CanvasUnlockUI.h"
#include "styling/CharacterModel.h"
#include "styling/InGameScript.h"
#include "styling/LockedItemPanel.h"
#include "styling/PreviewIncompleteStyling.h"
#include "styling/PreviewSubmission.h"
#include "core/Installed.h"
#include "events/GameplayShell.h"
#include "styling/StylingHint.h"
#include "styling/PreviewScoreCard.h"
#include "events/LevelInfoPanel.h"
#include "styling/SidePanelUIHandler.h"
#include "styling/ThumbnailContentHolderHandler.h"
#include "styling/ThumbnailScript.h"
#include "ui/ScreenKit.h"
#include "ui/ToastMessageUI.h"

namespace {

using engine::GameObject;
using ui::Rect;

// Layout, in reference-canvas units (1080 x 1920, y up; a rect is x, y of its lower-left corner, w, h).
constexpr Rect kLowerPanel{0, 0, 1080, 430}, kTabBar{24, 340, 720, 80}, kStrip{24, 16, 1032, 316},
    kNoItem{24, 120, 1032, 120}, kSidePanel{904, 470, 160, 1290}, kBack{24, 1800, 96, 96}, kPause{140, 1800, 96, 96},
    kTip{256, 1800, 96, 96}, kPreview{830, 1800, 106, 96}, kZoom{24, 470, 110, 110}, kFooter{0, 430, 1080, 40};
// The preview's buttons sit above its score card; the picture button at the top.
constexpr Rect kRestyle{40, 560, 330, 110}, kSendToClient{710, 560, 330, 110}, kScreenshot{946, 1790, 110, 110},
    kShare{820, 1790, 110, 110}, kBackPopup{140, 760, 800, 460}, kBackQuestion{40, 200, 720, 220},
    kBackNo{60, 50, 300, 120}, kBackYes{440, 50, 300, 120};
// The perfect-snap card over the legs (the face and outfit stay in view); the share card below.
constexpr Rect kSnapCard{120, 700, 840, 380}, kSnapTitle{40, 270, 660, 90}, kSnapText{40, 150, 760, 120},
    kSnapShare{250, 30, 340, 110}, kCardClose{740, 280, 80, 80}, kShareCard{90, 80, 900, 560},
    kShareTitle{40, 420, 740, 110}, kShareNow{150, 250, 600, 130}, kShowcase{150, 70, 600, 130},
    kShareClose{800, 460, 80, 80};
constexpr const char* kShareButtonKey = "share_button";
constexpr const char* kSharePanelTitleKey = "share_panel_title";
constexpr const char* kShowcaseBrandKey = "showcase_brand_button";
constexpr const char* kPerfectSnapTitleKey = "perfect_snap_title";
constexpr const char* kPerfectSnapTextKey = "perfect_snap_text";
constexpr const char* kOtherThemeTextKey = "other_theme_text";
constexpr Rect kOtherThemePanel{140, 800, 800, 320}, kOtherThemeText{40, 170, 720, 120};
// Measured from the tile's own corner: the right edge is at -350 + 340 = -10, which leaves a gap
// of ten units before the tile.
constexpr Rect kUnlockBubble{-350, 20, 340, 100};  // left of its tile
constexpr const char* kRestyleKey = "restyle_button";
constexpr const char* kSubmitKey = "submit_button";
constexpr const char* kLeaveQuestionKey = "pause_leave_question";
// Two tabs with the bar's spacing of 16 take 2 * 340 + 16 = 696 of its 720 units, so a third would
// not fit. A tile of 140 centred in the 160-wide side column leaves 10 on either side.
constexpr engine::Vec2 kTabSize{340, 76}, kTileSize{140, 140}, kThumbCell{123, 123};
constexpr engine::Vec2 kModelAreaHome{-40, 170};  // model centre from the screen centre
constexpr float kClearButtonX = 820;
const engine::Color kGrey{0.62f, 0.62f, 0.66f, 1};

// Adds the handler to those already there and returns the same button, so a button can be built,
// wired and stored in one expression.
engine::Button& OnClick(engine::Button& b, std::function<void()> fn) {
    b.onClick.AddListener(std::move(fn));
    return b;
}

// A picture filling part of an object, hidden by default.
GameObject& Badge(GameObject& parent, const std::string& name, Rect r, const std::string& art, bool active = false) {
    // The object is handed back instead of the image because handlers switch these marks on and
    // off as a whole. Pass true for a mark that shows from the start, such as the lock on a locked
    // tile.
    auto& img = ui::Icon(parent, name, r, art);
    img.gameObject().SetActive(active);
    return img.gameObject();
}

// Stands in for a prefab: the thumbnail strip's handler holds this function and gets a complete,
// wired cell from a call. The optional marks start hidden, and the script receives pointers to
// them so it can show those that fit its item.
ThumbnailScript& MakeThumbnail(GameObject& panel, const std::string& name) {
    auto& go = panel.CreateChild(name);
    go.Rect().sizeDelta = kThumbCell;
    auto& frame = go.AddComponent<engine::Image>();
    frame.sprite = ui::UiSprite("panel_rounded");
    frame.type = engine::Image::Type::Sliced;
    auto& thumb = go.AddComponent<ThumbnailScript>();
    thumb.highLightSelection = &Badge(go, "Highlight", {0, 0, 123, 123}, "styling_highlight");
    auto& picture =
        ui::Icon(go, "Image", {8, 8, CachedBundle::kThumbnailSide, CachedBundle::kThumbnailSide}, "panel_rounded");
    // The icon helper needs an art name, but here it is just a placeholder. Clearing the sprite
    // keeps the panel art from showing in the item's place.
    picture.sprite = nullptr;
    thumb.image = &picture;
    // The hot and perfect tags share one corner. With both switched on, the perfect tag, created
    // later, would cover the hot one.
    thumb.tagRecomnded = &Badge(go, "TagHot", {2, 83, 38, 38}, "styling_tag_hot");
    thumb.tagMusthave = &Badge(go, "TagPerfect", {2, 83, 38, 38}, "styling_tag_perfect");
    thumb.ownedTag = &Badge(go, "Owned", {85, 85, 34, 34}, "icon_check");
    thumb.freeVideo = &Badge(go, "Video", {75, 2, 46, 40}, "badge_video");
    // The coin, diamond and timer plates start from the same point at the bottom of the cell, and
    // the video badge overlaps their right end. They are alternatives, so showing one means hiding
    // the others.
    thumb.coinImg = &ui::SlicedPanel(go, "Coin", {4, 2, 115, 36}, "toast");
    thumb.coins = &ui::CurrencyAmount(*thumb.coinImg, "Price", {0, 0, 115, 36}, CurrencyType::Coin, 0);
    thumb.coins->color = ui::colors::kWhite;
    thumb.coinImg->SetActive(false);
    thumb.diamondImage = &ui::SlicedPanel(go, "Diamond", {4, 2, 115, 36}, "toast");
    thumb.diamondText = &ui::CurrencyAmount(*thumb.diamondImage, "Price", {0, 0, 115, 36}, CurrencyType::Diamond, 0);
    thumb.diamondText->color = ui::colors::kWhite;
    thumb.diamondImage->SetActive(false);
    thumb.coolDownTimerTag = &ui::SlicedPanel(go, "Timer", {4, 2, 115, 32}, "toast");
    thumb.coolDownTimerText = &ui::Text(*thumb.coolDownTimerTag, "Time", {0, 0, 115, 32}, "", {22, ui::colors::kWhite});
    thumb.coolDownTimerTag->SetActive(false);
    // The button sits on the cell itself, not on the picture, so the handler belongs to the whole
    // thumbnail. The captured reference is to a component of the same object and lives as long as
    // the button does.
    auto& button = go.AddComponent<engine::Button>();
    OnClick(button, [&thumb] { thumb.OnTap(); });
    return thumb;
}

// Builds one tab of the lower bar, used as the screen's lowerTabPrefab. The index goes into the
// object's name and nothing else here; what the tab stands for is set on the CanvasCategory
// afterwards.
CanvasCategory& MakeLowerTab(GameObject& bar, int index) {
    auto& go = bar.CreateChild("Tab" + std::to_string(index));
    go.Rect().sizeDelta = kTabSize;
    auto& bg = go.AddComponent<engine::Image>();
    bg.sprite = ui::UiSprite("tab_off");
    bg.type = engine::Image::Type::Sliced;
    auto& tab = go.AddComponent<CanvasCategory>();
    tab.background = &bg;
    // The shop and closet icons occupy the same spot and both start active, so whoever sets up the
    // tab has to hide one of them.
    tab.canvasIcon = &ui::Icon(go, "CanvasIcon", {12, 8, 60, 60}, "icon_shop");
    tab.ownedIcon = &ui::Icon(go, "OwnedIcon", {12, 8, 60, 60}, "icon_closet");
    // The text container is the tab itself: switching it off hides the background, icons and
    // button along with the caption.
    tab.itemsTextContainer = &go;
    // The caption as large as the tab's height allows, on one line fitted to its width.
    tab.myText = &ui::OneLine(ui::Label(go, "Text", {78, 6, 252, 64}, "itemsbutton", {46}));
    tab.button = &go.AddComponent<engine::Button>();
    OnClick(*tab.button, [&tab] { tab.clickedButton(); });
    return tab;
}

// Builds a side-panel tile in one of two forms. The locked form has a grey icon, a lock and a
// hidden bubble for the unlock message; the open form has none of these.
CanvasOptions& MakeTile(GameObject& column, bool locked) {
    auto& go = column.CreateChild(locked ? "LockedTile" : "Tile");
    go.Rect().sizeDelta = kTileSize;
    auto& bg = go.AddComponent<engine::Image>();
    bg.sprite = ui::UiSprite("tab_off");
    bg.type = engine::Image::Type::Sliced;
    auto& tile = go.AddComponent<CanvasOptions>();
    tile.background = &bg;
    tile.m_glowImage = &Badge(go, "Glow", {-10, -10, 160, 160}, "styling_glow");
    tile.selIcon = &ui::Icon(go, "Icon", {25, 25, 90, 90}, "icon_cat_dress");
    // One image serves as both the selected and the unselected icon, so a sprite or colour set
    // through either pointer changes both.
    tile.unSIcon = tile.selIcon;
    // The filled and empty marks lie on the same spot and start hidden; at most one should be
    // switched on.
    tile.manItemSelected = &Badge(go, "Filled", {100, 100, 38, 38}, "styling_mark_filled");
    tile.manItemNotSelected = &Badge(go, "Empty", {100, 100, 38, 38}, "styling_mark_empty");
    if (locked) {
        tile.selIcon->color = kGrey;
        Badge(go, "Lock", {70, 4, 64, 64}, "icon_lock", true);
        auto& bubble = ui::SlicedPanel(go, "UnlockUi", kUnlockBubble, "toast");
        // The bubble is a child of the tile and moves with it. Its text keeps a margin of 12 at
        // the sides and 6 above and below, so it has 340 - 24 = 316 by 100 - 12 = 88 units.
        auto& unlock = bubble.AddComponent<CanvasUnlockUI>();
        unlock.textMessege = &ui::Text(bubble, "Text", {12, 6, kUnlockBubble.w - 24, kUnlockBubble.h - 12}, "",
                                       {.size = 30, .color = ui::colors::kWhite});
        bubble.SetActive(false);
        // Set for locked tiles alone. Code that opens the bubble must allow for an open tile,
        // where this function leaves unlockUi untouched.
        tile.unlockUi = &bubble;
    }
    tile.button = &go.AddComponent<engine::Button>();
    OnClick(*tile.button, [&tile] { tile.clickedButton(); });
    return tile;
}

// Both columns cover the whole side panel, so dressup and makeup lie on top of each other and one
// has to be hidden while the other is used. The spacing comes from SidePanelLayoutHandler, so a
// changed gap reaches the layout and the handler together.
GameObject& Column(GameObject& side, const std::string& name) {
    auto& col = ui::Place(side, name, {0, 0, kSidePanel.w, kSidePanel.h});
    auto& layout = col.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = SidePanelLayoutHandler::kGap;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    return col;
}

// The lock panel answers the screen's locked-item hooks; a purchase leaves the item on, owned.
void WireLockPanel(InGameScript& screen, LockedItemPanel& lock) {
    // Makes the hook for either way of opening the panel; the flag chooses the locked view or the
    // not-enough-coins view. The hook ignores its string argument and works from the screen's
    // current locked item.
    auto open = [&screen, &lock](bool notEnough) {
        return [&screen, &lock, notEnough](const std::string&) {
            if (!screen.lockedItemCategory()) return;
            EventInfo& look = InGameScript::myEvent();
            // The panel gets a pointer to the player's look, not a copy, so what it changes there
            // is the look the screen itself uses.
            lock.look = &look;
            // While the background is open, the side panel's selection does not name the item's
            // category, so BG is given explicitly.
            lock.category = screen.isBGOpen ? MyGame::Category::BG : screen.SelectedSideCategory();
            // Records what is being tried on. The removeLockedItem hook relies on this record
            // later to take the item off again.
            lock.triedOn.isItemLocked = lock.triedOn.lockedItemApplied = true;
            lock.triedOn.lockedItemID = screen.lockedItemCategory()->itemId;
            lock.triedOn.currentCategory = look.currentCat;
            // The videos already watched for this item (not the last item's).
            const Table* record = ItemTables::GetTable(lock.category, screen.lockedItemCategory()->itemName);
            // An item without a table record counts as having no videos watched, so a count left
            // from another item is not carried over.
            screen.VideoCount = record ? record->videoCount : 0;
            if (notEnough) lock.displayNotEnoughCoin(*screen.lockedItemCategory(), screen.ItemType());
            else lock.displayLockedScreen(*screen.lockedItemCategory(), screen.ItemType());
        };
    };
    // The video part reaches the screen through these callbacks. They read the screen when called,
    // so a change of locked item, category or video count needs no new wiring.
    auto& video = lock.ingameVideo.screen;
    // Asks the static instance instead of capturing the screen, so the answer becomes false once
    // there is no styling screen.
    video.sessionRunning = [] { return InGameScript::instance != nullptr; };
    video.lockedItem = [&screen] { return screen.lockedItemCategory(); };
    video.watchedCount = [&screen] { return screen.VideoCount; };
    video.categoryName = [&lock] { return MyGame::GameVariables::GetCategoryName(lock.category); };
    video.itemType = [&screen] { return screen.ItemType(); };
    video.againstOpponent = [] { return InGameScript::isMultiPlayerGameplay(); };
    video.compareScreenOpen = [] { return ScreenPresence::IsPresent(ScreenClass::CompareScreen); };
    video.onUnlocked = [&lock] { lock.HandleUI(); };
    // The hooks belong to the class, not to one screen. Building the scene again replaces them
    // with hooks bound to the new screen and lock panel.
    InGameScript::hooks.displayLockedScreen = open(false);
    InGameScript::hooks.displayNotEnoughCoin = open(true);
    InGameScript::hooks.hideLockScreen = [&lock] { lock.hideLockScreen(); };
    InGameScript::hooks.removeLockedItem = [&screen, &lock] {
        // A free or owned item put on since the panel closed took the tried-on item's place:
        // nothing is left to take off (the category now holds the item the player chose).
        if (!screen.lockedItemApplied) {
            // The panel's own record is cleared too; otherwise it would still claim a tried-on
            // item after the player has replaced it.
            lock.triedOn.lockedItemApplied = lock.triedOn.greyPreviewShowing = false;
            return;
        }
        // RemoveLockedItem works on the look, while the callback puts the model's category back.
        // The model may not exist yet, in which case the look alone is changed.
        const bool removed = lock.triedOn.RemoveLockedItem(InGameScript::myEvent(), [&screen](MyGame::Category c) {
            if (screen.m_playerCharacter) screen.m_playerCharacter->ResetModelDress(c, false);
        });
        // The flags are cleared only if something was taken off, so a removal that did not happen
        // leaves the item marked as locked and applied.
        if (removed) screen.lockedItemApplied = screen.isItemLocked = false;
    };
    lock.hooks.UpdatePurchasedItem = [](const std::string& item) {
        QLN::GameManager::Instance().UpdatePurchasedItem(item);
    };
    lock.hooks.IsItemPerfect = [](const std::string& item) { return QLN::GameManager::Instance().IsItemPerfect(item); };
    // Raises the mandatory-item event first, then settles which preview button shows. With
    // PreviewGreyButtonActive at 1 the buttons stay as the event left them; otherwise exactly one
    // of the two is shown: false gives the normal button, true the grey one.
    auto refreshPreview = [&screen](bool greyWhenRuleOff) {
        InGameScript::OnUpdateMandatoryItem.Raise(false, 0);
        if (QLNGameConstants::PreviewGreyButtonActive() == 1) return;
        if (screen.parts.PreviewButton) screen.parts.PreviewButton->SetActive(!greyWhenRuleOff);
        if (screen.parts.PreviewButtonGrey) screen.parts.PreviewButtonGrey->SetActive(greyWhenRuleOff);
    };
    // The locked state is cleared before the refresh, so listeners to the mandatory-item event
    // already see the item as paid for. The thumbnails come last and are drawn from the final
    // state.
    lock.hooks.OnItemUnlocked = [&screen, refreshPreview] {
        screen.isItemLocked = screen.lockedItemApplied = false;
        screen.lockedItemID = 0;
        refreshPreview(false);
        screen.RefreshThumbnails();
    };
    // Closed without a purchase: the item stays on the model, unpaid, so the preview is grey
    // whatever the rest of the look holds (its grey button opens the lock panel again).
    lock.hooks.OnPanelClosed = [&screen] {
        InGameScript::OnUpdateMandatoryItem.Raise(false, 0);
        // Set after the event so that it overrides what the listeners chose. Unlike
        // refreshPreview, this does not ask PreviewGreyButtonActive: an unpaid item greys the
        // preview under either setting.
        if (screen.parts.PreviewButton) screen.parts.PreviewButton->SetActive(false);
        if (screen.parts.PreviewButtonGrey) screen.parts.PreviewButtonGrey->SetActive(true);
    };
}

// The level the look is scored on, as the score calculator reads it: the screen's look, the
// opponent's look of the level context, and the context's item tests and score memo.
class ScreenScoringLevel : public ScoringLevelContext {
public:
    // Without a GameDatas instance the look is scored as single player, and ContestId falls back
    // to 0 in the same way.
    MyGame::GameMode GameMode() const override {
        return GameDatas::instance ? GameDatas::instance->gameMode : MyGame::GameMode::SinglePlayer;
    }
    int ContestId() const override { return GameDatas::instance ? GameDatas::instance->contestId : 0; }
    std::vector<MyGame::Category> ItemCategory() const override { return InGameScript::ItemCategory(); }
    // The look keeps the player's hair and skin tone with the rest of the outfit.
    int StoredItemIndex(MyGame::Category category) const override {
        return InGameScript::myEvent().getDressIndex(category);
    }
    // The flag picks between two stored looks, and the same index lookup then serves both, so the
    // calculator compares the two sides by one rule.
    int DressIndex(bool opponentLook, MyGame::Category category) const override {
        const EventInfo& look =
            opponentLook ? QLN::GameManager::Instance().currentOpponentEvent : InGameScript::myEvent();
        return look.getDressIndex(category);
    }
    bool IsClosetItem(MyGame::Category category, const std::string& itemId) const override {
        // Both tests must pass: the item was unlocked by coin, and its table record says unlocked.
        // An item with no record in the category is not a closet item.
        if (!QLNPlayerState::IsItemUnlockedByCoin(itemId)) return false;
        const Table* table = ItemTables::GetTable(category, itemId);
        return table && table->IsUnlocked();
    }
    // Sets a mark, not a count: however many closet items the look holds, the value stays 1.
    void SetClosetItem() override { QLN::GameManager::Instance().CLOSET_ITEM = 1; }
    void ResetModelAppliedItem() override { QLN::GameManager::Instance().ResetModelAppliedItem(); }
    void InitModelAppliedItem(const std::string& itemId, MyGame::Category category) override {
        QLN::GameManager::Instance().InitModelAppliedItem(itemId, category);
    }
    void InitUpdateCanvasScore() override { QLN::GameManager::Instance().InitUpdateCanvasScore(); }
    // The scores are kept per category in the GameManager. The preview's ScoreLook runs the
    // calculator and then collects them from there, so they have to be written during the
    // calculation.
    void UpdateCanvasScore(MyGame::Category category, int score) override {
        QLN::GameManager::Instance().UpdateCanvasScore(category, score);
    }
    bool IsItemPerfect(const std::string& itemId) const override {
        return QLN::GameManager::Instance().IsItemPerfect(itemId);
    }
    bool IsItemHot(const std::string& itemId) const override { return QLN::GameManager::Instance().IsItemHot(itemId); }
    bool IsItemRelevantLocked(const std::string& itemId, bool isBot) const override {
        return QLN::GameManager::Instance().IsItemRelevantLocked(itemId, isBot);
    }
    bool IsItemRelevantUnLocked(const std::string& itemId, bool isBot) const override {
        return QLN::GameManager::Instance().IsItemRelevantUnLocked(itemId, isBot);
    }
    bool IsItemLocked(const std::string& itemId, bool isBot) const override {
        return QLN::GameManager::Instance().IsItemLocked(itemId, isBot);
    }
    Scoring& GetScoring(MyGame::GameMode gameMode) override {
        return QLN::GameManager::Instance().GetScoring(gameMode);
    }
};

// The styling screen's score calculator: lives as long as the screen.
class ScreenScoring : public engine::Component {
public:
    // The order of these two members matters: level is constructed first because calculator takes
    // a reference to it, and it is destroyed last for the same reason.
    ScreenScoringLevel level;
    ScoreCalculator calculator{level};
};

// The submit buttons hand the look, the level's categories and its theme to the
// submission (once per tap).
void WireSubmission(InGameScript& screen, PreviewSubmission& submission) {
    // The context is part of the submission component, so what is set here stays in force for
    // later taps. Only the categories and the theme are refreshed by the submit hook.
    SubmitContext& context = submission.context;
    context.look = &InGameScript::myEvent();
    // Looks the calculator up at the time of the call. If there is none, the submission still goes
    // ahead with a score of 0 and a log line tells why.
    context.CalculateScore_V2 = [](bool isBot) {
        if (ScoreCalculator::instance) return ScoreCalculator::instance->CalculateScore_V2(isBot);
        engine::Log::Info(std::string(InGameScript::kTag) + "no score calculator: the look scores 0");
        return 0.0f;
    };
    context.drawLook = [&screen](int w, int h) { return screen.DrawLookOffscreen(w, h); };
    context.TakeOffModel = [&screen](MyGame::Category c) {
        if (screen.m_playerCharacter) screen.m_playerCharacter->ResetModelDress(c, false);
    };
    // Returns the first tried-on entry of the current look and None when there is none, so the
    // caller learns of one category at most.
    context.TriedOnCategory = [&screen] {
        for (const InGameScript::LookEntry& e : screen.CurrentLook())
            if (e.triedOn) return e.category;
        return MyGame::Category::None;
    };
    context.isMultiPlayerGameplay = &InGameScript::isMultiPlayerGameplay;
    // Gives null when there is no special event handler, so users of the context must be ready for
    // a level without event progress.
    context.CurrentEventProgression = []() -> SpecialEventProgression* {
        return SpecialEventHandler::instance ? SpecialEventHandler::instance->getCurrentEventProgression() : nullptr;
    };
    // Categories and theme are copied at the tap because the level may change after the scene is
    // built. The look needs no such step: the context holds a pointer to it and sees later
    // changes.
    InGameScript::hooks.submit = [&submission, &screen] {
        submission.context.levelCategories = InGameScript::ItemCategory();
        submission.context.theme = screen.eventCategory;
        submission.SendToClient();
    };
    context.SubmissionStopped = [&screen] { screen.OnSubmissionStopped(); };
}

// The preview: the look over the whole screen with its score card, restyle and submit (one
// submit button per kind of level), the picture button, and the incomplete-styling popup.
void BuildPreviewPanel(GameObject& canvas, InGameScript& screen) {
    auto& p = screen.parts;
    auto& panel = ui::Fill(canvas, "PreviewPanel");
    p.previewPanel = &panel;
    p.btnRestyle = &OnClick(ui::TextButton(panel, "RestyleButton", kRestyle, kRestyleKey, "button_grey"), [&screen] {
                        screen.onClickRestyle();
                    }).gameObject();
    // Both submit buttons fill this holder and lie on top of each other, so one should show at a
    // time. Hiding the holder removes the submit choice altogether.
    auto& send = ui::Place(panel, "SendToClient", kSendToClient);
    p.btnSendToClient = &send;
    const ui::Rect inside{0, 0, kSendToClient.w, kSendToClient.h};
    p.submitButton = &OnClick(ui::TextButton(send, "SubmitButton", inside, kSubmitKey, "button_green"), [&screen] {
                          screen.onClickSendToClient();
                      }).gameObject();
    p.submitButtonOnline =
        &OnClick(ui::TextButton(send, "SubmitButtonOnline", inside, kSubmitKey, "button_pink"), [&screen] {
             screen.onClickSendToClient();
         }).gameObject();
    p.btnScreenshot = &OnClick(ui::IconButton(panel, "ScreenshotButton", kScreenshot, "icon_download"), [&screen] {
                           screen.onclickCameraBtn();
                       }).gameObject();
    p.btnShare = &OnClick(ui::IconButton(panel, "ShareButton", kShare, "icon_share"), [&screen] {
                      screen.gotoNextSharePanel();
                  }).gameObject();
    InGameScoreReport& card = InGameScoreReport::Create(panel);
    p.inGameScoreReport = &card;
    // The calculation is run for its side effect: its return value is dropped and the per-category
    // scores are read back from the GameManager. Reading without recalculating could show scores
    // of an earlier look. Without a calculator the map is empty.
    card.ScoreLook = [] {
        std::map<MyGame::Category, int> scores;
        if (!ScoreCalculator::instance) return scores;
        ScoreCalculator::instance->CalculateScore_V2(false);
        for (const auto& [category, score] : QLN::GameManager::Instance().GetAllCanvasScore) scores[category] = score;
        return scores;
    };
    card.OpenSelectedCanvas = [&screen](MyGame::Category c) {
        // The preview is left first because the category opened next belongs to the styling
        // controls, which the preview hides.
        screen.hidePreviewPanel();
        screen.OpenSelectedCanvas(c);
    };
    p.inCompleteStylingPopup = &InCompleteStylingPopup::Create(panel);
    p.inCompleteStylingPopup->onOkay = [&screen] {
        // The state is set before the event is raised, so listeners that read mandatoryState
        // already find 1. Then the preview closes and the player is back at the controls to
        // complete the look.
        InGameScript::mandatoryState = 1;
        InGameScript::OnUpdateMandatoryItem.Raise(true, 1);
        screen.hidePreviewPanel();
    };
    // Offered after a picture is taken (it leaves with the preview).
    auto& snap = ui::SlicedPanel(panel, "PerfectSnapPanel", kSnapCard, "panel_rounded");
    ui::Label(snap, "Title", kSnapTitle, kPerfectSnapTitleKey, {56, ui::colors::kRose});
    ui::Label(snap, "Text", kSnapText, kPerfectSnapTextKey, {40});
    OnClick(ui::TextButton(snap, "ShareNow", kSnapShare, kShareButtonKey, "button_green"),
            [&screen] { screen.onClickPerfectSnapBtn(); });
    OnClick(ui::IconButton(snap, "Close", kCardClose, "icon_close"), [&screen] { screen.HidePerfectSnapPopup(); });
    snap.SetActive(false);
    p.perfectSnapPanel = &snap;
    // Hidden last, once its children exist. Children with their own hidden state, such as the
    // perfect-snap card, stay hidden when the panel is shown.
    panel.SetActive(false);
}

// The share panel over the look (the preview hidden), and the camera's white flash.
void BuildSharePanel(GameObject& canvas, InGameScript& screen) {
    auto& p = screen.parts;
    auto& share = ui::Fill(canvas, "SharePanel");
    auto& card = ui::SlicedPanel(share, "Panel", kShareCard, "panel_rounded");
    ui::Label(card, "Title", kShareTitle, kSharePanelTitleKey, {60, ui::colors::kRose});
    OnClick(ui::TextButton(card, "ShareNow", kShareNow, kShareButtonKey, "button_green"),
            [&screen] { screen.ShareScreenShotClicked(); });
    OnClick(ui::TextButton(card, "ShowcaseBrand", kShowcase, kShowcaseBrandKey, "button_purple"),
            [&screen] { screen.showCaseYourBrand(); });
    // Closing goes through hideSharePanel instead of just switching the panel off, because the
    // preview was hidden on the way in and must be shown again.
    OnClick(ui::IconButton(card, "Close", kShareClose, "icon_close"), [&screen] { screen.hideSharePanel(); });
    share.SetActive(false);
    p.sharePanel = &share;
    // Covers the whole canvas and is created after the preview and the share panel, so it is drawn
    // over both.
    auto& flash = ui::Fill(canvas, "CameraEffect").AddComponent<engine::Image>();
    flash.raycastTarget = false;  // the flash never takes a tap
    flash.gameObject().SetActive(false);
    p.cameraEffect = &flash;
}

// The three hints over the wardrobe and the grey preview button.
void BuildHints(GameObject& canvas, InGameScript& screen) {
    auto& p = screen.parts;
    p.toggleClosetPopup = &ToggleClosetPopup::Create(canvas);
    p.toggleClosetPopup->gameObject().SetActive(false);
    // The thumbnail handler sits on the lower panel, so this must run after that panel is built.
    // Without panel or handler the popup still exists, but the strip is not told about it.
    if (ThumbnailContentHolderHandler* rows =
            p.lowerPanel ? p.lowerPanel->GetComponent<ThumbnailContentHolderHandler>() : nullptr)
        rows->m_toggleClosetPopup = p.toggleClosetPopup;
    p.toggleNoInternetPopup = &ToggleNoInternetPopup::Create(canvas);
    p.toggleNoInternetPopup->gameObject().SetActive(false);
    p.togglePreviewLockPopup = &TogglePreviewLockedPopup::Create(canvas, nullptr);
    p.togglePreviewLockPopup->forcedDisable();
}

// The level's brief, opened from its badge beside the pause button (the tip button).
void BuildLevelInfo(GameObject& canvas, InGameScript& screen) {
    LevelInfoPanel& info = LevelInfoPanel::Create(canvas);
    screen.parts.m_levelInfoPanel = &info;
    // The panel asks for the look and the mandatory state through callbacks, so it reads current
    // values when it needs them and not those from the time the scene was built.
    info.currentPlayerEvent = [] { return &InGameScript::myEvent(); };
    info.mandatoryState = [] { return InGameScript::mandatoryState; };
    if (info.m_tipBachPatch) {
        // The anchored position is where the pivot goes, while kTip gives the lower-left corner,
        // so the pivot's share of the size is added. With a centred pivot the badge goes to 256 +
        // 0.5 * 96 = 304 and 1800 + 0.5 * 96 = 1848.
        auto& r = info.m_tipBachPatch->Rect();
        r.sizeDelta = {kTip.w, kTip.h};
        r.anchoredPosition = {kTip.x + r.pivot.x * kTip.w, kTip.y + r.pivot.y * kTip.h};
        screen.parts.tipButton = info.m_tipBachPatch;
    }
}

// The back button's question: leave the level, or stay.
void BuildBackPopup(GameObject& canvas, InGameScript& screen) {
    auto& root = ui::Fill(canvas, "BackPopup");
    auto& dimmer = ui::Dimmer(root);
    // A tap outside the box counts as No. The box is created after the dimmer and lies above it,
    // so its own buttons come first.
    dimmer.gameObject().AddComponent<engine::Button>().onClick.AddListener([&root] { root.SetActive(false); });
    auto& box = ui::SlicedPanel(root, "Panel", kBackPopup, "panel_rounded");
    ui::Label(box, "Question", kBackQuestion, kLeaveQuestionKey, {50});
    OnClick(ui::TextButton(box, "NoButton", kBackNo, "popup_no", "button_grey"), [&root] { root.SetActive(false); });
    OnClick(ui::TextButton(box, "YesButton", kBackYes, "popup_yes", "button_green"),
            [&screen] { screen.OnClickYesButtonEventFromSinglePlayer(); });
    root.SetActive(false);
    screen.parts.backPopup = &root;
}

// The shell's pause screen under the canvas, its button beside the back button: the side
// panel's first tile holds the pause screen's own spot.
void AddPauseScreen(GameObject& canvas, InGameScript& screen) {
    engine::Button* button = Installed<GameplayShell>::Get().BuildPauseScreen(canvas);
    // The shell may offer no pause button; the styling screen then goes without one.
    if (!button) return;
    // The styling screen's own pause: it names where the pause screen was opened from.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&screen] { screen.onClickPauseButton(); });
    auto& rect = button->gameObject().Rect();
    // The same corner-to-pivot conversion as for the tip badge: with a centred pivot, 140 + 48 =
    // 188 across and 1848 up.
    rect.sizeDelta = {kPause.w, kPause.h};
    rect.anchoredPosition = {kPause.x + rect.pivot.x * kPause.w, kPause.y + rect.pivot.y * kPause.h};
}

}  // namespace

void BuildIngameScene(engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    // Anchor and pivot at the lower-left corner make the canvas origin the point from which the
    // layout rectangles are measured.
    canvas.Rect().SetAnchor({0, 0});
    canvas.Rect().pivot = {0, 0};
    canvas.Rect().sizeDelta = {1080, 1920};
    // Added before the rest because nearly every handler below captures this screen. The handlers
    // run on later taps, when its parts have been filled in.
    auto& screen = canvas.AddComponent<InGameScript>();
    auto& p = screen.parts;

    // The look: the background and the model (the "camera" moves the model area).
    auto& look = ui::Fill(canvas, "Look");
    // Cuts off whatever reaches beyond the look, such as parts of the model when the area is moved
    // or enlarged.
    look.AddComponent<engine::RectMask>();
    // The background and the model change only when the look does: drawn from one picture.
    look.AddComponent<engine::DrawCache>();
    auto& bg = ui::Fill(look, "Background").AddComponent<engine::Image>();
    p.bgsSprite = &bg;
    auto& area = look.CreateChild("GameplayArea");
    // Centred at 540 - 40 = 500 and 960 + 170 = 1130, the area spans 200 to 800 across and 430 to
    // 1830 up. It stands exactly on top of the lower panel, which is 430 high, and stays clear of
    // the side panel, which begins at 904.
    area.Rect().sizeDelta = {600, 1400};
    area.Rect().anchoredPosition = kModelAreaHome;
    // The screen gets the same rest position the area starts from. If the two differed, bringing
    // the model back home would shift it.
    screen.modelAreaHome = kModelAreaHome;
    p.lookRoot = &look;
    p.modelArea = &area;

    // The styling controls (the preview hides them all at once).
    auto& controls = ui::Fill(canvas, "UiPanel");
    p.uiPanel = &controls;

    // Top buttons.
    p.m_BackButton = &OnClick(ui::IconButton(controls, "BackButton", kBack, "icon_back"), [&screen] {
                          screen.onBackPressed();
                      }).gameObject();
    p.PreviewButton = &OnClick(ui::IconButton(controls, "PreviewButton", kPreview, "icon_eye"), [&screen] {
                           screen.onClickPreview();
                       }).gameObject();
    // Lies in the same place as the normal preview button, and both start active. The lock panel's
    // hooks show one and hide the other; two visible buttons would cover each other.
    auto& grey = OnClick(ui::IconButton(controls, "PreviewButtonGrey", kPreview, "icon_eye"),
                         [&screen] { screen.onClickPreviewGrey(); });
    if (auto* img = grey.gameObject().GetComponentInChildren<engine::Image>()) img->color = kGrey;
    p.PreviewButtonGrey = &grey.gameObject();
    auto& zoom = OnClick(ui::IconButton(controls, "ZoomButton", kZoom, InGameScript::kZoomOutSprite),
                         [&screen] { screen.ToggleZoom(); });
    p.zoomButton = &zoom.gameObject();
    // The zoom button and the makeup footer start hidden, so a screen that has not yet opened a
    // category shows neither.
    p.zoomButton->SetActive(false);
    p.makeUpFooter = &ui::SlicedPanel(controls, "MakeUpFooter", kFooter, "panel_header", {1, 1, 1, 0.7f});
    p.makeUpFooter->SetActive(false);

    // The side panel.
    auto& side = ui::Place(controls, "SidePanel", kSidePanel);
    auto& panel = side.AddComponent<SidePanelUIHandler>();
    p.sidePanel = &panel;
    panel.m_sidePanelDressup = &Column(side, "Dressup");
    panel.m_sidePanelMakeup = &Column(side, "Makeup");
    panel.m_sidePanelUIHandlerDressup = &panel.m_sidePanelDressup->AddComponent<SidePanelLayoutHandler>();
    panel.m_sidePanelUIHandlerMakeup = &panel.m_sidePanelMakeup->AddComponent<SidePanelLayoutHandler>();
    // These functions stand in for tile prefabs. The return type is spelled out because a lambda
    // without it would return the tile by value, and the handler would not hold the tile that is
    // on the canvas.
    panel.m_sideButtonPrefab = [](GameObject& col) -> CanvasOptions& { return MakeTile(col, false); };
    panel.m_sideButtonPrefabLocked = [](GameObject& col) -> CanvasOptions& { return MakeTile(col, true); };
    // Its place in the rectangle is left at zero because the column's vertical layout positions
    // it; only the size counts.
    auto& toggle =
        ui::SlicedPanel(*panel.m_sidePanelDressup, "MakeupToggle", {0, 0, kTileSize.x, kTileSize.y}, "button_purple");
    panel.m_makeUpButton = &toggle;
    panel.mainBtn_Toggle = &toggle.AddComponent<engine::Button>();
    OnClick(*panel.mainBtn_Toggle, [&screen] { screen.ToggleMakeup(); });
    // The makeup and dress-up tags share one spot. The makeup tag shows at the start, so switching
    // sides means turning one on and the other off.
    panel.m_makeupTag = &Badge(toggle, "MakeupTag", {25, 25, 90, 90}, "icon_cat_lips", true);
    panel.m_dressupTag = &Badge(toggle, "DressupTag", {25, 25, 90, 90}, "icon_cat_dress");
    panel.m_glowImage = &Badge(toggle, "Glow", {-10, -10, 160, 160}, "styling_glow");
    panel.m_manItemSelected = &Badge(toggle, "Filled", {100, 100, 38, 38}, "styling_mark_filled");
    panel.m_manItemNotSelected = &Badge(toggle, "Empty", {100, 100, 38, 38}, "styling_mark_empty");
    panel.MakeUPlocked = &Badge(toggle, "Locked", {70, 4, 64, 64}, "icon_lock");

    // The lower panel: tabs and the thumbnail strip.
    auto& lower = ui::SlicedPanel(controls, "LowerPanel", kLowerPanel, "panel_rounded");
    p.lowerPanel = &lower;
    auto& tabs = ui::Place(lower, "LowerTabPanel", kTabBar);
    auto& tabLayout = tabs.AddComponent<engine::HorizontalLayoutGroup>();
    tabLayout.spacing = 16;
    p.lowerTabPanel = &tabs;
    screen.lowerTabPrefab = MakeLowerTab;
    auto& strip = ui::Place(lower, "ThumbStrip", kStrip);
    // Clips the thumbnails that scroll past the ends of the strip, so they do not run over the
    // panel's edge.
    strip.AddComponent<engine::RectMask>();
    auto& content = strip.CreateChild("Content");
    // Anchored and pivoted at the left edge, halfway up, so when the row grows wider it extends to
    // the right and the first thumbnail keeps its place.
    content.Rect().SetAnchor({0, 0.5f});
    content.Rect().pivot = {0, 0.5f};
    content.Rect().sizeDelta = {kStrip.w, kStrip.h};
    auto& contentLayout = content.AddComponent<engine::HorizontalLayoutGroup>();
    contentLayout.spacing = 24;
    contentLayout.childAlignment = engine::TextAnchor::MiddleLeft;
    auto& scroll = strip.AddComponent<engine::ScrollView>();
    scroll.content = &content;
    scroll.horizontal = true;
    scroll.vertical = false;
    // Put on the lower panel itself, because BuildHints looks for it there when it hands over the
    // closet popup.
    auto& rows = lower.AddComponent<ThumbnailContentHolderHandler>();
    rows.m_parentThumbPanel = &content;
    rows.m_shiftableContainer = nullptr;
    rows.m_lowerThumbPrefab = MakeThumbnail;
    rows.m_noItemText = &ui::Label(lower, "NoItemText", kNoItem, ThumbnailContentHolderHandler::kNoItemKey, {40});
    // Hidden at first, so the message does not flash up before the strip's items have been looked
    // for.
    rows.m_noItemText->gameObject().SetActive(false);

    // The clear button above the strip (its height is set per category).
    auto& clear = OnClick(ui::IconButton(controls, "ButtonClear", {kClearButtonX, 515, 90, 90}, "icon_close"),
                          [&screen] { screen.ClearAccessory(); });
    // With the pivot halfway up, a height set later is the height of the button's centre, whatever
    // its size.
    clear.gameObject().Rect().pivot = {0, 0.5f};
    p.ButtonClear = &clear.gameObject();
    // The ad break's badges over the controls, under the pause screen and the popups.
    AdPanelUIHandler::Create(canvas);
    // The pause button beside the back button, under every popup built after it.
    AddPauseScreen(canvas, screen);
    // The item tapped is of another theme than the level's: keep it (tick) or take it off (cross).
    auto& other = ui::SlicedPanel(canvas, "OtherCategoryPanel", kOtherThemePanel, "panel_rounded");
    ui::Label(other, "Text", kOtherThemeText, kOtherThemeTextKey, {.size = 44});
    // Both answers are icon buttons on a panel that has no dimmer or close button of its own, so
    // the question stays up until one of them, or the screen, takes it down.
    OnClick(ui::IconButton(other, "Keep", {560, 40, 110, 110}, "icon_check"),
            [&screen] { screen.hideOtherCategoryPanel(); });
    OnClick(ui::IconButton(other, "TakeOff", {130, 40, 110, 110}, "icon_close"),
            [&screen] { screen.onClickOtherCategoryNO(); });
    other.SetActive(false);
    p.otherCategoryPanel = &other;

    // The preview, the hints, the level info panel and the lock panel.
    canvas.AddComponent<ScreenScoring>();
    BuildPreviewPanel(canvas, screen);
    BuildSharePanel(canvas, screen);
    // Created before WireSubmission, which fills its context. The picture and share buttons also
    // go through it: without a submission onclickCameraBtn returns at once and onClickShareBtn
    // sends nothing.
    p.submission = &canvas.AddComponent<PreviewSubmission>();
    p.submission->toast = &ToastMessageUI::Create(canvas);
    p.storagePermission = &BuildStoragePermissionPanel(canvas);
    WireSubmission(screen, *p.submission);
    BuildHints(canvas, screen);
    BuildLevelInfo(canvas, screen);
    BuildBackPopup(canvas, screen);
    // Created last so that it lies over the preview, the hints and the other popups. Its hooks are
    // wired afterwards because they capture the panel.
    p.lockPanel = &LockedItemPanel::Create(canvas);
    WireLockPanel(screen, *p.lockPanel);
}

namespace {
// Takes the level info popup's start as soon as the level start opens it.
class StartFromLevelInfo : public engine::Component {
public:
    void Update() override {
        // The popup opens some time after the level start is asked for, so this looks again on
        // every frame until it is there and open.
        if (!LevelInfoPopup::Instance || !LevelInfoPopup::Instance->isOpen) return;
        LevelInfoPopup* popup = LevelInfoPopup::Instance;
        popup->Close();
        // The brief was only passed through: it is not left over the styling screen.
        popup->gameObject().SetActive(false);
        // Removes itself after the first popup. If it stayed, it would also close a brief opened
        // later by the player.
        engine::GameObject::Destroy(&gameObject());
    }
};
}  // namespace

// Tells whether the next level's content can be had: its bundles are present, or a content server
// was given on the command line to fetch them from. With no bundle service, only the server
// counts.
bool NextLevelCanStart() {
    const int index = std::max(0, QLNGameConstants::LevelsPlayed());
    AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
    // The index counts from 0 but bundles count from 1: after 4 levels played the index is 4 and
    // the bundles checked are those of level 5. A negative count is treated as 0.
    const bool present = api && api->CheckAssetBundleContent(index + 1, MyGame::GameMode::SinglePlayer);
    return present || AssetBundleAPIBehaviour::baseUrlFromCommandLine;
}

// Selects the level after the last one played and opens the styling screen on it, without going
// through the level list.
void OpenStylingOnNextLevel() {
    const int index = std::max(0, QLNGameConstants::LevelsPlayed());
    const int eventId = GameDataManager::GetLevelOrder(MyGame::GameMode::SinglePlayer, index);
    // The index becomes the contest id, while the event id comes from the level order; the two can
    // differ. A negative event id, such as -1, is stored as 0.
    if (GameDatas::instance) {
        GameDatas::instance->gameMode = MyGame::GameMode::SinglePlayer;
        GameDatas::instance->contestId = index;
        GameDatas::instance->SinglePlayerEventID = std::max(0, eventId);
    }
    // Set outside the check above and before the content test, so the selected event is known on
    // both ways out, even without a GameDatas instance.
    QLNPlayerState::SelectedEventID = std::max(0, eventId);
    // Without a content server and without the level's bundles the level cannot start (the
    // downloader would wait for a network that is not there): the screen opens bare.
    if (!NextLevelCanStart()) {
        engine::Log::Info("[IngameScene:] no content server and no bundles for level " + std::to_string(index + 1) +
                          ": the styling screen opens without its items");
        LevelLoader::LoadLevel(Strings::SCENE_IN_GAME, Strings::SCENE_OFFLINE_EVENTS_LISTS);
        return;
    }
    // Placed in the persistent scene because starting the level may replace the current one, and
    // the watcher must outlive it to catch the popup. It is created before StartLevel so that it
    // is already waiting.
    auto& go = engine::SceneManager::PersistentScene().CreateObject("StylingStart");
    go.AddComponent<StartFromLevelInfo>();
    // Opened by name, the level starts at once: the brief's prompts (rate-us, opt-in,
    // unlocks) belong to a level chosen from the list, so they are skipped here.
    LevelInfoPopup::isReplayed = true;
    // The result is ignored because nothing here depends on it: StartFromLevelInfo takes over when
    // the brief opens. The replay flag has to be set before this call to have its effect on that
    // brief.
    QLN::GameManager::Instance().StartLevel([](bool) {});
}
