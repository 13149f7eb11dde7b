// The consent popup over the hub at first start: it holds the back key, agreeing is
// consent (passed on when online), closing it is not, and the player is routed on once.
#include "HubFixture.h"
#include "core/QLNServicesConstants.h"
#include "core/ServiceConfigs.h"
#include "engine/Links.h"
#include "shell/ServiceManagers.h"

namespace {

class Consent : public HubFixture {
protected:
    // The first main-menu visit of a run, as the start-up leaves it.
    void OpenHubOfANewRun() {
        LoadDynamicData::isShowingLocationPermission = true;
        OpenHub(8);
        harness.StepSeconds(1);  // the popup has opened
    }
    bool PopupShowing() const { return Showing("ConsentPopup/Canvas/PrivacyPopup"); }
};

TEST_F(Consent, AFirstStartShowsThePopupWhichHoldsTheBackKey) {
    OpenHubOfANewRun();
    ASSERT_TRUE(PopupShowing());
    EXPECT_TRUE(Showing("ConsentPopup/Canvas/PermissionBlackPatch"));
    loads.clear();
    harness.PressBack();
    harness.Step(3);
    EXPECT_EQ(BackButtonScript::lastAction, "consent: swallowed");
    EXPECT_TRUE(PopupShowing());
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(sink.Count("gdpr_popup_shown"), 1);
}

TEST_F(Consent, AgreeingIsConsentSavedAndTheFirstTimePlayerGoesIntoTheStyleDiary) {
    struct Case {
        bool online;
        int consent;
    };
    for (const Case c : {Case{true, 2}, Case{false, 1}}) {
        SCOPED_TRACE(c.online);
        C::QLNConsentShown(0);
        C::FTUE(0);
        NetworkStatus::SetForcedOffline(!c.online);
        OpenHubOfANewRun();
        ASSERT_TRUE(PopupShowing());
        loads.clear();
        ASSERT_TRUE(harness.Tap("ConsentPopup/Canvas/PrivacyPopup/ContentAndroid/AgreeButton"));
        harness.Step(5);
        EXPECT_EQ(C::QLNConsentShown(), c.consent);
        EXPECT_TRUE(C::MopubGDPRPopupShown());
        EXPECT_TRUE(Loaded(Strings::SCENE_OFFLINE_EVENTS_LISTS));
        EXPECT_FALSE(IsOpen(Strings::SCENE_CONSENT));
        EXPECT_EQ(sink.Count("tap_agree"), 1);
        sink.Clear();
    }
    NetworkStatus::SetForcedOffline(false);
    Restart();
    EXPECT_EQ(C::QLNConsentShown(), 1);  // saved
}

TEST_F(Consent, ClosingWithoutAgreeingIsNotConsentAndTheNextStartAsksAgain) {
    OpenHubOfANewRun();
    ASSERT_TRUE(harness.Tap("ConsentPopup/Canvas/PrivacyPopup/ContentAndroid/Close"));
    harness.Step(5);
    EXPECT_EQ(C::QLNConsentShown(), 0);
    EXPECT_FALSE(C::MopubGDPRPopupShown());
    EXPECT_FALSE(IsOpen(Strings::SCENE_CONSENT));
    Restart();
    OpenHubOfANewRun();
    EXPECT_TRUE(PopupShowing());
}

TEST_F(Consent, GivenConsentShowsNoPopupAndRoutesOnAtOnce) {
    C::QLNConsentShown(2);
    C::FTUE(10);
    C::IsGameFlowFtueShow(true);  // past the first-time flow: stays on the hub
    OpenHubOfANewRun();
    harness.StepSeconds(1);
    EXPECT_FALSE(IsOpen(Strings::SCENE_CONSENT));
    EXPECT_FALSE(Loaded(Strings::SCENE_OFFLINE_EVENTS_LISTS));
    EXPECT_TRUE(IsOpen(Strings::SCENE_MAIN_MENU));
    EXPECT_EQ(sink.Count("gdpr_popup_shown"), 0);

    // Still in the first-time flow: straight into the style diary again.
    C::IsGameFlowFtueShow(false);
    C::IsFtueGameFlowOn(false);
    OpenHubOfANewRun();
    EXPECT_TRUE(Loaded(Strings::SCENE_OFFLINE_EVENTS_LISTS));
}

TEST_F(Consent, AReturningPlayerWhoAgreesIsMarkedPastTheFirstTimeFlowAndStaysOnTheHub) {
    C::LevelsPlayed(4);
    OpenHubOfANewRun();
    ASSERT_TRUE(PopupShowing());
    loads.clear();
    PrivacyPolicyScript::instance->AcceptQLNPrivayPolicy();
    // Tapping the location button after agreeing routes nothing more.
    PrivacyPolicyScript::instance->RequestPermission();
    ASSERT_TRUE(harness.StepUntil([this] { return !IsOpen(Strings::SCENE_CONSENT); }, 120));
    EXPECT_EQ(C::FTUE(), 10);
    EXPECT_FALSE(C::IsFtueGameFlowOn());
    EXPECT_TRUE(C::IsGameFlowFtueShow());
    EXPECT_FALSE(Loaded(Strings::SCENE_OFFLINE_EVENTS_LISTS));
}

// The permissions manager: the terms and the policy open in the browser only online; the
// permission is asked a moment later; the desktop shows no consent popups of its own.
TEST_F(Consent, ThePermissionsManagerOpensTheLinksOnlineAndAsksThePermissionLater) {
    // A manager of the test's own, gone with its object at the end (the run's services are
    // left as they are).
    ASSERT_EQ(PermissionsManager::instance, nullptr);
    engine::GameObject& holder = engine::SceneManager::GetActiveScene()->CreateObject("Permissions");
    PermissionsManager* manager = &holder.AddComponent<PermissionsManager>();
    ASSERT_EQ(PermissionsManager::instance, manager);
    ASSERT_TRUE(QLNServicesConstants::PRIVACY_CONFIG);
    const std::string terms = QLNServicesConstants::PRIVACY_CONFIG->TermsOfServiceURL.value_or("");
    const std::string policy = QLNServicesConstants::PRIVACY_CONFIG->PrivacyPolicyURL.value_or("");
    ASSERT_FALSE(terms.empty());
    EXPECT_FALSE(manager->ShouldShowConsentPopups());
    engine::Links::ClearOpened();
    NetworkStatus::SetForcedOffline(true);
    manager->ShowTermsOfService();
    manager->ShowPrivacyPolicy();
    EXPECT_TRUE(engine::Links::Opened().empty());
    NetworkStatus::SetForcedOffline(false);
    manager->ShowTermsOfService();
    manager->ShowPrivacyPolicy();
    EXPECT_EQ(engine::Links::Opened(), (std::vector<std::string>{terms, policy}));
    const int before = manager->nativePermissionRequests;
    manager->RequestPermission();
    EXPECT_EQ(manager->nativePermissionRequests, before);
    harness.StepSeconds(0.1f);
    EXPECT_EQ(manager->nativePermissionRequests, before + 1);
    engine::GameObject::Destroy(&holder);
    harness.Step(1);
    EXPECT_EQ(PermissionsManager::instance, nullptr);
}

}  // namespace
