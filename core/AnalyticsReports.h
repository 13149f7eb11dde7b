#pragma once
// The analytics calls the data layer makes. The analytics layer implements it
// (analytics/DataLayerReports.cpp); the start-up installs it (shell/InstallServices.cpp)
// and Installed<AnalyticsReports>::Get() asks it.
#include <string>

class AnalyticsReports {
public:
    virtual ~AnalyticsReports() = default;

    // Queues one text parameter of an event; with send true, logs the event with what is queued.
    virtual void LogFireBaseEvent(const std::string& event, const std::string& param, const std::string& value,
                                  bool send) = 0;
    // The same with a whole-number parameter.
    virtual void LogFireBaseEvent(const std::string& event, const std::string& param, int value, bool send) = 0;
    // Sets a user property to a whole number.
    virtual void UserProperty(const std::string& name, int value) = 0;
    // The count of paid rewarded videos: at 5, 10, 20, ... 100 the milestone event
    // "watch_rewarded_ads_<count>" and its attribution; other counts send nothing.
    virtual void WatchRewardsAdsCount(int rewardAdsWatched) = 0;
    // A save or a level refused for want of free space (action "shown", source where).
    virtual void TriggerDiskSpaceFullEvent(const std::string& action, const std::string& source) = 0;
};
