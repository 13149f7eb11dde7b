// The storage-permission panel before a look picture is saved or shared.
#include <gtest/gtest.h>

#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "platform/Permissions.h"
#include "services/ServiceToast.h"
#include "services/StoragePermission.h"

namespace {
using platform::StoragePermissionMode;

// Runs the storage-permission panel alone on a bare canvas and checks which variant it shows and
// when the platform is asked. The tests set the platform's answer and call IsAccessGranted, which
// returns that answer and also opens the panel on a refusal; they then look up the box's children
// by path or tap them. Preferences, permission requests and toasts are process-wide, so SetUp
// clears them before the scene is built.
class StoragePanel : public testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::DeleteAll();
        platform::Permissions::Reset();
        ServiceToast::ClearShown();
        // The builder runs inside LoadSceneNow, so permission is null until then and points into
        // the loaded scene afterwards.
        engine::SceneManager::Register("Screen", [this](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            permission = &BuildStoragePermissionPanel(canvas);
        });
        engine::SceneManager::LoadSceneNow("Screen");
        harness.Step(1);
    }
    void TearDown() override {
        platform::Permissions::Reset();
        // The registered builder captures this fixture, so it must not outlive the test.
        engine::SceneManager::ClearRegistry();
    }
    bool Shows(const char* child) {
        // A missing object reads as hidden, just like an inactive one, so a wrong child name would
        // satisfy a check for "not shown".
        auto* go = harness.Find("Screen/Canvas/StoragePermission/Panel/Box/" + std::string(child));
        return go && go->ActiveInHierarchy();
    }
    engine::Harness harness;
    StoragePermission* permission = nullptr;
};

TEST_F(StoragePanel, TheVariantFollowsThePlatformsAnswerAndWhetherTheGameAskedBefore) {
    struct Case {
        StoragePermissionMode mode;
        bool askedBefore;
        bool granted;
        const char* variant;  // "" when no panel
    } cases[] = {
        {StoragePermissionMode::Granted, false, true, ""},        {StoragePermissionMode::Granted, true, true, ""},
        {StoragePermissionMode::Denied, false, false, "ask"},  // never asked: the platform may still ask
        {StoragePermissionMode::Ask, false, false, "ask"},        {StoragePermissionMode::Ask, true, false, "ask"},
        {StoragePermissionMode::Denied, true, false, "settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + (c.askedBefore ? ", asked before" : ""));
        platform::Permissions::SetStorageMode(c.mode);
        // The rows share one preference store: the second row sets this key, and the third needs
        // it absent.
        engine::Prefs::DeleteKey(StoragePermission::kAskedPref);
        if (c.askedBefore) engine::Prefs::SetInt(StoragePermission::kAskedPref, 1);
        // Without this reset, the panel and flag left by one refused row would let the next pass
        // even if its call did nothing.
        permission->SetActiveStoragePanel(false);
        QLNGameConstants::askStoragePermission = false;
        // This call has side effects, so it must come before the panel and flag checks.
        EXPECT_EQ(permission->IsAccessGranted(), c.granted);
        EXPECT_EQ(permission->IsStoragePanelActive(), !c.granted);
        EXPECT_EQ(QLNGameConstants::askStoragePermission, !c.granted);
        if (c.granted) continue;
        // For Denied with askedBefore, ask is false: the settings text and button must show and
        // the other pair must not.
        const bool ask = std::string(c.variant) == "ask";
        EXPECT_EQ(Shows("AccessText"), ask);
        EXPECT_EQ(Shows("Continue"), ask);
        EXPECT_EQ(Shows("SettingText"), !ask);
        EXPECT_EQ(Shows("OpenSettings"), !ask);
    }
}

TEST_F(StoragePanel, ContinueAsksThePlatformAfterThePanelIsGoneAndSettingsToasts) {
    platform::Permissions::SetStorageMode(StoragePermissionMode::Denied);
    ASSERT_FALSE(permission->IsAccessGranted());
    ASSERT_TRUE(harness.Tap(harness.Find("Screen/Canvas/StoragePermission/Panel/Box/Continue")));
    EXPECT_FALSE(permission->IsStoragePanelActive());
    EXPECT_TRUE(platform::Permissions::Requested().empty());  // not while the panel goes
    harness.StepSeconds(0.6f);
    EXPECT_EQ(platform::Permissions::Requested(), std::vector<std::string>{StoragePermission::WRITE_EXTERNAL_STORAGE});
    // This key is what turns the same Denied answer from the "ask" variant into the settings one
    // on the next call.
    EXPECT_TRUE(engine::Prefs::HasKey(StoragePermission::kAskedPref));
    // Refused for good: the next save shows the settings variant, whose button says where.
    ASSERT_FALSE(permission->IsAccessGranted());
    ASSERT_TRUE(Shows("OpenSettings"));
    ASSERT_TRUE(harness.Tap(harness.Find("Screen/Canvas/StoragePermission/Panel/Box/OpenSettings")));
    EXPECT_FALSE(permission->IsStoragePanelActive());
    EXPECT_EQ(ServiceToast::Shown(), std::vector<std::string>{"storage_settings_toast"});
}

}  // namespace
