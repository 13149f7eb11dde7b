#pragma once
// Frames as in a window while a picture decodes on a worker: nobody waits for the decode, so
// the image must hold its built-in picture or the pixels already in at every frame, never a
// clear sprite.
#include <gtest/gtest.h>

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
    for (int frames = 0; frames < 600 && engine::PictureDecodes::Pending() > 0; ++frames) {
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
