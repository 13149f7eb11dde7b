// Pressed pointers read as touches each frame: began, moved while pressed, ended; with
// multi-touch off only the first finger down is reported until it lifts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Harness.h"
#include "engine/Input.h"

using namespace engine;

namespace {

std::string Phases() {
    std::string out;
    for (const Touch& t : Input::Touches()) {
        out += std::to_string(t.fingerId);
        out += t.phase == TouchPhase::Began ? "b" : t.phase == TouchPhase::Moved ? "m" : "e";
        out += " ";
    }
    return out;
}

TEST(TouchInput, PressedPointersReadAsTouchesOfTheirFrame) {
    Harness h;
    Input::InjectPointerMove({10, 10});  // hovering: no touch
    h.Step();
    EXPECT_EQ(Phases(), "");
    Input::InjectPointerDown({100, 200});
    Input::InjectPointerDown({300, 400}, 1);
    h.Step();
    EXPECT_EQ(Phases(), "0b 1b ");
    EXPECT_EQ(Input::Touches()[1].position, (Vec2{300, 400}));
    h.Step();
    EXPECT_EQ(Phases(), "") << "a frame's touches only";
    Input::InjectPointerMove({120, 200});
    Input::InjectPointerUp({130, 210});
    Input::InjectPointerUp({300, 400}, 1);
    h.Step();
    EXPECT_EQ(Phases(), "0m 0e 1e ");
    EXPECT_EQ(Input::Touches()[1].position, (Vec2{130, 210}));
}

TEST(TouchInput, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    Harness h;
    Input::SetMultiTouchEnabled(false);
    Input::InjectPointerDown({100, 200}, 3);
    Input::InjectPointerDown({300, 400}, 4);
    h.Step();
    EXPECT_EQ(Phases(), "3b ");
    Input::InjectPointerMove({310, 400}, 4);
    Input::InjectPointerUp({110, 200}, 3);
    h.Step();
    EXPECT_EQ(Phases(), "3e ");
    Input::InjectPointerUp({320, 400}, 4);  // pressed while another finger was down: ignored
    Input::InjectPointerDown({50, 50}, 4);
    h.Step();
    EXPECT_EQ(Phases(), "4b ") << "the next first finger";
    Input::SetMultiTouchEnabled(true);
}

}  // namespace
