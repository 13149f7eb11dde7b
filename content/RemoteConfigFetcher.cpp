#include "content/RemoteConfigFetcher.h"

#include <filesystem>
#include <system_error>

#include "content/UrlPolicy.h"
#include "engine/Files.h"

namespace {

class DoneFetch : public RemoteConfigFetcher {
public:
    explicit DoneFetch(Result r) : m_result(std::move(r)) {}
    std::optional<Result> Poll() override { return m_result; }
private:
    Result m_result;
};

RemoteConfigFetcher::Result FileResult(const std::string& path, std::size_t maxBytes) {
    RemoteConfigFetcher::Result r;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        r.error = "cannot read " + path;
        return r;
    }
    // The size is checked before the read, so an oversized file is not loaded; exactly maxBytes
    // still passes.
    if (size > maxBytes) {
        r.error = path + " is longer than " + std::to_string(maxBytes) + " bytes";
        return r;
    }
    auto bytes = engine::ReadFileBytes(path);
    if (!bytes) {
        r.error = "cannot read " + path;
        return r;
    }
    r.ok = true;
    r.body = std::move(*bytes);
    return r;
}

}  // namespace

std::unique_ptr<RemoteConfigFetcher> RemoteConfigFetcher::Start(const std::string& url, std::size_t maxBytes,
                                                                std::string& error) {
    if (!UrlPolicy::IsAllowed(url)) {
        error = "refused address " + url + " (https, loopback http or file:// only)";
        return nullptr;
    }
    if (UrlPolicy::IsFileUrl(url)) return std::make_unique<DoneFetch>(FileResult(UrlPolicy::FilePath(url), maxBytes));
    error = "web requests are not available";
    return nullptr;
}
