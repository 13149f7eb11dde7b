// A link the player taps on a machine with no browser opener: the game says the page could
// not be opened, in the player's language, and the banner goes by itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Links.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "support/TempDir.h"
#include "ui/LinkOpener.h"
#include "ui/TextLocalization.h"

namespace {

// The process's PATH without any program on it, for the test's length.
class NoPrograms {
public:
    NoPrograms() {
        if (const char* p = std::getenv("PATH")) m_saved = p;
        setenv("PATH", m_dir.Path().c_str(), 1);
    }
    ~NoPrograms() {
        if (m_saved) setenv("PATH", m_saved->c_str(), 1);
        else unsetenv("PATH");
    }

private:
    testing_support::TempDataDir m_dir;
    std::optional<std::string> m_saved;
};

TEST(LinkOpener, WithNoBrowserOpenerThePlayerIsToldThePageCouldNotOpen) {
    engine::Harness harness({.tempDataDir = true});
    testing_support::TempDataDir data;
    TextLocalization::ResetForTests();
    std::ifstream in(engine::Paths::Content() / "Localization" / "save_notices.csv");
    TextAsset texts{"save_notices", std::string(std::istreambuf_iterator<char>(in), {})};
    ASSERT_TRUE(TextLocalization::Load(&texts));
    ASSERT_TRUE(TextLocalization::SelectLanguage("Arabic"));
    engine::Links::SetRecordOnly(false);
    {
        NoPrograms none;
        EXPECT_FALSE(ui::OpenLink("https://example.com/privacy"));
    }
    engine::Links::SetRecordOnly(true);
    ASSERT_NE(ui::LinkNotice::Instance, nullptr);
    harness.Step(2);
    engine::GameObject* text = harness.Find("LinkNotice/Banner/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::Label>()->text, TextLocalization::Get(ui::LinkNotice::kTextKey));
    EXPECT_NE(text->GetComponent<engine::Label>()->text, ui::LinkNotice::kTextKey) << "a bare key";
    harness.StepSeconds(ui::LinkNotice::kShowSeconds + 0.5f);
    EXPECT_EQ(ui::LinkNotice::Instance, nullptr) << "the banner stays";
    TextLocalization::ResetForTests();
}

TEST(LinkOpener, AnOpenedLinkShowsNothing) {
    engine::Harness harness({.tempDataDir = true});
    engine::Links::SetRecordOnly(true);
    engine::Links::ClearOpened();
    EXPECT_TRUE(ui::OpenLink("https://example.com/terms"));
    EXPECT_EQ(ui::LinkNotice::Instance, nullptr);
    EXPECT_EQ(engine::Links::Opened().size(), 1u);
}

}  // namespace
