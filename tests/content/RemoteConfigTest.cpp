/*
 * Checks the remote config client from start-up to its completion signal, and what the game reads
 * at each stage. The client's state is static, so tests reset it. A run sets the source address,
 * adds a subscriber and calls StartUp; the frame loop then carries the fetch, and on success the
 * values become active before the subscribers are called. When a fetch fails nobody is called and
 * reads keep giving the caller's default. Parsing and address rules are tested directly, without a
 * fetch.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "core/NetworkStatus.h"
#include "content/RemoteConfigManager.h"
#include "content/RemoteConfigValues.h"
#include "core/UrlPolicy.h"
#include "engine/Files.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Messenger.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "server/ContentServer.h"
#include "ui/Yielder.h"
#include "support/TempDir.h"

namespace {

using RC = RemoteConfigManager;

TEST(RemoteConfigReads, TypedReadsFollowTheClientRules) {
    RC::ResetForTests();
    // Before the client is usable every read gives its default.
    EXPECT_EQ(RC::FetchInt("n", 7), 7);
    EXPECT_EQ(RC::FetchString("s", "dflt"), "dflt");
    ASSERT_TRUE(RC::ActivateForTests(
        R"({"n": 42, "t": "17", "f": 2.5, "s": "hello", "e": "", "b": true, "o": {"k": [1, 2]}, "big": 99999999999})"));
    EXPECT_EQ(RC::FetchInt("n", 7), 42);
    // Text that holds a whole number is converted, so "17" reads as 17, while "hello" gives the
    // default.
    EXPECT_EQ(RC::FetchInt("t", 7), 17);
    EXPECT_EQ(RC::FetchInt("f", 7), 7) << "a number with a fraction read as int gives the default";
    EXPECT_EQ(RC::FetchInt("s", 7), 7);
    EXPECT_EQ(RC::FetchInt("big", 7), 7) << "outside 32 bits gives the default";
    EXPECT_EQ(RC::FetchInt("missing", 7), 7);
    EXPECT_FLOAT_EQ(RC::FetchFloat("f", 1), 2.5f);
    EXPECT_FLOAT_EQ(RC::FetchFloat("n", 1), 42.0f);
    EXPECT_FLOAT_EQ(RC::FetchFloat("s", 1), 1.0f);
    // Text differs from numbers here: once values are active, a missing key gives the empty text
    // and the caller's default is used no more, whereas FetchInt still returns its 7.
    EXPECT_EQ(RC::FetchString("missing", "dflt"), "") << "an unknown key reads as the empty text";
    EXPECT_EQ(RC::FetchString("e", "dflt"), "");
    // An object is returned as compact JSON text, without the spaces it had in the document.
    EXPECT_EQ(RC::FetchString("o", ""), R"({"k":[1,2]})");
    EXPECT_EQ(RC::FetchString("b", ""), "true");
    EXPECT_TRUE(RC::HasValue("e"));
    EXPECT_FALSE(RC::HasValue("missing"));
    auto boxed = RC::GetValueFor("n", RC::ValueType::Int, std::nullopt);
    ASSERT_TRUE(boxed);
    EXPECT_EQ(std::get<int>(*boxed), 42);
    // A type outside the supported ones gives an empty result even though the key exists, so
    // callers must test the result before they unwrap it.
    EXPECT_FALSE(RC::GetValueFor("n", RC::ValueType::Other, std::nullopt));
    RC::ResetForTests();
    // After the reset nothing is active, so the boxed default 5 comes back and not the 42 read
    // above.
    EXPECT_EQ(std::get<int>(*RC::GetValueFor("n", RC::ValueType::Int, RC::Boxed(5))), 5);
}

TEST(RemoteConfigReads, DocumentsAreParsedDefensively) {
    RemoteConfigValues values;
    std::string error;
    // The top level must be an object: an array or a bare string is refused just like empty,
    // cut-off or misspelt text. Each refusal also has to leave an error message.
    for (const char* bad : {"", "[1,2]", "\"text\"", "{\"a\":", "nul"}) {
        EXPECT_FALSE(values.Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // Well-formed JSON that is 8 characters over the cap, the wrapping around the x's. The error
    // text is checked too, so that a refusal for another reason does not pass.
    EXPECT_FALSE(values.Parse("{\"a\":\"" + std::string(RemoteConfigValues::kMaxDocumentBytes, 'x') + "\"}", error));
    EXPECT_NE(error.find("too long"), std::string::npos);
    // A null value does not spoil the document; the key simply reads as empty text.
    EXPECT_TRUE(values.Parse(R"({"a": null})", error));
    EXPECT_EQ(values.Text("a"), "");
}

TEST(RemoteConfigReads, OnlySafeAddressesAreUsed) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {{"https://config.example/rc.json", true},
                 {"http://127.0.0.1:8080/rc.json", true},
                 {"http://localhost/rc.json", true},
                 {"http://[::1]:9/rc", true},
                 {"http://config.example/rc.json", false},
                 {"http://127.0.0.1.evil.example/rc", false},
                 {"http://user@evil.example/", false},
                 {"ftp://127.0.0.1/rc", false},
                 {"file:///tmp/rc.json", true},
                 {"file://", false},
                 {"", false}};
    for (const auto& c : cases) EXPECT_EQ(UrlPolicy::IsAllowed(c.url), c.ok) << c.url;
}

// The client against the loopback content server, driven by the frame loop.
class RemoteConfigClient : public testing::Test {
protected:
    void SetUp() override {
        RC::ResetForTests();
        // Body and status are read when a request arrives, so a test can change what is served
        // after SetUp has run.
        m_server.AddRoute("GET", "/rc.json", [this](const server::Request&) {
            ++m_hits;
            server::Response r;
            r.body = m_body;
            r.status = m_status;
            return r;
        });
        ASSERT_GT(m_server.Start(), 0);
        Yielder::Install();
    }
    void TearDown() override {
        // The client is reset and given a step before the server stops, so it is not left with a
        // fetch to a server that is gone.
        RC::ResetForTests();
        NetworkStatus::SetForcedOffline(false);
        m_h.Step();
        m_server.Stop();
    }
    // Frames for the given game seconds, yielding to the server thread between them.
    void Run(float seconds) {
        // Sixty frames make one game second and a fraction of a frame is cut off: 1.5 gives 90
        // frames. With a sleep of 1 ms in each, that is also at least 90 ms of real time for the
        // server.
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            m_h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    testing_support::TempDataDir m_dir;
    engine::Harness m_h;
    testing_support::TempDir m_root;
    // Takes its folder from m_root, which must therefore be declared first.
    server::ContentServer m_server{m_root.Path()};
    std::atomic<int> m_hits{0};
    std::string m_body = R"({"coin_balance": 3000})";
    int m_status = 200;
};

TEST_F(RemoteConfigClient, FetchesOnceActivatesAndSignalsOnce) {
    RC::SetSourceUrl(m_server.BaseUrl() + "/rc.json");
    int signals = 0;
    // Subscribing comes before StartUp, because a subscriber added after the signal has gone out
    // is not called for it.
    RC::AddOnRemoteConfigLoaded([&] {
        ++signals;
        EXPECT_EQ(RC::FetchInt("coin_balance", 0), 3000) << "values are active when the signal runs";
    });
    std::string broadcast;
    const int listener = engine::Messenger::AddListener(RC::kDownloadResponseMessage,
                                                        [&](const std::string& text) { broadcast = text; });
    RC::StartUp();
    // This message is sent from within StartUp, before any frame has run; it says that the client
    // is set up, not that values have arrived.
    EXPECT_EQ(broadcast, "RemoteConfig Initialized");
    Run(2);
    EXPECT_TRUE(RC::HasFetchCompleted());
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(m_hits.load(), 1);
    // A late subscriber is never called; a retry within the cache age asks nobody.
    int late = 0;
    RC::AddOnRemoteConfigLoaded([&] { ++late; });
    RC::fetchAgain();
    Run(2);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(m_hits.load(), 1);
    // The callback writes to a local of this test, so it must not stay registered once the test
    // returns.
    engine::Messenger::RemoveListener(listener);
}

TEST_F(RemoteConfigClient, ASceneLoadedRightAfterStartUpDoesNotStopTheFetch) {
    RC::SetSourceUrl(m_server.BaseUrl() + "/rc.json");
    int signals = 0;
    RC::AddOnRemoteConfigLoaded([&] { ++signals; });
    RC::StartUp();
    // A screen opened by name leaves the first scene before the client's first poll.
    engine::SceneManager::Register("RightAfterStartUp", [](engine::Scene& s) { s.CreateObject("Root"); });
    // Replaces the scene before a single frame has run. A fetch tied to an object of the old scene
    // would end here without a signal, so it has to live outside it.
    ASSERT_NE(engine::SceneManager::LoadSceneNow("RightAfterStartUp"), nullptr);
    Run(2);
    EXPECT_TRUE(RC::HasFetchCompleted());
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(m_hits.load(), 1);
}

TEST_F(RemoteConfigClient, SubscriberRemovedByAnEarlierOneIsNotCalled) {
    ASSERT_TRUE(RC::ActivateForTests(R"({"coin_balance": 3000})"));
    // A screen that closes another in its completion handler removes that one's handler.
    int later = 0;
    // Declared ahead of the first subscriber, which reads it by reference when called; at that
    // point it holds the second one's id.
    int laterId = 0;
    RC::AddOnRemoteConfigLoaded([&] { RC::RemoveOnRemoteConfigLoaded(laterId); });
    laterId = RC::AddOnRemoteConfigLoaded([&] { ++later; });
    RC::StartUp();
    Run(2);
    EXPECT_EQ(later, 0);
}

TEST_F(RemoteConfigClient, FailuresKeepDefaultsAndNeverSignal) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"HttpError", [this] { m_status = 500; }},
        {"MalformedDocument", [this] { m_body = "{not json"; }},
        {"RefusedHost", [] { RC::SetSourceUrl("http://config.example/rc.json"); }},
        {"MissingFile", [] { RC::SetSourceUrl("file:///nonexistent/rc.json"); }},
        {"Offline", [] { NetworkStatus::SetForcedOffline(true); }},
        {"NoAddress", [] { RC::SetSourceUrl(""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RC::ResetForTests();
        // Needed on every pass, because the Offline case leaves the flag set and NoAddress would
        // otherwise fail for the wrong reason.
        NetworkStatus::SetForcedOffline(false);
        m_status = 200;
        m_body = R"({"coin_balance": 3000})";
        RC::SetSourceUrl(m_server.BaseUrl() + "/rc.json");
        // Runs after the healthy settings above, so each case spoils one thing only. An address
        // set here replaces the server's.
        c.arrange();
        int signals = 0;
        RC::AddOnRemoteConfigLoaded([&] { ++signals; });
        engine::LogCapture log;
        RC::StartUp();
        Run(1.5f);
        EXPECT_FALSE(RC::HasFetchCompleted());
        EXPECT_EQ(signals, 0);
        // The server would have supplied 3000, so getting 5 shows that nothing of a failed fetch
        // was activated.
        EXPECT_EQ(RC::FetchInt("coin_balance", 5), 5);
        EXPECT_TRUE(log.Contains("[RemoteConfig:] Fetch encountered an error."));
    }
    // The intro's retry fetches again once the server is well.
    RC::ResetForTests();
    NetworkStatus::SetForcedOffline(false);
    m_status = 500;
    RC::SetSourceUrl(m_server.BaseUrl() + "/rc.json");
    int signals = 0;
    RC::AddOnRemoteConfigLoaded([&] { ++signals; });
    RC::StartUp();
    Run(1.5f);
    m_status = 200;
    // After a failure this really asks again, unlike after a success, where the cached answer
    // still holds. The subscriber added before StartUp is kept through the failure and called now.
    RC::fetchAgain();
    Run(1.5f);
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(RC::FetchInt("coin_balance", 5), 3000);
}

TEST_F(RemoteConfigClient, FileDocumentAndOversizedBody) {
    const auto doc = m_root / "local.json";
    ASSERT_TRUE(engine::WriteFileAtomic(doc, R"({"multiplayer_timer": 45})"));
    RC::SetSourceUrl("file://" + doc.string());
    RC::StartUp();
    Run(1.5f);
    EXPECT_EQ(RC::FetchInt("multiplayer_timer", 0), 45);

    RC::ResetForTests();
    // The document is well formed, so only its size can be the reason for refusal: 10 extra
    // characters and 8 of wrapping put it 18 over the cap.
    m_body = "{\"x\":\"" + std::string(RemoteConfigValues::kMaxDocumentBytes + 10, 'y') + "\"}";
    RC::SetSourceUrl(m_server.BaseUrl() + "/rc.json");
    RC::StartUp();
    Run(1.5f);
    EXPECT_FALSE(RC::HasFetchCompleted()) << "a body over the cap is refused";
}

}  // namespace
