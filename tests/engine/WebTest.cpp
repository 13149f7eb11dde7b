/*
 * Sends real HTTP requests from WebRequest to a ContentServer that runs in the same process, and
 * checks what each request reports once it ends. The suite builds one server with its files,
 * routes and faults before the first test, and the tests share it. Completion callbacks arrive
 * only while requests are polled, so a test sends a request and then pumps with Run,
 * DriveUntilIdle or DriveUntil, or steps the harness in the routine test. The set of active
 * requests is shared by the whole process, so every test has to drain it before the next one
 * starts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Web.h"
#include "server/ContentServer.h"
#include "support/TempDir.h"

using engine::WebRequest;
using server::ContentServer;
using server::Request;
using server::Response;
using server::RouteFault;
namespace fs = std::filesystem;

namespace {

// Must stay above the 1 MiB cap used in BodyOverTheCapFails, and large enough that a poll can
// catch the download partway.
constexpr std::size_t kBigBytes = 8 * 1024 * 1024;
// Also above that 1 MiB cap, because /chunked serves this many bytes in the same test.
constexpr std::size_t kTrickleBytes = 2 * 1024 * 1024;
// With a sleep of 1 ms a round, a stuck request fails its test after 30 seconds or somewhat more
// instead of hanging the run.
constexpr int kMaxPolls = 30000;

// An unreadable file gives a marker text, so a comparison fails with something readable.
std::string ReadAll(const fs::path& path) { return engine::ReadFileBytes(path).value_or("<missing>"); }

// Binary mode keeps the random bytes free of newline translation. The stream closes on return, so
// the whole content is written out before a request or the server reads the file.
void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The standard fixes the output of mt19937 for a given seed, so every run gets the same bytes.
// Random content makes a lost, repeated or swapped block show up in a comparison, which a run of
// one letter would not.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// Polls (sleeping 1 ms between rounds so the server thread can work) until every
// request has been delivered; false if that takes more than kMaxPolls rounds.
bool DriveUntilIdle() {
    for (int i = 0; i < kMaxPolls; ++i) {
        WebRequest::PollAll();
        // Checked after the poll, so a request that ends in this round costs no further sleep. A
        // request sent from a callback counts as well, which lets chained requests finish before
        // this returns true.
        if (WebRequest::ActiveCount() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Stops as soon as the condition holds and may leave requests running, so the caller still has to
// finish them. The condition is tested after each poll, on the calling thread.
template <typename Predicate>
bool DriveUntil(Predicate done) {
    for (int i = 0; i < kMaxPolls; ++i) {
        WebRequest::PollAll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// One server for the suite: files in a temp folder, echo/slow/broken routes.
class WebTest : public ::testing::Test {
protected:
    // Runs once, before the first test. Start comes last, so no request can arrive before the
    // files, routes and faults are in place.
    static void SetUpTestSuite() {
        s_root = std::make_unique<testing_support::TempDir>();
        WriteAll(s_root->Path() / "hello.txt", "hello web");
        s_big = RandomBytes(kBigBytes, 7);
        WriteAll(s_root->Path() / "big.bin", s_big);

        s_server = std::make_unique<ContentServer>(s_root->Path());
        for (const char* method : {"POST", "PUT"}) {
            s_server->AddRoute(method, "/echo", [](const Request& request) {
                Response response;
                response.contentType = "text/plain";
                // Joins what the server received into one line that a test can compare. A header
                // that did not arrive leaves its field empty, as in "POST|text/plain||x".
                response.body = request.method + "|" + request.Header("Content-Type") + "|" + request.Header("X-Echo") +
                                "|" + request.body;
                return response;
            });
        }
        s_server->AddJsonRoute("/slow", [] { return std::string("{}"); });
        // Five seconds is far beyond the 0.2 second timeout that the test sets, so the timeout
        // wins even on a slow machine.
        s_server->SetFaultForTests("/slow", RouteFault{std::chrono::milliseconds(5000), {}, -1});
        s_server->AddRoute("GET", "/trickle", [](const Request&) {
            return Response{200, "application/octet-stream", std::string(kTrickleBytes, 't'), {}};
        });
        // Slows the body down so that the abort test can act while the transfer is still under
        // way.
        s_server->SetFaultForTests("/trickle", RouteFault{{}, std::chrono::milliseconds(200), -1});
        s_server->AddRoute("GET", "/cut", [](const Request&) {
            return Response{200, "application/octet-stream", std::string(kTrickleBytes, 'c'), {}};
        });
        s_server->SetFaultForTests("/cut", RouteFault{{}, {}, 100000});
        s_server->AddRoute("GET", "/chunked", [](const Request&) {
            return Response{200, "application/octet-stream", std::string(kTrickleBytes, 'k'), {}};
        });
        // Makes the answer arrive without a Content-Length, so the client cannot know the size in
        // advance.
        s_server->SetFaultForTests("/chunked", RouteFault{{}, {}, -1, true});
        s_server->AddRoute("GET", "/broken", [](const Request&) { return Response{500, "text/plain", "oops", {}}; });
        s_server->AddRoute("GET", "/to-hello", [](const Request&) {
            // A relative target, which the client has to resolve against the address it asked.
            return Response{302, "text/plain", "", {{"Location", "/hello.txt"}}};
        });
        for (const auto& [path, target] : std::vector<std::pair<std::string, std::string>>{
                 {"/to-plain-elsewhere", "http://198.51.100.7/offer.png"},
                 {"/to-plain-elsewhere-relative-scheme", "//198.51.100.7/offer.png"},
                 {"/to-plain-named-host", "http://promo.example/offer.png"},
                 {"/to-loopback-name", "/hello.txt"}}) {
            // The handler runs long after this loop has moved on, so it holds its own copy of the
            // target.
            s_server->AddRoute("GET", path, [target](const Request&) {
                return Response{302, "text/plain", "", {{"Location", target}}};
            });
        }
        s_server->AddRoute("GET", "/to-file", [](const Request&) {
            return Response{302, "text/plain", "", {{"Location", "file:///etc/hostname"}}};
        });
        ASSERT_GT(s_server->Start(), 0);
    }
    // The server stops before its folder is removed, so it never serves from a deleted directory.
    // Resetting here also keeps the teardown out of static destruction.
    static void TearDownTestSuite() {
        s_server->Stop();
        s_server.reset();
        s_root.reset();
    }
    void TearDown() override { EXPECT_TRUE(DriveUntilIdle()) << "a request was left running"; }

    // The path must start with a slash and may carry a query. Works only once the suite has
    // created the server.
    static std::string Url(const std::string& path) { return s_server->BaseUrl() + path; }

    // Sends request, drives it to the end and returns how often OnComplete ran.
    static int Run(const std::shared_ptr<WebRequest>& request) {
        // The callback owns a share of the counter. If driving gives up and Run returns early, a
        // late completion still writes to live memory.
        auto calls = std::make_shared<int>(0);
        request->OnComplete([calls](WebRequest&) { ++*calls; });
        request->Send();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(DriveUntilIdle());
        return *calls;
    }

    static inline std::unique_ptr<testing_support::TempDir> s_root;
    static inline std::unique_ptr<ContentServer> s_server;
    // Kept in memory so that downloads can be compared with what big.bin was written from.
    static inline std::string s_big;
};

// Header names are matched without regard to case, and an absent header reads as an empty string.
// The 9 bytes are the length of "hello web".
TEST_F(WebTest, GetDeliversBodyStatusAndHeadersOnce) {
    auto request = WebRequest::Get(Url("/hello.txt"));
    EXPECT_EQ(Run(request), 1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), "hello web");
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseHeader("content-type"), "text/plain; charset=utf-8");
    EXPECT_EQ(request->ResponseHeader("Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(request->ResponseHeader("X-Not-There"), "");
    EXPECT_EQ(request->DownloadedBytes(), 9u);
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    // More polling neither repeats the callback nor changes the result.
    WebRequest::PollAll();
    EXPECT_TRUE(request->Succeeded());
}

// Both factories share one signature, so a function pointer lets the same checks run for each. For
// POST the echo must read POST|application/json|second|{"look":42}.
TEST_F(WebTest, BodyRequestsSendMethodBodyContentTypeAndHeaders) {
    using Make = std::shared_ptr<WebRequest> (*)(std::string, std::string, std::string);
    struct Case {
        const char* method;
        Make make;
    };
    for (const Case& c : {Case{"POST", &WebRequest::Post}, Case{"PUT", &WebRequest::Put}}) {
        SCOPED_TRACE(c.method);
        auto request = c.make(Url("/echo"), R"({"look":42})", "application/json");
        request->SetHeader("X-Echo", "first");
        request->SetHeader("x-echo", "second");  // same header, other case: replaces
        EXPECT_EQ(Run(request), 1);
        ASSERT_TRUE(request->Succeeded()) << request->Error();
        EXPECT_EQ(request->Body(), std::string(c.method) + R"(|application/json|second|{"look":42})");
    }
}

// Covers a line break in the value, a line break in the name and a colon in the name; any of these
// would let the text form a different header line. Each is refused when it is set, and the request
// stays usable: it still succeeds, with the X-Echo field empty.
TEST_F(WebTest, HeadersWithLineBreaksAreRefused) {
    engine::LogCapture log;
    auto request = WebRequest::Post(Url("/echo"), "x", "text/plain");
    request->SetHeader("X-Echo", "ok\r\nX-Admin: 1");
    request->SetHeader("X-Echo\r\nX-Admin", "1");
    request->SetHeader("X-Echo: 1", "");
    EXPECT_EQ(log.Count("refused a malformed header"), 3);
    Run(request);
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), "POST|text/plain||x");
}

TEST_F(WebTest, LargeDownloadReportsRisingProgressEndingAtOne) {
    auto request = WebRequest::Get(Url("/big.bin"));
    std::vector<float> seen;
    request->OnProgress([&seen](WebRequest& r) { seen.push_back(r.Progress()); });
    EXPECT_EQ(Run(request), 1);
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->DownloadedBytes(), kBigBytes);
    // Compared inside EXPECT_TRUE so that a mismatch does not print 8 MiB of random bytes.
    EXPECT_TRUE(request->Body() == s_big);
    ASSERT_GE(seen.size(), 2u);
    bool partial = false;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], 0.0f) << "size is known, so progress is never -1";
        if (i > 0) {
            EXPECT_GE(seen[i], seen[i - 1]);
        }
        // Needs at least one report strictly between the ends, for example 0.25 after 2 of the 8
        // MiB.
        partial = partial || (seen[i] > 0.0f && seen[i] < 1.0f);
    }
    EXPECT_TRUE(partial) << "progress was only reported at the end";
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

// An error status is still a finished exchange: the callback runs once and the status stays
// readable, but the request does not count as succeeded.
TEST_F(WebTest, ErrorStatusesAreFailuresAndLogged) {
    struct Case {
        const char* path;
        long status;
    };
    for (const Case& c : {Case{"/missing.txt", 404}, Case{"/broken", 500}}) {
        SCOPED_TRACE(c.path);
        // A fresh capture for each case, so the log line of the first cannot satisfy the checks of
        // the second.
        engine::LogCapture log;
        auto request = WebRequest::Get(Url(c.path));
        EXPECT_EQ(Run(request), 1);
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Status(), c.status);
        EXPECT_EQ(request->Error(), "HTTP " + std::to_string(c.status));
        EXPECT_TRUE(log.Contains("[WebRequest:] GET"));
        EXPECT_TRUE(log.Contains(engine::kErrorPrefix));
    }
}

TEST_F(WebTest, RedirectsAreFollowedWithinHttpOnly) {
    auto followed = WebRequest::Get(Url("/to-hello"));
    Run(followed);
    EXPECT_TRUE(followed->Succeeded()) << followed->Error();
    EXPECT_EQ(followed->Body(), "hello web");
    // The status is that of the final answer, not the 302 on the way.
    EXPECT_EQ(followed->Status(), 200);

    auto toFile = WebRequest::Get(Url("/to-file"));
    Run(toFile);
    EXPECT_FALSE(toFile->Succeeded());
    EXPECT_NE(toFile->Error(), "");
    EXPECT_EQ(toFile->Body(), "");
}

// Plain http only on the loopback host: asked for, or named by a redirect of a loopback
// address, an address elsewhere is refused before anything is sent to it.
TEST_F(WebTest, PlainHttpBeyondTheLoopbackHostIsRefusedAlsoAfterARedirect) {
    for (const char* path : {"/to-plain-elsewhere", "/to-plain-elsewhere-relative-scheme", "/to-plain-named-host"}) {
        SCOPED_TRACE(path);
        auto request = WebRequest::Get(Url(path));
        Run(request);
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find(WebRequest::kPlainHttpRefused), std::string::npos) << request->Error();
    }
    // The third host begins with the loopback address but goes on as another name, so comparing
    // only the beginning would let it through. The fourth puts a user part before the host, and
    // the fifth is an IPv6 literal.
    for (const char* url : {"http://198.51.100.7/x", "http://promo.example/x", "http://127.0.0.1.evil.example/x",
                            "http://user@198.51.100.7/x", "http://[2001:db8::1]/x"}) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        request->Send();
        EXPECT_TRUE(request->IsDone()) << "refused at once";
        EXPECT_NE(request->Error().find(WebRequest::kPlainHttpRefused), std::string::npos) << request->Error();
        // The refusal is known at once, but the request stays active until a poll has delivered
        // its completion.
        ASSERT_TRUE(DriveUntilIdle());
    }
    // Takes the port with its colon, such as ":8080". The search runs from the end because the
    // scheme has a colon too.
    const std::string port = s_server->BaseUrl().substr(s_server->BaseUrl().rfind(':'));
    for (const std::string& url : {Url("/to-loopback-name"), "http://localhost" + port + "/hello.txt"}) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        Run(request);
        EXPECT_TRUE(request->Succeeded()) << request->Error();
        EXPECT_EQ(request->Body(), "hello web");
    }
}

TEST_F(WebTest, SlowAnswerTimesOutWithoutHanging) {
    auto request = WebRequest::Get(Url("/slow"));
    request->SetTimeoutSeconds(0.2f);
    EXPECT_EQ(Run(request), 1);
    EXPECT_FALSE(request->Succeeded());
    // The status stays 0 because no answer arrived before the timeout.
    EXPECT_EQ(request->Status(), 0);
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
}

TEST_F(WebTest, UnknownSizeGivesNoProgressUntilDone) {
    auto request = WebRequest::Get(Url("/chunked"));
    std::vector<float> seen;
    request->OnProgress([&seen](WebRequest& r) { seen.push_back(r.Progress()); });
    Run(request);
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), std::string(kTrickleBytes, 'k'));
    EXPECT_EQ(request->ResponseHeader("Content-Length"), "");
    ASSERT_FALSE(seen.empty());
    // While the size is unknown, progress reads -1 rather than a guess; it becomes 1 only when the
    // request has succeeded.
    EXPECT_FLOAT_EQ(seen.front(), -1.0f);
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
}

TEST_F(WebTest, BodyOverTheCapFails) {
    struct Case {
        const char* path;  // one announces its size, one does not
        bool toFile;
    };
    for (const Case& c :
         {Case{"/big.bin", false}, Case{"/big.bin", true}, Case{"/chunked", false}, Case{"/chunked", true}}) {
        SCOPED_TRACE(std::string(c.path) + (c.toFile ? " to file" : " in memory"));
        testing_support::TempDir dir;
        auto request = WebRequest::Get(Url(c.path));
        request->SetMaxBodyBytes(1024 * 1024);
        if (c.toFile) request->SetDownloadFile(dir / "body.bin");
        EXPECT_EQ(Run(request), 1);
        EXPECT_FALSE(request->Succeeded());
        // 1024 * 1024 is 1048576, the number in the message. The cap has to hold both for a size
        // announced up front and for one that only shows as bytes arrive.
        EXPECT_EQ(request->Error(), "body over 1048576 bytes");
        EXPECT_LE(request->Body().size(), 1024u * 1024u);
        EXPECT_LE(request->DownloadedBytes(), 1024u * 1024u);
        // Neither the target nor its partial file may remain. In the two memory cases no file was
        // asked for, so these hold anyway.
        EXPECT_FALSE(fs::exists(dir / "body.bin"));
        EXPECT_FALSE(fs::exists(dir / "body.bin.part"));
    }
}

TEST_F(WebTest, AbortMidTransferFailsAndCompletesOnce) {
    testing_support::TempDir dir;
    auto request = WebRequest::Get(Url("/trickle"));
    request->SetDownloadFile(dir / "trickle.bin");
    auto calls = std::make_shared<int>(0);
    request->OnComplete([calls](WebRequest& r) {
        ++*calls;
        EXPECT_TRUE(r.IsDone());
    });
    request->Send();
    // Waits for the first bytes, so that the abort hits a running transfer and not one that is
    // still connecting.
    ASSERT_TRUE(DriveUntil([&] { return request->DownloadedBytes() > 0; }));
    ASSERT_FALSE(request->IsDone());
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), WebRequest::kAbortedError);
    request->Abort();  // no-op once done
    ASSERT_TRUE(DriveUntilIdle());
    // Extra rounds give a wrongly repeated callback the chance to show up in the count.
    for (int i = 0; i < 5; ++i) WebRequest::PollAll();
    EXPECT_EQ(*calls, 1);
    EXPECT_FALSE(fs::exists(dir / "trickle.bin"));
    EXPECT_FALSE(fs::exists(dir / "trickle.bin.part"));

    // Aborting before sending ends it the same way.
    auto unsent = WebRequest::Get(Url("/hello.txt"));
    // A request that was never sent still owes its one completion, which polling delivers after
    // the abort.
    auto unsentCalls = std::make_shared<int>(0);
    unsent->OnComplete([unsentCalls](WebRequest&) { ++*unsentCalls; });
    unsent->Abort();
    unsent->Send();  // ignored: it has ended
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(*unsentCalls, 1);
    EXPECT_EQ(unsent->Error(), WebRequest::kAbortedError);
    EXPECT_EQ(unsent->Body(), "");
}

TEST_F(WebTest, DownloadToFileRenamesOnlyOnSuccess) {
    testing_support::TempDir dir;
    // The folder "sub" does not exist yet, so the download has to create it.
    const fs::path target = dir / "sub" / "bundle.bin";
    auto good = WebRequest::Get(Url("/big.bin"));
    good->SetDownloadFile(target);
    Run(good);
    ASSERT_TRUE(good->Succeeded()) << good->Error();
    // A body that goes to a file is not kept in memory as well.
    EXPECT_EQ(good->Body(), "");
    EXPECT_TRUE(ReadAll(target) == s_big);
    EXPECT_FALSE(fs::exists(dir / "sub" / "bundle.bin.part"));

    // Failures leave the file already there as it was and no partial file.
    for (const char* path : {"/missing.txt", "/cut"}) {
        SCOPED_TRACE(path);
        WriteAll(target, "old bundle");
        auto bad = WebRequest::Get(Url(path));
        bad->SetDownloadFile(target);
        Run(bad);
        EXPECT_FALSE(bad->Succeeded());
        EXPECT_NE(bad->Error(), "");
        EXPECT_EQ(ReadAll(target), "old bundle");
        EXPECT_FALSE(fs::exists(dir / "sub" / "bundle.bin.part"));
    }
}

TEST_F(WebTest, UnsupportedUrlsAreRefusedAtOnce) {
    for (const char* url : {"ftp://127.0.0.1/x", "gopher://127.0.0.1/", "dict://127.0.0.1/", "javascript:alert(1)",
                            "127.0.0.1/hello.txt", ""}) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        auto calls = std::make_shared<int>(0);
        request->OnComplete([calls](WebRequest&) { ++*calls; });
        request->Send();
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find("unsupported URL scheme"), std::string::npos) << request->Error();
        // Send never calls back into its caller, even when it refuses the URL at once. Callers can
        // therefore finish their own setup after Send before the callback runs.
        EXPECT_EQ(*calls, 0) << "OnComplete comes from PollAll";
        ASSERT_TRUE(DriveUntilIdle());
        EXPECT_EQ(*calls, 1);
    }
}

TEST_F(WebTest, FileUrlReadsALocalDocument) {
    const fs::path file = s_root->Path() / "hello.txt";
    // The path is absolute and brings its own leading slash, which completes the file URL. Asking
    // for a file directly is allowed, while a redirect from http to one is refused.
    auto request = WebRequest::Get("file://" + file.string());
    Run(request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), "hello web");

    auto missing = WebRequest::Get("file://" + (s_root->Path() / "nothing.json").string());
    Run(missing);
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_NE(missing->Error(), "");
}

TEST_F(WebTest, LogLinesLeaveOutQueryAndHeaders) {
    engine::LogCapture log;
    auto request = WebRequest::Get(Url("/missing.txt?token=s3cr3t"));
    request->SetHeader("Authorization", "Bearer hunter2");
    Run(request);
    ASSERT_FALSE(request->Succeeded());
    // Shows that the failure was logged at all; without it, the two absences below would prove
    // nothing.
    EXPECT_TRUE(log.Contains("/missing.txt"));
    EXPECT_FALSE(log.Contains("s3cr3t"));
    EXPECT_FALSE(log.Contains("hunter2"));
}

TEST_F(WebTest, CallbacksMaySendNewRequestsAndDroppedRequestsStillFinish) {
    std::string chained;
    auto first = WebRequest::Get(Url("/hello.txt"));
    first->OnComplete([&chained](WebRequest&) {
        auto second = WebRequest::Post(Url("/echo"), "again", "text/plain");
        second->OnComplete([&chained](WebRequest& r) { chained = r.Body(); });
        second->Send();  // nobody keeps this handle
    });
    first->Send();
    // Drops the only handle the test holds while the request is running, so the request has to
    // stay alive by itself until it has been delivered.
    first.reset();
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(chained, "POST|text/plain||again");
}

// An exception from a callback must not leave PollAll: it is logged with the callback's name and
// its message, and the other request still completes.
TEST_F(WebTest, AThrowingCallbackIsLoggedAndPollingGoesOn) {
    engine::LogCapture log;
    auto throwing = WebRequest::Get(Url("/hello.txt"));
    throwing->OnComplete([](WebRequest&) { throw std::runtime_error("bad handler"); });
    auto calls = std::make_shared<int>(0);
    auto other = WebRequest::Get(Url("/hello.txt"));
    other->OnComplete([calls](WebRequest&) { ++*calls; });
    throwing->Send();
    other->Send();
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_TRUE(log.Contains("OnComplete"));
    EXPECT_TRUE(log.Contains("bad handler"));
    EXPECT_EQ(*calls, 1);
    // Later requests still run.
    auto after = WebRequest::Get(Url("/hello.txt"));
    EXPECT_EQ(Run(after), 1);
    EXPECT_TRUE(after->Succeeded());
}

// Fetches two documents one after the other from a routine, recording what it saw.
engine::Routine FetchTwice(std::string first, std::string second, std::shared_ptr<std::vector<std::string>> seen) {
    // The parameters are taken by value because the coroutine outlives the call that starts it,
    // and references to temporary strings would dangle after the first wait. The two fetches use
    // the two ways of waiting: WaitForRequest sends the request itself, while awaiting the request
    // directly follows an explicit Send.
    auto request = WebRequest::Get(first);
    co_await engine::WaitForRequest(request);  // sends it
    seen->push_back(request->Body());
    auto next = WebRequest::Get(second);
    next->Send();
    co_await *next;
    // The second address answers 404 in the test, which is recorded as "failed 404".
    seen->push_back(next->Succeeded() ? next->Body() : "failed " + std::to_string(next->Status()));
}

TEST_F(WebTest, RoutineAwaitsRequestsDrivenByTheFrameLoop) {
    engine::Harness harness;
    auto seen = std::make_shared<std::vector<std::string>>();
    auto routine = engine::Routines::Start(FetchTwice(Url("/hello.txt"), Url("/missing.txt"), seen));
    // The routine has run only up to its first wait, because no frame has been stepped yet to
    // deliver an answer.
    EXPECT_TRUE(seen->empty()) << "the routine must wait for the answer";
    // The loop is bounded like the other drivers, so a routine that never resumes fails the check
    // below instead of hanging.
    for (int i = 0; i < kMaxPolls && routine.IsRunning(); ++i) {
        harness.Step();  // the frame loop polls the web requests
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(*seen, (std::vector<std::string>{"hello web", "failed 404"}));
}

}  // namespace
