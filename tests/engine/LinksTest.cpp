// Only plain web addresses are opened; anything else is refused before a program starts.
#include <gtest/gtest.h>

#include "engine/Links.h"
#include "engine/Log.h"

namespace {

TEST(Links, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://127.0.0.1:8080/more-games?x=1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"", false},
    };
    engine::Links::ClearOpened();
    engine::LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Links::IsOpenable(c.url), c.openable) << c.url;
        EXPECT_EQ(engine::Links::Open(c.url), c.openable) << c.url;
    }
    // Tests record instead of opening: exactly the two good addresses, in order.
    ASSERT_EQ(engine::Links::Opened().size(), 2u);
    EXPECT_EQ(engine::Links::Opened()[0], "https://example.org/privacy");
    EXPECT_EQ(log.Count("[Links:] refused to open an address that is not http or https"), 9);
}

}  // namespace
