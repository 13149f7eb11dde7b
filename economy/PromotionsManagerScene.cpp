// The "PromotionPopUp" scene: a dimmed screen with the offer carousel (one card per offer
// of the sequence, clipped to one card), arrows at its sides, dots below, and swipes.
#include "ads/AdRemoveOfferMessage.h"
#include "economy/CarouselHandler.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferUI.h"
#include "economy/SwipeDetector.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenKit.h"

namespace {

// Layout, in reference-canvas units.
constexpr float kCardW = 860, kCardH = 1180;
// The card window and the arrows fill the width without a gap: 110 for the left arrow, 860 for the
// card, 110 for the right one, 1080 in all. A wider card needs the right arrow moved too.
constexpr ui::Rect kViewport{110, 420, kCardW, kCardH};
constexpr ui::Rect kDots{110, 320, kCardW, 60};
constexpr ui::Rect kLeftArrow{0, 940, 110, 150}, kRightArrow{970, 940, 110, 150};
// The swipe hints beside the arrows, on the card's side and level with them: inside the popup.
constexpr ui::Rect kLeftHint{kLeftArrow.x + kLeftArrow.w, 990, 56, 50};
// With the arrow at 970 the hint covers 914 to 970, and the left one 110 to 166, so both lie over
// the viewport's edges. They show above the cards because they are created after the viewport.
constexpr ui::Rect kRightHint{kRightArrow.x - 56, 990, 56, 50};

// The places of a card's parts, measured from its lower left corner. An all-zero rect marks a part
// the design lacks; BuildCard reads plus and mid for B alone. The tables fill the fields by
// position, so a new field must go into all three in the same order.
struct Design {
    ui::Rect picture, coin, diamond, plus, mid, original, buy, title;
    const char* panelArt;
    engine::Color tint;
};

// Picks the layout by exact name; a name other than B or C falls back to A. The tables are
// function statics, so the returned reference stays valid after the call.
const Design& DesignOf(const std::string& t) {
    static const Design a{{130, 560, 600, 460}, {90, 410, 320, 110}, {450, 410, 320, 110}, {0, 0, 0, 0},
                          {0, 0, 0, 0},         {230, 330, 400, 70}, {230, 150, 400, 150}, {40, 1040, 780, 110},
                          "panel_rounded",      ui::colors::kWhite};
    static const Design b{{60, 580, 740, 440},  {40, 410, 330, 110},    {490, 410, 330, 110}, {390, 425, 80, 80},
                          {265, 410, 330, 110}, {230, 330, 400, 70},    {230, 150, 400, 150}, {40, 1040, 780, 110},
                          "panel_rounded",      {1.0f, 0.95f, 0.85f, 1}};
    static const Design c{{40, 470, 780, 560}, {40, 360, 380, 100},    {440, 360, 380, 100}, {0, 0, 0, 0},
                          {0, 0, 0, 0},        {230, 290, 400, 60},    {180, 120, 500, 150}, {40, 1040, 780, 110},
                          "panel_rounded",     {0.92f, 0.95f, 1.0f, 1}};
    return t == "B" ? b : t == "C" ? c : a;
}

// Hands the amount's label back through the last parameter. Sizes follow the height: at 320 by 110
// the icon is a 90 square inset by 10, and the text starts at 110 and is 200 wide.
engine::GameObject& AmountPanel(engine::GameObject& card, const char* name, ui::Rect r, const char* icon,
                                engine::Label*& amount) {
    engine::GameObject& panel = ui::SlicedPanel(card, name, r, "panel_shade");
    ui::Icon(panel, "Icon", {10, 10, r.h - 20, r.h - 20}, icon);
    amount = &ui::Text(panel, "Amount", {r.h, 0, r.w - r.h - 10, r.h}, "",
                       {r.h * 0.5f, ui::colors::kInk, engine::TextStyle::MiddleCenter});
    return panel;
}

// A button showing a literal text (a price).
engine::Label& PriceButton(engine::GameObject& parent, const char* name, ui::Rect r, engine::Button*& button) {
    engine::GameObject& go = ui::SlicedPanel(parent, name, r, "button_green");
    button = &go.AddComponent<engine::Button>();
    return ui::Text(go, "Text", {30, 0, r.w - 60, r.h}, "", {r.h * 0.42f, ui::colors::kWhite});
}

// Builds one card under parent and points the fields of its SpecialOfferUI at the parts, with the
// texts still empty. The local named ui doesn't disturb calls such as ui::Place, since a name
// before :: is not looked up as a variable.
SpecialOfferUI& BuildCard(engine::GameObject& parent, const std::string& t) {
    const Design& d = DesignOf(t);
    engine::GameObject& card = parent.CreateChild("OfferCard_" + t);
    card.Rect().SetAnchor({0, 1});
    card.Rect().pivot = {0, 1};
    card.Rect().sizeDelta = {kCardW, kCardH};
    auto& ui = card.AddComponent<SpecialOfferUI>();
    ui.m_designTemplate = t;
    ui::SlicedPanel(card, "Face", {0, 0, kCardW, kCardH}, d.panelArt, d.tint);
    ui.m_offerTitleText = &ui::OneLine(ui::Text(card, "Title", d.title, "", {64, ui::colors::kRoseText}));
    engine::GameObject& picture = ui::Place(card, "Picture", d.picture);
    ui.m_offerImage = &picture.AddComponent<engine::Image>();
    ui.m_offerImage->preserveAspect = true;
    ui.m_offerImage->sprite = ui::UiSprite(t == "B"   ? "offer_picture_2"
                                           : t == "C" ? "offer_picture_3"
                                                      : "offer_picture_1");
    // B keeps both amounts at fixed places with room for the plus sign between them: coins end at
    // 370, the plus takes 390 to 470, diamonds start at 490.
    if (t == "B") {
        ui.m_coinPanel = &AmountPanel(card, "CoinPanel", d.coin, "icon_coin", ui.m_coinText);
        ui.m_diamondPanel = &AmountPanel(card, "DiamondPanel", d.diamond, "icon_diamond", ui.m_diamondText);
    } else {
        // The amounts share a centred row: a pack of one currency shows its amount in the middle.
        const float gap = d.diamond.x - (d.coin.x + d.coin.w);
        // The row spans both amounts: for A it starts at 90 and is 450 + 320 - 90 = 680 wide with
        // a gap of 40. The panels inside are placed by the layout group, so their own x and y are
        // 0.
        engine::GameObject& row =
            ui::Place(card, "Amounts", {d.coin.x, d.coin.y, d.diamond.x + d.diamond.w - d.coin.x, d.coin.h});
        auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
        layout.spacing = gap;
        layout.childAlignment = engine::TextAnchor::MiddleCenter;
        ui.m_coinPanel = &AmountPanel(row, "CoinPanel", {0, 0, d.coin.w, d.coin.h}, "icon_coin", ui.m_coinText);
        ui.m_diamondPanel =
            &AmountPanel(row, "DiamondPanel", {0, 0, d.diamond.w, d.diamond.h}, "icon_diamond", ui.m_diamondText);
    }
    if (t == "B") {
        ui.plusIconInTemplateB = &ui::Icon(card, "Plus", d.plus, "icon_plus").gameObject();
        // Centred on the card: 265 + 165 is 430, half of 860. The plus and this place are set for
        // B alone, so code that uses them has to know which design it has.
        ui.midPosTransform = &ui::Place(card, "Middle", d.mid);
    }
    ui.m_priceOriginalPanel = &ui::Place(card, "OriginalPrice", d.original);
    ui.m_originalPriceText = &ui::StruckText(*ui.m_priceOriginalPanel, "Text", {0, 0, d.original.w, d.original.h}, "",
                                             {d.original.h * 0.7f, {0.45f, 0.40f, 0.43f, 1}});
    engine::Button* buy = nullptr;
    ui.m_priceText = &PriceButton(card, "BuyButton", d.buy, buy);
    buy->onClick.AddListener([u = &ui] { u->OnClickBuyProduct(); });
    engine::GameObject& tag = ui::Place(card, "Tag", {-10, 900, 220, 170});
    tag.AddComponent<engine::Image>().sprite = ui::UiSprite("offer_tag");
    const ui::TextLook tagLook{40, ui::colors::kWhite};
    ui.m_tagText = &ui::OneLine(ui::Text(tag, "Text", {20, 37, 180, 120}, "", tagLook));
    ui.m_tagText_Rich = &ui::OneLine(ui::Text(tag, "TextRich", {20, 37, 180, 120}, "", tagLook));
    // Created after the title, whose rect it overlaps from 750 to 820, so that the cross stays on
    // top.
    ui::IconButton(card, "Close", {750, 1070, 100, 100}, "icon_close").onClick.AddListener([u = &ui] {
        u->OnClickCloseButton();
    });
    ui.adRemoveOfferMessage = &AdRemoveOfferMessage::Create(card, 130, 40, 600, 80, GameScreen::float_button);
    return ui;
}

}  // namespace

// Builds the popup with an empty carousel: no card, dot or effect is made here. The manager
// receives the parents for cards and dots, and functions that make one piece under a given parent.
void BuildPromotionPopUpScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    ui::Dimmer(canvas);
    auto& manager = canvas.AddComponent<PromotionsManager>();

    engine::GameObject& panel = ui::Fill(canvas, "OfferPanel");
    auto& transition = panel.AddComponent<PopupTransaction>();
    transition.m_mainPanel = &panel;
    transition.m_startOnEnable = false;
    manager.m_specialOferPanel = &panel;

    engine::GameObject& viewport = ui::Place(panel, "Viewport", kViewport);
    viewport.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = viewport.CreateChild("Content");
    content.Rect().SetAnchor({0, 1});
    content.Rect().pivot = {0, 1};
    content.Rect().sizeDelta = {kCardW, kCardH};
    auto& layout = content.AddComponent<engine::HorizontalLayoutGroup>();
    auto& mover = content.AddComponent<CarousetMoveHandler>();
    mover.m_layout = &layout;
    mover.m_iPhoneSpace = mover.m_iPhoneXSpace = 60;
    mover.m_iPadSpace = 120;
    manager.m_specialOfferContent = &content;

    engine::GameObject& dots = ui::Place(panel, "Dots", kDots);
    auto& dotRow = dots.AddComponent<engine::HorizontalLayoutGroup>();
    dotRow.spacing = 24;
    dotRow.childAlignment = engine::TextAnchor::MiddleCenter;
    manager.m_DotParant = &dots;
    // Returns the dot's image so the caller can change its look. The row places the dots: five
    // take 5 * 36 + 4 * 24 = 276 of the 860 units, and up to fourteen fit.
    manager.m_Dot = [](engine::GameObject& parent) -> engine::Image& {
        engine::GameObject& dot = parent.CreateChild("Dot");
        dot.Rect().sizeDelta = {36, 36};
        auto& image = dot.AddComponent<engine::Image>();
        image.sprite = ui::UiSprite("offer_dot");
        return image;
    };
    manager.m_Effect = [](engine::GameObject& card) -> engine::GameObject& {
        engine::GameObject* picture = nullptr;
        // Looks for the picture by the name BuildCard gives it, so the two must be renamed
        // together. A card without one gets the effect over its whole face.
        for (engine::GameObject* c : card.Children())
            if (c->name == "Picture") picture = c;
        engine::GameObject& effect = ui::Fill(picture ? *picture : card, "Effect");
        auto& image = effect.AddComponent<engine::Image>();
        image.sprite = ui::UiSprite("shine");
        image.color = {1, 1, 1, 0.35f};
        image.raycastTarget = false;
        return effect;
    };
    for (const char* t : {"A", "B", "C"})
        manager.creativeTemplates.push_back(
            [t = std::string(t)](engine::GameObject& parent) -> SpecialOfferUI& { return BuildCard(parent, t); });
    manager.m_specialOfferUIPrefab = manager.creativeTemplates.front();

    auto& carousel = panel.AddComponent<CarouselHandler>();
    carousel.m_PopupPanel = &content;
    carousel.m_DotsPanel = &dots;
    carousel.m_Movehandler = &mover;
    engine::Button& left = ui::IconButton(panel, "LeftArrow", kLeftArrow, "arrow_left");
    engine::Button& right = ui::IconButton(panel, "RightArrow", kRightArrow, "arrow_right");
    // Arrows and hints start switched off, since there are no cards to move between yet.
    left.interactable = right.interactable = false;
    left.onClick.AddListener([c = &carousel, b = &left] { c->OnClickLeftButton(b); });
    right.onClick.AddListener([c = &carousel, b = &right] { c->OnClickRightButton(b); });
    carousel.m_LeftButton = &left;
    carousel.m_RightButton = &right;
    carousel.m_LeftButtonAnim = &ui::Icon(panel, "LeftHint", kLeftHint, "offer_hint_left").gameObject();
    carousel.m_RightButtonAnim = &ui::Icon(panel, "RightHint", kRightHint, "offer_hint_right").gameObject();
    carousel.m_LeftButtonAnim->SetActive(false);
    carousel.m_RightButtonAnim->SetActive(false);
    manager.iSpecialOfferPopup.push_back(&carousel);

    // Sits on the full-screen canvas rather than on the viewport, and reports to the same carousel
    // as the arrows.
    auto& swipe = canvas.AddComponent<SwipeDetector>();
    swipe.m_hanlder = &carousel;
}
