#pragma once
// Sends raw bytes to an address with an HTTP PUT (20-second time-out).
#include <string>

#include "engine/Component.h"

class WebRequestHandler : public engine::Component {
public:
    static inline WebRequestHandler* instance = nullptr;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    // Starts the upload routine; an error while starting is swallowed.
    void PutRawData(const std::string& address, const std::string& bytes);
    engine::Routine UploadRawData(std::string address, std::string bytes);
};
