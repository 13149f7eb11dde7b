/*
 * Takes a posted form, checks where it came from and how large it is, and appends its fields to a
 * file as one line of JSON. The handler checks origin, then size, then form, so a refused post
 * never reaches the file. Fields come from request.form when the HTTP layer has already split
 * them, and otherwise ParseMultipartForm reads them from the raw body. One mutex covers the size
 * check, the rename and the append, because two posts interleaving there could move the file
 * twice.
 */
#include "server/FeedbackRoute.h"

#include <fstream>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

namespace server {
namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of a header parameter such as boundary=... or name="...".
std::string Parameter(const std::string& header, const std::string& name) {
    // Lowering keeps the length, so an offset found in the lowered copy also fits header, and the
    // value is cut from header with its case kept. The name passed in has to be lower case to
    // match.
    const std::string lower = Lower(header);
    std::size_t at = 0;
    while ((at = lower.find(name + "=", at)) != std::string::npos) {
        // A match counts only at the start or after ';' or a space. In `form-data; filename="a";
        // name="b"` the "name=" inside "filename=" follows an 'e' and is passed over, so the
        // result is b.
        if (at == 0 || lower[at - 1] == ';' || lower[at - 1] == ' ') break;
        ++at;
    }
    if (at == std::string::npos) return {};
    std::size_t start = at + name.size() + 1;
    if (start < header.size() && header[start] == '"') {
        const std::size_t end = header.find('"', start + 1);
        // A quote that is never closed gives an empty value, which ParseMultipartForm treats like
        // a missing parameter.
        return end == std::string::npos ? std::string() : header.substr(start + 1, end - start - 1);
    }
    const std::size_t end = header.find(';', start);
    return header.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

bool LoopbackOrigin(const std::string& origin) {
    if (origin.empty()) return true;
    const std::string o = Lower(origin);
    for (const char* scheme : {"http://", "https://"}) {
        if (o.rfind(scheme, 0) != 0) continue;
        std::string host = o.substr(std::string(scheme).size());
        if (host.find_first_of("/?#@") != std::string::npos) return false;
        if (host.rfind("[::1]", 0) == 0) host = host.substr(5);
        else if (host.rfind("127.0.0.1", 0) == 0) host = host.substr(9);
        else if (host.rfind("localhost", 0) == 0) host = host.substr(9);
        else return false;
        if (host.empty()) return true;
        // What remains must be a colon and one to five digits, so a bare colon is refused too.
        if (host[0] != ':' || host.size() == 1 || host.size() > 6) return false;
        return host.find_first_not_of("0123456789", 1) == std::string::npos;
    }
    return false;
}

std::filesystem::path FeedbackOutboxBeside(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(root, ec);
    if (ec || canonical.empty()) canonical = std::filesystem::absolute(root);
    // A path ending in a slash has no file name, and its parent_path only drops the slash. Without
    // this step "/srv/www/" would put the outbox inside the served folder instead of in "/srv".
    if (!canonical.has_filename()) canonical = canonical.parent_path();
    return canonical.parent_path() / kFeedbackOutboxName;
}

// Walks the body one part per round, with pos on the "--" of a delimiter at the top of each. On
// false, fields may already hold the parts read before the failure, so use them only on true.
bool ParseMultipartForm(const std::string& contentType, const std::string& body,
                        std::vector<std::pair<std::string, std::string>>& fields) {
    fields.clear();
    if (Lower(contentType).rfind("multipart/form-data", 0) != 0) return false;
    const std::string boundary = Parameter(contentType, "boundary");
    if (boundary.empty()) return false;
    const std::string delimiter = "--" + boundary;
    std::size_t pos = body.find(delimiter);
    if (pos == std::string::npos) return false;
    while (true) {
        pos += delimiter.size();
        // pos is at most body.size() here, so on a body that ends early compare sees a short
        // string and fails instead of throwing. A form closed before its first part counts as no
        // form.
        if (body.compare(pos, 2, "--") == 0) return !fields.empty();  // the closing delimiter
        if (body.compare(pos, 2, "\r\n") != 0) return false;
        pos += 2;
        const std::size_t headersEnd = body.find("\r\n\r\n", pos);
        if (headersEnd == std::string::npos) return false;
        const std::string headers = body.substr(pos, headersEnd - pos);
        const std::size_t valueStart = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so it is left out of the
        // value, while line breaks within the value stay.
        const std::size_t next = body.find("\r\n" + delimiter, valueStart);
        if (next == std::string::npos) return false;
        std::string name;
        std::size_t lineStart = 0;
        while (lineStart <= headers.size()) {
            std::size_t lineEnd = headers.find("\r\n", lineStart);
            if (lineEnd == std::string::npos) lineEnd = headers.size();
            const std::string line = headers.substr(lineStart, lineEnd - lineStart);
            if (Lower(line).rfind("content-disposition:", 0) == 0) name = Parameter(line, "name");
            lineStart = lineEnd + 2;
        }
        if (name.empty()) return false;
        fields.emplace_back(name, body.substr(valueStart, next - valueStart));
        pos = next + 2;
    }
}

void AddFeedbackRoute(ContentServer& contentServer, std::filesystem::path outbox) {
    // std::function needs a copyable handler and a mutex cannot be copied, so copies of the
    // handler share this one through the pointer.
    auto lock = std::make_shared<std::mutex>();
    contentServer.AddRoute("POST", kFeedbackPath, [outbox = std::move(outbox), lock](const Request& request) {
        Response response;
        if (!LoopbackOrigin(request.Header("origin"))) {
            response.status = 403;
            response.body = R"({"error":"foreign origin"})";
            return response;
        }
        std::size_t size = request.body.size();
        // A raw body is counted whole, delimiters and part headers included; split fields count by
        // their names and values. Exactly kMaxFeedbackBytes is still accepted.
        for (const auto& [name, value] : request.form) size += name.size() + value.size();
        if (size > kMaxFeedbackBytes) {
            response.status = 413;
            response.body = R"({"error":"too large"})";
            return response;
        }
        std::vector<std::pair<std::string, std::string>> fields = request.form;
        if (fields.empty() && !ParseMultipartForm(request.Header("content-type"), request.body, fields)) {
            response.status = 400;
            response.body = R"({"error":"not a form"})";
            return response;
        }
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        // A repeated field name keeps its first position but takes the last value.
        for (const auto& [name, value] : fields) line[name] = value;
        // Bytes that are not valid UTF-8 would make dump throw by default; here they become
        // replacement characters. Line breaks inside values are escaped, so a post stays on one
        // line.
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::lock_guard<std::mutex> guard(*lock);
        std::error_code ec;
        const std::uintmax_t kept = std::filesystem::file_size(outbox, ec);
        // A missing file sets ec, so the first post skips the move. With 1048000 bytes kept, a
        // line of 600 would pass the limit of 1048576, so the old file moves away first.
        if (!ec && kept + text.size() > kMaxOutboxBytes) {
            std::filesystem::path older = outbox;
            older += ".1";
            std::filesystem::rename(outbox, older, ec);
        }
        std::ofstream out(outbox, std::ios::app | std::ios::binary);
        out << text;
        // Flushing before the test brings a failed write to light here, while a 500 can still be
        // answered.
        out.flush();
        if (!out) {
            response.status = 500;
            response.body = R"({"error":"not kept"})";
            return response;
        }
        response.body = R"({"ok":true})";
        return response;
    });
}

}  // namespace server
