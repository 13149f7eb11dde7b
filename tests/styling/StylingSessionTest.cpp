// A styling session as a player plays it, headless: the level starts through the level
// start (bundles in the data folder, precaching, the level info popup's start), the shop
// shows the level's hot and perfect items first, the model is dressed in every mandatory
// category and the face is zoomed on for lips, then the look is previewed and submitted.
// The dressed model, the zoomed face, the tabs, the lock panel of a priced item and the
// preview card are compared with the reference pictures beside this file (a small
// tolerance covers font hinting). The session runs in English, Arabic, Hindi and Thai; the
// pictures with text have one per language. LOOKDUEL_WRITE_REFERENCES=1 writes the pictures afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "core/EventInfo.h"
#include "core/EventInfoFile.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Random.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "shell/LoadingScenes.h"
#include "shell/InstallServices.h"
#include "core/Strings.h"
#include "styling/CanvasOptions.h"
#include "styling/CharacterModel.h"
#include "core/QLNPlayerState.h"
#include "styling/PreviewScoreCard.h"
#include "styling/InGameScript.h"
#include "styling/LockedItemPanel.h"
#include "styling/PreviewSubmission.h"
#include "ui/ToastMessageUI.h"
#include "styling/IngameScene.h"
#include "styling/SidePanelUIHandler.h"
#include "styling/ThumbnailContentHolderHandler.h"
#include "styling/ThumbnailScript.h"
#include "support/ReferencePicture.h"
#include "support/TempDir.h"
#include "support/ReadableInEveryLanguage.h"
#include "ui/TextLocalization.h"

using MyGame::Category;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 2500;  // of 518,400
constexpr int kLevelIndex = 6;              // a style-diary level with make-up (lips) and a shop to buy from

class StylingSession : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        // Pictures taken in the preview go to a folder of the test's own.
        setenv("XDG_PICTURES_DIR", m_pictures.Path().c_str(), 1);
        m_language = GetParam();
        // The data root holds the level being played; its start-up loads the player's records.
        engine::SceneManager::PersistentScene().CreateObject("DataRoot").AddComponent<GameDatas>();
        ASSERT_NE(GameDatas::instance, nullptr);
        m_h.Step(3);
        TextLocalization::SelectLanguage(m_language);
        // The rows' shuffle, the same on every run whatever the screens before drew.
        m_loaded = engine::SceneManager::OnSceneLoaded([](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() == Strings::SCENE_IN_GAME) engine::Random::InitState(7);
        });
        QLNGameConstants::LevelsPlayed(kLevelIndex);
        QLNGameConstants::SortHAndP(1);
        QLNGameConstants::PreviewGreyButtonActive(1);
        QLNGameConstants::MandatoryItem("dress,top,bottom,shoes");
        // The level's bundles are in the data folder, as after a download.
        QLN::GameManager::Instance().LevelBundleInfo();
        const auto* record = AssetBundleLevelInfo::GetLevelInfoData(kLevelIndex + 1, MyGame::GameMode::SinglePlayer);
        ASSERT_NE(record, nullptr);
        const char* build = std::getenv("GAME_BINARY_DIR");
        fs::create_directories(bundle_locations::PersistentFolder());
        for (const auto& name : record->assetBundleList)
            fs::copy_file(fs::path(build ? build : ".") / "bundles" / name, bundle_locations::PersistentFolder() / name,
                          fs::copy_options::overwrite_existing);
        InstallServices();  // as the game's start does
        engine::SceneManager::Register(Strings::SCENE_IN_GAME, BuildIngameScene);
        engine::SceneManager::Register(Strings::SCENE_GAMEPLAY_LOADER, BuildGameplayLoadingScene);
        engine::SceneManager::Register(Strings::SCENE_SCORE_SCENE, [this](engine::Scene&) { ++m_resultLoads; });
    }
    void TearDown() override {
        engine::SceneManager::RemoveOnSceneLoaded(m_loaded);
        QLNGameConstants::PreviewGreyButtonActive(0);
        QLNGameConstants::LevelsPlayed(0);
        TextLocalization::ResetForTests();
        unsetenv("XDG_PICTURES_DIR");
    }

    const ThumbnailContentHolder& Row() const { return ThumbnailContentHolderHandler::Instance->ShownRow(); }
    bool RowReady(Category c) const {
        auto* rows = ThumbnailContentHolderHandler::Instance;
        if (!rows || Row().category != c || Row().thumbnailScriptList.empty()) return false;
        return std::all_of(Row().thumbnailScriptList.begin(), Row().thumbnailScriptList.end(),
                           [](ThumbnailScript* t) { return t->isButtonInitilized; });
    }
    CanvasOptions* Tile(Category c) const {
        for (auto* t : InGameScript::instance->parts.sidePanel->AllTiles())
            if (t->myCat == c && !t->IsLocked()) return t;
        return nullptr;
    }
    void Open(Category c) {
        CanvasOptions* tile = Tile(c);
        ASSERT_NE(tile, nullptr) << MyGame::GameVariables::EnumName(c);
        if (SidePanelUIHandler::isMakeUpCategory(c) != InGameScript::instance->IsMakeupOpen()) {
            engine::UpdateAllLayouts();
            ASSERT_TRUE(m_h.Tap(InGameScript::instance->parts.sidePanel->m_makeUpButton));
        }
        m_h.Step(2);
        engine::UpdateAllLayouts();
        ASSERT_TRUE(m_h.Tap(&tile->gameObject()));
        auto* rows = ThumbnailContentHolderHandler::Instance;
        ASSERT_TRUE(m_h.StepUntil([&] { return RowReady(c) || rows->m_noItemText->gameObject().ActiveSelf(); }, 600))
            << MyGame::GameVariables::EnumName(c);
    }
    // Taps the first thumbnail that puts its item on (owned or free), in the shop or else in
    // the closet tab, and returns its item.
    std::string WearFirstOwned(Category c) {
        for (int tab = 0; tab < 2; ++tab) {
            if (tab == 1) {
                auto& tabs = InGameScript::instance->parts.lowerTabPanel->Children();
                if (tabs.size() < 2) break;
                engine::UpdateAllLayouts();
                EXPECT_TRUE(m_h.Tap(tabs[1]));
                m_h.StepUntil([&] { return RowReady(c) && !Row().isShop; }, 300);
            }
            if (ThumbnailContentHolderHandler::Instance->ShownRow().category != c) continue;
            for (ThumbnailScript* t : Row().thumbnailScriptList)
                if (t->Action() == ThumbTapAction::TakeAction && t->CheckThumbnailImage()) {
                    engine::UpdateAllLayouts();
                    EXPECT_TRUE(m_h.Tap(&t->gameObject()));
                    m_h.Step(30);
                    return t->table.label;
                }
        }
        ADD_FAILURE() << "no owned item for " << MyGame::GameVariables::EnumName(c);
        return {};
    }
    // Pictures with text have a reference per language (the English one without a suffix).
    void Check(const engine::PixelImage& got, std::string name, bool everyLanguage) {
        const auto dir = fs::path(__FILE__).parent_path() / "reference";
        if (m_language != "English") {
            if (!everyLanguage) return;
            name += "_" + m_language;
            if (const char* out = std::getenv("LOOKDUEL_SHOT_DIR"))
                engine::SavePng(got, fs::path(out) / (name + ".png"));
        }
        if (const char* write = std::getenv("LOOKDUEL_WRITE_REFERENCES"); write && *write == '1') {
            ASSERT_TRUE(engine::SavePng(got, dir / (name + ".png")));
            return;
        }
        auto want = engine::LoadPng(dir / (name + ".png"));
        ASSERT_TRUE(want) << name;
        const engine::ImageDiff d = engine::CompareImages(got, *want, kChannelTolerance);
        EXPECT_TRUE(d.sameSize) << name;
        EXPECT_LE(d.differingPixels, kMaxDifferingPixels)
            << name << ": largest channel difference " << d.maxChannelDelta;
        if (d.differingPixels > kMaxDifferingPixels) engine::SavePng(got, fs::temp_directory_path() / (name + ".png"));
        testing_support::ExpectTextsMatchReference(got, dir / (name + ".png"), kChannelTolerance);
    }

    testing_support::TempDataDir m_dir;
    testing_support::TempDir m_pictures;
    engine::Harness m_h;
    engine::HarnessDraw m_draw{m_h, kWidth, kHeight};
    std::string m_language;
    int m_loaded = 0;
    int m_resultLoads = 0;
};

TEST_P(StylingSession, DressTheModelInEveryMandatoryCategoryAndZoomOnTheFaceForLips) {
    OpenStylingOnNextLevel();
    ASSERT_TRUE(m_h.StepUntil([] { return InGameScript::instance && ThumbnailContentHolderHandler::Instance; }, 900));
    InGameScript& screen = *InGameScript::instance;
    const std::vector<Category> categories = InGameScript::ItemCategory();
    ASSERT_FALSE(categories.empty());
    ASSERT_TRUE(m_h.StepUntil([&] { return RowReady(categories[0]); }, 900))
        << "side " << static_cast<int>(screen.SelectedSideCategory()) << " refreshes " << screen.refreshCount << " row "
        << Row().thumbnailScriptList.size() << " category " << static_cast<int>(Row().category);
    EXPECT_EQ(screen.myEvent().getDressIndex(categories[0]), 0) << "the look starts empty";

    // The shop row starts with the level's hot and perfect items of the category.
    std::vector<std::string> tagged;
    const std::string prefix = MyGame::GameVariables::GetCategoryName(categories[0]) + "_";
    for (const auto* list : {&screen.GetMustHave(), &screen.GetRecommended()})
        for (const auto& id : *list)
            if (id.rfind(prefix, 0) == 0 && std::find(tagged.begin(), tagged.end(), id) == tagged.end())
                tagged.push_back(id);
    ASSERT_FALSE(tagged.empty());
    size_t inShop = 0;
    for (ThumbnailScript* t : Row().thumbnailScriptList)
        inShop += std::find(tagged.begin(), tagged.end(), t->table.label) != tagged.end() ? 1 : 0;
    ASSERT_GT(inShop, 0u);
    for (size_t i = 0; i < inShop; ++i) {
        const std::string& id = Row().thumbnailScriptList[i]->table.label;
        EXPECT_NE(std::find(tagged.begin(), tagged.end(), id), tagged.end()) << id << " at " << i;
    }
    Check(m_draw.CaptureFrame(), "styling_tabs", true);

    // A priced item of the shop is tried on with its lock panel; closing keeps the coins.
    const long coins = QLNPlayerState::CoinBalance();
    for (ThumbnailScript* t : Row().thumbnailScriptList) {
        if (t->Action() != ThumbTapAction::ItsLocked || !t->CheckThumbnailImage()) continue;
        engine::UpdateAllLayouts();
        ASSERT_TRUE(m_h.Tap(&t->gameObject()));
        break;
    }
    LockedItemPanel* lock = screen.parts.lockPanel;
    ASSERT_TRUE(lock && lock->IsOpen()) << "the shop row has a priced item";
    m_h.Step(30);
    Check(m_draw.CaptureFrame(), "styling_lockpanel", true);
    engine::UpdateAllLayouts();
    ASSERT_TRUE(m_h.Tap(lock->gameObject().Find("Panel/Close")));
    EXPECT_FALSE(lock->IsOpen());
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins);
    // Taking the tried-on item off again: the shop tab rebuilt.
    engine::UpdateAllLayouts();
    ASSERT_TRUE(m_h.Tap(screen.parts.lowerTabPanel->Children()[0]));
    ASSERT_TRUE(m_h.StepUntil([&] { return RowReady(categories[0]); }, 300));

    // Every mandatory category of the level gets an owned item; the preview then turns on.
    EXPECT_TRUE(screen.parts.PreviewButtonGrey->ActiveSelf());
    for (Category c : categories) {
        if (!QLNServicesConstants::IsMandatoryItem(c)) continue;
        Open(c);
        const std::string id = WearFirstOwned(c);
        EXPECT_TRUE(screen.m_playerCharacter->IsOutfitWorn(id)) << id;
    }
    EXPECT_TRUE(screen.parts.PreviewButton->ActiveSelf());
    EXPECT_FALSE(screen.parts.PreviewButtonGrey->ActiveSelf());
    Check(m_draw.CaptureFrame(), "styling_dressed", false);

    // Lips: the face camera zooms in, and zooming out returns the full figure.
    ASSERT_NE(std::find(categories.begin(), categories.end(), Category::Lips), categories.end());
    Open(Category::Lips);
    EXPECT_TRUE(screen.getIsZoomed());
    EXPECT_TRUE(screen.parts.zoomButton->ActiveSelf());
    const std::string lips = WearFirstOwned(Category::Lips);
    EXPECT_TRUE(screen.m_playerCharacter->IsOutfitWorn(lips));
    EXPECT_FALSE(screen.m_playerCharacter->defaultLips.On());
    EXPECT_LT(screen.ZoomFieldOfView(), screen.zoomOutCamFOV - 1);
    Check(m_draw.CaptureFrame(), "styling_face_zoom", false);
    ASSERT_TRUE(m_h.Tap(screen.parts.zoomButton));
    m_h.StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(screen.ZoomFieldOfView(), screen.zoomOutCamFOV);
    ASSERT_TRUE(m_h.Tap(screen.parts.zoomButton));
    m_h.StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(screen.ZoomFieldOfView(), screen.zoomInCamFOV);

    // The look picture draws the dressed model off screen.
    const engine::PixelImage picture = screen.DrawLookOffscreen(800, 1420);
    EXPECT_EQ(picture.width, 800);
    EXPECT_EQ(picture.height, 1420);

    // The preview: the whole figure with its score card, every mandatory row filled.
    engine::UpdateAllLayouts();
    ASSERT_TRUE(m_h.Tap(screen.parts.PreviewButton));
    ASSERT_TRUE(screen.IsPreviewShowing());
    m_h.StepSeconds(2.5f);  // the card slides into place
    EXPECT_TRUE(screen.parts.inGameScoreReport->m_tickIcon->ActiveSelf() ||
                screen.parts.inGameScoreReport->m_ItemAdded > 0);
    Check(m_draw.CaptureFrame(), "styling_preview", true);
    // The share panel over the look: sharing writes the look picture for the share sheet,
    // says so, and returns to the preview.
    ASSERT_TRUE(m_h.Tap(screen.parts.btnShare));
    ASSERT_TRUE(screen.parts.sharePanel->ActiveSelf());
    m_h.Step(5);
    Check(m_draw.CaptureFrame(), "styling_share_panel", true);
    engine::UpdateAllLayouts();
    ASSERT_TRUE(m_h.Tap(screen.parts.sharePanel->Find("Panel/ShareNow")));
    m_h.StepSeconds(0.7f);
    EXPECT_TRUE(screen.parts.submission->toast->gameObject().ActiveSelf());
    ASSERT_TRUE(screen.IsPreviewShowing());
    // A picture of the look: the flash, then the perfect snap offering to share it.
    engine::UpdateAllLayouts();
    ASSERT_TRUE(m_h.Tap(screen.parts.btnScreenshot));
    m_h.StepSeconds(1.2f);
    ASSERT_TRUE(screen.parts.perfectSnapPanel->ActiveInHierarchy());
    Check(m_draw.CaptureFrame(), "styling_perfect_snap", true);
    screen.HidePerfectSnapPopup();

    // Submitting a single-player level completes it and opens the result.
    engine::UpdateAllLayouts();
    ASSERT_TRUE(m_h.Tap(screen.parts.submitButton));
    ASSERT_TRUE(m_h.StepUntil([this] { return m_resultLoads > 0; }, 300));
    EXPECT_EQ(m_resultLoads, 1);
    EXPECT_TRUE(EventInfoFile::GetEventInfo(EventCategory::StyleDiary, QLNPlayerState::SelectedEventID).isCracked);
}

TEST_P(StylingSession, AFirstLevelTileThatLaterLevelsUnlockNamesItsLevelInABubble) {
    QLNGameConstants::LevelsPlayed(0);  // the first level, opened without its bundles
    OpenStylingOnNextLevel();
    ASSERT_TRUE(m_h.StepUntil([] { return InGameScript::instance && InGameScript::instance->parts.sidePanel; }, 900));
    m_h.Step(30);
    CanvasOptions* locked = nullptr;
    for (auto* t : InGameScript::instance->parts.sidePanel->AllTiles())
        if (t->IsLocked() && t->gameObject().ActiveInHierarchy()) locked = t;
    ASSERT_NE(locked, nullptr) << "the first level has a locked category";
    engine::UpdateAllLayouts();
    ASSERT_TRUE(m_h.Tap(&locked->gameObject()));
    m_h.StepSeconds(0.3f);
    ASSERT_TRUE(locked->unlockUi->ActiveSelf());
    Check(m_draw.CaptureFrame(), "styling_unlock_bubble", true);
    m_h.StepSeconds(3.0f);
    EXPECT_FALSE(locked->unlockUi->ActiveSelf()) << "gone 3 s after it showed";
}

INSTANTIATE_TEST_SUITE_P(Languages, StylingSession, ::testing::Values("English", "Arabic", "Hindi", "Thai"));

// The screen opened in English; the words of every language are put in its tab's caption.
class StylingTabWords : public StylingSession {};

// Each lower tab's caption stays readable in every language, whichever word the side panel
// gives it: on one line, fitted to the tab without shrinking far below the size it asks for.
TEST_P(StylingTabWords, TheTabCaptionsStayOnOneLineAndReadableInEveryLanguage) {
    OpenStylingOnNextLevel();
    ASSERT_TRUE(
        m_h.StepUntil([] { return InGameScript::instance && InGameScript::instance->parts.lowerTabPanel; }, 900));
    m_h.Step(5);
    const auto& tabs = InGameScript::instance->parts.lowerTabPanel->Children();
    ASSERT_FALSE(tabs.empty());
    engine::Label* caption = tabs[0]->Find("Text")->GetComponent<engine::Label>();
    std::vector<std::pair<engine::Label*, std::string>> words;
    for (const char* key : {"itemsbutton", "mytrousseau", "hairstyle", "mymakeup", "mybg"})
        words.push_back({caption, key});
    testing_support::ExpectReadableInEveryLanguage(words, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(FromEnglish, StylingTabWords, ::testing::Values("English"));

}  // namespace
