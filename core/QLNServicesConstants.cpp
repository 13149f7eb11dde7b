/*
 * Turns the bundled services configuration into the shared configuration objects at start-up. Init
 * loads the text and InitFromText parses it, builds each object from its section, publishes them
 * together and then connects the remote values. A failure before publication logs an error,
 * returns false and leaves the earlier objects in place.
 */
#include "core/QLNServicesConstants.h"

#include <exception>
#include <initializer_list>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/AdConfigs.h"
#include "core/Installed.h"
#include "core/RemoteValues.h"
#include "core/Resources.h"
#include "core/ServicesConfigReader.h"
#include "core/IAPConfig.h"
#include "engine/Log.h"
#include "core/ServiceConfigs.h"
#include "core/AppConfig.h"
#include "core/DefaultValues.h"

namespace {

constexpr std::string_view kTag = "[QLNGameConstants:] ";

// A function-local static is built on first use, so it does not depend on the initialization order
// of other files. It holds JSON null until a configuration is stored.
nlohmann::json& Document() {
    static nlohmann::json doc;
    return doc;
}

void Fail(const std::string& why) {
    engine::Log::Error(std::string(kTag) + "The services configuration " +
                       std::string(QLNServicesConstants::kServicesConfigResource) + " is unusable: " + why +
                       "; start-up stops");
}

// The object at a nested path; null when a level is missing or not an object.
const nlohmann::json& OptionalSection(const nlohmann::json& root, std::initializer_list<const char*> path) {
    // Static because the function returns a reference, which must outlive the call.
    static const nlohmann::json kNone;
    const nlohmann::json* at = &root;
    for (const char* key : path) {
        // The checks run in this order because a const lookup with [] needs an object that has the
        // key. For {"Ads":{"MoPub":{}}} and the path Ads, MoPub, Android, the walk stops at the
        // last key and returns the null value.
        if (!at->is_object() || !at->contains(key) || !(*at)[key].is_object()) return kNone;
        at = &(*at)[key];
    }
    return *at;
}

}  // namespace

const nlohmann::json& QLNServicesConstants::ConfigJson() { return Document(); }

bool QLNServicesConstants::Init() {
    auto text = LoadTextResource(kServicesConfigResource);
    if (!text) {
        Fail("the resource is missing");
        return false;
    }
    return InitFromText(*text);
}

bool QLNServicesConstants::InitFromText(const std::string& configText) {
    using namespace ServicesConfigReader;
    // The false argument turns off parse exceptions: bad syntax comes back as a discarded value,
    // tested next.
    auto doc = nlohmann::json::parse(configText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail("it is not a JSON object");
        return false;
    }
    // Everything is built into locals first, so an exception from any section reaches the handler
    // before a published pointer has changed.
    try {
        auto app = std::make_shared<AppConfig>(Section(doc, "App"));
        auto defaults = std::make_shared<DefaultValues>(Section(doc, "DefaultValues"));
        auto privacy = std::make_shared<PrivacyConfig>(Section(doc, "PermissionLinks"));
        auto rateUs = std::make_shared<RateUsConfig>(Section(doc, "RateUsLinks"));
        auto instagram = std::make_shared<InstagramConfig>(Section(doc, "InstagramLinks"));
        auto pns = std::make_shared<PNSConfig>();
        pns->Environment = PNS_ENVIRONMENT;
        pns->PopulateData(Section(doc, "PNS.Android"));
        auto iap = std::make_shared<IAPConfig>(Section(doc, "IAP.Android"));
        // The advertising sections may be missing in part or whole: what is missing is left out.
        auto mopub = std::make_shared<MoPubConfig>(OptionalSection(doc, {"Ads", "MoPub", "Android"}));
        auto ironSource = std::make_shared<IronSourceConfiig>(OptionalSection(doc, {"Ads", "IronSource", "Android"}));
        // Only a complete configuration is published.
        APP_CONFIG = app;
        DEFAULT_VALUES = defaults;
        PRIVACY_CONFIG = privacy;
        RATE_US_CONFIG = rateUs;
        INSTAGRAM_CONFIG = instagram;
        PNS_CONFIG = pns;
        IAP_CONFIG = iap;
        MOPUB_CONFIG = mopub;
        IRONSOURCE_CONFIG = ironSource;
        // The move comes last because the sections above are read from doc.
        Document() = std::move(doc);
    } catch (const std::exception& e) {
        Fail(e.what());
        return false;
    }
    // Runs only after publication, so the remote intake finds the configuration objects already
    // set.
    if (Installed<RemoteValues>::Get().HasFetchCompleted()) OnRemoteConfigLoaded();
    else Installed<RemoteValues>::Get().AddOnRemoteConfigLoaded([] { OnRemoteConfigLoaded(); });
    return true;
}
