/*
 * Drives HTTP and file transfers through a single curl multi handle without threads. Send puts the
 * request on the registry's active list, checks the URL, opens the partial file if one is wanted
 * and hands an easy handle to curl. PollAll then moves curl along, and curl calls WriteHeader,
 * WriteBody and OnTransferInfo with the request as user pointer. A transfer ends in Finish or
 * Fail, which only record the result; Deliver, reached from PollAll, frees the curl handle and
 * runs OnComplete. The active list shares ownership of its requests, so the raw pointers given to
 * curl stay valid meanwhile.
 */
#include "engine/Web.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr std::string_view kTag = "[WebRequest:] ";
constexpr const char* kHttpProtocols = "http,https";
constexpr long kMaxRedirects = 10;
constexpr double kMaxTimeoutSeconds = 7.0 * 24 * 3600;  // keeps the millisecond count in range

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 go through
    // unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

// The URL's scheme in lower case, or empty if it has none.
std::string SchemeOf(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return {};
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    }
    return Lower(url.substr(0, colon));
}

// True for a plain http address whose host is not the loopback host: such an address is
// never fetched, also when a redirect names it.
bool PlainHttpBeyondLoopback(std::string_view url) {
    if (SchemeOf(url) != "http") return false;
    std::string_view rest = url.substr(url.find("://") + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string host;
    // An IPv6 host contains colons, so it is cut at the bracket and not at the port's colon:
    // "[::1]:8080" gives "::1".
    if (rest.starts_with("[")) {
        host = Lower(rest.substr(1, rest.find(']') == std::string_view::npos ? rest.size() - 1 : rest.find(']') - 1));
    } else {
        host = Lower(rest.substr(0, rest.find(':')));
    }
    if (host == "localhost" || host == "::1") return false;
    // 127.0.0.0/8, written as four decimal numbers.
    int parts = 0;
    std::size_t at = 0;
    bool first127 = false;
    // The bound includes host.size() so that an empty host, or one ending in a dot, yields an
    // empty part and counts as beyond loopback.
    while (at <= host.size()) {
        const std::size_t dot = std::min(host.find('.', at), host.size());
        const std::string_view part = std::string_view(host).substr(at, dot - at);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return true;
        if (parts == 0) first127 = part == "127";
        ++parts;
        at = dot + 1;
    }
    // Short forms are not accepted as loopback: "127.1" has two parts and returns true.
    return !(parts == 4 && first127);
}

// The URL as it may appear in the log: the query (which can carry keys) is left out.
std::string ForLog(std::string_view url) { return std::string(url.substr(0, url.find_first_of("?#"))); }

// Appends to the whole name ("a.zip" becomes "a.zip.part"), so the partial file lies in the
// target's own directory and can simply be renamed.
std::filesystem::path PartPath(const std::filesystem::path& path) {
    std::filesystem::path part = path;
    part += ".part";
    return part;
}

// Exceptions stop here; one that escaped would leave PollAll with its polling flag still set, and
// later polls would return at once.
void RunCallback(const WebRequest::Callback& callback, WebRequest& request, const char* what) {
    try {
        callback(request);
    } catch (const std::exception& error) {
        Log::Error(std::string(kTag) + what + " for " + ForLog(request.Url()) + " threw: " + error.what());
    } catch (...) {
        Log::Error(std::string(kTag) + what + " for " + ForLog(request.Url()) + " threw");
    }
}

}  // namespace

// The one multi handle and every request sent and not yet delivered.
struct WebRegistry {
    CURLM* multi = nullptr;
    // Shared ownership keeps a request alive until it is delivered, even if the caller drops its
    // own pointer right after Send.
    std::vector<std::shared_ptr<WebRequest>> active;
    bool polling = false;

    WebRegistry() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~WebRegistry() {
        // Easy handles must leave the multi handle before it is cleaned up. Clearing m_inMulti
        // also keeps the request destructors from calling Get() while the registry is being
        // destroyed.
        for (auto& request : active) {
            if (request->m_inMulti) {
                curl_multi_remove_handle(multi, request->m_easy);
                request->m_inMulti = false;
            }
        }
        active.clear();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }
    static WebRegistry& Get() {
        static WebRegistry registry;
        return registry;
    }
};

WebRequest::WebRequest(std::string method, std::string url) : m_method(std::move(method)), m_url(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    // std::make_shared cannot reach the private constructor, hence the plain new. The shared_ptr
    // is needed because Send and Abort call shared_from_this.
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::WithBody(std::string method, std::string url, std::string body,
                                                 const std::string& contentType) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(method), std::move(url)));
    request->m_requestBody = std::move(body);
    // With an empty type no header is set here, and curl sends its form-encoded default unless
    // SetHeader supplies another.
    if (!contentType.empty()) request->SetHeader("Content-Type", contentType);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    return WithBody("POST", std::move(url), std::move(body), contentType);
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body, std::string contentType) {
    return WithBody("PUT", std::move(url), std::move(body), contentType);
}

WebRequest::~WebRequest() {
    // The easy handle leaves the multi handle before its cleanup, and the header list is freed
    // only after the handle that points to it.
    if (m_easy) {
        if (m_inMulti) curl_multi_remove_handle(WebRegistry::Get().multi, m_easy);
        curl_easy_cleanup(m_easy);
    }
    curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
    if (m_file) {  // still downloading (dropped at exit): leave no partial file behind
        CloseDownloadFile();
        std::error_code ignored;
        std::filesystem::remove(PartPath(m_downloadPath), ignored);
    }
}

void WebRequest::SetHeader(const std::string& name, const std::string& value) {
    const auto breaksLine = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
    if (name.empty() || breaksLine(name) || breaksLine(value) || name.find(':') != std::string::npos) {
        Log::Error(std::string(kTag) + "SetHeader: refused a malformed header for " + ForLog(m_url));
        return;
    }
    // The lower-case key makes "content-type" replace "Content-Type", while the stored pair keeps
    // the caller's spelling for sending.
    m_requestHeaders[Lower(name)] = {name, value};
}

void WebRequest::SetTimeoutSeconds(float seconds) { m_timeoutSeconds = seconds; }

void WebRequest::SetMaxBodyBytes(std::size_t bytes) { m_maxBodyBytes = bytes; }

void WebRequest::SetDownloadFile(std::filesystem::path path) { m_downloadPath = std::move(path); }

void WebRequest::OnProgress(Callback callback) { m_onProgress = std::move(callback); }

void WebRequest::OnComplete(Callback callback) { m_onComplete = std::move(callback); }

std::string WebRequest::ResponseHeader(const std::string& name) const {
    const auto it = m_responseHeaders.find(Lower(name));
    return it == m_responseHeaders.end() ? std::string() : it->second;
}

float WebRequest::Progress() const {
    // A success reads as 1 even if the size was never announced. Otherwise 50 of 200 bytes gives
    // 0.25, and an unknown size, where m_total is still -1, gives -1.
    if (m_done && m_succeeded) return 1.0f;
    if (m_total <= 0) return -1.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(m_downloaded) / static_cast<double>(m_total)));
}

std::size_t WebRequest::ActiveCount() { return WebRegistry::Get().active.size(); }

void WebRequest::ResetForTests() {
    WebRegistry& registry = WebRegistry::Get();
    // Takes the list out of the registry first; the requests are released when this local goes out
    // of scope.
    std::vector<std::shared_ptr<WebRequest>> active = std::move(registry.active);
    registry.active.clear();
    for (auto& request : active) {
        if (request->m_inMulti) {
            curl_multi_remove_handle(registry.multi, request->m_easy);
            request->m_inMulti = false;
        }
        request->m_onComplete = nullptr;
        request->m_onProgress = nullptr;
        request->CloseDownloadFile();
        // A request that had already ended but was not yet delivered keeps its own result.
        if (!request->m_done) {
            request->m_done = true;
            request->m_succeeded = false;
            request->m_error = kAbortedError;
        }
        request->m_delivered = true;
    }
    s_pollWaitMs = 0;
}

void WebRequest::Send() {
    if (m_sent) {
        Log::Warning(std::string(kTag) + "Send called again for " + m_method + " " + ForLog(m_url));
        return;
    }
    m_sent = true;
    WebRegistry& registry = WebRegistry::Get();
    // Joining the list before the checks lets the next PollAll find a refused request too and
    // deliver its failure.
    registry.active.push_back(shared_from_this());

    const std::string scheme = SchemeOf(m_url);
    const bool isHttp = scheme == "http" || scheme == "https";
    if (!isHttp && scheme != "file") {
        Fail("unsupported URL scheme \"" + scheme + "\" (only http, https and file)");
        return;
    }
    if (PlainHttpBeyondLoopback(m_url)) {
        Fail(std::string(kPlainHttpRefused) + ": " + ForLog(m_url));
        return;
    }
    if (!m_downloadPath.empty()) {
        const std::filesystem::path part = PartPath(m_downloadPath);
        // The directory error is not examined, since the fopen below fails in that case and
        // reports it.
        std::error_code ec;
        if (m_downloadPath.has_parent_path()) std::filesystem::create_directories(m_downloadPath.parent_path(), ec);
        m_file = std::fopen(part.c_str(), "wb");
        if (!m_file) {
            Fail("cannot open " + part.string() + " for writing");
            return;
        }
    }

    CURL* easy = curl_easy_init();
    if (!easy) {
        Fail("curl_easy_init failed");
        return;
    }
    m_easy = easy;
    m_curlError = std::make_unique<char[]>(CURL_ERROR_SIZE);
    m_curlError[0] = '\0';

    curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
    // Lets PollAll get from a finished easy handle back to its request.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_curlError.get());
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Only a request that itself names a file URL may read files; redirects are held to http and
    // https, so none can lead to a local file.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, isHttp ? kHttpProtocols : "file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kHttpProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, GAME_NAME "/" GAME_VERSION);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // curl calls the transfer info function only while NOPROGRESS is 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebRequest::OnTransferInfo);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    if (m_timeoutSeconds > 0.0f) {
        const double seconds = std::min(static_cast<double>(m_timeoutSeconds), kMaxTimeoutSeconds);
        // At least 1 ms, because curl takes a total timeout of 0 as no limit: 0.0002 s rounds to 0
        // and is raised to 1.
        const long ms = std::max(1L, std::lround(seconds * 1000.0));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
    }
    if (m_method == "POST" || m_method == "PUT") {
        // PUT goes out as a POST with its verb replaced, so both methods send the body straight
        // from memory.
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        if (m_method == "PUT") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        // curl does not copy this buffer, so m_requestBody must stay unchanged until the transfer
        // ends. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_requestBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_requestBody.size()));
    }
    curl_slist* headers = nullptr;
    for (const auto& [key, header] : m_requestHeaders) {
        const std::string line = header.first + ": " + header.second;
        // A null result leaves the old list valid, so it goes into its own variable and the list
        // can still be freed.
        curl_slist* grown = curl_slist_append(headers, line.c_str());
        if (!grown) break;
        headers = grown;
    }
    // curl keeps only a pointer to the list, so the request holds it until Deliver or the
    // destructor frees it.
    m_headerList = headers;
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    const CURLMcode added = curl_multi_add_handle(registry.multi, easy);
    if (added != CURLM_OK) {
        Fail(std::string("curl_multi_add_handle: ") + curl_multi_strerror(added));
        return;
    }
    // Set only once curl has accepted the handle, so Fail never removes one that was not added.
    m_inMulti = true;
}

void WebRequest::Abort() {
    if (m_done) return;
    // A request aborted before Send joins the active list as well, so its OnComplete still comes
    // from PollAll. Setting m_sent turns a later Send into a mere warning.
    if (!m_sent) {
        m_sent = true;
        WebRegistry::Get().active.push_back(shared_from_this());
    }
    Fail(kAbortedError);
}

void WebRequest::CloseDownloadFile() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void WebRequest::Fail(std::string error) {
    // Taking the handle out stops the transfer at once, so no write callback can follow after the
    // file is closed below.
    if (m_inMulti) {
        curl_multi_remove_handle(WebRegistry::Get().multi, m_easy);
        m_inMulti = false;
    }
    // Only marks the end. OnComplete waits for Deliver, so it does not run inside the caller's
    // Send or Abort.
    m_done = true;
    m_succeeded = false;
    m_error = std::move(error);
    CloseDownloadFile();
    if (!m_downloadPath.empty()) {
        std::error_code ignored;
        std::filesystem::remove(PartPath(m_downloadPath), ignored);
    }
    const std::string line = std::string(kTag) + m_method + " " + ForLog(m_url) + ": " + m_error;
    // An abort was asked for, so it is logged as information and not as an error.
    if (m_error == kAbortedError) {
        Log::Info(line);
    } else {
        Log::Error(line);
    }
}

void WebRequest::Finish(int curlCode, const char* curlError) {
    curl_multi_remove_handle(WebRegistry::Get().multi, m_easy);
    m_inMulti = false;
    long status = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    m_status = status;
    const bool isHttp = SchemeOf(m_url) != "file";

    // Comes before curl's code: when one of our callbacks stops the transfer, curl reports only a
    // general write or callback error, while m_ownError holds the reason.
    if (!m_ownError.empty()) {
        Fail(m_ownError);
        return;
    }
    if (curlCode != CURLE_OK) {
        // curl may leave the error buffer empty; the general text for the code is used then.
        const bool hasText = curlError && curlError[0] != '\0';
        Fail(hasText ? std::string(curlError) : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode))));
        return;
    }
    // curl counts any complete answer as a success, so the status is judged here: 204 passes, 304
    // and 404 fail.
    if (isHttp && (m_status < 200 || m_status > 299)) {
        Fail("HTTP " + std::to_string(m_status));
        return;
    }
    if (m_file) {
        // fflush hands stdio's buffer to the system and fsync puts it on disk. Both come before
        // the rename, so the final name is not given to data that is still only in memory.
        const bool flushed = std::fflush(m_file) == 0 && ::fsync(fileno(m_file)) == 0;
        const bool closed = std::fclose(m_file) == 0;
        // fclose releases the stream even when it reports an error, so the pointer is cleared to
        // keep Fail from closing it again.
        m_file = nullptr;
        if (!flushed || !closed) {
            Fail("cannot write " + PartPath(m_downloadPath).string());
            return;
        }
        std::error_code ec;
        std::filesystem::rename(PartPath(m_downloadPath), m_downloadPath, ec);
        if (ec) {
            Fail("cannot rename " + PartPath(m_downloadPath).string() + ": " + ec.message());
            return;
        }
    }
    m_done = true;
    m_succeeded = true;
}

void WebRequest::Deliver() {
    if (m_delivered) return;
    m_delivered = true;
    // The transfer is over, so curl's resources go before the callback, which reads only what the
    // request itself has stored.
    if (m_easy) {
        curl_easy_cleanup(m_easy);
        m_easy = nullptr;
    }
    curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
    m_headerList = nullptr;
    // Moved to a local so its captures are released after the call. A callback that captured a
    // shared_ptr to its own request would otherwise keep that request alive for ever.
    Callback callback = std::move(m_onComplete);
    m_onComplete = nullptr;
    m_onProgress = nullptr;
    if (callback) RunCallback(callback, *this, "OnComplete");
}

std::size_t WebRequest::WriteBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const std::size_t bytes = size * count;
    // Returning fewer bytes than offered makes curl end the transfer. With a limit of 100 and 90
    // bytes received, a chunk of 10 passes, while one of 20 is dropped whole and fails the
    // request.
    if (request->m_downloaded + bytes > request->m_maxBodyBytes) {
        request->m_ownError = "body over " + std::to_string(request->m_maxBodyBytes) + " bytes";
        return 0;
    }
    if (request->m_file) {
        if (std::fwrite(data, 1, bytes, request->m_file) != bytes) {
            request->m_ownError = "cannot write " + PartPath(request->m_downloadPath).string();
            return 0;
        }
    } else {
        request->m_responseBody.append(data, bytes);
    }
    request->m_downloaded += bytes;
    // Asked only while the size is unknown; if the server announced none, m_total stays -1 and
    // Progress has no ratio to give.
    if (request->m_total < 0) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(request->m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
            request->m_total = length;
    }
    return bytes;
}

// curl passes one complete header line per call, the status line included.
std::size_t WebRequest::WriteHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        // A new response begins (after a redirect or a 100 Continue): forget the last one's headers.
        request->m_responseHeaders.clear();
        // The three characters after the first space are the status: "HTTP/1.1 302 Found" gives
        // 302.
        const std::size_t space = line.find(' ');
        request->m_headerStatus =
            space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
        return bytes;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        const std::string name = Lower(Trim(line.substr(0, colon)));
        std::string value = Trim(line.substr(colon + 1));
        if (name == "location" && request->m_headerStatus >= 300 && request->m_headerStatus < 400) {
            // Where the redirect leads: an address of its own, or one on the same scheme.
            std::string target = value;
            // "//host/x" takes the scheme of the address that sent the redirect, which after
            // earlier redirects can differ from that of m_url.
            if (target.starts_with("//")) {
                const char* effective = nullptr;
                curl_easy_getinfo(request->m_easy, CURLINFO_EFFECTIVE_URL, &effective);
                target = SchemeOf(effective ? effective : request->m_url) + ":" + target;
            }
            // A relative target such as "/login" has no scheme and stays on the current host, so
            // it is let through.
            if (!SchemeOf(target).empty() && PlainHttpBeyondLoopback(target)) {
                request->m_ownError = std::string(kPlainHttpRefused) + " (a redirect to " + ForLog(target) + ")";
                return 0;  // stops the transfer
            }
        }
        // A header sent several times keeps its last value only.
        request->m_responseHeaders[name] = std::move(value);
    }
    return bytes;
}

int WebRequest::OnTransferInfo(void* self, std::int64_t dlTotal, std::int64_t, std::int64_t, std::int64_t) {
    auto* request = static_cast<WebRequest*>(self);
    // dlTotal is 0 while the size is unknown. A known size over the limit ends the transfer early;
    // WriteBody's own count covers bodies without an announced length.
    if (dlTotal > 0) {
        request->m_total = dlTotal;
        if (static_cast<std::uint64_t>(dlTotal) > request->m_maxBodyBytes) {
            request->m_ownError = "body over " + std::to_string(request->m_maxBodyBytes) + " bytes";
            return 1;  // stops the transfer
        }
    }
    return 0;
}

void WebRequest::SetPollWaitMs(int ms) { s_pollWaitMs = ms > 0 ? ms : 0; }

void WebRequest::PollAll() {
    WebRegistry& registry = WebRegistry::Get();
    if (registry.polling) return;  // a callback called PollAll again
    registry.polling = true;

    if (!registry.active.empty()) {
        int running = 0;
        // A fixed-step run that asked for it gives the network up to a frame's time, so
        // transfers take as many frames as they would at the real frame rate.
        if (s_pollWaitMs > 0) curl_multi_poll(registry.multi, nullptr, 0, s_pollWaitMs, nullptr);
        // This runs the curl callbacks above. None of them calls user code, so the active list
        // does not change during the call.
        const CURLMcode performed = curl_multi_perform(registry.multi, &running);
        if (performed != CURLM_OK)
            Log::Error(std::string(kTag) + "curl_multi_perform: " + curl_multi_strerror(performed));
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(registry.multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            void* owner = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            auto* request = static_cast<WebRequest*>(owner);
            // The message is no longer valid once its handle leaves the multi handle, so Finish
            // receives the result by value before it removes the handle.
            if (request && request->m_inMulti && !request->m_done)
                request->Finish(message->data.result, request->m_curlError.get());
        }
    }

    // Callbacks may send, abort or drop requests, so they run over a snapshot.
    const std::vector<std::shared_ptr<WebRequest>> snapshot = registry.active;
    // Progress goes first, so the last bytes are reported before OnComplete. A request that has
    // received nothing new since its last report is skipped.
    for (const auto& request : snapshot) {
        if (request->m_onProgress && request->m_downloaded != request->m_reportedBytes) {
            request->m_reportedBytes = request->m_downloaded;
            // A copy, because the callback may replace or clear the member while it is running.
            Callback callback = request->m_onProgress;
            RunCallback(callback, *request, "OnProgress");
        }
    }
    std::vector<std::shared_ptr<WebRequest>> finished;
    auto& active = registry.active;
    for (auto it = active.begin(); it != active.end();) {
        // A request aborted by a progress callback above is already done and is delivered in this
        // same poll.
        if ((*it)->m_done) {
            finished.push_back(std::move(*it));
            it = active.erase(it);
        } else {
            ++it;
        }
    }
    // These requests have left the active list, so their callbacks can send new ones without
    // disturbing this loop; the new ones wait for the next poll.
    for (const auto& request : finished) request->Deliver();
    registry.polling = false;
}

detail::WaitAwaiter WebRequest::operator co_await() { return WaitForRequest(shared_from_this()); }

detail::WaitAwaiter WaitForRequest(std::shared_ptr<WebRequest> request) {
    // A null request counts as ended, so the routine does not wait for ever.
    if (!request) return WaitUntil([] { return true; });
    if (!request->m_sent) request->Send();
    // The captured pointer keeps the request alive for the whole wait. The move empties the
    // parameter, so Send has to come first.
    return WaitUntil([request = std::move(request)] { return request->IsDone(); });
}

}  // namespace engine
