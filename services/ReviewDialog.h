#pragma once
// The in-app review on this desktop: a small dialog of the game's own, "Enjoying the
// game?" with five stars, drawn over the game. Launching the flow opens it and it answers
// "launched" when the player closes it; the stars stay on this machine (a preference).
// The developer modes make the request or the launch fail instead.
#include <optional>
#include <string>

#include "core/GameManager.h"

class ReviewDialog {
public:
    static constexpr const char* kObjectName = "ReviewDialog";
    static constexpr const char* kStarsPref = "review_dialog_stars";
    static void Open();
    static void Close();
    static bool IsOpen();
};

class ReviewDialogClient : public QLN::ReviewClient {
public:
    void RequestReviewFlow() override {}
    std::optional<std::string> PollRequest() override;
    void LaunchReviewFlow() override;
    std::optional<std::string> PollLaunch() override;

private:
    bool m_launched = false;
};
