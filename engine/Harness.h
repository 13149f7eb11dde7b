#pragma once
// A headless application for tests: manual clock, fixed 1/60 s steps, input injection and
// lookups by path. Reading state goes through the objects' normal accessors.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Application.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

struct HarnessOptions {
    bool tempDataDir = false;     // point the data folder at a fresh temporary folder
    bool drawEveryFrame = false;  // run the draw hook every frame (headless draws on demand)
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Application& App() { return m_app; }
    ManualClock& Clock() { return *m_clock; }
    // The temporary data folder, empty unless asked for.
    const std::filesystem::path& DataDir() const { return m_dataDir; }

    // Runs frames (each advances the clock by 1/60 s).
    void Step(int frames = 1);
    // Steps until cond() holds (checked before each frame); false if maxFrames ran out.
    bool StepUntil(const std::function<bool()>& cond, int maxFrames = 600);
    // Steps enough frames to cover this many seconds of unscaled time.
    void StepSeconds(float seconds);

    // "SceneName/Root/child" or "Root/child" from any loaded scene (inactive included).
    GameObject* Find(std::string_view path) const;
    // Presses and releases at the centre of the object's rect over two frames; true if
    // the object (or something under it) received the click. False if it is missing.
    bool Tap(std::string_view path);
    bool Tap(GameObject* go);
    bool TapAt(Vec2 canvasPos);
    // Presses at from, moves to to in steps over frames frames, releases; one frame each.
    void Drag(Vec2 from, Vec2 to, int frames = 5);
    // The back key (Escape), handled on the next frame.
    void PressBack();

private:
    std::shared_ptr<ManualClock> m_clock;
    Application m_app;
    std::filesystem::path m_dataDir;
};

}  // namespace engine
