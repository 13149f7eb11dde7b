// The tracking-consent primer: closed on this platform, and its states once the gate opens.
#include <gtest/gtest.h>

#include "core/QLNGameConstants.h"
#include "engine/Prefs.h"
#include "services/AppTrackingTransparency.h"
#include "support/GameBootFixture.h"

namespace {
using namespace QLN::ATT;
using C = QLNGameConstants;

// Takes the tracking-consent primer through showing, denial, acceptance and its maximum count
// inside a booted game. Start opens the version gate, picks the layout through Source and runs
// CheckATT; the tests then tap a button and read the state and count back from the model. Both
// values live in preferences, so they carry over from one start to the next within a test. The
// platform's own denial is a replaceable static function, which has to be put back after each
// test.
class TrackingPrimer : public GameBootFixture {
protected:
    static constexpr const char* kView = "Primer/AppTrackingTransparency/View";
    void BeforeFirstBoot() override { C::ATTSessionCount = 3; }
    void AddServices(const Keep& keep) override { primer = &BuildAppTrackingPrimer(keep("Primer"), skin); }
    void AfterLastShutdown() override {
        C::ATTSessionCount = 3;
        AppTrackingTransperencyController::platformDenied = [] { return false; };
    }
    // One start of the game past the gate, from the given source.
    void Start(ATTPrimerSource source) {
        primer->Model.validVersionForTests = true;
        primer->Model.Source = source;
        primer->CheckATT();
        harness.Step(2);
    }
    int State() const { return primer->Model.AppTrackingTransparencyState(); }
    int Shown() const { return primer->Model.AppTrackingTransparencyPopUpCount(); }
    ATTSkin skin;
    AppTrackingTransparencyApplication* primer = nullptr;
};

TEST_F(TrackingPrimer, OnThisPlatformCheckingShowsNothingAndWritesNothing) {
    ASSERT_EQ(AppTrackingTransparencyApplication::Instance(), primer);
    EXPECT_FALSE(primer->Model.IsValidVersion());
    primer->CheckATT();
    harness.Step(2);
    EXPECT_FALSE(Showing(kView));
    // Looks for the keys themselves, so even a default value written out would fail.
    for (const char* key :
         {"AppTrackingTransparencyState", "AppTrackingTransparencyPopUpCount", "AppTrackingTransparencySession"})
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    EXPECT_TRUE(Events("display_att_popup_custom").empty());
}

TEST_F(TrackingPrimer, DeniedUntilTheMaximumThenDoneAndAcceptedIsFinal) {
    C::SessionCount(7);
    Start(ATTPrimerSource::GDPR);
    ASSERT_TRUE(Showing(std::string(kView) + "/GdprView"));
    EXPECT_FALSE(Showing(std::string(kView) + "/GameOverView"));
    EXPECT_EQ(State(), static_cast<int>(ATTPrimerState::Show));
    // The showing records the game's session count, 7 here, in the model.
    EXPECT_EQ(primer->Model.AppTrackingTransparencySession(), 7);
    // The first start already ran above, so the loop calls Start only for 2 and 3. Start 1 uses
    // the GDPR layout, the later ones the game-over layout.
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        if (start > 1) Start(ATTPrimerSource::GameOver);
        const std::string layout = std::string(kView) + (start > 1 ? "/GameOverView" : "/GdprView");
        ASSERT_TRUE(Showing(layout));
        EXPECT_EQ(Shown(), start);
        // This holds on start 3 too, when the count is already 3: reaching the maximum is not
        // enough, the last showing must also be answered.
        EXPECT_TRUE(primer->Controller.CanShow());
        ASSERT_TRUE(harness.Tap(layout + "/Deny"));
        harness.Step(2);
        EXPECT_FALSE(Showing(layout));
        EXPECT_EQ(State(), static_cast<int>(ATTPrimerState::Denied));
    }
    EXPECT_TRUE(primer->Model.IsCompleted());
    EXPECT_FALSE(primer->Controller.CanShow());
    Start(ATTPrimerSource::GDPR);  // a fourth start shows nothing
    EXPECT_FALSE(Showing(std::string(kView) + "/GdprView"));
    EXPECT_EQ(Shown(), 3);
    const auto events = Events("display_att_popup_custom");
    // 3 starts times 2 events gives 6; the fourth start must add none.
    ASSERT_EQ(events.size(), 6u);  // shown and tap at each of the three starts
    // Kept in preferences: a new model reads the same.
    AppTrackingData reread;
    EXPECT_TRUE(reread.IsCompleted());

    // Accepted ends it at once, whatever the count.
    primer->Model.AppTrackingTransparencyState(0);
    // With the count back at 0, one showing stays below the maximum, so only the acceptance can
    // complete the primer.
    primer->Model.AppTrackingTransparencyPopUpCount(0);
    Start(ATTPrimerSource::GDPR);
    ASSERT_TRUE(harness.Tap(std::string(kView) + "/GdprView/Allow"));
    harness.Step(2);
    EXPECT_EQ(State(), static_cast<int>(ATTPrimerState::Accepted));
    EXPECT_TRUE(primer->Model.IsCompleted());
    Start(ATTPrimerSource::GDPR);
    EXPECT_FALSE(Showing(std::string(kView) + "/GdprView"));
}

TEST_F(TrackingPrimer, AMaximumLoweredBelowTheCountShownEndsItAndAPlatformDenialBlocksIt) {
    primer->Model.AppTrackingTransparencyState(static_cast<int>(ATTPrimerState::Denied));
    primer->Model.AppTrackingTransparencyPopUpCount(5);
    primer->Model.MaxDisplayCount = 2;  // lowered remotely after five showings
    // The count of 5 has already passed the maximum of 2, so a test for equality would never end
    // the primer.
    EXPECT_TRUE(primer->Model.IsCompleted());
    Start(ATTPrimerSource::GDPR);
    EXPECT_FALSE(Showing(std::string(kView) + "/GdprView"));
    EXPECT_EQ(Shown(), 5);

    primer->Model.AppTrackingTransparencyState(0);
    primer->Model.AppTrackingTransparencyPopUpCount(0);
    // State and count are cleared while the maximum stays 2, which makes showing possible again.
    // The denial below is then the only thing that changed.
    EXPECT_TRUE(primer->Controller.CanShow());
    AppTrackingTransperencyController::platformDenied = [] { return true; };
    EXPECT_FALSE(primer->Controller.CanShow());
}

}  // namespace
