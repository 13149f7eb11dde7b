// The local device services' per-call costs: a poll of the push inbox (ten waiting
// messages, and the common empty case) and a sign-in to the local game-services account
// with its state saved.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "platform/LocalGameServices.h"
#include "platform/PushInbox.h"

namespace {
namespace fs = std::filesystem;

fs::path BenchFolder(const char* name) {
    // The process id keeps two runs at the same time apart: "inbox" in process 4321 gives
    // lookduel-bench-inbox-4321 in the temporary folder. Each benchmark passes its own name and
    // deletes its folder at the end.
    const fs::path dir =
        fs::temp_directory_path() / (std::string("lookduel-bench-") + name + "-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

void BM_PushInboxPollTenMessages(benchmark::State& state) {
    const fs::path inbox = BenchFolder("inbox");
    auto& box = platform::PushInbox::Instance();
    box.SetFolder(inbox);
    box.SetNotificationsEnabled(false);  // the notification service's own time is not ours
    int handled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The same ten names, m0.json to m9.json, are written each time, and opening an ofstream
        // truncates, so these files never number more than ten. Each stream is a temporary that
        // closes at the end of its statement, so every message is complete on disk before the
        // timed poll reads the folder.
        for (int i = 0; i < 10; ++i)
            std::ofstream(inbox / ("m" + std::to_string(i) + ".json"))
                << R"({"from": "team", "data": {"open_url": "https://lookduel.example/page)" << i
                << R"(", "message": "New looks are in"}, "opened": false})";
        state.ResumeTiming();
        handled += box.Poll([](const platform::PushMessage&) {});
    }
    benchmark::DoNotOptimize(handled);
    // The inbox is a shared instance that outlives this function, so it is taken off the folder
    // before the folder is deleted.
    box.SetFolder({});
    fs::remove_all(inbox);
}
BENCHMARK(BM_PushInboxPollTenMessages)->Unit(benchmark::kMicrosecond);

void BM_PushInboxPollEmpty(benchmark::State& state) {
    const fs::path inbox = BenchFolder("empty");
    auto& box = platform::PushInbox::Instance();
    box.SetFolder(inbox);
    for (auto _ : state) benchmark::DoNotOptimize(box.Poll([](const platform::PushMessage&) {}));
    box.SetFolder({});
    fs::remove_all(inbox);
}
BENCHMARK(BM_PushInboxPollEmpty)->Unit(benchmark::kMicrosecond);

void BM_SignInWithStateSaved(benchmark::State& state) {
    const fs::path folder = BenchFolder("account");
    auto& services = platform::LocalGameServices::Instance();
    services.SetAchievementIds({"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12"});
    services.Configure(folder, platform::GameServicesMode::Normal, "Ana", "file:///avatar.png");
    services.Authenticate(nullptr);
    // Three of the twelve achievements are unlocked, so the account has some progress in it when
    // the loop signs in.
    for (const char* id : {"a1", "a2", "a3"}) services.UnlockAchievement(id, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        services.SignOut();  // untimed: the timed sign-in then writes the state again
        state.ResumeTiming();
        services.Authenticate([](bool, const std::string&) {});
    }
    // The shared services are reset before their folder goes, so the deletion comes after their
    // last use here.
    services.Reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_SignInWithStateSaved)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
