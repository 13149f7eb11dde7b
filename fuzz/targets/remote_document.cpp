// A whole remote configuration document: the values read as the service client keeps
// them, each read in every type, then the intake's pass over them.
#include <utility>

#include "content/RemoteConfigManager.h"
#include "content/RemoteConfigValues.h"
#include "fuzz/FuzzIntake.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::StartIntake();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string document = fuzzing::Text(data, size);
    RemoteConfigValues values;
    std::string error;
    if (!values.Parse(document, error)) {
        if (error.empty()) fuzzing::Broken("a refused document gave no reason");
        return 0;
    }
    static const std::vector<std::string> keys = QLNServicesConstants::RemoteIntakeKeys();
    for (const auto& key : keys) {
        (void)values.Text(key);
        (void)values.Int(key);
        (void)values.Double(key);
    }
    fuzzing::RunIntake(std::move(values));
    return 0;
}
