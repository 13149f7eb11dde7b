#pragma once
// The in-app review on this desktop: the game's own small "Enjoying the game?" dialog.
// A developer mode makes the flow request or the launch fail, so both failure branches
// can be reached.
#include <optional>
#include <string_view>

namespace platform {

enum class ReviewMode { Normal, FailRequest, FailLaunch };
// "normal" (or empty), "fail-request", "fail-launch"; nullopt for anything else.
std::optional<ReviewMode> ParseReviewMode(std::string_view text);

class LocalReview {
public:
    static void SetMode(ReviewMode mode);
    static ReviewMode Mode();
    // The error names the two steps answer with in the failure modes.
    static constexpr const char* kRequestError = "REVIEW_REQUEST_REFUSED";
    static constexpr const char* kLaunchError = "REVIEW_LAUNCH_REFUSED";
};

}  // namespace platform
