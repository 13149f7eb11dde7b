// The local game-services account, the sign-in flow around it and the achievements.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/PictureDecodes.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "platform/LocalGameServices.h"
#include "services/AchievementsScreen.h"
#include "services/DeviceServicesSetup.h"
#include "services/GameSave.h"
#include "services/GooglePlus.h"
#include "services/ServiceToast.h"
#include "shell/ServiceManagers.h"
#include "support/GameBootFixture.h"
#include "support/HostilePicture.h"
#include "support/TempDir.h"
#include "ui/TextLocalization.h"

namespace {
using platform::GameServicesMode;
using platform::LocalGameServices;
namespace fs = std::filesystem;

// Reads the file from disk, so a test checks what was saved and not what the service holds in
// memory. A missing or malformed file makes parse throw, which fails the test.
nlohmann::json ReadState(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The service is one instance for the whole process, so a new start is played by calling Configure
// again on the same folder, which reads the state file back.
TEST(LocalGameServicesAccount, KeepsItsAccountAndUnlocksInItsStateFile) {
    testing_support::TempDataDir dir;
    const fs::path folder = dir.Path() / "GameServices";
    auto& s = LocalGameServices::Instance();
    // An unlock is accepted only for an id from this list, so it is set before the first unlock.
    s.SetAchievementIds(AchievementsScreen::AchievementIds());
    s.SetClock([] { return std::int64_t{1700000000}; });
    s.Configure(folder, GameServicesMode::Normal, "Ana", "file:///pictures/ana.png");
    EXPECT_FALSE(s.IsAuthenticated());
    int answers = 0;
    // Adding ok counts successful answers only: 1 means one answer, and a good one.
    s.Authenticate([&](bool ok, const std::string&) { answers += ok; });
    EXPECT_EQ(answers, 1);  // answered before the call returned
    const std::string id = s.LocalUser().id;
    EXPECT_FALSE(id.empty());
    const std::string first = AchievementsScreen::AchievementIds()[0];
    s.UnlockAchievement(first, nullptr);
    // A later clock, so that a second unlock that overwrote the first would show up as 1800000000
    // in the file.
    s.SetClock([] { return std::int64_t{1800000000}; });
    s.UnlockAchievement(first, nullptr);  // the first unlock time stays
    bool refused = false;
    s.UnlockAchievement("not-an-achievement", [&](bool ok, const std::string&) { refused = !ok; });
    EXPECT_TRUE(refused);

    const auto j = ReadState(folder / "state.json");
    EXPECT_EQ(j["signedIn"], true);
    EXPECT_EQ(j["playerId"], id);
    EXPECT_EQ(j["playerName"], "Ana");
    EXPECT_EQ(j["avatarUrl"], "file:///pictures/ana.png");
    // The whole object is compared, so the refused id must not have left an entry either.
    EXPECT_EQ(j["achievements"], nlohmann::json({{first, 1700000000}}));

    // A later start reads the same account; signing out is kept too, the identity stays.
    s.Configure(folder, GameServicesMode::Normal, "Other", "");
    // The name "Other" has no effect: Configure's name and avatar serve a new account, and a saved
    // one wins.
    EXPECT_TRUE(s.IsAuthenticated());
    EXPECT_EQ(s.LocalUser().id, id);
    EXPECT_EQ(s.LocalUser().userName, "Ana");
    s.SignOut();
    s.Configure(folder, GameServicesMode::Normal, "", "");
    EXPECT_FALSE(s.IsAuthenticated());
    // Starts as true, so the check passes only if the callback really ran and said no.
    bool signedOutUnlock = true;
    s.UnlockAchievement(first, [&](bool ok, const std::string&) { signedOutUnlock = ok; });
    EXPECT_FALSE(signedOutUnlock);
    s.Authenticate(nullptr);
    EXPECT_EQ(s.LocalUser().id, id);  // the id is made once
}

// The account is first signed in and saved in Normal mode, so each later mode meets a good state
// file. SignedOut ignores the saved sign-in and bars the automatic one; Fail lets the automatic
// one be tried but fails the requests.
TEST(LocalGameServicesAccount, FailureAndSignedOutModes) {
    testing_support::TempDataDir dir;
    const fs::path folder = dir.Path() / "GameServices";
    auto& s = LocalGameServices::Instance();
    s.SetAchievementIds(AchievementsScreen::AchievementIds());
    s.Configure(folder, GameServicesMode::Normal, "Ana", "");
    s.Authenticate(nullptr);

    s.Configure(folder, GameServicesMode::SignedOut, "Ana", "");
    EXPECT_FALSE(s.IsAuthenticated());
    EXPECT_FALSE(s.AllowsAutomaticSignIn());

    s.Configure(folder, GameServicesMode::Fail, "Ana", "");
    EXPECT_TRUE(s.AllowsAutomaticSignIn());
    int failedEvents = 0;
    const int listener =
        s.AddListener(LocalGameServices::Event::SignInFailed, [&](const std::string&) { ++failedEvents; });
    bool signInOk = true, unlockOk = true;
    s.Authenticate([&](bool ok, const std::string&) { signInOk = ok; });
    s.UnlockAchievement(AchievementsScreen::AchievementIds()[1], [&](bool ok, const std::string&) { unlockOk = ok; });
    // The listener holds a reference to a local counter and the service outlives the test, so it
    // must be removed before the test ends.
    s.RemoveListener(listener);
    EXPECT_FALSE(signInOk);
    EXPECT_FALSE(unlockOk);
    // Two calls failed but only one event came: a failed unlock raises no SignInFailed.
    EXPECT_EQ(failedEvents, 1);
    EXPECT_TRUE(ReadState(folder / "state.json")["achievements"].empty());
}

TEST(LocalGameServicesAccount, ADamagedStateFileIsSetAsideAndTheAccountStartsEmpty) {
    testing_support::TempDataDir dir;
    const fs::path folder = dir.Path() / "GameServices";
    // JSON cut off in the middle, as a half-written file would be. Configure has to survive it,
    // and the bytes are kept under another name instead of being overwritten.
    ASSERT_TRUE(engine::WriteFileAtomic(folder / "state.json", "{\"signedIn\": tru"));
    auto& s = LocalGameServices::Instance();
    s.Configure(folder, GameServicesMode::Normal, "Ana", "");
    EXPECT_FALSE(s.IsAuthenticated());
    EXPECT_TRUE(fs::exists(folder / "state.json.broken"));
}

// The name is the part after the last "/", with each character that is not plain turned into "_".
// For "a%20b?s=96" the "%", "?" and "=" are replaced, giving "a_20b_s_96". An empty part or ".."
// becomes "avatar".
TEST(AvatarFile, OneNameForWriterAndReaders) {
    struct Case {
        std::string url, name;
    } cases[] = {
        {"https://cdn.example/p/ana.png", "ana.png"},
        {"ana.png", "ana.png"},                              // no "/": the whole address
        {"https://cdn.example/p/a%20b?s=96", "a_20b_s_96"},  // plain characters only
        {"https://cdn.example/p/..", "avatar"},              // never a folder name
        {"https://cdn.example/p/", "avatar"},
        {"file:///x/../../etc/passwd", "passwd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameSave::AvatarFileName(c.url), c.name) << c.url;
        // The parent must be the data folder itself, so no address can lead the file into another
        // folder.
        EXPECT_EQ(GameSave::AvatarPath(c.url).parent_path(), engine::Paths::PersistentData()) << c.url;
    }
}

// The game with its game-services manager (and the run-long GameSave it holds).
class SignInFlow : public GameBootFixture {
protected:
    // Read by Configure, so a test or a derived fixture that wants another mode sets it first and
    // calls Configure after.
    GameServicesMode mode = GameServicesMode::Normal;
    void BeforeFirstBoot() override { Configure(); }
    // Clears what outlives a boot (the picture, the last click time and the toasts) and sets up
    // the account. It runs before the first boot because the manager signs in during it. The click
    // time of -1000 lies far enough back that the first click is not held off.
    void Configure() {
        QLN::GameManager::Instance().SetProfileImage(nullptr);
        GooglePlus::previousClickedTime = -1000.0f;
        ServiceToast::ClearShown();
        LocalGameServices::Instance().Configure(engine::Paths::PersistentData() / kGameServicesFolder, mode, "Ana",
                                                LocalPlayerAvatarUrl());
    }
    void AddServices(const Keep& keep) override { keep("GameServicesManager").AddComponent<GameServicesManager>(); }
    void AfterBoot() override { harness.Step(3); }
    void BeforeShutdown() override { AchievementsScreen::Close(); }
    GameSave& Save() { return *GameSave::instance; }
    // There is no flag for a loaded picture: it counts as loaded once the profile sprite is no
    // longer the default one.
    bool HasPicture() {
        return QLN::GameManager::Instance().GetProfileSprite() != QLN::GameManager::Instance().androidDefaultProfilePic;
    }
    // Gives up after 120 frames without failing, so callers check HasPicture themselves; one test
    // uses it to show that no picture comes.
    void StepUntilPicture() {
        for (int i = 0; i < 120 && !HasPicture(); ++i) harness.Step();
    }
};

TEST_F(SignInFlow, AFirstStartSignsInByItselfAndFetchesTheAvatarOnce) {
    // No test code asked for this sign-in; it happened during the boot.
    EXPECT_TRUE(GooglePlus::IsSignedIn());
    EXPECT_EQ(QLNGameConstants::GooglePlayerName(), "Ana");
    EXPECT_EQ(QLNGameConstants::GooglePlayerId().find(':'), std::string::npos);
    EXPECT_EQ(QLNGameConstants::GooglePlayerAvatarUrl(), LocalPlayerAvatarUrl());
    EXPECT_EQ(engine::Prefs::GetInt(GooglePlus::kSignedInOncePrefsKey, 0), 1);
    StepUntilPicture();
    EXPECT_TRUE(HasPicture());
    EXPECT_EQ(Save().downloadsStarted, 1);
    EXPECT_TRUE(fs::exists(GameSave::AvatarPath(LocalPlayerAvatarUrl())));

    Restart();
    EXPECT_TRUE(GooglePlus::IsSignedIn());
    // The count belongs to the GameSave of this start and begins at 0 again, so 0 means that this
    // start fetched nothing.
    EXPECT_EQ(Save().downloadsStarted, 0);  // the saved file is used
    EXPECT_TRUE(HasPicture());
}

// A saved avatar beyond the picture limits is refused from its header at the next start,
// without decoding it: the default picture stays.
TEST_F(SignInFlow, AnAvatarFileBeyondThePictureLimitsIsRefusedAndTheDefaultPictureStays) {
    StepUntilPicture();
    ASSERT_TRUE(HasPicture());
    // A header for 20000 by 20000 pixels: 400 million pixels, about 1.6 GB at four bytes each. A
    // real decode would go far past the 300 MB allowed below.
    ASSERT_TRUE(engine::WriteFileAtomic(GameSave::AvatarPath(LocalPlayerAvatarUrl()),
                                        testing_support::HugePngHeader(20000, 20000)));
    const long memoryBefore = testing_support::PeakMemoryMB();
    // Opened before the restart, as the refusal is logged while the game starts.
    engine::LogCapture log;
    QLN::GameManager::Instance().SetProfileImage(nullptr);  // as a new start has it
    Restart();
    StepUntilPicture();
    EXPECT_FALSE(HasPicture());
    EXPECT_EQ(Save().downloadsStarted, 0);
    // Exactly one line: the file is refused once and not tried again in the frames that follow.
    EXPECT_EQ(log.Count("refused: "), 1) << testing::PrintToString(log.Lines());
    EXPECT_EQ(engine::PictureDecodes::Pending(), 0u);
    EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
}

TEST_F(SignInFlow, SigningOutStopsTheAutomaticSignInOfLaterStarts) {
    ASSERT_TRUE(GooglePlus::IsSignedIn());
    StepUntilPicture();
    GooglePlus::SignOut();
    EXPECT_FALSE(GooglePlus::IsSignedIn());
    // 1 under this key means that automatic sign-in is refused. The fallback is 0, so a key that
    // was never written fails the check.
    EXPECT_EQ(engine::Prefs::GetInt(GooglePlus::GoogleAuthentication_PlayerPrefsKey, 0), 1);
    EXPECT_FALSE(HasPicture());
    EXPECT_EQ(QLNGameConstants::GooglePlayerName(), "Ana");  // the identity stays
    Restart();
    EXPECT_FALSE(GooglePlus::IsSignedIn());
    // A sign-in the player asks for clears the refusal.
    GooglePlus::SignIn();
    EXPECT_TRUE(GooglePlus::IsSignedIn());
    // Here the fallback is 1, so the 0 must really have been stored.
    EXPECT_EQ(engine::Prefs::GetInt(GooglePlus::GoogleAuthentication_PlayerPrefsKey, 1), 0);
}

// Sets the mode before Configure, so that the very first boot already meets a service that fails.
class FailingSignIn : public SignInFlow {
protected:
    void BeforeFirstBoot() override {
        mode = GameServicesMode::Fail;
        Configure();
    }
};

TEST_F(FailingSignIn, AFailedSignInStopsTheNextAutomaticOne) {
    EXPECT_FALSE(GooglePlus::IsSignedIn());
    EXPECT_EQ(engine::Prefs::GetInt(GooglePlus::GoogleAuthentication_PlayerPrefsKey, 0), 1);
    // The service works again, but the next start does not try by itself.
    mode = GameServicesMode::Normal;
    // Only the service changes; the refusal saved in the preferences stays, and it is what holds
    // the next start back.
    Configure();
    // The counter is compared around the restart to show that no sign-in was even requested, not
    // just that none succeeded.
    const int before = GooglePlus::signInRequests;
    Restart();
    EXPECT_FALSE(GooglePlus::IsSignedIn());
    EXPECT_EQ(GooglePlus::signInRequests, before);
}

// Harness frames run at 60 a second. The second click comes 4 s after the first and is silent; the
// third comes at 9 s and shows a toast. It is only 5 s after the silent click, so the eight
// seconds count from the last toast shown, not from the last click.
TEST_F(SignInFlow, TheAchievementsButtonOfflineToastsAtMostOnceInEightSeconds) {
    NetworkStatus::SetForcedOffline(true);
    GooglePlus::AchievementDashboard();
    harness.Step(60 * 4);  // four seconds later
    GooglePlus::AchievementDashboard();
    EXPECT_EQ(ServiceToast::Shown(), std::vector<std::string>{"nointernetpopuptext"});
    harness.Step(60 * 5);
    GooglePlus::AchievementDashboard();
    EXPECT_EQ(ServiceToast::Shown().size(), 2u);
    EXPECT_FALSE(AchievementsScreen::IsOpen());
}

TEST_F(SignInFlow, TheAchievementsButtonOpensTheScreenOrSignsInFirst) {
    GooglePlus::SignOut();
    GooglePlus::AchievementDashboard();  // signed out: a sign-in
    // A click while signed out is used up by the sign-in: the screen needs another click.
    EXPECT_TRUE(GooglePlus::IsSignedIn());
    EXPECT_FALSE(AchievementsScreen::IsOpen());
    // Index 4 is the fifth id, shown in Row5, since the rows count from 1. Row1 is checked as the
    // one still locked.
    const std::string first = AchievementsScreen::AchievementIds()[4];
    GooglePlus::Achievement(first);
    GooglePlus::AchievementDashboard();
    ASSERT_TRUE(AchievementsScreen::IsOpen());
    harness.Step(2);
    EXPECT_EQ(TextOf("AchievementsScreen/Panel/Row5/State"), TextLocalization::Get("achievement_unlocked"));
    EXPECT_EQ(TextOf("AchievementsScreen/Panel/Row1/State"), TextLocalization::Get("achievement_locked"));
    ASSERT_TRUE(harness.Tap(Find("AchievementsScreen/Panel/Close")));
    harness.Step(2);
    EXPECT_FALSE(AchievementsScreen::IsOpen());
    // The unlock is in the service's saved state.
    const auto j = ReadState(LocalGameServices::Instance().StateFile());
    EXPECT_TRUE(j["achievements"].contains(first));
}

}  // namespace
