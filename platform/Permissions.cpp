/*
 * Answers permission checks from one process-wide mode, not from the operating system, and keeps
 * the names that were requested in a second global.
 */
#include "platform/Permissions.h"

#include "engine/Log.h"

namespace platform {
namespace {
StoragePermissionMode g_mode = StoragePermissionMode::Granted;
std::vector<std::string> g_requested;
}  // namespace

// Matching is exact and case-sensitive: "" gives Granted, but "Ask" gives nullopt, so the caller
// can tell a mistyped value from an absent one.
std::optional<StoragePermissionMode> ParseStoragePermissionMode(std::string_view text) {
    if (text.empty() || text == "granted") return StoragePermissionMode::Granted;
    if (text == "ask") return StoragePermissionMode::Ask;
    if (text == "denied") return StoragePermissionMode::Denied;
    return std::nullopt;
}

void Permissions::SetStorageMode(StoragePermissionMode mode) { g_mode = mode; }
StoragePermissionMode Permissions::StorageMode() { return g_mode; }

// The permission name is ignored; the mode alone decides, so each name gets the same answer.
PermissionAnswer Permissions::Check(const std::string&) {
    switch (g_mode) {
        case StoragePermissionMode::Ask: return PermissionAnswer::ShouldAsk;
        case StoragePermissionMode::Denied: return PermissionAnswer::Denied;
        case StoragePermissionMode::Granted: break;
    }
    return PermissionAnswer::Granted;
}

void Permissions::Request(const std::string& permission) {
    // Duplicates are kept: asking twice for one name leaves two entries, in call order.
    g_requested.push_back(permission);
    engine::Log::Info("[Permissions:] asked for " + permission);
}

const std::vector<std::string>& Permissions::Requested() { return g_requested; }

void Permissions::Reset() {
    g_mode = StoragePermissionMode::Granted;
    g_requested.clear();
}

}  // namespace platform
