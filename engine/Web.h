#pragma once
// Web requests on one curl multi handle, advanced by PollAll() once per frame (no threads;
// main thread only).
// A request is made with Get/Post, configured, then Send(); the frame loop's PollAll()
// moves every request in flight along without blocking and, when one ends, calls its
// OnComplete callback once on the main thread. Only http, https and file URLs are
// accepted, plain http only on the loopback host; redirects are followed within http and
// https only, never to plain http beyond the loopback host.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Routine.h"

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Callback = std::function<void(WebRequest&)>;

    static constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{64} * 1024 * 1024;
    // Error() of a request ended by Abort().
    static constexpr const char* kAbortedError = "aborted";
    // Error() of a plain http address beyond the loopback host, asked for or redirected to.
    static constexpr const char* kPlainHttpRefused = "plain http is only used on the loopback host";

    // A GET of url; nothing is sent until Send().
    static std::shared_ptr<WebRequest> Get(std::string url);
    // A POST of body (sent as is, with the given Content-Type) to url.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    // A PUT of body (sent as is, with the given Content-Type) to url.
    static std::shared_ptr<WebRequest> Put(std::string url, std::string body, std::string contentType);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Adds (or replaces, name case-insensitive) a request header; call before Send().
    // A malformed one (empty name, a colon in the name, or a line break anywhere, which
    // would smuggle in more headers) is refused and logged.
    void SetHeader(const std::string& name, const std::string& value);
    // Limit for the whole request and for connecting, in seconds; 0 or less: no limit.
    void SetTimeoutSeconds(float seconds);
    // Largest body accepted, in bytes; a longer one aborts the transfer and fails it.
    void SetMaxBodyBytes(std::size_t bytes);
    // Streams the body to "<path>.part" and renames it to path only on success; on
    // failure the partial file is removed and a file already at path is left alone.
    void SetDownloadFile(std::filesystem::path path);
    // Called from PollAll whenever more of the body has arrived.
    void OnProgress(Callback callback);
    // Called once from PollAll when the request has ended (success, failure or abort).
    // An exception thrown by a callback is logged and goes no further.
    void OnComplete(Callback callback);

    // Starts the transfer. A refused URL or a file that cannot be opened ends the
    // request at once as failed (OnComplete still comes from the next PollAll).
    // A second Send() is ignored.
    void Send();
    // Ends a request in flight as failed with kAbortedError; no-op once done.
    void Abort();

    bool IsDone() const { return m_done; }
    // Transport OK and, for http(s), a 2xx status (a 404 is a failure).
    bool Succeeded() const { return m_succeeded; }
    // HTTP status of the final response; 0 if none (no answer, or a file URL).
    long Status() const { return m_status; }
    // Why the request failed; empty while running and on success.
    const std::string& Error() const { return m_error; }
    // The response body (empty when streamed to a download file).
    const std::string& Body() const { return m_responseBody; }
    // A header of the final response, name case-insensitive; empty if absent.
    std::string ResponseHeader(const std::string& name) const;
    std::uint64_t DownloadedBytes() const { return m_downloaded; }
    // 0..1 when the body's size is known (1 once succeeded), else -1.
    float Progress() const;
    const std::string& Url() const { return m_url; }
    const std::string& Method() const { return m_method; }

    // Inside a routine, `co_await *request;` is `co_await WaitForRequest(request)`.
    detail::WaitAwaiter operator co_await();

    // Advances every request in flight and delivers completions; never blocks unless a
    // poll wait is set.
    static void PollAll();
    // While requests are in flight, each PollAll waits up to ms for network activity
    // (0, the default: no wait). Headless fixed-step runs set a frame's time.
    static void SetPollWaitMs(int ms);
    // Requests sent and not yet delivered to their OnComplete.
    static std::size_t ActiveCount();
    // Ends every request in flight as aborted without calling anyone back, and forgets
    // the poll wait (tests: a request of one test never answers in the next).
    static void ResetForTests();

private:
    friend struct WebRegistry;
    WebRequest(std::string method, std::string url);
    static std::shared_ptr<WebRequest> WithBody(std::string method, std::string url, std::string body,
                                                const std::string& contentType);
    void Fail(std::string error);
    void Finish(int curlCode, const char* curlError);
    void Deliver();
    void CloseDownloadFile();
    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* self);
    static int OnTransferInfo(void* self, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t, std::int64_t);

    std::string m_method;
    std::string m_url;
    std::string m_requestBody;
    std::map<std::string, std::pair<std::string, std::string>> m_requestHeaders;  // lower-case name -> {name, value}
    float m_timeoutSeconds = 0.0f;
    std::size_t m_maxBodyBytes = kDefaultMaxBodyBytes;
    std::filesystem::path m_downloadPath;
    Callback m_onProgress;
    Callback m_onComplete;

    void* m_easy = nullptr;               // CURL*
    void* m_headerList = nullptr;         // curl_slist*
    std::FILE* m_file = nullptr;          // the ".part" file while downloading to a file
    std::unique_ptr<char[]> m_curlError;  // CURL_ERROR_SIZE buffer

    friend detail::WaitAwaiter WaitForRequest(std::shared_ptr<WebRequest> request);
    bool m_sent = false;
    bool m_done = false;
    bool m_succeeded = false;
    bool m_delivered = false;
    bool m_inMulti = false;
    long m_status = 0;
    std::string m_error;
    std::string m_ownError;  // set by our callbacks when they stop the transfer
    int m_headerStatus = 0;  // the status of the response whose headers are arriving
    std::string m_responseBody;
    std::map<std::string, std::string> m_responseHeaders;  // lower-case names
    std::uint64_t m_downloaded = 0;
    std::int64_t m_total = -1;
    std::uint64_t m_reportedBytes = 0;
    static inline int s_pollWaitMs = 0;
};

// For a routine: `co_await WaitForRequest(request);` sends the request if it has not been
// sent yet and resumes on the first frame after it has ended (IsDone()).
detail::WaitAwaiter WaitForRequest(std::shared_ptr<WebRequest> request);

}  // namespace engine
