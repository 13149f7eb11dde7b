#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "support/TempDir.h"
#include "ui/LanguageScript.h"
#include "ui/TextLocalization.h"

namespace {

class LocalizationTable : public testing::Test {
protected:
    void SetUp() override { TextLocalization::ResetForTests(); }
    void TearDown() override { TextLocalization::ResetForTests(); }
    static bool LoadText(const std::string& name, const std::string& text) {
        TextAsset asset{name, text};
        return TextLocalization::Load(&asset);
    }
};

TEST_F(LocalizationTable, LooksUpSelectedLanguageAndFallsBackToKey) {
    ASSERT_TRUE(LoadText("a", "KEY,English,French\nhello,Hello,Bonjour\nblank,Blank,\nempty,Empty,,x\n"));
    ASSERT_TRUE(TextLocalization::SelectLanguage("French"));
    EXPECT_EQ(TextLocalization::Get("hello"), "Bonjour");
    EXPECT_EQ(TextLocalization::Get("missing"), "missing");
    // A trailing comma stores no value: the lookup falls back to the key.
    EXPECT_EQ(TextLocalization::Get("blank"), "blank");
    // An empty cell is a value: Get returns it, GetText treats it as missing.
    EXPECT_EQ(TextLocalization::Get("empty"), "");
    EXPECT_EQ(TextLocalization::GetText("empty"), "empty");
    EXPECT_EQ(TextLocalization::GetTextInEnglish("hello"), "Hello");
    EXPECT_EQ(TextLocalization::GetTextInEnglish("missing"), "");
    EXPECT_EQ(TextLocalization::CurrentLanguage(), "French");
}

TEST_F(LocalizationTable, HeaderChecksAndDuplicates) {
    engine::LogCapture log;
    EXPECT_FALSE(LoadText("bad", "WORD,English\nx,y\n"));
    EXPECT_TRUE(log.Contains("The first value is expected to be 'KEY'"));
    EXPECT_FALSE(TextLocalization::Load(nullptr));
    EXPECT_FALSE(LoadText("only-key", "KEY\nx\n"));

    ASSERT_TRUE(LoadText("first", "KEY,English,French\ntitle,Title,Titre\ntitle,Other,Autre\n"));
    EXPECT_EQ(log.Count("Unable to add 'title' to the Localization dictionary. Found the double in first"), 1);

    // One column short: rejected, adds nothing.
    EXPECT_FALSE(LoadText("short", "KEY,English\nnewkey,New\n"));
    EXPECT_TRUE(
        log.Contains("Localization file short does not have the correct amount of languages, expected 2 but got 1"));
    EXPECT_FALSE(TextLocalization::Exists("newkey"));
    // Same count, other names: accepted and read in the known order.
    ASSERT_TRUE(LoadText("renamed", "KEY,Foo,Bar\nlater,L1,L2\n"));
    TextLocalization::SelectLanguage("French");
    EXPECT_EQ(TextLocalization::Get("title"), "Titre");
    EXPECT_EQ(TextLocalization::Get("later"), "L2");
}

TEST_F(LocalizationTable, EventFilesPrefixKeysWithTheEventId) {
    TextAsset asset{"event", "KEY,English\ntitle,Spring gala\n"};
    ASSERT_TRUE(TextLocalization::Load(&asset, 7));
    TextLocalization::SelectLanguage("English");
    EXPECT_EQ(TextLocalization::Get("7_title"), "Spring gala");
    EXPECT_FALSE(TextLocalization::Exists("title"));
}

TEST_F(LocalizationTable, UnknownLanguageSelectsNothingButStillNotifies) {
    ASSERT_TRUE(LoadText("a", "KEY,English\nhello,Hello\n"));
    int notified = 0;
    const int id = TextLocalization::AddLocalizationChanged([&] { ++notified; });
    EXPECT_TRUE(TextLocalization::SelectLanguage("English"));
    EXPECT_FALSE(TextLocalization::SelectLanguage("english"));
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(TextLocalization::Get("hello"), "hello");
    EXPECT_EQ(TextLocalization::GetTextInEnglish("hello"), "");
    TextLocalization::RemoveLocalizationChanged(id);
    TextLocalization::SelectLanguage("English");
    EXPECT_EQ(notified, 2);
}

TEST_F(LocalizationTable, ListenerRemovedDuringANotificationIsNotCalled) {
    ASSERT_TRUE(LoadText("a", "KEY,English\nhello,Hello\n"));
    // A label that goes away while another listener runs (a popup closing on a language
    // change) unsubscribes then; its callback must not run afterwards.
    int later = 0;
    int laterId = 0;
    const int firstId =
        TextLocalization::AddLocalizationChanged([&] { TextLocalization::RemoveLocalizationChanged(laterId); });
    laterId = TextLocalization::AddLocalizationChanged([&] { ++later; });
    TextLocalization::SelectLanguage("English");
    EXPECT_EQ(later, 0);
    TextLocalization::RemoveLocalizationChanged(firstId);
}

class FakeLabel : public ILocalizedLabel {
public:
    std::string text = "old";
    float spacing = 0;
    std::string GetLabelText() const override { return text; }
    void SetLabelText(const std::string& t) override { text = t; }
    void SetLineSpacing(float s) override { spacing = s; }
};

// Arabic comes back as written (the text engine joins and orders it when it draws,
// so nothing reverses it twice); an Arabic label gets the Arabic line spacing.
TEST_F(LocalizationTable, GetTextWritesLabelsAndLeavesArabicToTheTextEngine) {
    ASSERT_TRUE(LoadText("a", "KEY,English,Arabic\nok,OK,موافق\n"));
    FakeLabel label;
    TextLocalization::SelectLanguage("English");
    EXPECT_EQ(TextLocalization::GetText("unknown", &label), "old");
    EXPECT_EQ(label.text, "old");
    EXPECT_EQ(TextLocalization::GetText("ok", &label), "OK");
    EXPECT_EQ(label.text, "OK");
    EXPECT_EQ(label.spacing, 0);
    TextLocalization::SelectLanguage("Arabic");
    EXPECT_EQ(TextLocalization::GetText("ok", &label), "موافق");
    EXPECT_EQ(label.text, "موافق");
    EXPECT_FLOAT_EQ(label.spacing, LanguageScript::kArabicLineSpacing);
}

// The shipped table: all 27 columns, every cell filled, selectable by each name.
TEST_F(LocalizationTable, ShippedTableHasEveryLanguageFilled) {
    testing_support::TempDataDir dir;
    TextLocalization::Init();
    const auto& languages = TextLocalization::AvailableLanguages();
    ASSERT_EQ(languages.size(), 27u);
    EXPECT_EQ(languages.front(), "English");
    EXPECT_EQ(languages.back(), "Hindi");
    const auto keys = TextLocalization::Keys();
    ASSERT_FALSE(keys.empty());
    for (const auto& key : keys) {
        const auto row = TextLocalization::GetAll(key);
        ASSERT_TRUE(row) << key;
        ASSERT_EQ(row->size(), 27u) << key;
        for (std::size_t i = 0; i < row->size(); ++i) EXPECT_FALSE((*row)[i].empty()) << key << " " << languages[i];
    }
    for (const auto& lang : languages) EXPECT_TRUE(TextLocalization::SelectLanguage(lang)) << lang;
    TextLocalization::SelectLanguage("French");
    EXPECT_EQ(TextLocalization::GetText("okaybutton"), "OK");
    EXPECT_EQ(TextLocalization::GetText("nointernetpopuptext"), "Pas de connexion Internet");
    // A second Init with the same files keeps the table as it is.
    TextLocalization::Init();
    EXPECT_EQ(TextLocalization::Keys().size(), keys.size());
}

}  // namespace
