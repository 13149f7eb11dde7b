// One remote configuration value at a time: the first byte picks the key, the rest is its
// value (as text, the way the service sends most values), and the intake takes it.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzIntake.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::StartIntake();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::vector<std::string> keys = QLNServicesConstants::RemoteIntakeKeys();
    const std::string& key = keys[data[0] % keys.size()];
    nlohmann::json document = nlohmann::json::object();
    document[key] = fuzzing::Text(data + 1, size - 1);
    fuzzing::RunIntake(document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return 0;
}
