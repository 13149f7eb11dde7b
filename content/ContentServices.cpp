/*
 * Forwards what the layers below ask for to the content layer's managers, so those layers depend
 * on abstract interfaces alone. Three final classes in the unnamed namespace implement the
 * interfaces, and the accessors at the end are the way to reach them from outside. The adapters
 * hold no data, so each answer reflects the managers' state at the moment of the call. Only the
 * analytics adapter adds decisions of its own, for when a manager does not exist yet.
 */
#include "content/ContentServices.h"

#include "analytics/ContentQueries.h"
#include "content/BundleLocations.h"
#include "content/DateMaster.h"
#include "content/NetworkManager.h"
#include "content/RemoteConfigManager.h"
#include "content/ServerTimeManager.h"
#include "core/DataServices.h"
#include "core/RemoteValues.h"
#include "ui/TextLocalization.h"

namespace {

class Services final : public DataServices {
public:
    int64_t ServerNow() override { return ServerTimeManager::NOW(); }
    std::string Text(const std::string& key) override { return TextLocalization::GetText(key); }
    std::optional<std::filesystem::path> PersistentBundlePath(const std::string& name) override {
        return bundle_locations::PersistentPath(name);
    }
    void SelectLanguage(const std::string& language) override { TextLocalization::SelectLanguage(language); }
    std::string CurrentLanguage() override { return TextLocalization::CurrentLanguage(); }
};

class Values final : public RemoteValues {
    using RC = RemoteConfigManager;

public:
    bool HasFetchCompleted() override { return RC::HasFetchCompleted(); }
    void AddOnRemoteConfigLoaded(std::function<void()> callback) override {
        RC::AddOnRemoteConfigLoaded(std::move(callback));
    }
    bool HasValue(const std::string& key) override { return RC::HasValue(key); }
    int FetchInt(const std::string& key, int def) override { return RC::FetchInt(key, def); }
    float FetchFloat(const std::string& key, float def) override { return RC::FetchFloat(key, def); }
    std::string FetchString(const std::string& key, const std::string& def) override {
        return RC::FetchString(key, def);
    }
};

class Queries final : public ContentQueries {
public:
    // Without a DateMaster the answer is 1.0, the same count returnDays gives on the first day:
    // trunc(0) + 1.
    double DaysSinceFirstDate() override { return DateMaster::instance ? DateMaster::instance->returnDays() : 1.0; }
    int AddInternetStatusListener(std::function<void(int)> listener) override {
        // With no NetworkManager the listener is dropped, not queued, and -1 tells the caller that
        // nothing was registered.
        if (!NetworkManager::instance) return -1;
        return NetworkManager::AddOnInternetStatusChanged(std::move(listener));
    }
    void RemoveInternetStatusListener(int id) override { NetworkManager::RemoveOnInternetStatusChanged(id); }
};

}  // namespace

DataServices& ContentDataServices() {
    // Built on the first call and shared by later ones, so callers may keep the reference but must
    // not delete it.
    static Services services;
    return services;
}

RemoteValues& RemoteConfigValues() {
    static Values values;
    return values;
}

ContentQueries& ContentQueriesForAnalytics() {
    static Queries queries;
    return queries;
}
