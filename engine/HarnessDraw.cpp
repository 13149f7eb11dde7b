/*
 * Gives a test harness a picture to check: it creates a headless Display, attaches it to the
 * harness's application and passes captures on to it. Label text is read from the object tree
 * through Harness::Find, not from pixels.
 */
#include "engine/HarnessDraw.h"

#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"

namespace engine {

HarnessDraw::HarnessDraw(Harness& harness, int width, int height, float dpi) : m_harness(harness) {
    DisplayOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    o.dpi = dpi;
    std::string error;
    m_display = Display::Create(o, error);
    // Without a display no capture could work, so the process stops here and m_display is non-null
    // in every other method.
    if (!m_display) {
        Log::Error("[Harness:] no headless display: " + error);
        std::abort();
    }
    m_display->Attach(harness.App());
}

HarnessDraw::~HarnessDraw() = default;

PixelImage HarnessDraw::CaptureFrame() { return m_display->CaptureFrame(); }
PixelImage HarnessDraw::CaptureFrame(const PixelRect& pixels) { return m_display->CaptureFrame(pixels); }

ImageDiff HarnessDraw::Compare(const PixelImage& a, const PixelImage& b, int channelTolerance) {
    return CompareImages(a, b, channelTolerance);
}

std::string HarnessDraw::LabelText(std::string_view path) {
    GameObject* go = m_harness.Find(path);
    // Takes the first Label on the object itself; children are not searched.
    Label* label = go ? go->GetComponent<Label>() : nullptr;
    if (!label) {
        Log::Error("[Harness:] no label at " + std::string(path));
        return {};
    }
    return label->FinalText();
}

}  // namespace engine
