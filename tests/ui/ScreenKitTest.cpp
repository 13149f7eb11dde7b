// The screen kit builds what a screen asks for: art found by name, rects in canvas
// units, localised captions, and a dimmer that keeps taps off the screen below.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "support/TempDir.h"
#include "ui/ScreenKit.h"
#include "ui/ScreenPlaces.h"
#include "ui/TextLocalization.h"

namespace {

using namespace engine;

constexpr Rect kPanel{90, 560, 900, 800}, kTitle{60, 620, 780, 120}, kOk{250, 80, 400, 140}, kClose{800, 700, 120, 120},
    kCoins{80, 420, 360, 90}, kGems{500, 420, 360, 90};

void BuildSample(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.AddComponent<Image>().color = ui::colors::kBackdrop;
    ui::TextButton(canvas, "Below", {340, 100, 400, 140}, "okaybutton", "button_green");
    ui::Dimmer(canvas);
    GameObject& panel = ui::SlicedPanel(canvas, "Panel", kPanel, "panel_rounded");
    ui::Label(panel, "Title", kTitle, "nointernetpopuptext", {64, ui::colors::kRose});
    ui::TextButton(panel, "Ok", kOk, "okaybutton");
    ui::IconButton(panel, "Close", kClose, "icon_close");
    ui::CurrencyAmount(panel, "Coins", kCoins, CurrencyType::Coin, 12500);
    ui::CurrencyAmount(panel, "Gems", kGems, CurrencyType::Diamond, 40);
}

class ScreenKit : public testing::Test {
protected:
    void SetUp() override {
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        SceneManager::Register("KitSample", BuildSample);
    }
    void TearDown() override { TextLocalization::ResetForTests(); }
    testing_support::TempDataDir m_dir;  // data folder, and the shipped content
};

TEST_F(ScreenKit, BuildsPanelsButtonsAndAmountsFromTheUiArt) {
    Harness h;
    HarnessDraw draw(h, 540, 960);
    LogCapture log;
    SceneManager::LoadScene("KitSample");
    h.Step(2);
    EXPECT_FALSE(log.Contains("QLN_ERROR")) << "missing art or text";

    for (const char* path : {"Canvas/Panel", "Canvas/Panel/Ok", "Canvas/Panel/Close", "Canvas/Dimmer"})
        ASSERT_NE(h.Find(path), nullptr) << path;
    EXPECT_NE(h.Find("Canvas/Panel")->GetComponent<Image>()->sprite, nullptr);
    EXPECT_NE(h.Find("Canvas/Panel/Close")->GetComponent<Image>()->sprite, nullptr);
    EXPECT_EQ(draw.LabelText("Canvas/Panel/Ok/Text"), "OK");
    EXPECT_EQ(draw.LabelText("Canvas/Panel/Title"), "No internet connection");
    EXPECT_EQ(draw.LabelText("Canvas/Panel/Coins/Amount"), "12500");

    // A rect is the bottom-left corner and size inside the parent, in canvas units.
    Rect ok = h.Find("Canvas/Panel/Ok")->Rect().WorldRect();
    EXPECT_FLOAT_EQ(ok.x, kPanel.x + kOk.x);
    EXPECT_FLOAT_EQ(ok.y, kPanel.y + kOk.y);
    EXPECT_FLOAT_EQ(ok.w, kOk.w);

    // The dimmer takes the tap meant for the button under it.
    bool belowClicked = false;
    h.Find("Canvas/Below")->GetComponent<Button>()->onClick.AddListener([&] { belowClicked = true; });
    h.Tap("Canvas/Below");
    EXPECT_FALSE(belowClicked);

    if (const char* out = std::getenv("KIT_SAMPLE_PNG")) SavePng(draw.CaptureFrame(), out);
}

TEST_F(ScreenKit, MissingArtIsLoggedOnceAndDrawsPlain) {
    LogCapture log;
    EXPECT_EQ(ui::UiSprite("no_such_art"), nullptr);
    EXPECT_EQ(ui::UiSprite("no_such_art"), nullptr);
    EXPECT_EQ(log.Count("[ScreenKit:] no UI art named no_such_art"), 1);
    // The same picture is shared while someone holds it.
    auto a = ui::UiSprite("icon_coin");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, ui::UiSprite("icon_coin"));
}

}  // namespace

namespace {

// A screen with a title bar along the top and, additively over it, a popup scene whose currency
// header its builder put at the very top.
constexpr Rect kBar{0, 1720, 1080, 200}, kHeader{0, 1760, 1080, 150};

TEST_F(ScreenKit, APopupsHeaderKeepsBelowTheTitleBarOfTheScreenUnderIt) {
    Harness h;
    HarnessDraw draw(h, 540, 960);
    SceneManager::Register("ListScreen", [](Scene& scene) {
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.Rect().StretchToParent();
        ui::IconButton(ui::TitleBar(canvas, "Bar", kBar), "Back", {30, 35, 130, 130}, "icon_back");
    });
    SceneManager::Register("PopupOver", [](Scene& scene) {
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.Rect().StretchToParent();
        ui::KeepBelowTitleBars(ui::Place(canvas, "Header", kHeader));
    });
    SceneManager::LoadScene("ListScreen");
    h.Step(2);
    SceneManager::LoadScene("PopupOver", LoadSceneMode::Additive);
    h.Step(2);
    GameObject* bar = h.Find("ListScreen/Canvas/Bar");
    GameObject* header = h.Find("PopupOver/Canvas/Header");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(header, nullptr);
    const Rect barRect = bar->Rect().WorldRect();
    EXPECT_NEAR(header->Rect().WorldRect().yMax(), barRect.y, 0.5f) << "just below the bar, over none of it";
    // The bar goes (the screen shows none): the header goes back where its builder put it.
    bar->SetActive(false);
    h.Step(2);
    EXPECT_FLOAT_EQ(header->Rect().anchoredPosition.y, kHeader.y);
    bar->SetActive(true);
    h.Step(2);
    EXPECT_NEAR(header->Rect().WorldRect().yMax(), barRect.y, 0.5f);
    // A full screen of its own (the store, with its title bar under its header) covers the
    // screen below: its header stays at the top.
    ui::TitleBar(*h.Find("PopupOver/Canvas"), "OwnBar", {0, 1600, 1080, 160});
    h.Step(2);
    EXPECT_FLOAT_EQ(header->Rect().anchoredPosition.y, kHeader.y);
}

}  // namespace

namespace {

TEST(ScreenKitBoxInCircle, ABandGetsTheWidthTheCircleLeavesAtItsFartherEdge) {
    const Rect badge{0, 0, 100, 100};  // a face of diameter 80 (radius 40) centred at (50, 50)
    const struct {
        float y, h;
        Rect want;
    } cases[] = {
        {40, 20, {11.27f, 40, 77.46f, 20}},  // across the centre: its edges 10 from it, half width sqrt(40^2 - 10^2)
        {50, 24, {18, 50, 64, 24}},          // above the centre: the top edge, 24 from it, decides (half width 32)
        {26, 24, {18, 26, 64, 24}},          // the same below the centre
        {90, 10, {50, 90, 0, 10}},           // past the face: no room
    };
    for (const auto& c : cases) {
        const Rect got = ui::BoxInCircle(badge, 0.8f, c.y, c.h);
        EXPECT_NEAR(got.x, c.want.x, 0.01f) << c.y;
        EXPECT_NEAR(got.w, c.want.w, 0.01f) << c.y;
        EXPECT_FLOAT_EQ(got.y, c.want.y);
        EXPECT_FLOAT_EQ(got.h, c.want.h);
    }
}

}  // namespace

namespace {

// A picture given its own size stays in the place its widget had: whole inside the widget's
// rect (shrunk in proportion when larger) and centred where the rect's centre was.
TEST_F(ScreenKit, APictureTakesItsOwnSizeInsideItsPlaceAndCentredOnIt) {
    Harness h;
    SceneManager::Register("Pictures", [](Scene&) {});
    Scene* scene = SceneManager::LoadSceneNow("Pictures");
    GameObject& canvas = scene->CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    constexpr Rect kBox{100, 300, 600, 460};
    const Vec2 centre{kBox.x + kBox.w / 2, kBox.y + kBox.h / 2};
    for (const char* art : {"offer_picture_1", "offer_picture_2", "offer_picture_3", "icon_coin"}) {
        SCOPED_TRACE(art);
        Image& image = ui::Place(canvas, art, kBox).AddComponent<Image>();
        image.sprite = ui::UiSprite(art);
        ASSERT_NE(image.sprite, nullptr);
        const Vec2 own = image.sprite->Size();
        ui::NativeSizeInside(image);
        const RectTransform& r = image.rectTransform();
        const Vec2 size = r.sizeDelta;
        EXPECT_LE(size.x, kBox.w + 0.01f);
        EXPECT_LE(size.y, kBox.h + 0.01f);
        EXPECT_NEAR(size.x / size.y, own.x / own.y, 0.01f) << "kept in proportion";
        if (own.x <= kBox.w && own.y <= kBox.h) {
            EXPECT_NEAR(size.x, own.x, 0.01f) << "a picture that fits keeps its own size";
            EXPECT_NEAR(size.y, own.y, 0.01f);
        } else EXPECT_TRUE(std::abs(size.x - kBox.w) < 0.01f || std::abs(size.y - kBox.h) < 0.01f) << "shrunk to fit";
        const Vec2 at = r.anchoredPosition + Vec2{(0.5f - r.pivot.x) * size.x, (0.5f - r.pivot.y) * size.y};
        EXPECT_NEAR(at.x, centre.x, 0.01f);
        EXPECT_NEAR(at.y, centre.y, 0.01f);
    }
}

// A struck-through price: the line runs as wide as the text shown, follows a new text, and
// goes with an empty one.
TEST_F(ScreenKit, AStrikeLineIsAsWideAsTheTextItCrosses) {
    Harness h;
    SceneManager::Register("Struck", [](Scene&) {});
    Scene* scene = SceneManager::LoadSceneNow("Struck");
    GameObject& canvas = scene->CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    Label& label = ui::StruckText(canvas, "Was", {100, 100, 400, 70}, "$7.48", {44, ui::colors::kInk});
    h.Step(1);
    GameObject* line = label.gameObject().Find("Strike");
    ASSERT_NE(line, nullptr);
    auto width = [&] { return line->Rect().sizeDelta.x; };
    Vec2 preferred{0, 0};
    label.PreferredSize(preferred);
    EXPECT_TRUE(line->ActiveSelf());
    EXPECT_NEAR(width(), preferred.x * label.UsedFontSize() / label.fontSize, 0.5f);
    EXPECT_LT(width(), 400) << "no wider than the text";
    // Centred text: the line's middle is the box's middle.
    EXPECT_NEAR(line->Rect().anchoredPosition.x + width() / 2, 200, 0.5f);
    const float short_ = width();
    label.text = "$17.48";
    h.Step(1);
    EXPECT_GT(width(), short_);
    label.text.clear();
    h.Step(1);
    EXPECT_FALSE(line->ActiveSelf());
}

}  // namespace
