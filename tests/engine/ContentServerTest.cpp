/*
 * Runs a real ContentServer on the loopback address and talks to it over HTTP, so routing, file
 * lookup and shutdown are tested together. The fixture lays out a served folder, starts the server
 * on it and connects a client to the port it got. Tests then add routes or faults to the running
 * server and check what arrives at the client. Route handlers run while the test waits for its
 * answer, so values they store are read only after the request returns.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/BundleRoutes.h"
#include "server/ContentServer.h"
#include "support/TempDir.h"

using server::ContentServer;
using server::Request;
using server::Response;
using server::RouteFault;
namespace fs = std::filesystem;

namespace {

// Creates missing parent folders and replaces an existing file. The stream closes on return, so
// the bytes are written out before a later request reads them.
void WriteAll(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A served folder with a secret file beside it, outside the root.
class ContentServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_dir.Path() / "root";
        WriteAll(m_root / "config.json", R"({"a":1})");
        WriteAll(m_root / "bundles" / "outfits.zip", "PK-fake");
        WriteAll(m_root / "art" / "Item.PNG", "png-bytes");
        WriteAll(m_root / "notes.weird", "weird");
        WriteAll(m_dir.Path() / "secret.txt", "top secret");
        // The first two links lead out of the root and must be refused; the third stays inside it
        // and must be served. Together they show that the target of a link decides, not the mere
        // fact that it is one.
        fs::create_directory_symlink(m_dir.Path(), m_root / "escape");
        fs::create_symlink(m_dir.Path() / "secret.txt", m_root / "secret-link.txt");
        fs::create_symlink(m_root / "config.json", m_root / "alias.json");
        m_server = std::make_unique<ContentServer>(m_root);
        // Start returns the port it listens on, and the client below needs that number, so the
        // server has to be up first.
        ASSERT_GT(m_server->Start(), 0);
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_server->Port());
    }

    // Declared first and so destroyed last: the client and the server are gone before the folder
    // object is.
    testing_support::TempDir m_dir;
    fs::path m_root;
    std::unique_ptr<ContentServer> m_server;
    std::unique_ptr<httplib::Client> m_client;
};

TEST_F(ContentServerTest, ServesFilesWithTheirContentType) {
    EXPECT_EQ(m_server->BaseUrl(), "http://127.0.0.1:" + std::to_string(m_server->Port()));
    struct Case {
        const char* path;
        const char* body;
        const char* type;
    };
    // Beyond the plain types, the rows cover an extension in capitals, an unknown extension that
    // falls back to octet-stream, and a link whose target lies inside the root.
    for (const Case& c :
         {Case{"/config.json", R"({"a":1})", "application/json"},
          Case{"/bundles/outfits.zip", "PK-fake", "application/zip"}, Case{"/art/Item.PNG", "png-bytes", "image/png"},
          Case{"/notes.weird", "weird", "application/octet-stream"},
          Case{"/alias.json", R"({"a":1})", "application/json"}}) {
        SCOPED_TRACE(c.path);
        auto result = m_client->Get(c.path);
        // The result is empty when no complete HTTP answer came, so it is checked before its
        // fields are read.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, c.body);
        EXPECT_EQ(result->get_header_value("Content-Type"), c.type);
    }
}

TEST_F(ContentServerTest, RefusesPathsOutsideTheRoot) {
    struct Case {
        const char* path;
        int status;
    };
    // Leaving the root gives 403, whether by plain dots, percent-encoded dots in either case, a
    // double slash or a link. A missing file gives 404, and so does a folder, which is not listed.
    for (const Case& c :
         {Case{"/../secret.txt", 403}, Case{"/%2e%2e/secret.txt", 403}, Case{"/bundles/../../secret.txt", 403},
          Case{"/bundles/%2E%2E/%2E%2E/secret.txt", 403}, Case{"//etc/passwd", 403}, Case{"/escape/secret.txt", 403},
          Case{"/secret-link.txt", 403}, Case{"/missing.json", 404}, Case{"/bundles", 404}, Case{"/", 404}}) {
        SCOPED_TRACE(c.path);
        auto result = m_client->Get(c.path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        // The status alone would not show a refusal that still carried the file's text.
        EXPECT_EQ(result->body.find("top secret"), std::string::npos);
    }
}

TEST_F(ContentServerTest, RoutesSeeTheRequestAndWinOverFiles) {
    Request seen;
    // The method is given in lower case and the request still matches, arriving as "POST".
    m_server->AddRoute("post", "/form", [&seen](const Request& request) {
        seen = request;
        return Response{201, "text/plain", "stored", {{"X-Stored", "yes"}}};
    });
    // A file of this name exists in the root, so the answer shows which of the two wins.
    m_server->AddJsonRoute("/config.json", [] { return std::string(R"({"from":"route"})"); });
    m_server->AddRoute("GET", "/fails", [](const Request&) -> Response { throw std::runtime_error("no data"); });

    httplib::Headers headers = {{"X-Player", "p1"}};
    auto posted = m_client->Post("/form?id=7&id=8&lang=en", headers, "name=Ana", "application/x-www-form-urlencoded");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 201);
    EXPECT_EQ(posted->body, "stored");
    EXPECT_EQ(posted->get_header_value("X-Stored"), "yes");
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/form");
    // The query holds id twice, 7 and then 8; the first value is kept.
    EXPECT_EQ(seen.query.at("id"), "7");
    EXPECT_EQ(seen.query.at("lang"), "en");
    EXPECT_EQ(seen.body, "name=Ana");
    // Header lookup ignores case: the client sent "X-Player".
    EXPECT_EQ(seen.Header("x-player"), "p1");
    EXPECT_EQ(seen.Header("CONTENT-TYPE"), "application/x-www-form-urlencoded");

    auto json = m_client->Get("/config.json");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->body, R"({"from":"route"})");
    EXPECT_EQ(json->get_header_value("Content-Type"), "application/json");

    // Only a POST route has this path and no file does, so a GET ends as 404 rather than 405.
    auto wrongMethod = m_client->Get("/form");
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 404);
    // Files are not served to a POST, even when the path names one.
    auto postToFile = m_client->Post("/notes.weird", "x", "text/plain");
    ASSERT_TRUE(postToFile);
    EXPECT_EQ(postToFile->status, 404);

    auto failing = m_client->Get("/fails");
    ASSERT_TRUE(failing);
    // An exception in a route becomes a 500 carrying its message, and the connection still gets an
    // answer.
    EXPECT_EQ(failing->status, 500);
    EXPECT_NE(failing->body.find("no data"), std::string::npos);
}

TEST_F(ContentServerTest, FaultCutsTheBodyAndClearingItRestoresTheAnswer) {
    // The body is 7 bytes long and is cut after 3. The client sees fewer bytes than announced and
    // reports an error instead of a short body.
    m_server->SetFaultForTests("/config.json", RouteFault{{}, {}, 3});
    auto cut = m_client->Get("/config.json");
    EXPECT_FALSE(cut) << "a cut body must not arrive as a whole answer";

    // A default fault replaces the earlier one and changes nothing in the answer.
    m_server->SetFaultForTests("/config.json", RouteFault{});
    auto whole = m_client->Get("/config.json");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->body, R"({"a":1})");
}

TEST_F(ContentServerTest, StopEndsAnAnswerWaitingOnAFault) {
    // Three chunks long, so a delay between chunks is sure to catch the answer unfinished.
    const std::string body(3 * ContentServer::kChunkBytes, 'b');
    m_server->AddRoute("GET", "/stream", [&body](const Request&) {
        return Response{200, "application/octet-stream", body, {}};
    });
    // The first chunk goes out at once; the next one would wait (capped) for an hour.
    m_server->SetFaultForTests("/stream", RouteFault{{}, std::chrono::hours(1), -1});
    // Lets the test hold back Stop until the answer is under way; stopping earlier would not
    // exercise the wait.
    std::promise<void> firstBytes;
    bool whole = false;
    std::thread client([&] {
        httplib::Client slow("127.0.0.1", m_server->Port());
        bool signalled = false;
        auto result = slow.Get("/stream", [&](const char*, std::size_t) {
            // The receiver may run several times, and setting a promise twice throws, hence the
            // flag.
            if (!signalled) firstBytes.set_value();
            signalled = true;
            return true;
        });
        // If the request ended without any bytes, the waiting test still has to be released or it
        // would block forever.
        if (!signalled) firstBytes.set_value();
        whole = bool(result);
    });
    firstBytes.get_future().wait();
    m_server->Stop();  // must not wait out the delay; a hang here fails the run
    client.join();
    // Read only after the join, which makes the other thread's write visible.
    EXPECT_FALSE(whole);
    EXPECT_EQ(m_server->Port(), -1);
}

// Form posts are small: a body past the cap is refused with 413 (and never held whole);
// one under it still reaches its route.
TEST_F(ContentServerTest, ARequestBodyPastTheCapIsRefused) {
    std::string seen;
    m_server->AddRoute("POST", "/form", [&seen](const Request& r) {
        seen = r.body;
        return Response{200, "application/json", "{}", {}};
    });
    // 3 << 20 is 3,145,728 bytes, over the cap. The empty string checked below shows that the
    // route did not run.
    auto big = m_client->Post("/form", std::string(3 << 20, 'x'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    EXPECT_TRUE(seen.empty());
    auto small = m_client->Post("/form", "name=a&score=3", "application/x-www-form-urlencoded");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->status, 200);
    EXPECT_EQ(seen, "name=a&score=3");
}

// A few hundred local clients holding connections open without a word do not keep the
// others waiting: a request made while they all wait is answered at once.
TEST_F(ContentServerTest, IdleConnectionsDoNotHoldUpOtherClients) {
    constexpr int kIdle = 300;
    std::vector<int> idle;
    for (int i = 0; i < kIdle; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(m_server->Port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << i;
        idle.push_back(fd);
    }
    // Served one batch of workers at a time, the idle ones would hold this request for
    // tens of seconds; the client gives up well before.
    httplib::Client client("127.0.0.1", m_server->Port());
    // Limits both waits, so a server held up by the idle sockets gives a failed result rather than
    // a stuck test.
    client.set_connection_timeout(std::chrono::seconds(20));
    client.set_read_timeout(std::chrono::seconds(20));
    auto result = client.Get("/config.json");
    // Closed before the assertion, which would return early and leave the sockets open.
    for (int fd : idle) ::close(fd);
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
}

TEST_F(ContentServerTest, PortInUseFailsAndARestartServesAgain) {
    ContentServer second(m_root);
    // The fixture's server holds that port, and a failed start is reported as -1.
    EXPECT_EQ(second.Start(m_server->Port()), -1);

    m_server->Stop();
    m_server->Stop();  // twice is fine
    // No port is asked for, so it may differ from the first one; that is why a new client is made.
    const int port = m_server->Start();
    ASSERT_GT(port, 0);
    httplib::Client again("127.0.0.1", port);
    auto result = again.Get("/config.json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
}

}  // namespace

namespace {

// The bundle routes serve the CRC list written beside the bundles when they were built, as
// it stands: a bundle damaged on the server afterwards is served damaged, and the list still
// names the CRC of the good file. Without a list none is served.
TEST_F(ContentServerTest, BundleRoutesServeTheBuiltCrcListAsItStands) {
    const fs::path folder = m_dir.Path() / "built";
    const std::string list = R"({"assetBundleInfoList":[{"Name":"a_b_dress_pack1","CRC":12345,"Version":1}]})";
    WriteAll(folder / "a_b_dress_pack1", "the good bytes");
    WriteAll(folder / server::kCrcListFile, list);
    server::AddBundleRoutes(*m_server, folder, {"a_b_dress_pack1"});
    // Overwritten only after the routes were added, so a copy or a CRC taken at that point would
    // show. Both texts are 14 bytes long, so the length does not give the damage away.
    WriteAll(folder / "a_b_dress_pack1", "damaged bytes!");
    const std::string base = server::kBundlePath;
    auto crc = m_client->Get(base + server::kCrcListFile);
    ASSERT_TRUE(crc);
    EXPECT_EQ(crc->status, 200);
    EXPECT_EQ(crc->body, list);
    auto bundle = m_client->Get(base + "a_b_dress_pack1");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->body, "damaged bytes!");

    ContentServer bare(m_root);
    // This folder has no list file. Here the routes are added before Start, while above they
    // joined a running server.
    server::AddBundleRoutes(bare, m_dir.Path() / "root", {});
    ASSERT_GT(bare.Start(), 0);
    httplib::Client client("127.0.0.1", bare.Port());
    auto none = client.Get(base + server::kCrcListFile);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
}

}  // namespace
