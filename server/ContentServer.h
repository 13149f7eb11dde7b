#pragma once
// The local content server: serves the files under a root folder and the routes other
// server/*.cpp files add, on 127.0.0.1 only. It listens on a thread of its own (it is a
// separate program or a test fixture, never part of the game).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <thread>

namespace server {

struct Request {
    std::string method;                          // "GET", "POST", ...
    std::string path;                            // decoded, e.g. "/config.json"
    std::map<std::string, std::string> query;    // first value of each query parameter
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
    // A multipart/form-data POST's fields, in the order they came (its body is then empty).
    std::vector<std::pair<std::string, std::string>> form;
    // A request header by name (case-insensitive); empty if absent.
    std::string Header(const std::string& name) const;
};

struct Response {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::map<std::string, std::string> headers;  // extra response headers, e.g. Location
};

// Where a request path leads under a root folder: 200 and the file (canonical, always
// inside root), or 400 (malformed), 403 (outside root) or 404 (no such file).
struct ResolvedFile {
    int status = 200;
    std::filesystem::path file;
};
// path is the decoded request path ("/config.json"); never throws.
ResolvedFile ResolveRequestFile(const std::filesystem::path& root, const std::string& requestPath);
// A raw request path decoded as the server's HTTP layer decodes it before resolving.
std::string DecodeRequestPath(const std::string& rawPath);

// A deliberate fault on one path, for tests of slow or broken servers.
struct RouteFault {
    std::chrono::milliseconds delay{0};       // wait before answering (capped at kMaxFaultDelay)
    std::chrono::milliseconds chunkDelay{0};  // pause between body chunks (each capped likewise)
    std::int64_t cutAfterBytes = -1;          // close the connection after this many body bytes; -1: never
    bool chunked = false;                     // send the body chunked, with no Content-Length
};

class ContentServer {
public:
    using Handler = std::function<Response(const Request&)>;
    static constexpr std::chrono::milliseconds kMaxFaultDelay{10000};
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    explicit ContentServer(std::filesystem::path root);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds 127.0.0.1:port (0: any free port) and starts listening on a thread.
    // Returns the bound port, or -1 (with a line on stderr) if it cannot bind.
    int Start(int port = 0);
    // Stops listening and joins the thread; waits of RouteFaults end early. Idempotent.
    void Stop();
    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT"
    std::string BaseUrl() const;
    const std::filesystem::path& Root() const { return m_root; }

    // Answers method+path (exact path, method upper case) with handler; replaces an earlier one.
    // Routes win over files. May be called before or after Start.
    void AddRoute(const std::string& method, const std::string& path, Handler handler);
    // A GET route answering 200 with the JSON text body() returns.
    void AddJsonRoute(const std::string& path, std::function<std::string()> body);
    // Test hook: applies fault to every answer on path (a route or a file); an empty fault clears it.
    void SetFaultForTests(const std::string& path, RouteFault fault);

    // Content type for a file name by its extension; "application/octet-stream" if unknown.
    static std::string ContentTypeFor(const std::filesystem::path& file);

    struct Impl;  // the httplib side, kept out of this header

private:
    std::filesystem::path m_root;
    int m_port = -1;
    std::unique_ptr<Impl> m_impl;
    std::thread m_thread;
};

}  // namespace server
