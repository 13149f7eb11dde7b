// Localised labels: they follow language changes, Arabic reads from the top line down
// with its own line spacing, Hindi takes its face, templates take numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Label.h"
#include "support/TempDir.h"
#include "ui/ChangeFont.h"
#include "ui/DynamicLocalization.h"
#include "ui/HindiLoader.h"
#include "ui/LanguageScript.h"
#include "ui/MatchLineForText.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

namespace {

using namespace engine;

// Arabic words in reading order: "one two three ... ten".
const std::vector<std::string> kArabicWords = {"واحد", "اثنان", "ثلاثة",  "أربعة", "خمسة",
                                               "ستة",  "سبعة",  "ثمانية", "تسعة",  "عشرة"};

// Joins the words from index from up to but not including to, with single spaces. The upper bound
// is clamped, so the default npos means up to the last word; Join(kArabicWords, 0, 4) gives the
// first four.
std::string Join(const std::vector<std::string>& words, std::size_t from = 0, std::size_t to = std::string::npos) {
    std::string out;
    for (std::size_t i = from; i < std::min(to, words.size()); ++i) out += (out.empty() ? "" : " ") + words[i];
    return out;
}

// Splits on spaces and line breaks, so a wrapped text and its unwrapped original give the same
// list. Going byte by byte works for the Arabic words because UTF-8 never uses those two byte
// values inside a longer character.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    // The added space ends the last word, which would otherwise never be pushed.
    for (char c : text + " ") {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

class LocalizedLabels : public testing::Test {
protected:
    void SetUp() override {
        TextLocalization::ResetForTests();
        // The English cell of the count row is quoted because it contains a comma, and it repeats
        // {0} so that filling the first occurrence alone would be noticed.
        TextAsset asset{"t",
                        "KEY,English,French,Arabic,Hindi,Thai\n"
                        "hello,Hello,Bonjour,مرحبا,नमस्ते,สวัสดี\n"
                        "count,\"{0} of {1}, {0}\",{0} sur {1},{0} من {1},{0} में से {1},{0} จาก {1}\n"
                        "long,Long,Long,\"" +
                            Join(kArabicWords) + "\",Long,Long\n"};
        ASSERT_TRUE(TextLocalization::Load(&asset));
        TextLocalization::SelectLanguage("English");
        SceneManager::Register("Labels", [](Scene&) {});
        m_scene = SceneManager::LoadSceneNow("Labels");
        ASSERT_NE(m_scene, nullptr);
        m_root = &m_scene->CreateObject("Canvas");
        m_root->Rect().StretchToParent();
    }
    // Table and language are static, so they are cleared to keep this test's choice out of the
    // next one.
    void TearDown() override { TextLocalization::ResetForTests(); }
    // A plain label (no best fit) of the given width, as a screen would have it.
    Label& PlainLabel(const std::string& name, float width, const std::string& text = "") {
        GameObject& go = ui::Place(*m_root, name, {0, 0, width, 400});
        Label& l = go.AddComponent<Label>();
        l.fontSize = 40;
        l.text = text;
        return l;
    }
    // Declared before the harness, so the temporary data directory exists before the harness
    // starts and goes only after it.
    testing_support::TempDataDir m_dir;
    Harness m_h;
    Scene* m_scene = nullptr;
    GameObject* m_root = nullptr;
};

TEST_F(LocalizedLabels, KitLabelFollowsEveryLanguageChangeAndKeepsItsKey) {
    Label& kit = ui::Label(*m_root, "Title", {0, 0, 600, 100}, "hello");
    EXPECT_EQ(kit.text, "Hello");
    // A label whose design text is the key and whose localiser has no key of its own.
    Label& design = PlainLabel("Design", 600, "hello");
    // With no key given, the localiser takes the label's text as the key and must remember it: the
    // text is overwritten at once, and looking up "Hello" later would find no row.
    design.gameObject().AddComponent<TextLocalize>();
    EXPECT_EQ(design.text, "Hello");
    // A localiser told to do nothing leaves the design text in every language.
    Label& never = PlainLabel("Never", 600, "hello");
    {
        GameObject& holder = never.gameObject();
        // The object is inactive while the flag is set, because adding a localiser to an active
        // object writes the translation straight away, as the design label above shows.
        holder.SetActive(false);
        holder.AddComponent<TextLocalize>().donotUseIt = true;
        holder.SetActive(true);
    }

    for (const auto& [language, want] : std::vector<std::pair<std::string, std::string>>{
             {"French", "Bonjour"}, {"Hindi", "नमस्ते"}, {"Thai", "สวัสดี"}, {"English", "Hello"}}) {
        TextLocalization::SelectLanguage(language);
        EXPECT_EQ(kit.text, want) << language;
        EXPECT_EQ(design.text, want) << language;
        EXPECT_EQ(kit.language, language) << "faces and line breaking follow the language";
        EXPECT_EQ(never.text, "hello") << language;
    }
    // A language that is not in the table shows the key, and the next one relabels again.
    TextLocalization::SelectLanguage("Klingon");
    EXPECT_EQ(kit.text, "hello");
    TextLocalization::SelectLanguage("French");
    EXPECT_EQ(kit.text, "Bonjour");
}

TEST_F(LocalizedLabels, DestroyedLabelIsNoLongerRelabelled) {
    Label& kit = ui::Label(*m_root, "Gone", {0, 0, 600, 100}, "hello");
    // A language change writes to labels directly, without waiting for a frame, so a destroyed
    // label has to drop out of those notified before the next change.
    GameObject::Destroy(&kit.gameObject());
    m_h.Step();                                  // freed at the end of the frame
    TextLocalization::SelectLanguage("French");  // would touch freed memory under the sanitizer
    SUCCEED();
}

TEST_F(LocalizedLabels, LocalisedFlagFollowsEnableAndDisable) {
    Label& l = PlainLabel("Flag", 600);
    auto& loc = l.gameObject().AddComponent<TextLocalize>("hello");
    EXPECT_TRUE(loc.OnLocalizeDone());
    l.gameObject().SetActive(false);
    EXPECT_FALSE(loc.OnLocalizeDone());
    l.gameObject().SetActive(true);
    EXPECT_TRUE(loc.OnLocalizeDone());
    // Without a label there is nothing to write into: the object is named in the log.
    LogCapture log;
    GameObject& bare = ui::Place(*m_root, "NoLabel", {0, 0, 10, 10});
    // The missing label is reported during AddComponent, which is why the log capture is already
    // open.
    bare.AddComponent<TextLocalize>("hello");
    EXPECT_TRUE(log.Contains("[TextLocalize:] NoLabel"));
}

TEST_F(LocalizedLabels, ArabicSpacingIsUndoneOnTheWayBackEvenAfterManyArabicRuns) {
    Label& l = PlainLabel("Spacing", 600);
    l.lineSpacing = 1.3f;
    auto& loc = l.gameObject().AddComponent<TextLocalize>("hello");
    loc.scaleArabicText = true;
    loc.scaleArabicValue = 0.9f;
    TextLocalization::SelectLanguage("Arabic");
    // Each reactivation applies the Arabic settings again. Saving the spacing found at that moment
    // as the original would store the Arabic one and lose 1.3, and multiplying the scale each time
    // would give 0.9 to the fourth power, about 0.66, after the language change and three
    // reactivations.
    for (int i = 0; i < 3; ++i) {
        l.gameObject().SetActive(false);
        l.gameObject().SetActive(true);
    }
    EXPECT_FLOAT_EQ(l.lineSpacing, LanguageScript::kArabicLineSpacing);
    EXPECT_FLOAT_EQ(l.rectTransform().localScale.x, 0.9f);
    EXPECT_EQ(l.text, "مرحبا") << "the text goes to the engine as written, never pre-reversed";
    TextLocalization::SelectLanguage("French");
    EXPECT_FLOAT_EQ(l.lineSpacing, 1.3f);
    EXPECT_EQ(l.text, "Bonjour");
}

// The words read first stand on the top line as the engine draws it, every word is
// kept in reading order, and only the last line is short.
TEST_F(LocalizedLabels, WrappedArabicHasTheWordsReadFirstOnTheTopLine) {
    Label& l = PlainLabel("Arabic", 330);
    l.gameObject().AddComponent<TextLocalize>("long");
    TextLocalization::SelectLanguage("Arabic");
    EXPECT_EQ(l.text, Join(kArabicWords)) << "written as it stands, never pre-wrapped or reversed";

    // The label's settings are copied by hand because the layout is asked of the renderer
    // directly, not of the label.
    TextStyle style;
    style.fontSize = l.fontSize;
    style.wrapWidth = l.rectTransform().Size().x;
    style.boxWidth = style.wrapWidth;
    style.lineSpacing = l.lineSpacing;
    style.language = l.language;
    TextLayoutInfo layout = TextRenderer::Instance().Layout(l.text, style);
    ASSERT_GE(layout.lines.size(), 2u);
    auto lines = layout.lines;
    // Ascending baselines run from the top line down, so the checks do not depend on the order in
    // which the layout returned the lines.
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.baseline < b.baseline; });
    std::vector<std::string> shown;
    for (const auto& line : lines) {
        EXPECT_LE(line.width, style.wrapWidth + 1) << line.text;
        for (auto& w : Words(line.text)) shown.push_back(w);
    }
    EXPECT_EQ(Words(lines.front().text).front(), kArabicWords.front()) << "top line: " << lines.front().text;
    // Comparing the words gathered across the lines covers both the reading order and that no word
    // was lost or doubled.
    EXPECT_EQ(shown, kArabicWords);
    // Each line was filled before the next began: the first word of a line did not fit on the one above.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string above = lines[i - 1].text + " " + Words(lines[i].text).front();
        // Had the word fitted, it and the line above would together measure no more than the wrap
        // width. The check needs preferredWidth to be the width before wrapping.
        EXPECT_GT(TextRenderer::Instance().Measure(above, style).preferredWidth, style.wrapWidth) << above;
    }
}

TEST_F(LocalizedLabels, ArabicLinesOfALabelComeInReadingOrder) {
    Label& l = PlainLabel("Lines", 330);
    l.language = "Arabic";
    TextLocalize& loc = l.gameObject().AddComponent<TextLocalize>();
    // The spaces around the sentence are deliberate: the result still has to begin with the first
    // word and end without a line break.
    const std::string wrapped = loc.fixArabicSentenceWrap(l, "  " + Join(kArabicWords) + " ");
    ASSERT_NE(wrapped.find('\n'), std::string::npos) << wrapped;
    EXPECT_EQ(wrapped.rfind(kArabicWords.front(), 0), 0u) << "the first words read come first: " << wrapped;
    EXPECT_EQ(Words(wrapped), kArabicWords);
    EXPECT_NE(wrapped.back(), '\n');
    l.text = Join(kArabicWords);
    EXPECT_EQ(wrapped, l.FinalText()) << "the same lines the label draws";
    EXPECT_EQ(loc.fixArabicSentenceWrap(l, ""), "");
    // The arguments are the line so far and the word to add: a fifth word after four is too wide
    // for 330, a second word after one still fits.
    EXPECT_TRUE(loc.isSentenceOverFlow(l, Join(kArabicWords, 0, 4), kArabicWords[4]));
    EXPECT_FALSE(loc.isSentenceOverFlow(l, kArabicWords[0], kArabicWords[1]));
}

TEST_F(LocalizedLabels, TemplatesTakeOneOrTwoNumbers) {
    Label& l = PlainLabel("Template", 600);
    TextLocalize::manageLocalizedText(l, 5, "count", -1);
    EXPECT_EQ(l.text, "5 of {1}, 5") << "a negative second amount fills {0} only";
    // Zero is a real amount, unlike the -1 above, so {1} is filled in; a check for a missing
    // amount must look for negatives, not for zero.
    TextLocalize::manageLocalizedText(l, 5, "count", 0);
    EXPECT_EQ(l.text, "5 of 0, 5");
    TextLocalization::SelectLanguage("Arabic");
    EXPECT_EQ(TextLocalize::ManageLocalizedText(l, "hello"), "مرحبا");
    EXPECT_FLOAT_EQ(l.lineSpacing, LanguageScript::kArabicLineSpacing);

    Label& filled = PlainLabel("Filled", 600);
    // Given a label, GetText writes the text, language and line spacing into it as well as
    // returning the text.
    EXPECT_EQ(TextLocalization::GetText("hello", filled), "مرحبا");
    EXPECT_EQ(filled.text, "مرحبا");
    EXPECT_EQ(filled.language, "Arabic");
    EXPECT_FLOAT_EQ(filled.lineSpacing, LanguageScript::kArabicLineSpacing);

    l.text = "{0} + {1} = {2}";
    TextLocalize::LocalizedText(l, "a", "b");
    EXPECT_EQ(l.text, "a + b = {2}");
    // The lone brace at the end covers a placeholder that is never closed: the scan has to stop at
    // the end of the text and keep the brace.
    l.text = "{0}% {x} {";
    TextLocalize::manageLocalizedText(l, "50");
    EXPECT_EQ(l.text, "50% {x} {") << "braces that are no argument stay";
}

TEST_F(LocalizedLabels, HindiTakesItsFaceSizeAndSpacingAndOthersTheirOwnBack) {
    GameObject& loaderObject = m_scene->CreateObject("Fonts");
    loaderObject.AddComponent<HindiLoader>();
    Label& l = PlainLabel("Hindi", 600);
    l.fontName = "DejaVuSans";
    l.gameObject().AddComponent<TextLocalize>("hello");
    auto& font = l.gameObject().AddComponent<ChangeFont>();
    font.setFontSize = true;
    font.overrideLineSpacing = true;
    // overrideLineSpace is the spacing for Hindi and originalLineSpace the one French goes back
    // to; the two differ so that a mix-up shows.
    font.overrideLineSpace = 1.4f;
    font.originalLineSpace = 1.1f;
    m_h.Step();  // first frame applies

    TextLocalization::SelectLanguage("Hindi");
    // Despite its name, this applies the font settings for whichever language is selected; the
    // test calls it after each change, for Hindi, Thai and French alike.
    font.ChangeFontThai();
    EXPECT_EQ(l.fontName, "Hindi");
    EXPECT_FLOAT_EQ(l.fontSize, 30);
    EXPECT_FLOAT_EQ(l.lineSpacing, 1.4f);
    EXPECT_EQ(l.text, "नमस्ते");
    m_h.Step(3);
    EXPECT_FALSE(font.updateHindiRoutine.IsRunning()) << "the correction ends once the label is localised";
    EXPECT_EQ(l.text, "नमस्ते");

    TextLocalization::SelectLanguage("Thai");
    font.ChangeFontThai();
    EXPECT_EQ(l.fontName, "Hindi") << "Thai leaves the font as it is";
    {
        TextStyle style;
        style.fontSize = 40;
        style.fontName = l.fontName;
        style.language = l.language;
        TextLayoutInfo layout = TextRenderer::Instance().Layout(l.text, style);
        ASSERT_FALSE(layout.lines.empty());
        // The label still names the Hindi font, yet each run has to report the Thai face: here the
        // style's language outweighs its font name.
        for (const auto& run : layout.lines[0].runs) EXPECT_EQ(run.face, "Thai") << "Thai is still drawn in its face";
    }
    TextLocalization::SelectLanguage("French");
    font.ChangeFontThai();
    // The first face has to be remembered from before Hindi replaced it and survive the Thai step,
    // during which the label still said Hindi.
    EXPECT_EQ(l.fontName, "DejaVuSans");
    EXPECT_FLOAT_EQ(l.lineSpacing, 1.1f);

    // Disabled: nothing changes.
    TextLocalization::SelectLanguage("Hindi");
    font.SetEnabled(false);
    font.ChangeFontThai();
    EXPECT_EQ(l.fontName, "DejaVuSans");
}

TEST_F(LocalizedLabels, SecondHindiApplicationReplacesThePendingCorrectionWhichThenEnds) {
    GameObject& loaderObject = m_scene->CreateObject("Fonts");
    loaderObject.AddComponent<HindiLoader>();
    TextLocalization::SelectLanguage("Hindi");
    Label& l = PlainLabel("Pending", 600);
    l.gameObject().AddComponent<TextLocalize>("hello");
    auto& font = l.gameObject().AddComponent<ChangeFont>();
    font.ChangeFontThai();
    // The handle is copied because the next application overwrites the field; the copy goes on
    // referring to the first routine.
    RoutineHandle first = font.updateHindiRoutine;
    ASSERT_TRUE(first.IsRunning());
    font.ChangeFontThai();
    EXPECT_FALSE(first.IsRunning()) << "a new application stops the pending correction";
    EXPECT_TRUE(font.updateHindiRoutine.IsRunning());
    m_h.Step(2);
    EXPECT_FALSE(font.updateHindiRoutine.IsRunning());
    EXPECT_EQ(l.text, "नमस्ते");

    // A localiser that does nothing is not waited for (no routine polling for ever).
    Label& still = PlainLabel("Still", 600, "hello");
    GameObject& go = still.gameObject();
    go.SetActive(false);
    go.AddComponent<TextLocalize>().donotUseIt = true;
    auto& stillFont = go.AddComponent<ChangeFont>();
    go.SetActive(true);
    stillFont.ChangeFontThai();
    m_h.Step(3);
    EXPECT_FALSE(stillFont.updateHindiRoutine.IsRunning());
    EXPECT_EQ(still.text, "hello");
}

TEST_F(LocalizedLabels, SecondFontLoaderRemovesItselfAndTheFirstSurvivesSceneChanges) {
    GameObject& a = m_scene->CreateObject("FontsA");
    auto& first = a.AddComponent<HindiLoader>();
    GameObject& b = m_scene->CreateObject("FontsB");
    b.AddComponent<HindiLoader>();
    // One frame lets the surplus loader be removed. Only the component goes, so object b can still
    // be queried.
    m_h.Step();
    EXPECT_EQ(HindiLoader::Instance, &first);
    EXPECT_EQ(b.GetComponent<HindiLoader>(), nullptr);
    EXPECT_EQ(a.GetScene()->name(), kPersistentSceneName);
    // Destroying the owner must clear the static Instance, or it would be left pointing at freed
    // memory.
    GameObject::Destroy(&a);
    m_h.Step();
    EXPECT_EQ(HindiLoader::Instance, nullptr);
}

// Latin text inside another script is drawn in the Latin face at 90 % size.
TEST_F(LocalizedLabels, EnglishFontMarkupDrawsLatinInsideArabic) {
    const std::string inner = ChangeFont::GetEnglishFontHTML("50%");
    EXPECT_EQ(inner, "<font=\"l_10646 SDF\"><size=90%>50%</size></font>");
    TextStyle style;
    style.fontSize = 40;
    style.language = "Arabic";
    style.fontName = "DejaVuSans";
    TextLayoutInfo layout = TextRenderer::Instance().Layout("خصم " + inner, style);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].text, "خصم 50%") << "the markup is not shown";
    // Starts false so that a layout with no run containing "50" fails as well.
    bool latin = false;
    for (const auto& run : layout.lines[0].runs)
        if (run.text.find("50") != std::string::npos) {
            latin = run.face == "Latin";
            // 90 % of the style's 40 is 36.
            EXPECT_FLOAT_EQ(run.fontSize, 36);
        }
    EXPECT_TRUE(latin);
}

TEST_F(LocalizedLabels, LineUnderATextMatchesItsWidth) {
    Label& text = PlainLabel("Header", 900, "Hello");
    GameObject& line = ui::Place(*m_root, "Line", {0, 0, 50, 8});
    // An x scale of 3 would draw the line three times as wide as the size worked out for it, so it
    // is expected back at 1; the y scale and the height of 8 are left alone.
    line.Rect().localScale = {3, 2};
    auto& match = m_root->AddComponent<MatchLineForText>();
    match.m_text = &text;
    match.m_imageLine = &line.Rect();
    match.offsets = 20;
    m_h.Step();
    Vec2 preferred;
    text.PreferredSize(preferred);
    EXPECT_FLOAT_EQ(line.Rect().Size().x, preferred.x + 30);
    EXPECT_FLOAT_EQ(line.Rect().Size().y, 8);
    EXPECT_FLOAT_EQ(line.Rect().localScale.x, 1);
    EXPECT_FLOAT_EQ(line.Rect().localScale.y, 2);
}

TEST(DynamicLocalizationKey, RemoteValueChoosesTheWatchVideoKeyAndBadOnesResetIt) {
    struct Case {
        const char* text;
        const char* key;
        bool read;
    };
    // Only an object whose wvt is a string counts: broken JSON, a missing key, a number, an array
    // and an empty text all reset the key.
    const Case cases[] = {
        {R"({"wvt":"watch_video_free"})", "watch_video_free", true},
        {"not json", "watch_text", false},
        {R"({"other":"x"})", "watch_text", false},
        {R"({"wvt":7})", "watch_text", false},
        {R"(["wvt"])", "watch_text", false},
        {"", "watch_text", false},
    };
    for (const Case& c : cases) {
        // This value matches neither outcome, so a key that was left untouched fails the check.
        DynamicLocalization::Watch_Video_Key = "stale";
        // A fresh capture for each case keeps messages from earlier cases out of the log check.
        LogCapture log;
        EXPECT_EQ(DynamicLocalization::UpdateKeyValues(c.text), c.read) << c.text;
        EXPECT_EQ(DynamicLocalization::Watch_Video_Key, c.key) << c.text;
        EXPECT_EQ(log.Contains("DynamicLocalization UpdateKeyValues TEXT: "), !c.read) << c.text;
    }
    // The key is static, so the default is put back for tests that run later.
    DynamicLocalization::Watch_Video_Key = DynamicLocalization::kDefaultWatchVideoKey;
}

}  // namespace
