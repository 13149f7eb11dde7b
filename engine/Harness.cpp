/*
 * Drives an Application without a window so that a test can play it frame by frame. Step is the
 * only place the clock moves: it advances the ManualClock shared with the application and then
 * runs one frame, and the other stepping and input methods go through it. Tap, Drag and PressBack
 * queue events through Input and then step, because queued events take effect in the next frame. A
 * tap's result is read back from Input's record of the last click.
 */
#include "engine/Harness.h"

#include <cmath>
#include <random>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {
std::filesystem::path MakeTempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100; ++i) {
        auto p = base / ("engine-harness-" + std::to_string(rd()));
        std::error_code ec;
        // create_directory is true only if it made the folder, so a name already in use leads to
        // another draw. After 100 failures the result is an empty path, and the constructor then
        // leaves Paths alone.
        if (std::filesystem::create_directory(p, ec)) return p;
    }
    return {};
}
}  // namespace

Harness::Harness(HarnessOptions options) : m_clock(std::make_shared<ManualClock>()) {
    if (options.tempDataDir) {
        m_dataDir = MakeTempDir();
        if (!m_dataDir.empty()) {
            Paths::Init(m_dataDir);
            Paths::SetState(m_dataDir / "state");
            if (const char* assets = std::getenv("GAME_ASSETS_DIR")) Paths::SetContent(assets);
        }
    }
    AppOptions o;
    o.headless = true;
    o.fixedStep = true;
    o.drawEveryFrame = options.drawEveryFrame;
    o.clock = m_clock;
    m_app.Init(o);
}

Harness::~Harness() {
    // Shut down before the folder is removed, while the data paths still exist; the error_code
    // overload keeps a failed removal from throwing out of the destructor.
    m_app.Shutdown();
    if (!m_dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_clock->Advance(Application::kFixedStep);
        m_app.RunFrame();
    }
}

bool Harness::StepUntil(const std::function<bool()>& cond, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (cond()) return true;
        Step();
    }
    // One last check after the final frame: with maxFrames 3, up to 3 frames run and cond is
    // called up to 4 times.
    return cond();
}

void Harness::StepSeconds(float seconds) {
    // The small slack keeps rounding from adding a frame: 0.5 s is 30 steps, and a quotient of
    // 30.00001 still gives 30, while 0.51 s (30.6) gives 31. Negative times run nothing.
    int frames = static_cast<int>(std::ceil(seconds / Application::kFixedStep - 1e-4f));
    Step(frames > 0 ? frames : 0);
}

GameObject* Harness::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Scene* s : SceneManager::AllScenes()) {
        if (s->name() != head) continue;
        // A bare scene name names no object, so the search ends here. If a longer path isn't found
        // inside the named scene, it is tried whole against the roots of all scenes below.
        if (slash == std::string_view::npos) return nullptr;
        if (GameObject* g = s->Find(path.substr(slash + 1))) return g;
    }
    for (Scene* s : SceneManager::AllScenes())
        if (GameObject* g = s->Find(path)) return g;
    return nullptr;
}

bool Harness::Tap(std::string_view path) { return Tap(Find(path)); }

bool Harness::Tap(GameObject* go) {
    if (!go || go->IsDestroyed()) return false;
    Vec2 c = go->Rect().WorldRect().Center();
    Input::ClearLastClick();
    Input::InjectPointerDown(c);
    Step();
    Input::InjectPointerUp(c);
    Step();
    // go may be gone by now if its click handler destroyed it, so it is only compared with the
    // recorded chain, not followed.
    return Input::LastClickReached(go);
}

bool Harness::TapAt(Vec2 p) {
    Input::ClearLastClick();
    Input::InjectPointerDown(p);
    Step();
    Input::InjectPointerUp(p);
    Step();
    return Input::LastClickTarget() != nullptr;
}

void Harness::Drag(Vec2 from, Vec2 to, int frames) {
    // At least one move is needed, since a drag begins in a move and not in the release. From x 0
    // to 100 in 5 frames the moves land on 20, 40, 60, 80 and 100.
    if (frames < 1) frames = 1;
    Input::InjectPointerDown(from);
    Step();
    for (int i = 1; i <= frames; ++i) {
        Input::InjectPointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / frames));
        Step();
    }
    Input::InjectPointerUp(to);
    Step();
}

void Harness::PressBack() {
    // Both events fall in one frame: GetKeyDown and GetKeyUp are true during it, while GetKey is
    // already false.
    Input::InjectKeyDown(Key::Escape);
    Input::InjectKeyUp(Key::Escape);
    Step();
}

}  // namespace engine
