#pragma once
// Opening a web address for the player (privacy, terms, the feedback form, rating, push and
// promotion links). When no browser opener can be started the player is told so by a short
// banner over every screen ("The page could not be opened ..."), in place of nothing at all.
#include <string>

#include "engine/Component.h"

namespace ui {

// Hands url to the browser (engine::Links::Open). False when it could not, or when url is no
// web address: the banner shows.
bool OpenLink(const std::string& url);

// The banner that says a page could not be opened; it goes after kShowSeconds or a tap.
class LinkNotice : public engine::Behaviour {
public:
    static constexpr const char* kTextKey = "link_open_failed";  // no browser opener
    static constexpr const char* kNotAPageKey = "link_refused";  // no web address behind the link
    static constexpr float kShowSeconds = 4.0f;
    static inline LinkNotice* Instance = nullptr;

    // Builds the banner in the persistent scene, or restarts the one showing.
    static LinkNotice& Show(const char* textKey = kTextKey);

    void Update() override;
    void OnDestroy() override;

private:
    float m_shownFor = 0;
};

}  // namespace ui
