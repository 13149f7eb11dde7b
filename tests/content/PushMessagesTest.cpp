// Push messages: the local inbox, and what the push manager does with what arrives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analytics/AdjustEventHandler.h"
#include "content/PNSManager.h"
#include "core/ServiceConfigs.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "platform/PushInbox.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using platform::PushInbox;
using platform::PushMessage;

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next poll sees it complete.
void Drop(const fs::path& folder, const std::string& name, const std::string& text) {
    fs::create_directories(folder);
    std::ofstream(folder / name) << text;
}

// The address is pasted in without escaping, so it must not contain quotes or backslashes. The
// opened flag tells a tapped notification (true) from a message that came in during play (false).
std::string Message(const std::string& url, bool opened) {
    return R"({"from": "lookduel-team", "data": {"open_url": ")" + url + R"("}, "opened": )" +
           (opened ? "true" : "false") + "}";
}

TEST(PushInboxFiles, EachFileIsReadOnceInNameOrderAndBadOnesAreDropped) {
    testing_support::TempDir dir;
    const fs::path inbox = dir / "push_inbox";
    auto& box = PushInbox::Instance();
    box.SetFolder(inbox);
    box.SetNotificationsEnabled(false);
    // Written before a.json on purpose: the order of delivery then shows sorting by name and not
    // by time of writing.
    Drop(inbox, "b.json", R"({"from": "b", "data": {"open_url": "x", "k": 5, "open_url": "y"}, "opened": true})");
    Drop(inbox, "a.json", R"({"from": "a"})");
    Drop(inbox, "c.json", "{not json");
    // Valid JSON, but data is an array where an object is needed, so the whole message is dropped.
    Drop(inbox, "d.json", R"({"data": [1, 2]})");
    // Leading spaces are legal JSON, so length is the fault tested here: the padding and the two
    // braces come to 12 bytes over the cap.
    Drop(inbox, "e.json", std::string(PushInbox::kMaxMessageBytes + 10, ' ') + "{}");
    Drop(inbox, "notes.txt", R"({"from": "ignored"})");
    std::vector<PushMessage> got;
    // The result counts delivered messages only: five .json files are consumed, three of them
    // dropped, and 2 is returned.
    EXPECT_EQ(box.Poll([&](const PushMessage& m) { got.push_back(m); }), 2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].from, "a");
    EXPECT_FALSE(got[0].opened);
    EXPECT_TRUE(got[0].data.empty());
    EXPECT_EQ(got[1].from, "b");
    EXPECT_TRUE(got[1].opened);
    // A repeated key keeps its last value; other values come as their JSON text.
    const std::vector<std::pair<std::string, std::string>> data{{"open_url", "y"}, {"k", "5"}};
    // Position is compared as well: open_url keeps its first place although its value comes from
    // the second occurrence.
    EXPECT_EQ(got[1].data, data);
    for (const char* name : {"a.json", "b.json", "c.json", "d.json", "e.json"})
        EXPECT_FALSE(fs::exists(inbox / name)) << name;
    EXPECT_TRUE(fs::exists(inbox / "notes.txt"));
    EXPECT_EQ(box.Poll([&](const PushMessage& m) { got.push_back(m); }), 0);
    // The inbox is one shared instance, so it is taken off the temporary folder before that folder
    // goes.
    box.SetFolder({});
}

// Puts a real PNSManager in the persistent scene and feeds it through files in a temporary inbox.
// Links are recorded instead of opened, so a test can compare exactly what would have been shown.
class PushManager : public testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::DeleteAll();
        engine::Links::SetRecordOnly(true);
        engine::Links::ClearOpened();
        config.AllowedLinkHosts = {"lookduel.example", "social.lookduel.example"};
        inbox = dir / "push_inbox";
        PushInbox::Instance().SetFolder(inbox);
        PushInbox::Instance().SetNotificationsEnabled(false);
    }
    void TearDown() override {
        // The persistent scene outlives scene loads, so its objects are destroyed here; the
        // manager points at config, which goes away with the fixture.
        for (engine::GameObject* go : engine::SceneManager::PersistentScene().Roots()) engine::GameObject::Destroy(go);
        harness.Step(1);
        PushInbox::Instance().SetFolder({});
        PushInbox::Instance().SetNotificationsEnabled(true);
    }
    PNSManager& Start() {
        auto& go = engine::SceneManager::PersistentScene().CreateObject("PNSManager");
        auto& m = go.AddComponent<PNSManager>();
        // Assigned before the first step, so the manager has its configuration when its first
        // frame runs.
        m.pnsConfig = &config;
        harness.Step(1);
        return m;
    }
    engine::Harness harness;
    testing_support::TempDir dir;
    fs::path inbox;
    PNSConfig config;
};

TEST_F(PushManager, OneTappedLinkOpensPerRunAndAForegroundMessageNever) {
    PNSManager& m = Start();
    PNSManager::TryInitiatingPNS();
    Drop(inbox, "1.json", Message("https://lookduel.example/new-looks", false));  // arrived while playing
    harness.Step(70);
    EXPECT_TRUE(engine::Links::Opened().empty());
    Drop(inbox, "2.json", Message("https://lookduel.example/sale", true));
    Drop(inbox, "3.json", Message("https://lookduel.example/other", true));
    // 2.json and 3.json wait in the same inbox, and name order decides: the sale link takes the
    // run's one opening, and neither 3.json nor the later 4.json gets another.
    harness.Step(70);
    EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{"https://lookduel.example/sale"});
    EXPECT_TRUE(m.isPNSURLOpened);
    Drop(inbox, "4.json", Message("https://lookduel.example/later", true));
    harness.Step(70);
    EXPECT_EQ(engine::Links::Opened().size(), 1u);
}

TEST_F(PushManager, SwitchingPushOnAgainSubscribesNothingMore) {
    Start();
    engine::LogCapture log;
    // Three calls must leave one subscription. A second one would show below as the token being
    // set again or as one message logged twice.
    for (int i = 0; i < 3; ++i) PNSManager::TryInitiatingPNS();
    EXPECT_TRUE(PNSManager::PNSActivated());
    EXPECT_EQ(log.Count("Setting the push device token"), 1);
    EXPECT_EQ(AdjustEventHandler::DeviceToken(), PushInbox::Instance().Token());
    Drop(inbox, "1.json", Message("https://lookduel.example/a", false));
    harness.Step(70);
    EXPECT_EQ(log.Count("[PNS:] message from lookduel-team"), 1);
}

TEST_F(PushManager, AnEarlierActivationSubscribesAtStartWithoutACaller) {
    // Stands for a player who switched push on in an earlier run: the flag is set before the
    // manager exists, and TryInitiatingPNS is not called at all.
    PNSManager::PNSActivated(true);
    PNSManager& m = Start();
    EXPECT_TRUE(m.Subscribed());
    Drop(inbox, "1.json", Message("https://social.lookduel.example/page", true));
    harness.Step(70);
    EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{"https://social.lookduel.example/page"});
}

TEST_F(PushManager, OnlyHttpsLinksOnAllowedHostsOpen) {
    PNSManager& m = Start();
    // The host is compared whole and without regard to case; a port, path or query does not
    // matter. What precedes an @ is not the host, and a subdomain needs its own entry: social is
    // listed, sub is not.
    struct Case {
        const char* link;
        bool allowed;
    } cases[] = {
        {"https://lookduel.example/sale", true},
        {"https://LookDuel.Example:443/sale?x=1", true},
        {"https://social.lookduel.example", true},
        {"http://lookduel.example/sale", false},
        {"https://evil.example/lookduel.example", false},
        {"https://lookduel.example@evil.example/", false},
        {"https://lookduel.example.evil.example/", false},
        {"https://sub.lookduel.example/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(m.IsAllowedLink(c.link), c.allowed) << c.link;
    // A refused link does not use up the run's one opening.
    engine::LogCapture log;
    // The host is allowed here, so the refusal rests on the http scheme alone.
    PushMessage refused{"x", {{"open_url", "http://lookduel.example/sale"}}, true};
    m.OnMessageReceived("x", refused);
    EXPECT_TRUE(log.Contains("ignored a link"));
    EXPECT_FALSE(m.isPNSURLOpened);
    PushMessage good{"x", {{"open_url", "https://lookduel.example/ok"}}, true};
    m.OnMessageReceived("x", good);
    EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{"https://lookduel.example/ok"});
}

}  // namespace
