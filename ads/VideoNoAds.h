#pragma once
// Ad-free play earned with rewarded videos: the panel shows how many of the required videos
// the player has watched ("12/400") with a bar and a button that plays one more; at the goal
// the player is ad-free for good, the panel shows its done patch and the "ads removed" popup
// shows once per install. It stands in the result screen's promotion slot; the videos count
// through GameDatas::ManageNoAdByVideo, which saves and refreshes the panel. At the goal the
// promotion slot is asked for another promotion in the done panel's place (core/Screens.h).

#include "engine/Component.h"

namespace engine {
class GameObject;
class Label;
class Slider;
}  // namespace engine

class VideoNoAds : public engine::Behaviour {
public:
    static constexpr const char* kPlacement = "noads_video_levelend";
    // The panel on screen (the refresh after every ad-free video reaches it).
    static inline VideoNoAds* instance = nullptr;

    // Set by the builder.
    engine::GameObject* NoAdPatch = nullptr;
    engine::Label* videoCount = nullptr;
    engine::Slider* progressBar = nullptr;
    engine::GameObject* consumedPatch = nullptr;
    engine::GameObject* watchButton = nullptr;

    // Refreshes the count and the bar; at the goal shows the done patch and, once per install,
    // the "ads removed" popup.
    void HandleText();
    // The panel's button: one more video toward the goal (nothing more at the goal).
    void WatchVideoToGoAdFree();
    // The reward of an ad-free video: one more counted (whether or not the panel still shows).
    static void UpdateVideoCount();

    // The panel (860 x 560), hidden, under parent at (x, y) (reference-canvas units).
    static VideoNoAds& Create(engine::GameObject& parent, float x, float y);
    // The same panel as one row (kStripWidth x kStripHeight) for a promotion strip, hidden.
    static constexpr float kStripWidth = 1000, kStripHeight = 170;
    static VideoNoAds& CreateStrip(engine::GameObject& parent, float x, float y);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
