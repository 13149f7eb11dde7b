// What a player sees of the device services' screens, in English, Arabic, Hindi and Thai:
// the storage panel's two variants, the feedback form, the review dialog and the
// achievements screen, over the popup scene's hub. Headless frames compared with the
// reference pictures beside this file; LOOKDUEL_WRITE_REFERENCES=1 writes them afresh.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/QLNPlayerState.h"
#include "engine/HarnessDraw.h"
#include "engine/Prefs.h"
#include "ui/ScreenKit.h"
#include "platform/LocalGameServices.h"
#include "platform/Permissions.h"
#include "services/AchievementsScreen.h"
#include "services/Feedback.h"
#include "services/ReviewDialog.h"
#include "services/StarRater.h"
#include "services/StoragePermission.h"
#include "shell/PopUpFixture.h"
#include "support/ReferencePicture.h"

namespace {
constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
// A picture has 540 x 960 = 518400 pixels, so this allows about 0.3% of them to differ.
constexpr long kMaxDifferingPixels = 1500;

// The popup fixture is already a gtest fixture, so the language parameter is added through
// WithParamInterface.
class DeviceServiceShots : public PopUpFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        PopUpFixture::SetUp();
        const std::string language = GetParam();
        // The language is set both in the player state and in the text lookup, before a test opens
        // any screen, so that the texts come up in it.
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
    }
    // Runs even when an ASSERT ended the test early, so an open screen or a changed permission
    // mode does not reach the next language.
    void TearDown() override {
        AchievementsScreen::Close();
        ReviewDialog::Close();
        platform::Permissions::Reset();
        PopUpFixture::TearDown();
    }
    void Check(const std::string& name) {
        // Two frames let the latest change reach the picture. The file name joins the name and the
        // language, as in storage_ask_Arabic.png.
        harness.Step(2);
        const auto file =
            std::filesystem::path(__FILE__).parent_path() / "reference" / (name + "_" + GetParam() + ".png");
        testing_support::ExpectMatchesReference(m_draw.CaptureFrame(), file, kChannelTolerance, kMaxDifferingPixels);
    }
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

TEST_P(DeviceServiceShots, StoragePanelBothVariants) {
    // The panel is built on a canvas of its own in the persistent scene, which is why the test
    // destroys that canvas itself at the end.
    auto& canvas = engine::SceneManager::PersistentScene().CreateObject("ShotCanvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    auto& permission = BuildStoragePermissionPanel(canvas);
    platform::Permissions::SetStorageMode(platform::StoragePermissionMode::Ask);
    ASSERT_FALSE(permission.IsAccessGranted());
    Check("storage_ask");
    platform::Permissions::SetStorageMode(platform::StoragePermissionMode::Denied);
    // The settings variant needs both the denied mode and the mark that the player has been asked
    // before.
    engine::Prefs::SetInt(StoragePermission::kAskedPref, 1);
    ASSERT_FALSE(permission.IsAccessGranted());
    Check("storage_settings");
    engine::GameObject::Destroy(&canvas);
}

TEST_P(DeviceServiceShots, FeedbackForm) {
    Open(Strings::POPUP_FEEDBACK);
    auto* form = Panel("FeedBack")->GetComponent<Feedback>();
    // Ends the test here if the form is missing, because the pointer is used below.
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(harness.Tap(Panel("FeedBack/ArtRating/Star4")));
    harness.StepSeconds(1.0f);
    // The same English text in all four languages, so the entered text does not vary between their
    // pictures.
    form->Type("Lovely dresses!");
    Check("feedback_form");
}

TEST_P(DeviceServiceShots, ReviewDialogAndAchievementsScreen) {
    ReviewDialog::Open();
    harness.Step(1);
    ASSERT_TRUE(harness.Tap(harness.Find("ReviewDialog/Panel/Stars/Star3")));
    harness.StepSeconds(1.0f);
    Check("review_dialog");
    // Closed first, or the dialog would still be open when the achievements picture is taken.
    ReviewDialog::Close();
    auto& services = platform::LocalGameServices::Instance();
    services.SetAchievementIds(AchievementsScreen::AchievementIds());
    services.Authenticate(nullptr);
    // Unlocks the first, fifth and sixth entries, so the list must hold at least six. The sign-in
    // comes before the unlocks.
    for (int i : {0, 4, 5})
        services.UnlockAchievement(AchievementsScreen::AchievementIds()[static_cast<size_t>(i)], nullptr);
    AchievementsScreen::Open();
    Check("achievements");
}

// The last argument names each test after its language instead of a number. gtest allows only
// letters, digits and underscores in these names, which all four satisfy.
INSTANTIATE_TEST_SUITE_P(Languages, DeviceServiceShots, testing::Values("English", "Arabic", "Hindi", "Thai"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
