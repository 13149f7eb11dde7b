#pragma once
// What every journey shares: a fresh data folder, the local content server in this process
// (its world clock moved only by the journey) and the game binary started on them, plus the
// steps several journeys take the same way.
#include <gtest/gtest.h>

#include <string>

#include "support/JourneyDriver.h"
#include "support/LocalContentServer.h"
#include "support/TempDir.h"

namespace journeys {

using testing_support::AtPath;
using testing_support::Holding;
using testing_support::JourneyFailure;
using testing_support::JourneyGame;
using testing_support::JourneyOptions;
using testing_support::Key;
using testing_support::Named;
using testing_support::Shown;

inline constexpr const char* kEnglish = "en_US.UTF-8";
inline constexpr const char* kArabic = "ar_SA.UTF-8";

class Journey : public ::testing::Test {
protected:
    void SetUp() override {
        m_url = m_server.Start();
        ASSERT_FALSE(m_url.empty()) << "the local content server did not start";
    }
    // Options for a game on this journey's data folder, named after the test.
    JourneyOptions Options(const std::string& locale = kEnglish) const {
        JourneyOptions o;
        o.dataDir = m_dir.Path() / "data";
        o.serverUrl = m_url;
        o.locale = locale;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        o.name = std::string(info->test_suite_name()) + "." + info->name();
        return o;
    }
    testing_support::LocalContentServer& Server() { return m_server; }
    const std::filesystem::path& DataDir() const { return m_dataDir; }

    testing_support::TempDataDir m_dir;  // also points the server at the source tree's content
    std::filesystem::path m_dataDir = m_dir.Path() / "data";

private:
    testing_support::LocalContentServer m_server;
    std::string m_url;
};

// The first start's consent popup, agreed to.
inline void AgreeToConsent(JourneyGame& game) {
    game.Step("consent: agree");
    game.Tap(Named("AgreeButton"), 3000);
}

}  // namespace journeys
