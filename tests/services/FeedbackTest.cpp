// The feedback form: its input filter, the star raters, the post to the feedback route of
// a content server the test starts, and what is kept after an error or an offline submit.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/AppConfig.h"
#include "core/QLNGameConstants.h"
#include "engine/Web.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/Input.h"
#include "server/ContentServer.h"
#include "server/FeedbackRoute.h"
#include "services/Feedback.h"
#include "services/ServiceToast.h"
#include "services/StarRater.h"
#include "shell/PopUpFixture.h"
#include "support/TempDir.h"

namespace {

// OnValidateInput answers the character to insert, with 0 for a dropped one, so the table compares
// "not zero" with kept. The form is a plain local object here: the filter and the text need no
// scene and no pop-up.
TEST(FeedbackInputFilter, DropsMarksSurrogatesAndSymbolsOnly) {
    Feedback form;
    struct Case {
        // A char32_t, so that the table can also hold 0xD83D, a lone surrogate that C++ takes
        // neither as a plain character nor as a universal character name in a literal.
        char32_t c;
        bool kept;
        const char* what;
    } cases[] = {
        {U'a', true, "letter"},
        {U'7', true, "digit"},
        {U' ', true, "space"},
        {U'?', true, "punctuation"},
        {U'€', true, "currency"},
        {U'+', true, "math"},
        {U'ह', true, "Hindi letter"},
        {U'ि', true, "Hindi vowel sign (spacing)"},
        {0x1F600, false, "emoji"},
        {0x0301, false, "lone combining accent"},
        {U'^', false, "modifier symbol"},
        {U'©', false, "other symbol"},
        {0x2764, false, "heart symbol"},
        {0xD83D, false, "lone surrogate"},
    };
    for (const auto& c : cases) EXPECT_EQ(form.OnValidateInput(U"", 0, c.c) != 0, c.kept) << c.what;
    // Pasted text goes through character by character.
    form.Type("h\xC3\xA9llo \xF0\x9F\x98\x80!\xCC\x81");  // "héllo 😀!" + combining acute
    // The accented e stays because it is one precomposed letter. The acute after the "!" is a mark
    // of its own and goes, as does the emoji, while the space before the emoji stays.
    EXPECT_EQ(form.TextUtf8(), "h\xC3\xA9llo !");
    // The text is capped.
    form.Type(std::string(Feedback::kMaxTextLength + 50, 'x'));
    // The box already holds seven characters, so the cap has to count the whole text, not just the
    // piece that was typed last.
    EXPECT_EQ(form.Text().size(), Feedback::kMaxTextLength);
}

TEST(FeedbackContact, HindiKeepsTheAddressInTheLatinFace) {
    const std::string hindi = Feedback::ContactText(true);
    // The address is searched for together with its tags as one run, so a change in their order or
    // nesting fails too: the size tag opens last and closes first.
    EXPECT_NE(
        hindi.find(std::string("<font=\"l_10646 SDF\"><size=90%>") + Feedback::kSupportAddress + "</size></font>"),
        std::string::npos)
        << hindi;
    const std::string plain = Feedback::ContactText(false);
    // Without Hindi the text must carry no tag at all, so a single "<" anywhere fails.
    EXPECT_EQ(plain.find('<'), std::string::npos);
    EXPECT_NE(plain.find(Feedback::kSupportAddress), std::string::npos);
}

// Runs the form against a real HTTP server in the same process. The feedback route writes what it
// takes into an outbox file in the test's own folder, and the tests judge a post by reading that
// file back.
class FeedbackForm : public PopUpFixture {
protected:
    void SetUp() override {
        PopUpFixture::SetUp();
        // The toast list is static and outlasts a test, while the tests compare it as a whole, so
        // it has to start empty.
        ServiceToast::ClearShown();
        server::AddFeedbackRoute(server, outbox);
        server.AddRoute("POST", "/broken", [](const server::Request&) {
            server::Response r;
            r.status = 500;
            return r;
        });
        // Port 0 lets the system pick a free port. The base URL is therefore read only after the
        // start, and nothing below makes sense if the start failed.
        ASSERT_GT(server.Start(0), 0);
        engine::WebRequest::SetPollWaitMs(5);
        Feedback::endpointOverride = server.BaseUrl() + "/feedback";
        QLNGameConstants::FeedbackSource = "settings_home";
        Open(Strings::POPUP_FEEDBACK);
        form = Panel("FeedBack")->GetComponent<Feedback>();
    }
    // The endpoint and the poll wait are static and would leak into the next test, so both are put
    // back before the server stops and the pop-up fixture is taken down.
    void TearDown() override {
        Feedback::endpointOverride.reset();
        engine::WebRequest::SetPollWaitMs(0);
        server.Stop();
        PopUpFixture::TearDown();
    }
    // Steps a second after the tap, so the stars have finished their animation before a test reads
    // Lit or animationOrder. A failed ASSERT leaves only this helper, not the calling test.
    void TapStar(const std::string& row, int n) {
        ASSERT_TRUE(harness.Tap(Panel("FeedBack/" + row + "/Star" + std::to_string(n))));
        harness.StepSeconds(1.0f);
    }
    bool Lit(const std::string& row, int n) {
        return Panel("FeedBack/" + row + "/Star" + std::to_string(n) + "/Lit")->ActiveSelf();
    }
    // Steps frames until the form stops sending, 600 at most, so a missing answer ends in a failed
    // check instead of a hang. A submit that sends nothing leaves the loop at once. The two extra
    // frames let the pop-up act on the result.
    void Submit() {
        ASSERT_TRUE(harness.Tap(Panel("FeedBack/Submit")));
        for (int i = 0; i < 600 && form->Sending(); ++i) harness.Step();
        harness.Step(2);
    }
    // Reads one JSON object per line. The ordered type keeps the keys as they stand in the file,
    // which the field order test relies on. With no outbox file the stream does not open and the
    // list is empty, which is how "nothing was posted" shows.
    std::vector<nlohmann::ordered_json> Posts() const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(outbox);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    // Must stay the first of these members: outbox and server are built from it, and as members
    // are destroyed in reverse order the folder outlives the server.
    testing_support::TempDir dir;
    std::filesystem::path outbox = dir / "outbox.jsonl";
    server::ContentServer server{dir.Path()};
    Feedback* form = nullptr;
};

TEST_F(FeedbackForm, StarsLightUpToTheTapAndGoOutFromTheTopDown) {
    EXPECT_FALSE(Panel("FeedBack/Submit")->GetComponent<engine::Button>()->interactable);
    TapStar("LevelRating", 5);
    auto* rater = Panel("FeedBack/LevelRating")->GetComponent<StarRater>();
    EXPECT_EQ(rater->Rating(), 5);
    // A positive entry is a star that was lit, a negative one a star that went out, in the order
    // they were animated.
    EXPECT_EQ(rater->animationOrder, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(Panel("FeedBack/Submit")->GetComponent<engine::Button>()->interactable);
    TapStar("LevelRating", 3);
    EXPECT_EQ(rater->Rating(), 3);
    // Going from 5 to 3 puts out star 5, then star 4. The list holds only the latest tap, not the
    // five entries from before.
    EXPECT_EQ(rater->animationOrder, (std::vector<int>{-5, -4}));  // 1 to 3 were lit already
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(Lit("LevelRating", n), n <= 3) << n;
    // The rows are rated apart: a tap in one leaves the other dark.
    EXPECT_FALSE(Lit("ArtRating", 1));
}

TEST_F(FeedbackForm, ASubmitPostsTheFourFieldsInOrderAndClosesTheForm) {
    TapStar("ArtRating", 4);
    form->Type("Love the dresses");
    harness.Step(2);
    EXPECT_EQ(Panel("FeedBack/TextBox/Text")->GetComponent<engine::Label>()->text, "Love the dresses");
    Submit();
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    std::vector<std::string> names;
    for (auto it = posts[0].begin(); it != posts[0].end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"game_id", "feedback", "v", "device"}));
    EXPECT_EQ(posts[0]["feedback"], "Love the dresses");
    EXPECT_EQ(posts[0]["v"], GAME_VERSION);
    // With no config, or a config without a game id, the field is still sent, as an empty string.
    EXPECT_EQ(posts[0]["game_id"], QLNGameConstants::APP_CONFIG && QLNGameConstants::APP_CONFIG->GameId
                                       ? *QLNGameConstants::APP_CONFIG->GameId
                                       : std::string());
    EXPECT_EQ(posts[0]["device"], Feedback::DeviceModel());
    EXPECT_EQ(ServiceToast::Shown(), std::vector<std::string>{"feedback_submitted"});
    EXPECT_EQ(QLNGameConstants::FeedbackModified(), Feedback::kModified);
    EXPECT_FALSE(PopUpOpen());
}

TEST_F(FeedbackForm, AnEndpointErrorOrAnOfflineSubmitKeepsTheTextAndTheFormOpen) {
    TapStar("ContentRating", 2);
    form->Type("Please add more shoes");
    // Swapped while the form is already open: the endpoint is looked up at the submit, not when
    // the pop-up opens.
    Feedback::endpointOverride = server.BaseUrl() + "/broken";
    Submit();
    EXPECT_EQ(form->TextUtf8(), "Please add more shoes");
    EXPECT_TRUE(PopUpOpen());
    EXPECT_EQ(QLNGameConstants::FeedbackModified(), "");
    NetworkStatus::SetOverrideForTests(0);
    Submit();
    // The list holds the offline toast alone, so the 500 answer before it showed none.
    EXPECT_EQ(ServiceToast::Shown(), std::vector<std::string>{"nointernetpopuptext"});
    EXPECT_EQ(form->TextUtf8(), "Please add more shoes");
    EXPECT_TRUE(PopUpOpen());
    EXPECT_EQ(QLNGameConstants::FeedbackModified(), "");
    EXPECT_TRUE(Posts().empty());
    // Later leaves the form to come again; a close counts it as done.
    ASSERT_TRUE(harness.Tap(Panel("FeedBack/Later")));
    harness.Step(3);
    EXPECT_FALSE(PopUpOpen());
    EXPECT_EQ(QLNGameConstants::FeedbackModified(), "");
    // form was taken from the first pop-up and is not used past this point; the second one is
    // reached by its panel paths.
    Open(Strings::POPUP_FEEDBACK);
    ASSERT_TRUE(harness.Tap(Panel("FeedBack/Close")));
    harness.Step(3);
    EXPECT_EQ(QLNGameConstants::FeedbackModified(), Feedback::kModified);
}

TEST_F(FeedbackForm, TypedKeysReachTheBoxThroughTheFilter) {
    engine::Input::InjectText("Hi \xF0\x9F\x91\x97");  // "Hi 👗"
    harness.Step(2);
    EXPECT_EQ(form->TextUtf8(), "Hi ");
    // The emoji was dropped but the space before it was kept, so Backspace takes the space and
    // leaves "Hi".
    engine::Input::InjectKeyDown(engine::Key::Backspace);
    harness.Step(2);
    EXPECT_EQ(form->TextUtf8(), "Hi");
}

}  // namespace

namespace {
// The content server's outbox: a post from a page elsewhere (its Origin) is refused; many
// large posts keep the outbox and its one older part within their bound.
TEST(FeedbackRouteOutbox, RefusesForeignOriginsAndStaysWithinItsBound) {
    testing_support::TempDir dir;
    const auto outbox = dir / "outbox.jsonl";
    server::ContentServer content(dir.Path());
    server::AddFeedbackRoute(content, outbox);
    ASSERT_GT(content.Start(0), 0);
    // Sends one form and returns the HTTP status. No harness runs frames here, so the lambda polls
    // the requests itself, with at least a millisecond between polls and 5000 rounds at most. The
    // boundary in the body and in the content type must be the same. An empty origin sends no
    // Origin header at all.
    const auto post = [&](const std::string& feedback, const std::string& origin) {
        const std::string body = Feedback::FormBody("b0und", "game", feedback, "1.0", "dev");
        auto request =
            engine::WebRequest::Post(content.BaseUrl() + "/feedback", body, "multipart/form-data; boundary=b0und");
        if (!origin.empty()) request->SetHeader("Origin", origin);
        request->Send();
        for (int i = 0; i < 5000 && !request->IsDone(); ++i) {
            engine::WebRequest::PollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request->Status();
    };
    struct Case {
        const char* origin;
        int status;
    } cases[] = {{"", 200},
                 {"http://127.0.0.1:8080", 200},
                 {"http://localhost", 200},
                 {"https://evil.example", 403},
                 {"http://127.0.0.1.evil.example", 403},
                 {"null", 403}};
    for (const Case& c : cases) EXPECT_EQ(post("hello", c.origin), c.status) << c.origin;
    const std::string big(60 * 1024, 'x');
    // Forty posts of 60 KiB make 2400 KiB of text, and each must still be accepted while the
    // outbox rolls over.
    for (int i = 0; i < 40; ++i) ASSERT_EQ(post(big, ""), 200) << i;
    std::filesystem::path older = outbox;
    // += appends to the name itself, giving outbox.jsonl.1; the / operator would look for a file
    // inside a folder.
    older += ".1";
    EXPECT_LE(std::filesystem::file_size(outbox), server::kMaxOutboxBytes);
    // This file_size overload throws when the file is missing, so the line also proves that an
    // older part was made.
    EXPECT_LE(std::filesystem::file_size(older), server::kMaxOutboxBytes);
    content.Stop();
}

TEST(FeedbackRouteForm, ReadsTheFieldsInOrderAndRefusesWhatIsNoForm) {
    // The text holds a CRLF on purpose: multipart uses the same bytes between its lines, and only
    // a CRLF followed by the boundary may end a field.
    const std::string body = Feedback::FormBody("b0und", "game", "Hi\r\nthere", "1.0", "dev");
    std::vector<std::pair<std::string, std::string>> fields;
    ASSERT_TRUE(server::ParseMultipartForm("multipart/form-data; boundary=b0und", body, fields)) << body;
    const std::vector<std::pair<std::string, std::string>> want{
        {"game_id", "game"}, {"feedback", "Hi\r\nthere"}, {"v", "1.0"}, {"device", "dev"}};
    EXPECT_EQ(fields, want);
    EXPECT_FALSE(server::ParseMultipartForm("application/json", body, fields));
    EXPECT_FALSE(server::ParseMultipartForm("multipart/form-data; boundary=other", body, fields));
    // Half a body has no closing boundary, and a form that was cut off is refused as a whole.
    EXPECT_FALSE(
        server::ParseMultipartForm("multipart/form-data; boundary=b0und", body.substr(0, body.size() / 2), fields));
}
}  // namespace
