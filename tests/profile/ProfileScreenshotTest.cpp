// What a player sees of the profile, in English, Arabic, Hindi and Thai: the profile
// screen's looks, preview with the share toast, closet and empty alerts, the profile page
// and its viewer, and the more-designs view. Headless frames compared with the reference
// pictures beside this file; LOOKDUEL_WRITE_REFERENCES=1 writes them afresh.
#include <gtest/gtest.h>

#include "content/AssetBundleAPI.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "engine/HarnessDraw.h"
#include "engine/ui/Toggle.h"
#include "platform/Permissions.h"
#include "profile/ProfileCloset.h"
#include "profile/ProfileLooks.h"
#include "profile/ProfilePage.h"
#include "profile/ProfilePageMoreDesigns.h"
#include "profile/ProfileScene.h"
#include "profile/ProfileScreen.h"
#include "core/TextAsset.h"
#include "events/SpecialEventHandler.h"
#include "styling/LookPicture.h"
#include "support/ReferencePicture.h"
#include "support/SpecialEventStandIn.h"
#include "support/TempDir.h"
#include "ui/Devices.h"
#include "ProfileFixture.h"

namespace {

using MyGame::GameMode;
// The frame is 540 by 960, that is 518400 pixels, so the allowance of 1500 differing pixels is
// about 0.3 percent of it. Both limits are handed to ExpectMatchesReference by Check and hold for
// all the pictures.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 1500;

// A look picture that reads as one: a backdrop, a figure and a dress in a colour per level.
engine::PixelImage LookPicture(int level) {
    engine::PixelImage img(200, 355, 0xf3e6eeffu);
    // Red steps through 80, 120, 160, 200 and 240 and blue through 200, 170, 140 and 110. The
    // cycles of 5 and 4 share a colour only after 20 levels: level 5 has the red of level 0 (80)
    // but blue 170 instead of 200. The largest value, 240, still fits a byte.
    const std::uint8_t r = static_cast<std::uint8_t>(80 + 40 * (level % 5)), g = 90,
                       b = static_cast<std::uint8_t>(200 - 30 * (level % 4));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const int dx = x - 100;
            std::uint8_t* p = img.At(x, y);
            // A disc of radius 26 around (100, 70). It ends above row 110, where the dress begins,
            // so the order of the two writes below does not matter.
            const bool head = dx * dx + (y - 70) * (y - 70) < 26 * 26;
            // The skirt widens by one pixel on each side every three rows: the half width is 20 at
            // row 111 and 20 + 189 / 3 = 83 at row 299, which stays inside the 200 pixel picture.
            const bool dress = y > 110 && y < 300 && std::abs(dx) < 20 + (y - 110) / 3;
            if (head) p[0] = 240, p[1] = 200, p[2] = 170;
            if (dress) p[0] = r, p[1] = g, p[2] = b;
        }
    return img;
}

// The parameter is a language name. It selects the texts in AfterBoot and ends the reference
// file's name in Check, so each test body runs once per language against its own pictures.
class ProfileShots : public ProfileFixture, public testing::WithParamInterface<const char*> {
protected:
    void RegisterScenes() override {
        // The profile scene is not registered here, because two builders share its name and each
        // test picks one through OpenScreen.
        engine::SceneManager::Register(Strings::SCENE_LOADING, [](engine::Scene& s) { s.CreateObject("Overlay"); });
        engine::SceneManager::Register(Strings::SCENE_MORE_DESIGNS, BuildMoreDesignsScene);
    }
    void BeforeFirstBoot() override {
        // Pictures go to a temporary directory for the test's lifetime. The variable belongs to
        // the whole process, so AfterLastShutdown removes it again.
        setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
        platform::Permissions::Reset();
    }
    void AfterBoot() override {
        const std::string language = GetParam();
        // The language is set twice, as an enum value in the player state and by name in the text
        // tables. The two must agree.
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
        QLNGameConstants::GooglePlayerName("Maya");
    }
    void AfterLastShutdown() override {
        unsetenv("XDG_PICTURES_DIR");
        platform::Permissions::Reset();
    }
    void Looks() {
        for (int level = 0; level < 6; ++level) {
            // The score is part of the file name and must equal the one given to Score: level 3
            // gives 5 + 3 = 8 and "ZELM_3_8_SC.png.bytes", level 5 wraps round to score 5.
            const auto path = profile_data::LooksFolder(GameMode::SinglePlayer) /
                              ("ZELM_" + std::to_string(level) + "_" + std::to_string(5 + level % 5) + "_SC.png.bytes");
            engine::WriteFileAtomic(path, engine::EncodePng(LookPicture(level)));
            Score(EventCategory::StyleDiary, level, static_cast<float>(5 + level % 5));
        }
        QLNGameConstants::TotalMultiplayerWin(3);
        QLNGameConstants::MultiPlayerLevelsPlayed(8);
    }
    void OpenScreen(void (*builder)(engine::Scene&)) {
        // Registered just before loading, since the same scene name stands for the profile screen
        // in some tests and the profile page in another. The steps after it let the scene start
        // and settle before a picture is taken.
        engine::SceneManager::Register(Strings::SCENE_PROFILE, builder);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_PROFILE, "");
        harness.Step(3);
        harness.StepSeconds(1.2f);
    }
    void Close() {
        LevelLoader::UnloadAdditive(Strings::SCENE_PROFILE);
        harness.Step(3);
    }
    void Check(const std::string& name) {
        harness.StepSeconds(0.5f);
        // The path is built from this source file's own, not from the working directory.
        // "profile_looks" in Arabic becomes reference/profile_looks_Arabic.png.
        const auto file =
            std::filesystem::path(__FILE__).parent_path() / "reference" / (name + "_" + GetParam() + ".png");
        testing_support::ExpectMatchesReference(m_draw.CaptureFrame(), file, kChannelTolerance, kMaxDifferingPixels);
    }
    testing_support::TempDir pictures;
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

TEST_P(ProfileShots, ProfileScreenLooksPreviewAndCloset) {
    Looks();
    BuyWithCoins(ShippedItems(1, true)[0]);  // a background, and six others
    for (const auto& id : ShippedItems(6)) BuyWithCoins(id);
    OpenScreen(BuildProfileScene);
    Check("profile_looks");
    Find("Profile/Canvas/Tabs/Looks/StyleDiary/Viewport/Content/2")
        ->GetComponent<MyLooksStylePrefab>()
        ->OnClickLooksButton();
    Check("profile_preview");
    // The preview is closed before the tab changes, so that it does not cover the closet in the
    // next picture.
    ProfileScreen::Instance->m_myLooksPreviewPanel->OnClickCloseButton();
    Find("Profile/Canvas/Tabs/MainBar/MyCloset_Toggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    // The closet fills over several frames. Waiting on its own Loading state, not a fixed time,
    // keeps a half filled panel out of the picture.
    harness.StepUntil([] { return !ProfileScreen::Instance->m_myClosetsPanelUI->Loading(); });
    Check("profile_closet");
    Close();
}

TEST_P(ProfileShots, ProfileScreenSpecialEventLooks) {
    // Two looks of a played special event, with the event's own level names.
    SpecialEventHandler handler;
    // 102 is the event's number and comes back in LoadCSV below, which ties the level names to
    // this event.
    testing_support::GiveLevelsData(handler, 102, 4).specialeventLevelOrder = {0, 1, 2, 3};
    SpecialEventHandler* const before = SpecialEventHandler::instance;
    SpecialEventHandler::instance = &handler;
    const std::string language = GetParam();
    const std::string own = language == "Arabic"  ? "إطلالتك الخاصة"
                            : language == "Hindi" ? "अपना लुक"
                            : language == "Thai"  ? "ลุคของคุณ"
                                                  : "Own Look";
    // Builds a table with one column per available language. Each column gets the text of the
    // language under test, for example "Own Look 1" for level 0 and "Own Look 3" for level 2, as
    // the shown number is the level plus one.
    std::string names = "KEY", rows;
    for (const std::string& l : TextLocalization::AvailableLanguages()) names += "," + l;
    for (int level : {0, 2}) {
        // Each row starts with its line break, so the header needs none and only the end of the
        // table has one added.
        rows += "\nse_eventname_" + std::to_string(level);
        for (size_t i = 0; i < TextLocalization::AvailableLanguages().size(); ++i)
            rows += "," + own + " " + std::to_string(level + 1);
        // Levels 0 and 2 are stored with scores 7 and 9 and drawn with the colours of levels 3 and
        // 5, which tells them apart.
        ASSERT_TRUE(engine::WriteFileAtomic(
            LookPicture::Folder(GameMode::SpecialEvents) / LookPicture::FileName(level, 7.0f + level),
            engine::EncodePng(LookPicture(level + 3))));
    }
    ASSERT_TRUE(TextLocalization::LoadCSV(TextAsset{"se_102", names + rows + "\n"}, 102));
    OpenScreen(BuildProfileScene);
    Find("Profile/Canvas/Tabs/Looks/LooksBar/SpecialEvents_Toggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    harness.StepSeconds(1.2f);
    Check("profile_special_events");
    Close();
    SpecialEventHandler::instance = before;
}

TEST_P(ProfileShots, ProfileScreenEmpty) {
    // Neither Looks nor BuyWithCoins ran, so both tabs have nothing to list and show their empty
    // state.
    OpenScreen(BuildProfileScene);
    Check("profile_empty_looks");
    Find("Profile/Canvas/Tabs/MainBar/MyCloset_Toggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    harness.Step(3);
    Check("profile_empty_closet");
    Close();
}

TEST_P(ProfileShots, ProfilePageAndItsViewer) {
    Looks();
    OpenScreen(BuildProfilePageScene);
    Check("profile_page");
    ProfilePage::instance->Cards(true)[1]->openFullScreenView();
    Check("profile_page_viewer");
    Close();
}

TEST_P(ProfileShots, MoreDesigns) {
    NetworkStatus::SetForcedOffline(true);  // the pieces of the shipped bundles only, as every run
    ProfilePageMoreDesigns::Open({0, GameMode::SinglePlayer, ""});
    harness.Step(3);
    harness.StepSeconds(2.0f);
    Check("more_designs");
    NetworkStatus::SetForcedOffline(false);
}

INSTANTIATE_TEST_SUITE_P(Languages, ProfileShots, testing::Values("English", "Arabic", "Hindi", "Thai"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
