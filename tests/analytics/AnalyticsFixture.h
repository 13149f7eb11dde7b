#pragma once
// Analytics tests: a fresh memory sink, an empty dispatch and catalogue state, fakes of
// what the catalogue asks the layers above it, and a data root with a chosen game mode for
// the context values.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AnalyticsFakes.h"
#include "analytics/AdjustEventHandler.h"
#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDatas.h"

// One expected parameter: name, then its typed value.
struct P {
    std::string name;
    AnalyticsValue value;
};
inline AnalyticsValue I(int64_t v) { return AnalyticsValue::Int(v); }
inline AnalyticsValue F(double v) { return AnalyticsValue::Float(v); }

inline std::string Describe(const std::vector<AnalyticsParameter>& params) {
    std::string s;
    for (const auto& [k, v] : params) s += k + "(" + v.TypeName() + ")=" + v.Text() + "; ";
    return s;
}
inline std::string Describe(const std::vector<P>& params) {
    std::string s;
    for (const auto& p : params) s += p.name + "(" + p.value.TypeName() + ")=" + p.value.Text() + "; ";
    return s;
}
inline bool Same(const std::vector<AnalyticsParameter>& got, const std::vector<P>& want) {
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i].first != want[i].name || !(got[i].second == want[i].value)) return false;
    return true;
}

// The fakes of the running AnalyticsTest (for the setups of case tables).
inline AnalyticsFakes*& CurrentFakes() {
    static AnalyticsFakes* fakes = nullptr;
    return fakes;
}
inline AnalyticsFakes& Fakes() { return *CurrentFakes(); }

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFreshFakes();
        GAHelper::ClearPendingForTests();
        QLNFireBaseEvents::ResetForTests();
        AdjustEventHandler::ResetForTests();
        Analytics::SetSink(&sink);
        m_datas = std::make_unique<GameDatas>();
        GameDatas::instance = m_datas.get();
        m_datas->gameMode = GameMode::SinglePlayer;
    }
    void TearDown() override {
        Analytics::SetSink(nullptr);
        GameDatas::instance = nullptr;
        GAHelper::ClearPendingForTests();
        QLNFireBaseEvents::ResetForTests();
        AdjustEventHandler::ResetForTests();
        CurrentFakes() = nullptr;
        m_fakes.reset();
    }
    GameDatas& Datas() { return *m_datas; }
    // Installs fresh fakes over whatever is installed now (again after an InstallServices).
    void InstallFreshFakes() {
        CurrentFakes() = nullptr;
        m_fakes.reset();
        m_fakes.emplace();
        CurrentFakes() = &*m_fakes;
    }
    MemoryAnalyticsSink sink;

private:
    std::optional<AnalyticsFakes> m_fakes;
    std::unique_ptr<GameDatas> m_datas;
};
