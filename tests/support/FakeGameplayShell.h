#pragma once
// A GameplayShell for tests (events/GameplayShell.h): no shell screens behind it. It answers
// from its fields and writes down each call, in order, as one line.
//   FakeGameplayShell shell;
//   Installed<GameplayShell>::Scoped install(shell);
#include <functional>
#include <string>
#include <vector>

#include "core/Installed.h"
#include "events/GameplayShell.h"

class FakeGameplayShell : public GameplayShell {
public:
    // The answers.
    bool pauseScreenPresent = false;
    bool pauseScreenActive = false;
    bool backKeyTaken = false;  // DispatchBackKey's answer
    // The calls: "BuildPauseScreen", "ShowPauseScreen(on|off)", "Load(scene<-prevScene)",
    // "CameraSound", "StylingMusic", "DispatchBackKey", "BackToHub".
    std::vector<std::string> calls;
    // The finishing action of the last loading-screen request (empty when none was given).
    std::function<void()> lastDone;

    engine::Button* BuildPauseScreen(engine::GameObject&) override {
        calls.push_back("BuildPauseScreen");
        return nullptr;
    }
    bool PauseScreenPresent() override { return pauseScreenPresent; }
    bool PauseScreenActive() override { return pauseScreenActive; }
    void ShowPauseScreen(bool active) override {
        calls.push_back(std::string("ShowPauseScreen(") + (active ? "on" : "off") + ")");
    }
    void LoadThroughLoadingScreen(const std::string& scene, const std::string& prevScene,
                                  std::function<void()> done) override {
        calls.push_back("Load(" + scene + "<-" + prevScene + ")");
        lastDone = std::move(done);
    }
    void PlayCameraSound() override { calls.push_back("CameraSound"); }
    void PlayStylingMusic() override { calls.push_back("StylingMusic"); }
    bool DispatchBackKey() override {
        calls.push_back("DispatchBackKey");
        return backKeyTaken;
    }
    void BackToHub() override { calls.push_back("BackToHub"); }
};
