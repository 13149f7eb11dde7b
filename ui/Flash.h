#pragma once
// A white camera-flash overlay: a request (doCameraFlash) shows the image at full alpha and
// fades it out over flashTimelength seconds. A request during a flash is dropped.
#include "engine/Component.h"

namespace engine {
class Image;
}

class Flash : public engine::Behaviour {
public:
    float flashTimelength = 0.2f;
    bool doCameraFlash = false;           // set by the screen that wants a flash
    engine::Image* flashImage = nullptr;  // nullptr: the image on this object
    float startTime = 0.0f;
    bool flashing = false;

    // Starts one flash now.
    void CameraFlash();

    void Start() override;   // the overlay starts see-through
    void Update() override;  // takes a request when no flash runs

private:
    engine::Routine FadeOut();
    void SetAlpha(float alpha);
};
