/*
 * Passes the data layer's reports on unchanged: plain events and user properties go to GAHelper,
 * the rewarded-video count and the disk-space event to QLNFireBaseEvents.
 */
#include "analytics/DataLayerReports.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/AnalyticsReports.h"

namespace {

class Reports final : public AnalyticsReports {
public:
    void LogFireBaseEvent(const std::string& event, const std::string& param, const std::string& value,
                          bool send) override {
        GAHelper::LogFireBaseEvent(event, param, value, send);
    }
    void LogFireBaseEvent(const std::string& event, const std::string& param, int value, bool send) override {
        GAHelper::LogFireBaseEvent(event, param, value, send);
    }
    void UserProperty(const std::string& name, int value) override { GAHelper::UserProperty(name, value); }
    void WatchRewardsAdsCount(int rewardAdsWatched) override {
        QLNFireBaseEvents::WatchRewardsAdsCount(rewardAdsWatched);
    }
    void TriggerDiskSpaceFullEvent(const std::string& action, const std::string& source) override {
        QLNFireBaseEvents::TriggerDiskSpaceFullEvent(action, source);
    }
};

}  // namespace

// Built on the first call and kept until the process ends. The object has no state of its own, so
// callers can share the reference and must not delete it.
AnalyticsReports& DataLayerReports() {
    static Reports reports;
    return reports;
}
