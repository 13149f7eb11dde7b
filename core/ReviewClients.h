#pragma once
// Where the level context (core/GameManager.h) and the rate-us helper get a client of the
// in-app review service. The services layer implements it (services/DeviceServicesSetup.cpp);
// the start-up installs it (shell/InstallServices.cpp).
#include <memory>

namespace QLN {
class ReviewClient;
}

class ReviewClients {
public:
    virtual ~ReviewClients() = default;

    // A new client of the review service (never null).
    virtual std::unique_ptr<QLN::ReviewClient> Make() = 0;
};
