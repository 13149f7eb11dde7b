/*
 * Checks how reachability is decided and who is told when it changes. The tests drive process-wide
 * state in NetworkStatus (an override, a forced-offline flag and the last request's outcome), so
 * the fixture puts it back around each test. The two listener tests place a NetworkManager in a
 * registered scene and step a harness until it notices a new override. They install Yielder before
 * loading that scene and remove their listeners by id at the end, because the callbacks hold
 * references to locals of the test body.
 */
#include <gtest/gtest.h>

#include "content/NetworkManager.h"
#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "content/NativeAlert.h"
#include "ui/LevelLoader.h"
#include "ui/Yielder.h"
#include "support/TempDir.h"
#include "ui/TextLocalization.h"

namespace {

class Network : public testing::Test {
protected:
    // Earlier tests in the same process may leave a failed request or a configured loopback
    // server behind: each test here starts from a machine that has asked nobody yet.
    void SetUp() override {
        NetworkStatus::SetOverrideForTests(std::nullopt);
        NetworkStatus::SetForcedOffline(false);
        NetworkStatus::ReportRequestOutcome(true);
        NetworkStatus::SetLoopbackContentServer(false);
    }
    void TearDown() override {
        NetworkStatus::SetOverrideForTests(std::nullopt);
        NetworkStatus::SetForcedOffline(false);
        NetworkStatus::ReportRequestOutcome(true);
    }
    testing_support::TempDataDir dir;
};

TEST_F(Network, OfflineFlagOverrideAndLastRequestDecide) {
    const int real = NetworkStatus::Reachability();
    EXPECT_EQ(real, NetworkStatus::InterfaceUp() ? 2 : 0);
    NetworkStatus::SetForcedOffline(true);
    EXPECT_EQ(NetworkStatus::Reachability(), 0);
    NetworkStatus::SetForcedOffline(false);
    // One failed request is enough to bring reachability to 0 and one good one restores it: the
    // latest outcome counts, not a tally.
    NetworkStatus::ReportRequestOutcome(false);
    EXPECT_EQ(NetworkStatus::Reachability(), 0);
    NetworkStatus::ReportRequestOutcome(true);
    EXPECT_EQ(NetworkStatus::Reachability(), real);
    // An override of 1 already counts as available, so the test for a network is not "equal to 2".
    NetworkStatus::SetOverrideForTests(1);
    EXPECT_TRUE(NetworkManager::IsNetworkAvailable());
}

TEST_F(Network, NoNetworkPromptOpensThePanelOncePerCall) {
    engine::Harness h;
    NetworkStatus::SetOverrideForTests(0);
    // The panel name is static and may hold a value from earlier, so it is emptied to make the
    // check after the silent call mean something.
    LevelLoader::activePanel2.clear();
    EXPECT_FALSE(QLNGameConstants::NetworkAvailable(false));
    EXPECT_EQ(LevelLoader::activePanel2, "");
    engine::LogCapture log;
    EXPECT_FALSE(QLNGameConstants::NetworkAvailable(true, "unused", "unused"));
    EXPECT_EQ(LevelLoader::activePanel2, "NoInternetPanel");
    EXPECT_EQ(log.Count("[LevelLoader:] LoadLevelAdditive: NoInternet prevScene: NoInternetPanel"), 1);
    NetworkStatus::SetOverrideForTests(2);
    EXPECT_TRUE(QLNGameConstants::NetworkAvailable(true));

    TextLocalization::ResetForTests();
    TextLocalization::Init();
    // A language other than English shows that the popup text goes through the localization table.
    // Title and message carry the same sentence.
    TextLocalization::SelectLanguage("German");
    QLNGameConstants::ShowNativeNoInternetPopup();
    EXPECT_EQ(NativeAlert::last.title, "Keine Internetverbindung");
    EXPECT_EQ(NativeAlert::last.message, NativeAlert::last.title);
    EXPECT_EQ(NativeAlert::last.button, "OK");
    TextLocalization::ResetForTests();
}

TEST_F(Network, GracePlaysLetEarlyLevelsStartOffline) {
    NetworkStatus::SetOverrideForTests(0);
    // Three grace plays admit the event IDs below 3: offline, 0, 1 and 2 pass and 3 does not. With
    // the network back, 3 passes too.
    QLNPlayerState::GracePlay(3);
    for (int id : {0, 1, 2}) {
        QLNPlayerState::SelectedEventID = id;
        EXPECT_TRUE(NetworkManager::IsInGracePlayLimit()) << id;
    }
    QLNPlayerState::SelectedEventID = 3;
    EXPECT_FALSE(NetworkManager::IsInGracePlayLimit());
    NetworkStatus::SetOverrideForTests(2);
    EXPECT_TRUE(NetworkManager::IsInGracePlayLimit());
    QLNPlayerState::SelectedEventID = 0;
}

TEST_F(Network, WatcherReportsChangesUntilTheNextSceneLoad) {
    engine::Harness h;
    Yielder::Install();
    engine::SceneManager::Register("First",
                                   [](engine::Scene& s) { s.CreateObject("Net").AddComponent<NetworkManager>(); });
    engine::SceneManager::Register("Second", [](engine::Scene&) {});
    NetworkStatus::SetOverrideForTests(2);
    engine::SceneManager::LoadSceneNow("First");
    int changes = 0, last = -1;
    const int id = NetworkManager::AddOnInternetStatusChanged([&](int r) {
        ++changes;
        last = r;
    });
    // The override was already 2 when the scene loaded, so the first check finds no difference and
    // calls nobody.
    h.StepSeconds(1.5f);
    EXPECT_EQ(changes, 0);
    NetworkStatus::SetOverrideForTests(0);
    h.StepSeconds(1.5f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(last, 0);
    // An additive load leaves the first scene and its NetworkManager in place, so the silence that
    // follows comes from the watcher having stopped and not from its object being gone.
    engine::SceneManager::LoadScene("Second", engine::LoadSceneMode::Additive);
    h.Step();
    NetworkStatus::SetOverrideForTests(2);
    h.StepSeconds(3);
    EXPECT_EQ(changes, 1) << "the watcher stops at the first scene load";
    NetworkManager::RemoveOnInternetStatusChanged(id);
}

TEST_F(Network, ListenerRemovedDuringAChangeIsNotCalled) {
    engine::Harness h;
    Yielder::Install();
    engine::SceneManager::Register("First",
                                   [](engine::Scene& s) { s.CreateObject("Net").AddComponent<NetworkManager>(); });
    NetworkStatus::SetOverrideForTests(2);
    engine::SceneManager::LoadSceneNow("First");
    // The first listener (a no-internet panel opening) removes the second one.
    int first = 0, later = 0;
    // Declared before the first listener because that callback reads it by reference; the real id
    // is filled in once the second listener is registered.
    int laterId = 0;
    const int firstId = NetworkManager::AddOnInternetStatusChanged([&](int) {
        ++first;
        NetworkManager::RemoveOnInternetStatusChanged(laterId);
    });
    laterId = NetworkManager::AddOnInternetStatusChanged([&](int) { ++later; });
    h.StepSeconds(1.5f);
    NetworkStatus::SetOverrideForTests(0);
    h.StepSeconds(1.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(later, 0);
    NetworkManager::RemoveOnInternetStatusChanged(firstId);
}

}  // namespace
