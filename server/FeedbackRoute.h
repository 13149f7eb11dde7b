#pragma once
// The feedback form's route of the local content server: POST /feedback with the form
// fields as multipart/form-data. Each accepted post is appended to the outbox file as one
// JSON line holding its fields in the order they came; a post that is not such a form, or
// too large, is answered 400 or 413 and not kept. A post that names an Origin other than the
// loopback host (a web page elsewhere) is answered 403 and not kept. The outbox is bounded:
// past kMaxOutboxBytes it moves to "<outbox>.1" (replacing the one before) and starts again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "server/ContentServer.h"

namespace server {

inline constexpr const char* kFeedbackPath = "/feedback";
inline constexpr const char* kFeedbackOutboxName = "feedback_outbox.jsonl";
inline constexpr std::size_t kMaxFeedbackBytes = 64 * 1024;
inline constexpr std::uintmax_t kMaxOutboxBytes = 1024 * 1024;

// True for no Origin, or one on the loopback host (http or https, any port).
bool LoopbackOrigin(const std::string& origin);

// The outbox beside a served root folder: "<root's parent>/feedback_outbox.jsonl".
std::filesystem::path FeedbackOutboxBeside(const std::filesystem::path& root);
// Adds the route; posts go to outbox.
void AddFeedbackRoute(ContentServer& contentServer, std::filesystem::path outbox);
// The fields of a multipart/form-data body, in order; false when it is not one.
bool ParseMultipartForm(const std::string& contentType, const std::string& body,
                        std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace server
