// The not-responding tracer once its settings name an agent: the client's settings by
// sandbox, breadcrumbs only after the next frame, custom data on every report, and a
// stall written as a report file in the state folder.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "analytics/ANRTracer.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "support/TempDir.h"

namespace {

class ANRTracerStarted : public ::testing::Test {
protected:
    void SetUp() override {
        // The tracer is reached through static calls, so its state outlives a test; resetting here
        // and in TearDown keeps one test's client and agent out of the next.
        ANRTracer::ResetForTests();
        std::ofstream(content / "ANRTracerConfig.json")
            << R"({"currentConfig":{"appKey":"key-123","agentType":"BUGSNAG"}})";
        // Both folders are set before the test body calls Initialize, which takes the agent from
        // the settings file just written.
        engine::Paths::SetContent(content.Path());
        engine::Paths::SetState(state.Path());
    }
    void TearDown() override { ANRTracer::ResetForTests(); }
    testing_support::TempDir content, state;
};

TEST_F(ANRTracerStarted, ProductionAndSandboxDifferInBreadcrumbsAndStage) {
    ANRTracer::Initialize(false);
    ASSERT_NE(ANRTracer::TracerAgent(), nullptr);
    EXPECT_EQ(ANRTracer::TracerAgent()->Type(), ANRTracer::AgentType::BUGSNAG);
    EXPECT_EQ(ANRTracer::Client().Config().maximumBreadcrumbs, 50);
    EXPECT_EQ(ANRTracer::Client().Config().releaseStage, "production");
    // Called again with no reset between, so the new flag has to replace the client's settings: 50
    // breadcrumbs become 100.
    ANRTracer::Initialize(true);
    EXPECT_EQ(ANRTracer::Client().Config().maximumBreadcrumbs, 100);
    EXPECT_EQ(ANRTracer::Client().Config().releaseStage, "development");
}

TEST_F(ANRTracerStarted, BreadcrumbsCountFromTheNextFrameAndAStallIsReported) {
    engine::Harness h;
    ANRTracer::Initialize(false);
    auto* agent = ANRTracer::TracerAgent();
    ASSERT_NE(agent, nullptr);
    // Logged before the first step, while the agent is not yet initialised; the list expected
    // below shows that it is dropped, not held back.
    agent->LogBreadCrumb("same frame");
    EXPECT_FALSE(agent->IsInitialised());
    h.Step();
    EXPECT_TRUE(agent->IsInitialised());
    agent->LogBreadCrumb("opened store");
    agent->LogCustomData("a", {{"k", "1"}});
    agent->LogCustomData("b", {{"k", "2"}});
    EXPECT_EQ(ANRTracer::Client().Breadcrumbs(), std::deque<std::string>{"opened store"});
    // The two OnFrame calls bracket the stall: the clock moves 8 s between them, and that gap
    // gives exactly one report.
    ANRTracer::OnFrame();
    h.Clock().Advance(8.0);  // the main thread stood still for 8 s
    h.Step();
    ANRTracer::OnFrame();
    ASSERT_EQ(ANRTracer::Client().Reports().size(), 1u);
    const auto file = ANRTracer::Client().Reports()[0];
    EXPECT_EQ(file.parent_path(), state.Path());
    std::ifstream in(file);
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_EQ(report["kind"], "not_responding");
    EXPECT_EQ(report["breadcrumbs"], nlohmann::json::array({"opened store"}));
    EXPECT_EQ(report["metadata"]["a"]["k"], "1");
    EXPECT_EQ(report["metadata"]["b"]["k"], "2");
    std::ifstream raw(file);
    // The raw text is searched, so the key would be found under whatever field it was written.
    const std::string text((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("key-123"), std::string::npos);  // the key is never written out
}

}  // namespace
