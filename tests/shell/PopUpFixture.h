/*
 * Brings up a small running shell around the popup scene, so a test body starts with the hub
 * loaded and no popup open. SetUp fills the static state the popup code reads, registers the
 * scenes, then loads the back-key object and the hub. Open() loads the popup scene on top with a
 * panel name, and Panel(), PopUpOpen() and VisibleLabels() read back what it shows. Much of this
 * state is static and outlives a single test, so SetUp clears it before use and TearDown clears it
 * again.
 */
#pragma once
// The popup scene over a recording hub, with the shell's services, the back-key
// dispatcher, the saved records in a fresh data folder, English texts, an online network
// and a memory analytics sink.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/NetworkStatus.h"
#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "economy/NewUpdateDiamondPanel.h"
#include "engine/Links.h"
#include "engine/ui/Label.h"
#include "shell/BackButtonScript.h"
#include "core/DefaultValues.h"
#include "shell/MainMenuScript.h"
#include "shell/ShellFixture.h"
#include "core/Strings.h"
#include "shell/PopUp.h"
#include "shell/PopUpScene.h"
#include "ui/TextLocalization.h"

// The hub as the popup sees it: every call is recorded.
class RecordingHub : public MainMenuScript {
public:
    // Static because a scene load creates the hub, so tests have no instance to hold. Entries keep
    // call order, and calls with a source append it, as in "onlineEvents:home_screen".
    static inline std::vector<std::string> calls;
    // Passive: the popup's view of the hub, without the real hub's creation and start.
    void Awake() override { RegisterHub(); }
    void Start() override {}
    void onClickOnlineEvents(const std::string& source) override { calls.push_back("onlineEvents:" + source); }
    void onClickStyleDiary(const std::string& source) override { calls.push_back("styleDiary:" + source); }
    void onClickWin() override { calls.push_back("win"); }
    void SetActiveMainmenuPanel(bool active) override { calls.push_back(active ? "panel:on" : "panel:off"); }
    void checkForUnlock() override { calls.push_back("checkForUnlock"); }
};

class PopUpFixture : public ShellFixture {
protected:
    // The one link below that is not empty, so finding it among the opened links shows which entry
    // was used.
    static constexpr const char* kBrandUrl = "https://brands.example.com/form";

    void SetUp() override {
        ShellFixture::SetUp();
        DataObjectHolder::ResetForTests();
        // The static state is reset before the new holder exists, and Awake must succeed before
        // Start runs.
        m_holder = std::make_unique<DataObjectHolder>();
        ASSERT_TRUE(m_holder->Awake());
        m_holder->Start();
        m_datas = std::make_unique<GameDatas>();
        GameDatas::instance = m_datas.get();
        m_datas->gameMode = GameMode::SinglePlayer;
        // Replaces the singleton's contents in place, so flags one test sets, such as
        // styleEventClicked or coinAmount, do not reach the next.
        QLN::GameManager::Instance() = QLN::GameManager{};
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        GAHelper::ClearPendingForTests();
        QLNFireBaseEvents::ResetForTests();
        Analytics::SetSink(&sink);
        NetworkStatus::SetOverrideForTests(2);
        // Links are only recorded, so a test can compare them and no browser opens.
        engine::Links::SetRecordOnly(true);
        engine::Links::ClearOpened();
        QLNGameConstants::DEFAULT_VALUES =
            std::make_shared<DefaultValues>(nlohmann::json{{"Android",
                                                            {{"InterstitialLink", ""},
                                                             {"MoreGamesUrl", ""},
                                                             {"ShowCaseBrandURL", kBrandUrl},
                                                             {"AlsoPlayUrl", ""},
                                                             {"UpdateUrl", ""},
                                                             {"ExitAdURL", ""}}}});
        PopUp::OnClickYesEvent = nullptr;
        PopUp::OnClickNoEvent = nullptr;
        RecordingHub::calls.clear();
        engine::SceneManager::Register(Strings::SCENE_POPUP, BuildPopUpScene);
        engine::SceneManager::Register(Strings::SCENE_MAIN_MENU,
                                       [](engine::Scene& s) { s.CreateObject("Canvas").AddComponent<RecordingHub>(); });
        engine::SceneManager::Register("BackKey", [](engine::Scene& s) {
            auto& go = s.CreateObject("BackButton");
            // Keeps the back-key object alive when the hub is loaded further down.
            engine::GameObject::DontDestroyOnLoad(&go);
            go.AddComponent<BackButtonScript>();
        });
        engine::SceneManager::LoadSceneNow("BackKey", engine::LoadSceneMode::Additive);
        Scenes({Strings::SCENE_STORE, Strings::SCENE_NO_INTERNET, Strings::SCENE_LOADING,
                Strings::SCENE_ASSET_DOWNLOADER});
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
        harness.Step(2);
    }
    void TearDown() override {
        // The handlers may capture a test's local variables by reference, and those are gone by
        // now, so they are dropped before the scenes come down.
        PopUp::OnClickYesEvent = nullptr;
        PopUp::OnClickNoEvent = nullptr;
        ShellFixture::TearDown();
        // The sink is a member of this fixture and was handed over as a raw pointer, so it is
        // detached before the fixture is destroyed.
        Analytics::SetSink(nullptr);
        NetworkStatus::SetOverrideForTests(std::nullopt);
        engine::Links::ClearOpened();
        QLNGameConstants::DEFAULT_VALUES.reset();
        // Cleared while m_datas still owns the object; the member itself goes later, with the
        // fixture.
        GameDatas::instance = nullptr;
        m_holder.reset();
        DataObjectHolder::ResetForTests();
        TextLocalization::ResetForTests();
        QLNFireBaseEvents::ResetForTests();
        GAHelper::ClearPendingForTests();
    }

    // Opens the popup with a panel name as a caller does and lets its opening settle.
    void Open(const std::string& panel) {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, panel);
        harness.Step(2);
        harness.StepSeconds(0.6f);
    }
    bool PopUpOpen() const {
        for (const std::string& s : Loaded())
            if (s == Strings::SCENE_POPUP) return true;
        return false;
    }
    bool IsLoaded(const std::string& scene) const {
        for (const std::string& s : Loaded())
            if (s == scene) return true;
        return false;
    }
    // Takes a child path too: "LevelBonus/Message" resolves below the popup's Canvas. Tests check
    // the result for null where the panel may be missing.
    engine::GameObject* Panel(const std::string& name) const {
        return harness.Find(std::string(Strings::SCENE_POPUP) + "/Canvas/" + name);
    }
    // The labels a player sees on the panel.
    static std::vector<engine::Label*> VisibleLabels(engine::GameObject& panel) {
        std::vector<engine::Label*> out;
        for (engine::Label* l : panel.GetComponentsInChildren<engine::Label>(false))
            if (l->gameObject().ActiveInHierarchy()) out.push_back(l);
        return out;
    }

    MemoryAnalyticsSink sink;
    // Held by pointer so a test can destroy it and build another in mid-test, which stands for a
    // restart of the game.
    std::unique_ptr<DataObjectHolder> m_holder;
    std::unique_ptr<GameDatas> m_datas;
};
