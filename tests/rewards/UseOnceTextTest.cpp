// The labels of a free-video item's time-limited unlock: its length by the largest unit of
// at least one, and the caption's key by the mode.
#include <gtest/gtest.h>

#include "rewards/UseOnceText.h"

namespace {

TEST(UseOnceText, TheLengthReadsInTheLargestUnitOfAtLeastOne) {
    const struct Case {
        int seconds;
        const char* text;
    } cases[] = {
        {86400, "1 Day"},  {129600, "1.5 Days"}, {259200, "3 Days"}, {7200, "2 Hrs"}, {3600, "1 Hr"},
        {5400, "1.5 Hrs"}, {1800, "30 Mins"},    {60, "1 Min"},      {30, "0.5 Min"},
    };
    for (const Case& c : cases) EXPECT_EQ(UseOnceText::DurationText(c.seconds), c.text) << c.seconds;
}

TEST(UseOnceText, TheCaptionSaysUseOnceInTheUseOnceModeAndFreeForOtherwise) {
    EXPECT_STREQ(UseOnceTextHandler::KeyFor(0), "useonce_text");
    EXPECT_STREQ(UseOnceTextHandler::KeyFor(86400), "buyforfree_text");
}

}  // namespace
