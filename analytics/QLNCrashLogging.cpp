/*
 * Sends each note to the ordinary log first and then appends it to a size-limited crash file, so
 * the note is logged even when the file cannot be written.
 */
#include "analytics/QLNCrashLogging.h"

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"

void QLNCrashLogging::Log(const std::string& message) {
    engine::Log::Info(std::string(kTag) + message);
    static bool failureLogged = false;
    try {
        const std::filesystem::path file = engine::Paths::State() / kFileName;
        std::error_code ec;
        // On failure file_size returns the largest value and sets ec, so the !ec test keeps a
        // missing file from being rotated.
        if (std::filesystem::file_size(file, ec) >= kMaxBytes && !ec)
            std::filesystem::rename(file, file.string() + ".old", ec);
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << message << '\n';
        out.flush();
        if (out) {
            // A success here lets a later failure write its error line again.
            failureLogged = false;
            return;
        }
    } catch (...) {
    }
    if (!failureLogged) engine::Log::Error(std::string(kTag) + "the crash log in the state folder cannot be written");
    failureLogged = true;
}
