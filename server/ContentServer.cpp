#include "server/ContentServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace server {

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kAnyPath = ".*";
constexpr const char* kTextPlain = "text/plain; charset=utf-8";
constexpr auto kStartWait = std::chrono::seconds(5);

// Sized for a few hundred local clients: connections waiting to be accepted, and workers
// (one per open connection, made as needed) so idle connections never hold up the others.
constexpr int kListenBacklog = 512;
constexpr std::size_t kMaxWorkers = 512;
// How long a silent client keeps its worker: between requests, and within one (a request
// sent slowly, or a client that stopped reading the answer).
constexpr time_t kKeepAliveSeconds = 10, kReadSeconds = 5, kWriteSeconds = 10;
// Request bodies are small form posts; a larger one is refused with 413 and never held whole.
constexpr std::size_t kMaxRequestBodyBytes = 1 << 20;

// The workers: a thread per connection being served, started when none is free (up to
// kMaxWorkers; beyond that connections wait their turn), kept for the next connections.
class GrowingPool : public httplib::TaskQueue {
public:
    explicit GrowingPool(std::size_t maxThreads) : m_max(maxThreads) {}
    ~GrowingPool() override { shutdown(); }
    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(fn));
        if (m_idle < m_jobs.size() && m_threads.size() < m_max) m_threads.emplace_back([this] { Work(); });
        m_wake.notify_one();
    }
    void shutdown() override {
        {
            std::lock_guard lock(m_mutex);
            if (m_shutdown) return;
            m_shutdown = true;
        }
        m_wake.notify_all();
        for (auto& t : m_threads) t.join();
    }

private:
    void Work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_wake.wait(lock, [this] { return m_shutdown || !m_jobs.empty(); });
            --m_idle;
            if (m_jobs.empty()) return;  // shutting down with nothing left
            auto fn = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            fn();
            lock.lock();
        }
    }
    const std::size_t m_max;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    std::size_t m_idle = 0;
    bool m_shutdown = false;
};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The bytes of one answer: a text, or a file read as it is sent.
struct Body {
    std::string text;
    std::shared_ptr<std::ifstream> file;
    std::uint64_t size = 0;

    bool Read(std::uint64_t offset, std::size_t count, std::string& out) const {
        if (!file) {
            out.assign(text, static_cast<std::size_t>(offset), count);
            return true;
        }
        out.resize(count);
        file->clear();
        file->seekg(static_cast<std::streamoff>(offset));
        file->read(out.data(), static_cast<std::streamsize>(count));
        return file->gcount() == static_cast<std::streamsize>(count);
    }
};

bool IsUnder(const std::filesystem::path& root, const std::filesystem::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

}  // namespace

std::string DecodeRequestPath(const std::string& rawPath) { return httplib::detail::decode_url(rawPath, false); }

ResolvedFile ResolveRequestFile(const std::filesystem::path& root, const std::string& requestPath) {
    if (requestPath.empty() || requestPath.front() != '/') return {400, {}};
    const std::string relative = requestPath.substr(1);
    if (relative.empty()) return {404, {}};
    if (relative.find('\0') != std::string::npos) return {400, {}};
    const std::filesystem::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name()) return {403, {}};
    for (const auto& part : rel) {
        if (part == "..") return {403, {}};
    }
    std::error_code ec;
    const std::filesystem::path canonicalRoot = std::filesystem::canonical(root, ec);
    if (ec) return {404, {}};
    const std::filesystem::path target = std::filesystem::canonical(canonicalRoot / rel, ec);
    if (ec) return {404, {}};
    if (!IsUnder(canonicalRoot, target)) return {403, {}};  // a symlink leading out of root
    if (!std::filesystem::is_regular_file(target, ec)) return {404, {}};
    return {200, target};
}

std::string Request::Header(const std::string& name) const {
    const auto it = headers.find(Lower(name));
    return it == headers.end() ? std::string() : it->second;
}

struct ContentServer::Impl {
    std::unique_ptr<httplib::Server> http;
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, Handler> routes;
    std::map<std::string, RouteFault> faults;
    std::condition_variable stopSignal;
    bool stopping = false;

    // Waits up to duration (capped); false if the server is stopping.
    bool Wait(std::chrono::milliseconds duration) {
        std::unique_lock lock(mutex);
        const auto capped = std::min(duration, kMaxFaultDelay);
        return !stopSignal.wait_for(lock, capped, [this] { return stopping; });
    }

    // form: a multipart POST's fields in their order (httplib's own table sorts them).
    void Answer(const std::filesystem::path& root, const httplib::Request& in, httplib::Response& out,
                std::vector<std::pair<std::string, std::string>>* form = nullptr);
    void SendBody(httplib::Response& out, Body body, const std::string& contentType, const RouteFault& fault);
};

void ContentServer::Impl::Answer(const std::filesystem::path& root, const httplib::Request& in, httplib::Response& out,
                                 std::vector<std::pair<std::string, std::string>>* form) {
    Request request;
    request.method = in.method;
    request.path = in.path;
    request.body = in.body;
    if (form) request.form = std::move(*form);
    for (const auto& [key, value] : in.params) request.query.emplace(key, value);
    for (const auto& [key, value] : in.headers) request.headers.emplace(Lower(key), value);

    RouteFault fault;
    Handler handler;
    {
        std::lock_guard lock(mutex);
        if (auto it = faults.find(request.path); it != faults.end()) fault = it->second;
        const std::string method = request.method == "HEAD" ? "GET" : request.method;
        if (auto it = routes.find({method, request.path}); it != routes.end()) handler = it->second;
    }
    if (fault.delay.count() > 0 && !Wait(fault.delay)) {
        out.status = 503;
        return;
    }

    if (handler) {
        Response response;
        try {
            response = handler(request);
        } catch (const std::exception& error) {
            response = Response{500, kTextPlain, std::string("route failed: ") + error.what(), {}};
        }
        out.status = response.status;
        for (const auto& [name, value] : response.headers) out.set_header(name, value);
        Body body;
        body.size = response.body.size();
        body.text = std::move(response.body);
        SendBody(out, std::move(body), response.contentType, fault);
        return;
    }
    if (request.method != "GET" && request.method != "HEAD") {
        out.status = 404;
        return;
    }
    const ResolvedFile resolved = ResolveRequestFile(root, request.path);
    if (resolved.status != 200) {
        out.status = resolved.status;
        return;
    }
    Body body;
    body.file = std::make_shared<std::ifstream>(resolved.file, std::ios::binary);
    std::error_code ec;
    body.size = std::filesystem::file_size(resolved.file, ec);
    if (!*body.file || ec) {
        out.status = 404;
        return;
    }
    out.status = 200;
    SendBody(out, std::move(body), ContentTypeFor(resolved.file), fault);
}

void ContentServer::Impl::SendBody(httplib::Response& out, Body body, const std::string& contentType,
                                   const RouteFault& fault) {
    const bool plain = !body.file && fault.chunkDelay.count() == 0 && fault.cutAfterBytes < 0 && !fault.chunked;
    if (plain) {
        out.set_content(body.text, contentType);
        return;
    }
    const auto size = static_cast<std::size_t>(body.size);
    // Writes the next chunk at offset: false ends the answer early (the connection drops).
    auto writeFrom = [this, body = std::move(body), fault](std::size_t offset, std::size_t length,
                                                           httplib::DataSink& sink) {
        std::size_t count = std::min(length, kChunkBytes);
        if (fault.cutAfterBytes >= 0) {
            const auto cut = static_cast<std::size_t>(fault.cutAfterBytes);
            if (offset >= cut) return false;
            count = std::min(count, cut - offset);
        }
        if (offset > 0 && fault.chunkDelay.count() > 0 && !Wait(fault.chunkDelay)) return false;
        std::string chunk;
        if (!body.Read(offset, count, chunk)) return false;
        return sink.write(chunk.data(), chunk.size());
    };
    if (fault.chunked) {
        out.set_chunked_content_provider(contentType, [writeFrom, size](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= size) {
                sink.done();
                return true;
            }
            return writeFrom(offset, size - offset, sink);
        });
    } else {
        out.set_content_provider(size, contentType, writeFrom);
    }
}

ContentServer::ContentServer(std::filesystem::path root) : m_root(std::move(root)), m_impl(std::make_unique<Impl>()) {}

ContentServer::~ContentServer() { Stop(); }

int ContentServer::Start(int port) {
    if (m_thread.joinable()) return m_port;
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = false;
    }
    auto http = std::make_unique<httplib::Server>();
    // A client's request may follow its connect by more than a second when its frames are
    // slow (it advances its transfers once per frame): a connection is kept that long before
    // it is given up, or the client gets an empty reply. One request per connection, so no
    // idle connection keeps Stop() waiting.
    http->set_keep_alive_max_count(1);
    http->set_keep_alive_timeout(kKeepAliveSeconds);
    http->set_read_timeout(kReadSeconds);
    http->set_write_timeout(kWriteSeconds);
    http->set_payload_max_length(kMaxRequestBodyBytes);
    http->new_task_queue = [] { return new GrowingPool(kMaxWorkers); };
    http->set_tcp_nodelay(true);  // headers and body go out at once, not 40 ms apart
    // httplib's default also sets SO_REUSEPORT, which lets a second server share the port
    // and take some of its requests; a busy port must fail to bind instead.
    auto listening = std::make_shared<socket_t>(INVALID_SOCKET);
    http->set_socket_options([listening](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        *listening = sock;
    });
    auto handler = [this](const httplib::Request& in, httplib::Response& out) { m_impl->Answer(m_root, in, out); };
    http->Get(kAnyPath, handler);
    // A multipart form POST keeps its fields in the order they came.
    http->Post(kAnyPath,
               [this](const httplib::Request& in, httplib::Response& out, const httplib::ContentReader& read) {
                   std::size_t received = 0;
                   auto tooLarge = [&received, &out](std::size_t length) {
                       received += length;
                       if (received <= kMaxRequestBodyBytes) return false;
                       out.status = 413;  // past the cap: refused, never held whole
                       return true;
                   };
                   if (!in.is_multipart_form_data()) {
                       httplib::Request copy = in;
                       const bool whole = read([&copy, &tooLarge](const char* data, size_t length) {
                           if (tooLarge(length)) return false;
                           copy.body.append(data, length);
                           return true;
                       });
                       if (whole && received <= kMaxRequestBodyBytes) m_impl->Answer(m_root, copy, out);
                       else out.status = 413;
                       return;
                   }
                   std::vector<std::pair<std::string, std::string>> form;
                   const bool whole = read(
                       [&form](const httplib::MultipartFormData& field) {
                           form.emplace_back(field.name, std::string());
                           return true;
                       },
                       [&form, &tooLarge](const char* data, size_t length) {
                           if (tooLarge(length)) return false;
                           if (!form.empty()) form.back().second.append(data, length);
                           return true;
                       });
                   if (whole && received <= kMaxRequestBodyBytes) m_impl->Answer(m_root, in, out, &form);
                   else out.status = received > kMaxRequestBodyBytes ? 413 : 400;
               });
    http->Put(kAnyPath, handler);
    http->Patch(kAnyPath, handler);
    http->Delete(kAnyPath, handler);
    http->Options(kAnyPath, handler);

    int bound = -1;
    if (port == 0) {
        bound = http->bind_to_any_port(kHost);
    } else if (http->bind_to_port(kHost, port)) {
        bound = port;
    }
    if (bound <= 0) {
        std::cerr << "content server: cannot bind " << kHost << ":" << port << "\n";
        return -1;
    }
    // The HTTP library listens with a queue of 5; listening again only sets a longer one.
    if (*listening != INVALID_SOCKET) ::listen(*listening, kListenBacklog);
    m_impl->http = std::move(http);
    m_port = bound;
    httplib::Server* raw = m_impl->http.get();
    m_thread = std::thread([raw] { raw->listen_after_bind(); });
    // Stop() only works once the listener runs, so wait for it (briefly) here.
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    while (!raw->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

void ContentServer::Stop() {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = true;
    }
    m_impl->stopSignal.notify_all();
    if (m_impl->http) m_impl->http->stop();
    if (m_thread.joinable()) m_thread.join();
    m_impl->http.reset();
    m_port = -1;
}

std::string ContentServer::BaseUrl() const { return std::string("http://") + kHost + ":" + std::to_string(m_port); }

void ContentServer::AddRoute(const std::string& method, const std::string& path, Handler handler) {
    std::string upper = method;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::lock_guard lock(m_impl->mutex);
    m_impl->routes[{upper, path}] = std::move(handler);
}

void ContentServer::AddJsonRoute(const std::string& path, std::function<std::string()> body) {
    AddRoute("GET", path, [body = std::move(body)](const Request&) {
        return Response{200, "application/json", body(), {}};
    });
}

void ContentServer::SetFaultForTests(const std::string& path, RouteFault fault) {
    std::lock_guard lock(m_impl->mutex);
    const bool empty =
        fault.delay.count() == 0 && fault.chunkDelay.count() == 0 && fault.cutAfterBytes < 0 && !fault.chunked;
    if (empty) {
        m_impl->faults.erase(path);
    } else {
        m_impl->faults[path] = fault;
    }
}

std::string ContentServer::ContentTypeFor(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> kTypes = {
        {".json", "application/json"},
        {".zip", "application/zip"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".webp", "image/webp"},
        {".txt", "text/plain; charset=utf-8"},
        {".csv", "text/csv; charset=utf-8"},
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css"},
        {".js", "text/javascript"},
        {".xml", "application/xml"},
        {".ogg", "audio/ogg"},
        {".wav", "audio/wav"},
        {".mp3", "audio/mpeg"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
    };
    const auto it = kTypes.find(Lower(file.extension().string()));
    return it == kTypes.end() ? "application/octet-stream" : it->second;
}

}  // namespace server
