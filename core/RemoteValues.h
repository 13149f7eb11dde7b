#pragma once
// The fetched remote configuration as the data layer reads it. The remote-configuration
// client (content/) implements it (content/ContentServices.cpp); the start-up installs it
// (shell/InstallServices.cpp) and Installed<RemoteValues>::Get() asks it.
#include <functional>
#include <string>

class RemoteValues {
public:
    virtual ~RemoteValues() = default;

    // A fetch has completed and its values are active.
    virtual bool HasFetchCompleted() = 0;
    // Calls back once the fetched values are active (every time a fetch activates).
    virtual void AddOnRemoteConfigLoaded(std::function<void()> callback) = 0;
    // The active values have the key.
    virtual bool HasValue(const std::string& key) = 0;
    // The key's value as a whole number / number / text; def when absent or not of that form.
    virtual int FetchInt(const std::string& key, int def) = 0;
    virtual float FetchFloat(const std::string& key, float def) = 0;
    virtual std::string FetchString(const std::string& key, const std::string& def) = 0;
};
