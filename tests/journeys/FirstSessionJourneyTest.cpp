// Journey 1: a new player's first session, as played: the consent, the style diary, level
// 1 dressed in free items, the preview, the submission, the result paid, Next; a restart
// keeps the balance. Played in English, once in Arabic, and once in a real window on a
// virtual X display (when the machine has one to start) with the banner showing.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "JourneyFixture.h"

namespace journeys {
namespace {

void PlayFirstSession(JourneyGame& game, const std::filesystem::path& dataDir,
                      const std::function<void()>& onTheStylingScreen = nullptr) {
    game.Start();
    AgreeToConsent(game);
    // A new player starts with the shipped 2000 coins (the diary shows no balance).
    const long before = 2000;
    StartDiaryLevel(game, 0);
    // The banner comes once the ad client has started, which a busy machine can delay.
    game.WaitFor(AtPath("AdSimulatorBanner/SampleMark"), 1800);
    game.Expect(game.Find(AtPath("AdSimulatorBanner/SampleMark")).value("onScreen", false),
                "no banner over the styling screen");
    if (onTheStylingScreen) onTheStylingScreen();
    DressWithFreeItems(game);
    game.Step("preview");
    game.Tap(Named("PreviewButton"));
    game.Step("submit");
    game.Tap(Named("SubmitButton"), 3000);
    game.Step("result: the pay shown and credited");
    game.WaitFor(AtPath("Rewards/Coins/Amount"), 6000);
    game.Wait(120);  // the coins fly to the header
    const long paid = ShownNumber(game.Find(AtPath("Rewards/Coins/Amount")).value("text", std::string()));
    game.Expect(paid > 0, "the result shows no coins paid");
    const long after = HeaderCoins(game);
    game.Expect(after == before + paid, "the header shows " + std::to_string(after) + " coins, not " +
                                            std::to_string(before) + " + " + std::to_string(paid));
    game.Step("result: Next opens level 2's popup");
    game.Tap(Named("Next"), 3000);
    game.WaitFor(Named("Start"), 3000);
    game.Expect(game.Find(AtPath("LevelInfoPopup/Panel/EventName")).value("top", false), "no level popup after Next");

    game.Step("quit: the balance saved");
    game.Quit();
    const auto saved = SavedPlayerState(dataDir);
    EXPECT_EQ(saved.value("CoinBalance", -1L), after) << saved.dump().substr(0, 400);
    EXPECT_GE(saved.value("LevelsPlayed", 0), 1);

    game.Step("second start: the balance kept");
    game.Start();
    game.WaitFor(AtPath("CurrencyHeader/Coins/Amount"), 3000);
    game.Wait(300);  // a daily reward may be credited on top
    const long shown = HeaderCoins(game);
    game.Expect(shown >= after, "the second start shows " + std::to_string(shown) + " coins, less than the " +
                                    std::to_string(after) + " saved");
    game.Quit();
    EXPECT_EQ(SavedPlayerState(dataDir).value("CoinBalance", -1L), shown);
}

TEST_F(Journey, FirstSessionPlaysLevelOneAndKeepsItsPay) {
    JourneyGame game(Options());
    PlayFirstSession(game, DataDir());
}

TEST_F(Journey, FirstSessionPlaysLevelOneInArabic) {
    JourneyGame game(Options(kArabic));
    PlayFirstSession(game, DataDir());
}

// A virtual X display of its own (Xvfb picks a free number), ended with the test.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x2000x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) m_pid = -1;
        ::close(fds[1]);
        char buf[16] = {};
        if (m_pid > 0 && ::read(fds[0], buf, sizeof buf - 1) > 0) m_display = ":" + std::to_string(std::atoi(buf));
        ::close(fds[0]);
    }
    ~VirtualDisplay() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    const std::string& Name() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

TEST_F(Journey, FirstSessionPlaysLevelOneInARealWindow) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    auto options = Options();
    options.display = display.Name();
    JourneyGame game(options);
    // The game's window is on that display while it plays.
    const bool canLook = std::system("command -v xdotool >/dev/null 2>&1") == 0;
    PlayFirstSession(game, DataDir(), [&] {
        if (!canLook) return;
        const std::string look = "DISPLAY=" + display.Name() + " xdotool search --name lookduel >/dev/null";
        EXPECT_EQ(std::system(look.c_str()), 0) << "no game window on " << display.Name();
    });
}

}  // namespace
}  // namespace journeys
