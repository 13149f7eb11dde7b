#pragma once
// Runtime permissions on this desktop: storage access is granted unless a developer mode
// makes the platform answer "should ask" or "denied" (so both variants of the game's
// permission panel can be reached). A request is logged only; the answer does not change.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PermissionAnswer { Denied = 0, Granted = 1, ShouldAsk = 2 };
enum class StoragePermissionMode { Granted, Ask, Denied };
// "granted" (or empty), "ask", "denied"; nullopt for anything else.
std::optional<StoragePermissionMode> ParseStoragePermissionMode(std::string_view text);

class Permissions {
public:
    static void SetStorageMode(StoragePermissionMode mode);
    static StoragePermissionMode StorageMode();
    // The platform's answer for a permission name.
    static PermissionAnswer Check(const std::string& permission);
    // Asks the platform (answer not awaited); recorded for tests.
    static void Request(const std::string& permission);
    static const std::vector<std::string>& Requested();
    static void Reset();
};

}  // namespace platform
