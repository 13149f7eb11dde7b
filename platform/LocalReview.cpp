#include "platform/LocalReview.h"

namespace platform {
namespace {
ReviewMode g_mode = ReviewMode::Normal;
}

std::optional<ReviewMode> ParseReviewMode(std::string_view text) {
    if (text.empty() || text == "normal") return ReviewMode::Normal;
    if (text == "fail-request") return ReviewMode::FailRequest;
    if (text == "fail-launch") return ReviewMode::FailLaunch;
    return std::nullopt;
}

void LocalReview::SetMode(ReviewMode mode) { g_mode = mode; }
ReviewMode LocalReview::Mode() { return g_mode; }

}  // namespace platform
