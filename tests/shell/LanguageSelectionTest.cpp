// The language panel of the settings popup: a new language asks first; yes stores it,
// switches every label and reloads the main menu, and the next start keeps it.
#include "SettingsFixture.h"

#include "engine/ui/Toggle.h"
#include "scoring/ScoreHandlerScript.h"
#include "styling/InGameScript.h"
#include "shell/LanguageSelectionPanel.h"

namespace {

// Starts with the scene name, as harness paths do, and is the prefix for the toggles and the
// confirmation alike.
constexpr const char* kPanel = "Settings/Canvas/LanguageSelectionPanel";

// The tests go through the real settings popup: open the panel, tap a language, then answer the
// confirmation. What differs between them is the screen from which the popup was opened, since
// that decides what a yes reloads, relabels or closes.
class LanguageSelectionTest : public SettingsFixture {
protected:
    // The 30 frames give the panel time to appear before it is checked. Tests that compare a count
    // of menu builds read it after this call, so that opening the popup is not part of the
    // difference.
    void OpenLanguages() {
        Open(Strings::SCENE_SETTINGS);
        ASSERT_TRUE(harness.Tap("Settings/Canvas/SettingsPanel/LanguageButton"));
        harness.Step(30);
        ASSERT_TRUE(Showing(kPanel));
    }
    // The toggle objects carry the enum name, such as "French", and not the native name on their
    // label. The result is not checked for null and belongs to the open scene, so it must not be
    // kept across a reload.
    engine::Toggle& ToggleOf(const char* language) {
        return *Find(std::string(kPanel) + "/Panel/Languages/" + language)->GetComponent<engine::Toggle>();
    }
    bool Confirming() { return Showing(std::string(kPanel) + "/Confirmation"); }
};

TEST_F(LanguageSelectionTest, EveryLanguageIsOfferedUnderItsOwnNameAndTheStoredOneIsOn) {
    OpenLanguages();
    // The values are cast from 0 to 26, so the enum has to be gapless over that range, and a
    // language added after it is only covered when this bound grows.
    for (int i = 0; i < 27; ++i) {
        const auto language = static_cast<MyGame::Languages>(i);
        const std::string name = MyGame::GameVariables::EnumName(language);
        SCOPED_TRACE(name);
        EXPECT_EQ(TextOf(std::string(kPanel) + "/Panel/Languages/" + name + "/Name"),
                  LanguageSelectionPanel::NativeName(language));
        // Compares both ways: English must be on and each other language must be off.
        EXPECT_EQ(ToggleOf(name.c_str()).IsOn(), language == MyGame::Languages::English);
    }
    // A literal is needed once, because the loop compares the label with the same function that
    // may have supplied it and would not notice a wrong name.
    EXPECT_EQ(LanguageSelectionPanel::NativeName(MyGame::Languages::Hindi), "हिन्दी");
    EXPECT_EQ(Events("display_language").back().Param("action"), "shown");
}

TEST_F(LanguageSelectionTest, YesStoresTheLanguageReloadsTheMainMenuAndTheNextStartKeepsIt) {
    OpenLanguages();
    // The counter is global, so only its growth from here on is meaningful.
    const int menuBuilds = g_mainMenuBuilds;
    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "/Panel/Languages/French"));
    harness.Step(2);
    ASSERT_TRUE(Confirming());
    EXPECT_EQ(QLNPlayerState::CurrentLanguage(), MyGame::Languages::English);  // not yet
    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "/Confirmation/Panel/YesButton"));
    harness.Step(3);
    EXPECT_EQ(QLNPlayerState::CurrentLanguage(), MyGame::Languages::French);
    EXPECT_EQ(TextLocalization::CurrentLanguage(), "French");
    EXPECT_TRUE(QLNGameConstants::ChangedLanguage());
    EXPECT_EQ(g_mainMenuBuilds, menuBuilds + 1);
    EXPECT_FALSE(IsOpen(Strings::SCENE_SETTINGS));  // the single load replaced it
    // The event list also holds other actions, such as "shown" from opening the panel, so the loop
    // picks out the confirmations and counts them.
    int yes = 0;
    for (const auto& e : Events("display_language")) {
        if (e.Param("action") != "yes") continue;
        ++yes;
        // The event spells the language "Francais", while the localization calls it "French".
        EXPECT_EQ(e.Param("change_language"), "Francais");
        EXPECT_EQ(e.Param("default_language"), "English");
    }
    EXPECT_EQ(yes, 1);

    // The choice is on disk: a new process with another device language keeps it.
    setenv("LANG", "de_DE.UTF-8", 1);
    // The device language must be changed before the restart, since the new start is what could
    // pick it up. French and not German afterwards means that the stored choice wins.
    Restart();
    EXPECT_EQ(QLNPlayerState::CurrentLanguage(), MyGame::Languages::French);
    EXPECT_EQ(TextLocalization::CurrentLanguage(), "French");
    Open(Strings::SCENE_SETTINGS);
    // A translated title shows that the French texts are in use after the restart, and not just
    // the stored name.
    EXPECT_EQ(TextOf("Settings/Canvas/SettingsPanel/Title"), "Paramètres");
}

TEST_F(LanguageSelectionTest, TheCurrentLanguageAsksNothingAndNoPutsTheTogglesBackSilently) {
    OpenLanguages();
    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "/Panel/Languages/English"));
    harness.Step(2);
    EXPECT_FALSE(Confirming());
    EXPECT_TRUE(ToggleOf("English").IsOn());

    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "/Panel/Languages/Thai"));
    harness.Step(2);
    ASSERT_TRUE(Confirming());
    // The listeners are added after the tap on Thai and before the tap on No, so they hear only
    // the toggles being put back.
    int heard = 0;
    ToggleOf("Thai").onValueChanged.AddListener([&heard](bool) { ++heard; });
    ToggleOf("English").onValueChanged.AddListener([&heard](bool) { ++heard; });
    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "/Confirmation/Panel/NoButton"));
    harness.Step(30);
    EXPECT_FALSE(Confirming());
    EXPECT_TRUE(ToggleOf("English").IsOn());
    EXPECT_FALSE(ToggleOf("Thai").IsOn());
    // The two checks above show that the toggles did change back, so a count of zero means they
    // were set without raising onValueChanged.
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(QLNPlayerState::CurrentLanguage(), MyGame::Languages::English);
    EXPECT_EQ(Events("display_language").back().Param("action"), "no");
}

TEST_F(LanguageSelectionTest, InsideTheStylingScreenOnlyThePanelClosesAndTheLabelsRelabel) {
    InGameScript styling;
    // A set instance is what marks the styling screen as running. It points to a local object, so
    // it has to be null again before the test ends.
    InGameScript::instance = &styling;
    OpenLanguages();
    const int menuBuilds = g_mainMenuBuilds;
    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "/Panel/Languages/Arabic"));
    harness.Step(2);
    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "/Confirmation/Panel/YesButton"));
    harness.Step(30);
    InGameScript::instance = nullptr;
    // No new menu build and a settings scene that is still open: here the yes closes the language
    // panel and relabels in place, where it would otherwise reload the main menu.
    EXPECT_EQ(g_mainMenuBuilds, menuBuilds);
    EXPECT_TRUE(IsOpen(Strings::SCENE_SETTINGS));
    EXPECT_FALSE(Showing(kPanel));
    EXPECT_EQ(TextOf("Settings/Canvas/SettingsPanel/Title"), "الإعدادات");
}

TEST_F(LanguageSelectionTest, FromTheResultsScreenItRelabelsThatScreenAndClosesTheSettings) {
    // Counts the calls to the virtual hook in place of the real relabelling.
    struct Results : ScoreHandlerScript {
        int relabels = 0;
        void OnLanguageChanged() override { ++relabels; }
    };
    engine::Scene& scene = *engine::SceneManager::LoadedScenes().front();
    auto& results = scene.CreateObject("Results").AddComponent<Results>();
    harness.Step(1);
    // Marks the settings as opened from the results screen. The yes must clear it again, which is
    // checked below, or a later visit from the hub would be taken for one from the results.
    ScoreHandlerScript::isSetting = true;
    OpenLanguages();
    const int menuBuilds = g_mainMenuBuilds;
    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "/Panel/Languages/Hindi"));
    harness.Step(2);
    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "/Confirmation/Panel/YesButton"));
    harness.Step(3);
    EXPECT_EQ(results.relabels, 1);
    EXPECT_FALSE(ScoreHandlerScript::isSetting);
    EXPECT_FALSE(IsOpen(Strings::SCENE_SETTINGS));
    EXPECT_EQ(g_mainMenuBuilds, menuBuilds);
    EXPECT_EQ(QLNPlayerState::CurrentLanguage(), MyGame::Languages::Hindi);
}

// Each press takes away just the topmost layer: confirmation, language panel, popup. The 30 frames
// between presses let one layer finish closing before the next key arrives.
TEST_F(LanguageSelectionTest, TheBackKeyDeclinesThenClosesThePanelThenThePopup) {
    OpenLanguages();
    ASSERT_TRUE(harness.Tap(std::string(kPanel) + "/Panel/Languages/Polish"));
    harness.Step(2);
    ASSERT_TRUE(Confirming());
    harness.PressBack();
    harness.Step(30);
    EXPECT_FALSE(Confirming());
    EXPECT_TRUE(Showing(kPanel));
    harness.PressBack();
    harness.Step(30);
    EXPECT_FALSE(Showing(kPanel));
    EXPECT_TRUE(IsOpen(Strings::SCENE_SETTINGS));
    harness.PressBack();
    harness.Step(30);
    EXPECT_FALSE(IsOpen(Strings::SCENE_SETTINGS));
    EXPECT_TRUE(IsOpen(Strings::SCENE_MAIN_MENU));
}

}  // namespace
