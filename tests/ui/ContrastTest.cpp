// The contrast ratio of a text colour against what is behind it.
#include <gtest/gtest.h>

#include "ui/Contrast.h"
#include "ui/ScreenKit.h"

namespace {

using engine::Color;

TEST(Contrast, RatiosOfKnownPairsAndTheGameTextColours) {
    struct Case {
        const char* what;
        Color text, behind;
        float low, high;  // the ratio lies in [low, high]
    };
    const Case cases[] = {
        {"black on white", {0, 0, 0, 1}, {1, 1, 1, 1}, 20.99f, 21.01f},
        {"white on black", {1, 1, 1, 1}, {0, 0, 0, 1}, 20.99f, 21.01f},
        {"the same colour", {0.5f, 0.2f, 0.7f, 1}, {0.5f, 0.2f, 0.7f, 1}, 1.0f, 1.0f},
        {"mid grey on white", {0.4663f, 0.4663f, 0.4663f, 1}, {1, 1, 1, 1}, 4.45f, 4.55f},
        {"transparent text shows only what is behind", {0, 0, 0, 0}, {1, 1, 1, 1}, 1.0f, 1.0f},
        {"half faded black on white", {0, 0, 0, 0.5f}, {1, 1, 1, 1}, 3.9f, 4.1f},
        {"ink on paper", ui::colors::kInk, ui::colors::kPaper, ui::kReadableContrast, 21},
        {"rose text on paper", ui::colors::kRoseText, ui::colors::kPaper, ui::kReadableContrast, 21},
        {"rose text on the backdrop", ui::colors::kRoseText, ui::colors::kBackdrop, ui::kReadableContrast, 21},
        {"the accent rose is not for text on paper", ui::colors::kRose, ui::colors::kPaper, 1, ui::kReadableContrast},
    };
    for (const Case& c : cases) {
        const float ratio = ui::ContrastRatio(c.text, c.behind);
        EXPECT_GE(ratio, c.low) << c.what;
        EXPECT_LE(ratio, c.high) << c.what;
    }
}

}  // namespace
