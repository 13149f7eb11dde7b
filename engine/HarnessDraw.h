#pragma once
// Drawing for the test harness: a headless display attached to the harness's
// application, frame capture, image comparison and reading a label's shown text.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Display.h"
#include "engine/render/PixelImage.h"

namespace engine {

class Harness;

class HarnessDraw {
public:
    // A headless target of width x height attached to the harness. Frames are drawn when
    // captured, or every step once the harness's application draws every frame.
    explicit HarnessDraw(Harness& harness, int width = kDefaultHeadlessWidth, int height = kDefaultHeadlessHeight,
                         float dpi = kDefaultDpi);
    ~HarnessDraw();
    Display& GetDisplay() { return *m_display; }

    // The current frame (drawn afresh from the scenes as they are now).
    PixelImage CaptureFrame();
    PixelImage CaptureFrame(const PixelRect& pixels);
    // Pixels differing by more than channelTolerance (see CompareImages).
    static ImageDiff Compare(const PixelImage& a, const PixelImage& b, int channelTolerance);
    // The shown text of the label on the object at path ("Scene/Root/child"); empty and
    // an error line if there is no such object or it has no label.
    std::string LabelText(std::string_view path);

private:
    Harness& m_harness;
    std::unique_ptr<Display> m_display;
};

}  // namespace engine
