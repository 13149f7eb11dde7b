#pragma once
// Requests a test's content server answered, counted path by path (the server answers on
// threads of its own), and a route that serves a fixed body and counts itself.
#include <map>
#include <mutex>
#include <string>

#include "server/ContentServer.h"

namespace testing_support {

class RequestCounter {
public:
    void Count(const std::string& path) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_hits[path];
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hits.clear();
    }
    int Hits(const std::string& path) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_hits.find(path);
        return it == m_hits.end() ? 0 : it->second;
    }
    // Requests of every path that starts with prefix ("" counts them all).
    int HitsUnder(const std::string& prefix) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const auto& [path, count] : m_hits)
            if (path.rfind(prefix, 0) == 0) n += count;
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_hits;
};

// GET path answers body as type, each request counted in counter.
inline void ServeCounted(server::ContentServer& server, RequestCounter& counter, const std::string& path,
                         std::string body, std::string type) {
    server.AddRoute("GET", path, [&counter, path, body, type](const server::Request&) {
        counter.Count(path);
        server::Response r;
        r.contentType = type;
        r.body = body;
        return r;
    });
}

}  // namespace testing_support
