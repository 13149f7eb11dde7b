// A link the player taps on a machine with no browser opener: the game says the page could
// not be opened, in the player's language, and the banner goes by itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/render/PixelImage.h"
#include "engine/Links.h"
#include "engine/Log.h"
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

// The banner as a player sees it, in English, Arabic, Hindi and Thai (references beside this
// file; LOOKDUEL_WRITE_REFERENCES=1 writes them afresh).
TEST(LinkOpener, TheBannerReadsWholeInEveryScript) {
    engine::Harness harness({.tempDataDir = true});
    testing_support::TempDataDir data;
    engine::HarnessDraw draw{harness, 540, 960};
    TextLocalization::ResetForTests();
    std::ifstream in(engine::Paths::Content() / "Localization" / "save_notices.csv");
    TextAsset texts{"save_notices", std::string(std::istreambuf_iterator<char>(in), {})};
    ASSERT_TRUE(TextLocalization::Load(&texts));
    const auto dir = std::filesystem::path(__FILE__).parent_path() / "reference";
    const char* write = std::getenv("LOOKDUEL_WRITE_REFERENCES");
    for (const char* language : {"English", "Arabic", "Hindi", "Thai"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(TextLocalization::SelectLanguage(language));
        ui::LinkNotice::Show();
        harness.Step(2);
        const engine::PixelImage got = draw.CaptureFrame({0, 700, 540, 140});
        const auto file = dir / (std::string("link_notice_") + language + ".png");
        if (write && *write == '1') {
            ASSERT_TRUE(engine::SavePng(got, file));
        } else {
            auto want = engine::LoadPng(file);
            ASSERT_TRUE(want);
            const engine::ImageDiff d = engine::CompareImages(got, *want, 40);
            EXPECT_LE(d.differingPixels, 400) << "largest channel difference " << d.maxChannelDelta;
        }
        engine::GameObject::Destroy(&ui::LinkNotice::Instance->gameObject());
        harness.Step(2);
    }
    TextLocalization::ResetForTests();
}

// A link with no web page behind it (an empty or non-web address from the configuration) is
// not handed to the browser; the banner says the link cannot be opened, and no error is logged.
TEST(LinkOpener, ALinkWithNoWebAddressSaysItCannotOpen) {
    engine::Harness harness({.tempDataDir = true});
    TextLocalization::ResetForTests();
    for (const char* csv : {"save_notices", "device_services"}) {
        std::ifstream in(engine::Paths::Content() / "Localization" / (std::string(csv) + ".csv"));
        TextAsset texts{csv, std::string(std::istreambuf_iterator<char>(in), {})};
        ASSERT_TRUE(TextLocalization::Load(&texts));
    }
    ASSERT_TRUE(TextLocalization::SelectLanguage("Thai"));
    engine::Links::SetRecordOnly(true);
    engine::Links::ClearOpened();
    for (const char* url : {"", "market://details?id=x", "javascript:alert(1)"}) {
        SCOPED_TRACE(url);
        engine::LogCapture log;
        EXPECT_FALSE(ui::OpenLink(url));
        EXPECT_TRUE(engine::Links::Opened().empty());
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.find(engine::kErrorPrefix), std::string::npos) << line;
        ASSERT_NE(ui::LinkNotice::Instance, nullptr);
        harness.Step(2);
        auto* text = harness.Find("LinkNotice/Banner/Text")->GetComponent<engine::Label>();
        EXPECT_EQ(text->text, TextLocalization::Get(ui::LinkNotice::kNotAPageKey));
        EXPECT_NE(text->text, ui::LinkNotice::kNotAPageKey) << "a bare key";
    }
    // A later link that finds no browser says so on the banner already up.
    {
        NoPrograms none;
        engine::Links::SetRecordOnly(false);
        EXPECT_FALSE(ui::OpenLink("https://example.com/form"));
        engine::Links::SetRecordOnly(true);
    }
    harness.Step(2);
    EXPECT_EQ(harness.Find("LinkNotice/Banner/Text")->GetComponent<engine::Label>()->text,
              TextLocalization::Get(ui::LinkNotice::kTextKey));
    engine::GameObject::Destroy(&ui::LinkNotice::Instance->gameObject());
    harness.Step(1);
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
