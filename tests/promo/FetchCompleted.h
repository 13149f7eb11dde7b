#pragma once
// The remote configuration as if a fetch had completed, over the game's values: the
// promotion downloads wait for a completed fetch before they ask for anything.
#include <functional>
#include <string>
#include <utility>

#include "core/Installed.h"
#include "core/RemoteValues.h"

class FetchCompleted final : public RemoteValues {
public:
    FetchCompleted() : m_real(Installed<RemoteValues>::Get()) {}
    bool HasFetchCompleted() override { return true; }
    void AddOnRemoteConfigLoaded(std::function<void()> callback) override {
        m_real.AddOnRemoteConfigLoaded(std::move(callback));
    }
    bool HasValue(const std::string& key) override { return m_real.HasValue(key); }
    int FetchInt(const std::string& key, int def) override { return m_real.FetchInt(key, def); }
    float FetchFloat(const std::string& key, float def) override { return m_real.FetchFloat(key, def); }
    std::string FetchString(const std::string& key, const std::string& def) override {
        return m_real.FetchString(key, def);
    }

private:
    RemoteValues& m_real;
};
