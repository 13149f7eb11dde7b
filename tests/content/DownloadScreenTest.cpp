// The level download screen: what a player sees (reference pictures beside this file, in
// English, Arabic, Hindi and Thai; LOOKDUEL_WRITE_REFERENCES=1 writes them afresh) and how
// it follows the downloader's progress and the back key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ContentTestSupport.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleDownloadHelperV2.h"
#include "content/AssetBundleDownloader.h"
#include "core/NetworkStatus.h"
#include "content/PreGameScript.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "support/TempDir.h"
#include "ui/TextLocalization.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;

class DownloadScreen : public testing::Test {
protected:
    void SetUp() override {
        NetworkStatus::SetOverrideForTests(0);  // nothing is fetched; the screen is driven by hand
        AssetBundleAPIBehaviour::AssetBundleBaseUrl = "http://127.0.0.1:9/";  // refused at once if asked
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        SceneManager::Register("AssetDownloader", BuildAssetDownloaderScene);
    }
    void TearDown() override {
        for (auto* obj :
             {AssetBundleDownloader::m_instance ? &AssetBundleDownloader::m_instance->gameObject() : nullptr,
              PreGameScript::instance ? &PreGameScript::instance->gameObject() : nullptr,
              AssetBundleAPIBehaviour::instance ? &AssetBundleAPIBehaviour::instance->gameObject() : nullptr})
            if (obj) GameObject::Destroy(obj);
        h.Step();
        TextLocalization::ResetForTests();
        NetworkStatus::SetOverrideForTests(std::nullopt);
        AssetBundleAPIBehaviour::ResetForTests();
    }
    AssetBundleDownloadHelperV2& Open(const std::string& language) {
        TextLocalization::SelectLanguage(language);
        SceneManager::LoadSceneNow("AssetDownloader");
        h.Step(2);
        EXPECT_NE(AssetBundleDownloadHelperV2::Instance, nullptr);
        return *AssetBundleDownloadHelperV2::Instance;
    }
    testing_support::TempDataDir dir;
    Harness h;
    HarnessDraw draw{h, kWidth, kHeight};
};

TEST_F(DownloadScreen, ProgressAndTheStopQuestionLookRightInEachScript) {
    for (const std::string language : {"English", "Arabic", "Hindi", "Thai"}) {
        SCOPED_TRACE(language);
        auto& screen = Open(language);
        screen.DownloadProgressCallback(3, 7);
        // The fill grows from the bar's left end in every script, Arabic included.
        const auto& fill = screen.progressBar->fillRect->Rect();
        EXPECT_FLOAT_EQ(fill.anchorMin.x, 0.0f);
        EXPECT_NEAR(fill.anchorMax.x, 3.0f / 7.0f, 1e-4);
        content_test::CheckReference(draw.CaptureFrame(), "download_level_" + language);
        screen.OnClickCancelDownload();
        h.Step();
        content_test::CheckReference(draw.CaptureFrame(), "download_level_stop_" + language);
        screen.OnClickCancelDownloadNoButton();
    }
}

TEST_F(DownloadScreen, FollowsProgressUntilCompleteAndTheBackKeyAnswersTheOpenPanel) {
    auto& screen = Open("English");
    screen.DownloadProgressCallback(2, 7);
    EXPECT_EQ(screen.percentageText->text, "2/7");
    EXPECT_FLOAT_EQ(screen.progressBar->Value(), 2);
    EXPECT_FLOAT_EQ(screen.progressBar->maxValue, 7);

    // Back key: no panel asks to stop; with the stop question showing it answers "no".
    EXPECT_TRUE(screen.OnBackButtonHandler());
    EXPECT_TRUE(screen.downloadCancelPanel->ActiveSelf());
    EXPECT_TRUE(AssetBundleDownloader::m_instance->PauseDownloading);
    // Offline, the no-internet message does not cover the stop question.
    h.StepSeconds(1);
    EXPECT_FALSE(screen.noInternetPanel->ActiveSelf());
    EXPECT_TRUE(screen.OnBackButtonHandler());
    EXPECT_FALSE(screen.downloadCancelPanel->ActiveSelf());
    EXPECT_FALSE(AssetBundleDownloader::m_instance->PauseDownloading);
    h.StepSeconds(10.5f);
    EXPECT_TRUE(screen.noInternetPanel->ActiveSelf());

    // Complete: the precache of the level starts and the finished screen goes, so nothing of
    // it stays over the list once the level's brief is closed.
    screen.DownloadProgressCallback(7, 7);
    EXPECT_TRUE(screen.IsDownloadComplete());
    ASSERT_NE(AssetBundleAPIBehaviour::instance, nullptr);
    EXPECT_EQ(AssetBundleAPIBehaviour::instance->GetPackStatus(), 2);
    screen.DownloadProgressCallback(3, 7);  // later reports are ignored
    EXPECT_EQ(screen.percentageText->text, "7/7");
    h.Step(2);
    EXPECT_EQ(SceneManager::GetSceneByName("AssetDownloader"), nullptr) << "the finished download screen stayed";
}

// A finished download has nothing left to stop: its close button and the back key only close it.
TEST_F(DownloadScreen, AFinishedDownloadClosesWithoutAskingToStop) {
    auto& screen = Open("English");
    screen.DownloadProgressCallback(7, 7);
    screen.OnClickCancelDownload();
    EXPECT_FALSE(screen.downloadCancelPanel->ActiveSelf()) << "a finished download asked to stop";
    EXPECT_TRUE(screen.OnBackButtonHandler());
    EXPECT_FALSE(screen.downloadCancelPanel->ActiveSelf());
    h.Step(2);
    EXPECT_EQ(SceneManager::GetSceneByName("AssetDownloader"), nullptr);
}

TEST_F(DownloadScreen, ARefusedOrMissingBundleSaysTheDownloadFailedAndOkCloses) {
    for (const std::string language : {"English", "Arabic", "Hindi", "Thai"}) {
        SCOPED_TRACE(language);
        auto& screen = Open(language);
        h.StepSeconds(1);  // offline: the no-internet message is up
        ASSERT_TRUE(screen.noInternetPanel->ActiveSelf());
        AssetBundleDownloader::DownloadRefusedEvent.Raise("festive_pack1");
        EXPECT_TRUE(screen.downloadFailedPanel->ActiveSelf());
        EXPECT_FALSE(screen.noInternetPanel->ActiveSelf());
        const auto* message = screen.downloadFailedPanel->Find("Message")->GetComponent<engine::Label>();
        EXPECT_EQ(message->text, TextLocalization::Get("download_failed"));
        EXPECT_NE(message->text, "download_failed");
        // Nothing else covers it later, and the back key answers it as its Ok does.
        h.StepSeconds(12);
        EXPECT_FALSE(screen.noInternetPanel->ActiveSelf());
        EXPECT_TRUE(screen.downloadFailedPanel->ActiveSelf());
        EXPECT_TRUE(screen.OnBackButtonHandler());
        h.Step(2);
        EXPECT_EQ(AssetBundleDownloadHelperV2::Instance, nullptr);
    }
}

TEST(DownloadRefusals, ARefusedOrMissingFileIsFinalAndATransientAnswerIsNot) {
    const std::vector<std::pair<long, bool>> cases = {{404, true},  {403, true},  {410, true},  {400, true},
                                                      {408, false}, {429, false}, {500, false}, {503, false},
                                                      {0, false},   {200, false}};
    for (const auto& [status, refused] : cases) EXPECT_EQ(AssetBundleDownloader::IsRefusal(status), refused) << status;
}

}  // namespace
