// What a player sees of the lock panel, the preview score card, the level info panel and
// the preview-locked hint over a dressed sample model, in English, Arabic, Hindi and Thai:
// headless frames compared with the reference pictures beside this file (a small tolerance
// covers font hinting). LOOKDUEL_WRITE_REFERENCES=1 writes them afresh. Also the look
// picture drawn off screen from the same model.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "StylingFixture.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "events/LevelInfoPanel.h"
#include "styling/PreviewScoreCard.h"
#include "styling/LockedItemPanel.h"
#include "core/GameManager.h"
#include "styling/LookPicture.h"
#include "styling/StylingHint.h"
#include "ui/ScreenKit.h"

using MyGame::Category;
using MyGame::CurrencyType;
using namespace engine;

namespace {

// Builds one scene with a layered model and four panels over it, then opens one panel at a time
// and captures only its part of the frame. The base fixture prepares records and a small content
// folder; SetUp then switches to the source assets, so real art and texts are drawn. Each picture
// goes through the same steps: choose the language, hide everything, open the panel, step until it
// has settled, capture, then save or compare. The second test draws the model alone, without the
// frame.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
constexpr double kMaxDifferingShare = 0.01;  // of the captured pixels
constexpr ui::Rect kModel{240, 260, 600, 1400};
// Each name is both the object's name and its PNG's file name. The order matters: the layers are
// stacked as children in this order, with the body at the back and the hair in front.
const char* const kModelLayers[] = {"body", "undergarment_bottom", "undergarment_top", "feet", "face", "eyes", "lips",
                                    "hair"};

class StylingScreenshots : public StylingFixture {
protected:
    void SetUp() override {
        StylingFixture::SetUp();
        // The base fixture has already pointed the content folder at the test's own files, so the
        // folder is changed back here and the texts are then loaded again from it.
        engine::Paths::SetContent(SourceAssets());
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        datas = std::make_unique<GameDatas>();
        // The instance is set by hand before the scene is loaded, so that code run while building
        // it finds the data.
        GameDatas::instance = datas.get();
        datas->gameMode = MyGame::GameMode::SinglePlayer;
        SceneManager::Register("Styling", [this](Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            auto& bg = ui::Fill(canvas, "Background").AddComponent<Image>();
            bg.sprite = Sprite::FromFile(Paths::Art() / "backgrounds" / "Party.png");
            model = &ui::Place(canvas, "Model", kModel);
            for (const char* layer : kModelLayers) {
                auto& img = ui::Fill(*model, layer).AddComponent<Image>();
                img.sprite = Sprite::FromFile(Paths::Art() / "models" / "brd_a" / (std::string(layer) + ".png"));
            }
            // The card draws first inside the preview panel, over the model.
            card = &InGameScoreReport::Create(ui::Fill(canvas, "PreviewPanel"));
            card->levelCategories = {Category::Dress,     Category::Shoes, Category::Bag,
                                     Category::Jewellery, Category::Hair,  Category::BG};
            // Fixed scores stand in for real scoring, which keeps the card's picture the same on
            // each run. Bag, Jewellery and Hair are on the card but get no score.
            card->ScoreLook = [] {
                return std::map<Category, int>{{Category::Dress, 9}, {Category::Shoes, 7}, {Category::BG, 5}};
            };
            lock = &LockedItemPanel::Create(canvas);
            info = &LevelInfoPanel::Create(canvas);
            hint = &TogglePreviewLockedPopup::Create(canvas, nullptr);
        });
        SceneManager::LoadScene("Styling");
        harness->Step(2);
    }
    void TearDown() override {
        // The drawer was built on the harness and so has to go before it. The global pointer is
        // cleared here because the data it points to dies with the fixture, after TearDown.
        draw.reset();
        harness.reset();
        GameDatas::instance = nullptr;
        StylingFixture::TearDown();
    }
    // Gives each shot an empty start, so that a panel left open by the previous one cannot show in
    // the next picture. For the level info only the body and the tip are switched off, not its
    // root object.
    void HideAll() {
        card->gameObject().SetActive(false);
        lock->gameObject().SetActive(false);
        info->m_body->SetActive(false);
        info->m_tipBachPatch->SetActive(false);
        hint->forcedDisable();
        harness->Step(1);
    }

    std::unique_ptr<Harness> harness = std::make_unique<Harness>();
    // Declared after the harness because its initializer dereferences it.
    std::unique_ptr<HarnessDraw> draw = std::make_unique<HarnessDraw>(*harness, kWidth, kHeight);
    std::unique_ptr<GameDatas> datas;
    GameObject* model = nullptr;
    InGameScoreReport* card = nullptr;
    LockedItemPanel* lock = nullptr;
    LevelInfoPanel* info = nullptr;
    TogglePreviewLockedPopup* hint = nullptr;
};

TEST_F(StylingScreenshots, PanelsOverTheModelInEveryScript) {
    const struct {
        const char* language;
        MyGame::Languages id;
    } languages[] = {{"English", MyGame::Languages::English},
                     {"Arabic", MyGame::Languages::Arabic},
                     {"Hindi", MyGame::Languages::Hindi},
                     {"Thai", MyGame::Languages::Thai}};
    const struct {
        const char* name;
        PixelRect area;  // the component with a margin, in frame pixels
        std::function<void()> open;
    } shots[] = {
        {"scorecard",
         {0, 640, 540, 320},
         [&] {
             QLNGameConstants::ShowScoreInScoreCard(1);
             QLNGameConstants::ScoreCardList("1,6,8");
             QLNGameConstants::openPreviewScreenScoreCard(true);
             card->gameObject().SetActive(true);
             // The card slides into place, so an earlier capture would catch it on its way.
             harness->StepSeconds(2.5f);
         }},
        {"lockpanel",
         {30, 560, 480, 360},
         [&] {
             // 800 coins against a price of 500: the panel is shown to a player who can afford the
             // item.
             QLNPlayerState::CoinBalance(800);
             QLNGameConstants::HandleOutfitUnlockByViedo(0);
             lock->Open(LockedItemCategory("dress_2", CurrencyType::Coin, 500), "locked");
             harness->Step(2);
         }},
        {"lockvideo",
         {30, 560, 480, 360},
         [&] {
             // Watch-video beside buy-now, the use-once button between them, the level's discount.
             QLNPlayerState::CoinBalance(5000);
             QLNGameConstants::HandleOutfitUnlockByViedo(1);
             auto& freeVideo = QLN::GameManager::Instance().freeVideoConfig;
             // The entry carries the same id as the item opened below, which ties the free video
             // to it.
             freeVideo.freeVideoDatas = {{"dress_2", false, 0, 0}};
             lock->Open(LockedItemCategory("dress_2", CurrencyType::Coin, 3000), "locked");
             harness->Step(2);
             // The game manager and the constants outlive this shot, so both are put back for the
             // pictures that follow. The capture comes only after this function returns, so the
             // panel must have taken what it needs during the two frames above.
             freeVideo.freeVideoDatas.clear();
             QLNGameConstants::HandleOutfitUnlockByViedo(0);
         }},
        {"levelinfo",
         {20, 150, 500, 650},
         [&] {
             info->brief.selectedEventId = 4;
             info->brief.levelNumber = 7;
             info->brief.eventCategories = {"dress", "top", "shoes", "bag"};
             info->brief.catalogueName = "Party Look 5";
             info->brief.catalogueDescription = "Dress the model for a party.";
             info->brief.tagText = "Party";
             info->brief.header = Sprite::FromFile(Paths::Art() / "backgrounds" / "Party.png");
             // Called after the brief is filled, and again for each language, so that the panel's
             // texts follow the language just selected.
             info->SetEventDetails();
             info->ShowTipPanel(true, false);
             harness->Step(2);
         }},
        {"previewhint",
         {40, 500, 460, 200},
         [&] {
             // Without a button argument this opens the message, not the bubble. It hides itself
             // after 3 s, so only two frames pass before the capture.
             hint->TurnOnPopup();
             harness->Step(2);
         }},
    };
    // Built from this source file's path as compiled, so references are read from and written to
    // the source tree, which must still be there when the test runs.
    const auto dir = std::filesystem::path(__FILE__).parent_path() / "reference";
    const char* write = std::getenv("LOOKDUEL_WRITE_REFERENCES");
    for (const auto& lang : languages) {
        // The text table and the player's record each keep a language; both are set before a panel
        // opens, so they agree while it is being filled.
        ASSERT_TRUE(TextLocalization::SelectLanguage(lang.language));
        QLNPlayerState::CurrentLanguage(lang.id);
        for (const auto& shot : shots) {
            const std::string name = std::string(shot.name) + "_" + lang.language;
            SCOPED_TRACE(name);
            HideAll();
            shot.open();
            PixelImage got = draw->CaptureFrame(shot.area);
            // Only a value starting with 1 writes pictures; unset, empty or "0" compares. Writing
            // skips the comparison, so such a run proves nothing about the look.
            if (write && *write == '1') {
                ASSERT_TRUE(SavePng(got, dir / (name + ".png")));
                continue;
            }
            auto want = LoadPng(dir / (name + ".png"));
            ASSERT_TRUE(want);
            ImageDiff d = CompareImages(got, *want, kChannelTolerance);
            EXPECT_TRUE(d.sameSize);
            // The limit scales with the area: about 1728 pixels for the 540 x 320 score card and
            // 920 for the 460 x 200 hint.
            EXPECT_LE(d.differingPixels, static_cast<long>(kMaxDifferingShare * got.width * got.height))
                << "largest channel difference " << d.maxChannelDelta;
        }
    }
}

TEST_F(StylingScreenshots, TheLookPictureIsTheModelDrawnOffScreen) {
    HideAll();
    // Save asks the callback for a picture of the size it wants, and the checks below pin that
    // size to 800 x 1420.
    const auto path = LookPicture::Save(MyGame::GameMode::SinglePlayer, 4, 8.0f, [&](int w, int h) {
        return draw->GetDisplay().RenderObjectOffscreen(*model, w, h);
    });
    ASSERT_TRUE(path);
    const auto image = LoadPng(*path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 800);
    EXPECT_EQ(image->height, 1420);
    // The model fills the picture's middle: something other than one flat colour there.
    const auto* centre = image->At(400, 700);
    const auto* corner = image->At(5, 5);
    // Three channels of each pixel are compared and alpha is left out, so a difference in
    // transparency alone would not pass for a drawn model.
    EXPECT_NE(std::vector<int>(centre, centre + 3), std::vector<int>(corner, corner + 3));
}

}  // namespace
