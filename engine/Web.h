#pragma once
// Web requests on one curl multi handle, advanced by PollAll() once per frame (no threads).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

class WebRequest {
public:
    // Advances every request in flight; the frame loop calls this once per frame.
    static void PollAll();
};

}  // namespace engine
