#pragma once
// Frames as in a window while a picture decodes on a worker: nobody waits for the decode, so
// the image must hold its built-in picture or the pixels already in at every frame, never a
// clear sprite.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "engine/Harness.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace testing_support {

// Runs `show` (which starts the picture and answers the image it goes to), then frames until
// no decode is left and one frame more to put the last pixels in; the frames wait for decodes
// again afterwards, as the rest of a test expects.
inline void ShowWhileDecoding(engine::Harness& harness, const std::shared_ptr<engine::Sprite>& builtIn,
                              const std::function<engine::Image*()>& show) {
    engine::PictureDecodes::WaitEachFrame(false);
    engine::Image* image = show();
    // Bounded by the clock, not by a count of frames: a fast build on a loaded machine runs
    // many frames while one decode waits for a core.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (engine::PictureDecodes::Pending() > 0 && std::chrono::steady_clock::now() < until) {
        ASSERT_TRUE(image->sprite);
        if (image->sprite != builtIn) {
            EXPECT_TRUE(engine::PictureDecodes::IsShown(*image->sprite));
        }
        harness.Step();
    }
    harness.Step();
    engine::PictureDecodes::WaitEachFrame(true);
}

}  // namespace testing_support
