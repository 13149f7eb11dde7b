#pragma once
// The whole game in this process as a player meets it: the game's own scene table (link
// app/Scenes.cpp in), the preloader's start against the local content server, fixed
// 1/60 s steps, and taps on the objects on screen. State is read through the screens'
// own objects and the saved records, never through private calls.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Scenes.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Web.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "services/DeviceServicesSetup.h"
#include "shell/DataLayerBootstrap.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "LocalContentServer.h"

namespace testing_support {

class PlayerSession {
public:
    // Boots the game as its binary does with --headless --fixed-step --content-server url
    // on the data folder engine::Paths points at.
    explicit PlayerSession(const std::string& contentServerUrl) {
        // A fixed-step run lets each frame wait for the network as long as a real frame lasts.
        engine::WebRequest::SetPollWaitMs(16);
        engine::Prefs::LoadDefault();
        m_harness = std::make_unique<engine::Harness>();
        // The headless screen the binary draws on (it draws only what a capture asks for,
        // such as the saved look picture).
        m_display = std::make_unique<engine::HarnessDraw>(*m_harness);
        DataLayerBootstrap::Configure({std::nullopt, contentServerUrl, false});
        ConfigureDeviceServices(
            {.contentServerUrl =
                 contentServerUrl});  // the local game-services account in the data folder, as the binary does
        RegisterScenes(engine::SceneManager::Instance());
        m_loadedId = LevelLoader::AddOnSceneLoadedAction([this](const std::string& n) { loads.push_back(n); });
        engine::SceneManager::LoadSceneNow(Strings::SCENE_PRELOADER);
    }
    // Quits as the game does on close: the quit callbacks save the records and preferences.
    ~PlayerSession() {
        LevelLoader::RemoveOnSceneLoadedAction(m_loadedId);
        m_harness->App().RunQuitCallbacks();
        engine::Prefs::Save();
    }
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    engine::Harness& Harness() { return *m_harness; }
    // The headless screen (1080 x 1920): CaptureFrame() draws the scenes as they are now.
    engine::HarnessDraw& Screen() { return *m_display; }
    long Frames() const { return m_frames; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_harness->Step();
            ++m_frames;
        }
    }
    // Steps until cond holds, at most seconds of game time (fixed steps).
    bool WaitFor(const std::function<bool()>& cond, float seconds) {
        const int maxFrames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            Step();
        }
        return cond();
    }

    static bool IsOpen(const std::string& scene) {
        for (engine::Scene* s : engine::SceneManager::LoadedScenes())
            if (s->name() == scene) return true;
        return false;
    }
    bool WaitForScene(const std::string& scene, float seconds) {
        return WaitFor([&] { return IsOpen(scene); }, seconds);
    }
    // Loads of this scene seen so far.
    int LoadsOf(const std::string& scene) const {
        int n = 0;
        for (const auto& s : loads) n += s == scene;
        return n;
    }

    engine::GameObject* Find(const std::string& path) const { return m_harness->Find(path); }
    // Shown on screen: active, and for a button, interactable.
    bool Showing(const std::string& path) const {
        engine::GameObject* go = Find(path);
        if (!go || !go->ActiveInHierarchy()) return false;
        auto* button = go->GetComponent<engine::Button>();
        return !button || button->IsInteractable();
    }
    // Waits until the object is showing (at most seconds), then taps it as a player does.
    bool TapWhenShowing(const std::string& path, float seconds = 10.0f) {
        // A popup that is still opening lets the tap through to nothing: tap again, as a
        // player would, until the button takes it.
        const int maxFrames = static_cast<int>(seconds * 60.0f);
        for (int frame = 0; frame < maxFrames; frame += 12) {
            if (!WaitFor([&] { return Showing(path); }, seconds)) return false;
            if (Tap(Find(path))) return true;
            Step(10);
        }
        return false;
    }
    // A tap at the centre of the object as it is laid out now.
    bool Tap(engine::GameObject* go) {
        engine::UpdateAllLayouts();
        m_frames += 2;
        return m_harness->Tap(go);
    }
    std::string TextOf(const std::string& path) const {
        engine::GameObject* go = Find(path);
        auto* label = go ? go->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }

    // The loaded scenes and their shown buttons and labels, for a failure message.
    static std::string Describe() {
        std::ostringstream out;
        for (engine::Scene* s : engine::SceneManager::LoadedScenes()) {
            out << "scene " << s->name() << "\n";
            for (engine::GameObject* root : s->Roots()) DescribeObject(*root, out);
        }
        return out.str();
    }

    std::vector<std::string> loads;  // every finished scene load, in order

private:
    static void DescribeObject(const engine::GameObject& go, std::ostringstream& out) {
        if (!go.ActiveInHierarchy()) return;
        if (auto* b = go.GetComponent<engine::Button>())
            out << "  button " << go.Path() << (b->IsInteractable() ? "" : " (not interactable)") << "\n";
        if (auto* l = go.GetComponent<engine::Label>(); l && !l->text.empty())
            out << "  label  " << go.Path() << " = " << l->text << "\n";
        for (const engine::GameObject* ch : go.Children()) DescribeObject(*ch, out);
    }

    std::unique_ptr<engine::Harness> m_harness;
    std::unique_ptr<engine::HarnessDraw> m_display;
    int m_loadedId = 0;
    long m_frames = 0;
};

}  // namespace testing_support
