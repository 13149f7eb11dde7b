// The styling session's hooks, connected by the screen's builder: a connected one runs, and one
// left unconnected says so with an error line instead of doing nothing quietly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "styling/InGameScript.h"

namespace {

// Runs each hook twice, first unconnected and then connected, and checks the log and the recorded
// calls. The hooks are static and shared by the whole program, so TearDown empties them: the last
// one connected still refers to a vector local to the test, and calling it later would touch a
// dead object.
class StylingHooksTest : public ::testing::Test {
protected:
    void TearDown() override { InGameScript::hooks = {}; }
};

TEST_F(StylingHooksTest, AConnectedHookRunsAndAnUnconnectedOneLogsAnErrorNamingIt) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> connect;  // connects the hook to record its call
        std::function<void()> call;
        const char* recorded;
    };
    auto& hooks = InGameScript::hooks;
    const std::vector<Case> cases = {
        {"displayNotEnoughCoin",
         [&](auto& log) {
             hooks.displayNotEnoughCoin = [&log](const std::string& id) { log.push_back("poor " + id); };
         },
         [&] { hooks.DisplayNotEnoughCoin("dress_9"); }, "poor dress_9"},
        {"displayLockedScreen",
         [&](auto& log) { hooks.displayLockedScreen = [&log](const std::string& id) { log.push_back("lock " + id); }; },
         [&] { hooks.DisplayLockedScreen("dress_9"); }, "lock dress_9"},
        {"hideLockScreen", [&](auto& log) { hooks.hideLockScreen = [&log] { log.push_back("hide"); }; },
         [&] { hooks.HideLockScreen(); }, "hide"},
        {"removeLockedItem", [&](auto& log) { hooks.removeLockedItem = [&log] { log.push_back("remove"); }; },
         [&] { hooks.RemoveLockedItem(); }, "remove"},
        {"submit", [&](auto& log) { hooks.submit = [&log] { log.push_back("submit"); }; }, [&] { hooks.Submit(); },
         "submit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's hook, whose recording vector ended with that pass of the loop,
        // and leaves this case's hook unconnected for the first call.
        hooks = {};
        std::vector<std::string> calls;
        engine::LogCapture log;
        c.call();
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(log.Count(std::string(engine::kErrorPrefix)), 1);
        EXPECT_EQ(log.Count(std::string("the styling hook ") + c.name + " is not connected"), 1);
        // Without this the error from the unconnected call would still be counted against the
        // connected one.
        log.Clear();
        c.connect(calls);
        c.call();
        // Comparing whole vectors proves that the hook ran exactly once and that the id reached
        // it, as in "poor dress_9".
        EXPECT_EQ(calls, std::vector<std::string>{c.recorded});
        EXPECT_FALSE(log.Contains(std::string(engine::kErrorPrefix)));
    }
}

}  // namespace
