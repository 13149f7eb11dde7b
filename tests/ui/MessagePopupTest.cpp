// Message popups: which Open variant opens, actions that chain per button, the download
// time-out panel closing the popup scene from two of its buttons, and the information
// popup that exists once and closes once per tap however often it is asked for.
#include <gtest/gtest.h>

#include <string>

#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "support/TempDir.h"
#include "ui/Infopopup.h"
#include "ui/PopupDownloadTimeout.h"
#include "ui/PopupZZTemplate.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {

using namespace engine;

// Both parts default to present, so a plain {} asks for the complete popup.
struct Parts {
    bool body = true, header = true;
};

// A message popup with the parts asked for, built as the root "Popup" of scene.
template <class P>
P& BuildMessagePopup(Scene& scene, Parts parts) {
    // The popup component sits on the root beside its CanvasGroup, and alpha 0 matches the closed
    // state the tests expect before Open. The component only points at the labels and buttons;
    // they belong to the scene and go when it is unloaded.
    GameObject& root = scene.CreateObject("Popup");
    root.Rect().StretchToParent();
    root.AddComponent<CanvasGroup>().alpha = 0;
    GameObject& panel = ui::SlicedPanel(root, "Panel", {140, 700, 800, 520}, "panel_rounded");
    auto& popup = root.AddComponent<P>();
    if (parts.body) popup.bodyText = &ui::Text(panel, "Body", {40, 200, 720, 200}, "");
    if (parts.header) popup.headerText = &ui::Text(panel, "Header", {40, 400, 720, 100}, "");
    // The three buttons share the 800-wide panel: 40 to 260, 290 to 510 and 540 to 760, leaving
    // gaps of 30 and margins of 40. Keep them from overlapping, since the tests tap them one at a
    // time and expect only that button's actions.
    popup.positiveButton = &ui::TextButton(panel, "Yes", {40, 40, 220, 120}, "okaybutton", "button_green");
    popup.negativeButton = &ui::TextButton(panel, "No", {290, 40, 220, 120}, "okaybutton", "button_grey");
    popup.neutralButton = &ui::TextButton(panel, "Ok", {540, 40, 220, 120}, "okaybutton");
    return popup;
}

class MessagePopups : public testing::Test {
protected:
    void SetUp() override {
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        SceneManager::Register("Screen", [](Scene& scene) { scene.CreateObject("Canvas").Rect().StretchToParent(); });
        // The popups need a live scene beneath them: message popups load additively on top of this
        // one, and the information popup is looked for among the active scene's roots.
        SceneManager::LoadSceneNow("Screen");
    }
    // These are static values that outlive the fixture, so a panel name or loading flag left by
    // one test would be seen by the next.
    void TearDown() override {
        TextLocalization::ResetForTests();
        LevelLoader::activePanel.clear();
        QLNGameConstants::isLoading = false;
    }
    // Members are built in order and destroyed in reverse, so the data directory exists before the
    // harness starts and until after it has gone.
    testing_support::TempDataDir m_dir;
    Harness m_h;
};

TEST_F(MessagePopups, OpenNeedsABodyAndTheTwoTextFormAlsoAHeader) {
    struct Case {
        Parts parts;
        bool withHeader;
        bool opens;
        // A null body means the popup has no body label, so the test must not read bodyText for
        // that row.
        const char* body;
    };
    const Case cases[] = {
        {{true, true}, false, true, "message"},
        {{true, true}, true, true, "message"},
        {{true, false}, false, true, "message"},
        {{true, false}, true, false, "message"},  // the body changes, the popup stays closed
        {{false, true}, false, false, nullptr},
        {{false, true}, true, false, nullptr},
    };
    for (const Case& c : cases) {
        PopupZZTemplate* popup = nullptr;
        // The builder captures this pass's popup pointer and case by reference. That holds because
        // LoadSceneNow runs it at once, and the next pass registers a fresh one under the same
        // name before loading again.
        SceneManager::Register("Message", [&](Scene& s) { popup = &BuildMessagePopup<PopupZZTemplate>(s, c.parts); });
        SceneManager::LoadSceneNow("Message", LoadSceneMode::Additive);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->IsOpen());
        if (c.withHeader) popup->Open("message", "header");
        else popup->Open("message");
        EXPECT_EQ(popup->IsOpen(), c.opens);
        // Alpha and blocksRaycasts must change together: a popup that stays closed may neither
        // show nor swallow taps meant for the screen below.
        EXPECT_EQ(popup->canvas->alpha, c.opens ? 1.0f : 0.0f);
        EXPECT_EQ(popup->canvas->blocksRaycasts, c.opens);
        if (c.body) {
            EXPECT_EQ(popup->bodyText->text, c.body);
        }
        if (c.opens && c.withHeader) {
            EXPECT_EQ(popup->headerText->text, "header");
        }
        // Also called on rows where the popup never opened, so Close has to cope with an already
        // closed popup.
        popup->Close();
        EXPECT_FALSE(popup->IsOpen());
        // Unloading lets the next row build its popup with its own parts, instead of adding a
        // second "Message" scene.
        SceneManager::UnloadSceneNow("Message");
    }
}

TEST_F(MessagePopups, EachButtonRunsEveryActionAddedForItAndNoOther) {
    PopupZZTemplate* popup = nullptr;
    SceneManager::Register("Message", [&](Scene& s) { popup = &BuildMessagePopup<PopupZZTemplate>(s, {}); });
    SceneManager::LoadSceneNow("Message", LoadSceneMode::Additive);
    std::string calls;
    // Each setter returns the popup and adds to the button's list instead of replacing it.
    // SetActions takes positive, negative and neutral in that order, so the positive button ends
    // up with p1, p2 and p3, while the negative one gets the throwing action first and "neg" after
    // it.
    popup->SetPositiveAction([&] { calls += "p1 "; })
        .SetPositiveAction([&] { calls += "p2 "; })
        .SetActions([&] { calls += "p3 "; }, [&] { throw std::runtime_error("bad action"); }, [&] { calls += "n "; });
    popup->SetNegativeAction([&] { calls += "neg "; });
    popup->Open();
    LogCapture log;
    ASSERT_TRUE(m_h.Tap(&popup->positiveButton->gameObject()));
    EXPECT_EQ(calls, "p1 p2 p3 ");
    // Emptied between taps, so each expectation shows what that one button ran, with nothing
    // carried over from the previous tap.
    calls.clear();
    ASSERT_TRUE(m_h.Tap(&popup->negativeButton->gameObject()));
    EXPECT_EQ(calls, "neg ") << "a throwing action does not stop the next";
    EXPECT_TRUE(log.Contains("bad action"));
    calls.clear();
    ASSERT_TRUE(m_h.Tap(&popup->neutralButton->gameObject()));
    EXPECT_EQ(calls, "n ");
}

TEST_F(MessagePopups, DownloadTimeoutClosesThePopupSceneFromPositiveAndNeutralOnly) {
    PopupDownloadTimeout* popup = nullptr;
    SceneManager::Register("PopUp", [&](Scene& s) { popup = &BuildMessagePopup<PopupDownloadTimeout>(s, {}); });
    struct Case {
        const char* button;
        bool closes;
    };
    // "No" comes last because it leaves the popup scene loaded; the other two close it, so the
    // following case starts with a newly built popup.
    for (Case c : {Case{"Yes", true}, Case{"Ok", true}, Case{"No", false}}) {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_DOWNLOAD_TIMEOUT);
        m_h.Step(2);
        ASSERT_NE(SceneManager::GetSceneByName("PopUp"), nullptr);
        EXPECT_EQ(LevelLoader::activePanel, "DownloadTimeout");
        popup->Open("The download is taking too long", "Whoops!");
        // Raised by hand so that the check below shows the button's own effect: a closing button
        // must lower the flag, and "No" must leave it raised.
        QLNGameConstants::isLoading = true;
        // The path starts with the scene name "PopUp" and goes on with the root object "Popup";
        // the two differ only in case.
        ASSERT_TRUE(m_h.Tap("PopUp/Popup/Panel/" + std::string(c.button))) << c.button;
        m_h.Step(2);
        // Closing is judged by three things that must agree: the scene is gone, the loading flag
        // is down and the active panel name is empty. For "No" all three stay as they were.
        EXPECT_EQ(SceneManager::GetSceneByName("PopUp") == nullptr, c.closes) << c.button;
        EXPECT_EQ(QLNGameConstants::isLoading, !c.closes) << c.button;
        EXPECT_EQ(LevelLoader::activePanel.empty(), c.closes) << c.button;
    }
}

TEST_F(MessagePopups, InfoPopupExistsOnceAndATapClosesItOnceWithTheLatestAction) {
    LogCapture log;
    int first = 0, second = 0;
    // The first three arguments are table keys, so the labels should show the English text, for
    // example "Whoops!" for whoops_text.
    Infopopup::CreateInfoPopup("whoops_text", "better_internet", "coolbutton", [&] { ++first; });
    Infopopup* popup = Infopopup::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_HeaderText->text, "Whoops!");
    EXPECT_EQ(popup->m_DescriptionText->text, "Please check your internet connection");
    EXPECT_EQ(popup->m_CloseButtonText->text, "Cool");
    for (const char* line : {"CallingPopup", "No popup", "CreatingNewPopup", "Populizing it"})
        EXPECT_TRUE(log.Contains(line)) << line;

    // Without this, the "CreatingNewPopup" line logged by the first request would fail the check
    // that the second one builds nothing.
    log.Clear();
    Infopopup::CreateInfoPopup("whoops_text", "nointernetpopuptext", "okaybutton", [&] { ++second; });
    EXPECT_EQ(Infopopup::Instance(), popup) << "the live popup is refilled";
    EXPECT_FALSE(log.Contains("CreatingNewPopup"));
    EXPECT_EQ(popup->m_DescriptionText->text, "No internet connection");
    // Counting roots catches a duplicate that Instance() alone would not reveal, as it gives back
    // just one popup.
    int popups = 0;
    for (GameObject* root : SceneManager::GetActiveScene()->Roots())
        if (root->GetComponent<Infopopup>()) ++popups;
    EXPECT_EQ(popups, 1);

    m_h.Step();
    ASSERT_TRUE(m_h.Tap("InfoPopup/Panel/CloseButton"));
    // The second request replaced the close action instead of adding to it, unlike the message
    // popup's setters, so the first callback never runs.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "one tap, one close";
    EXPECT_EQ(Infopopup::Instance(), nullptr);
    // Instance() is already null right after the tap, while the object itself is looked for only
    // after another step.
    m_h.Step();
    EXPECT_EQ(m_h.Find("InfoPopup"), nullptr);

    // The next request builds a new one; the cross closes it too.
    Infopopup::CreateInfoPopup("whoops_text", "better_internet", "coolbutton", [&] { ++first; });
    ASSERT_NE(Infopopup::Instance(), nullptr);
    EXPECT_NE(Infopopup::Instance(), popup);
    m_h.Step();
    ASSERT_TRUE(m_h.Tap("InfoPopup/Panel/Cross"));
    // This is the first time the counter moves: 0 after the earlier tap, 1 now, so the cross runs
    // the close action just as the button does.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Infopopup::Instance(), nullptr);
}

}  // namespace
