#pragma once
// Which addresses remote clients may use: https anywhere, plain http only on the
// loopback host (the local content server), file:// for local documents.
#include <string>

namespace UrlPolicy {
bool IsFileUrl(const std::string& url);
// The local path of a file:// address ("" when it is not one).
std::string FilePath(const std::string& url);
bool IsAllowed(const std::string& url);
}  // namespace UrlPolicy
