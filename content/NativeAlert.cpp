/*
 * Keeps the newest alert and a running count in shared statics, and logs each one.
 */
#include "content/NativeAlert.h"

#include "engine/Log.h"

void NativeAlert::Show(const std::string& title, const std::string& message, const std::string& button) {
    last = {title, message, button};
    ++count;
    engine::Log::Info("[NativeAlert:] " + title + " / " + message + " [" + button + "]");
}
