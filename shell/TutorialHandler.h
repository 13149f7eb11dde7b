#pragma once
// The tutorial: six picture panels and a closing screen. A tap moves on; skip (or the back
// key) closes it at any step. The banner stays hidden while it is up.
#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class TutorialHandler : public engine::Component {
public:
    static constexpr int kSteps = 6;
    static constexpr int kFinalStep = 7;
    static inline TutorialHandler* instance = nullptr;
    engine::GameObject *panel1 = nullptr, *panel2 = nullptr, *panel3 = nullptr, *panel3_1 = nullptr, *panel4 = nullptr,
                       *panel5 = nullptr;
    engine::GameObject* finalScreen = nullptr;
    engine::GameObject* mainScreen = nullptr;  // hidden while the tutorial runs (optional)
    // One picture per step panel, in step order, for phones and for tablets.
    std::vector<std::shared_ptr<engine::Sprite>> iPhoneSprites, iPadSprites;

    void panel1Tapped();
    void panel2Tapped();
    void panel3Tapped();
    void panel3_1Tapped();
    void panel4Tapped();
    void panel5Tapped();
    void finalPressed();
    void skipPressed();
    void OnBackButtonHandler() { skipPressed(); }
    void removeTutorialScreen();

    // The step panels in step order.
    std::array<engine::GameObject*, kSteps> Panels() const {
        return {panel1, panel2, panel3, panel3_1, panel4, panel5};
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Advance(int step);
    ScreenPresence::Registration m_presence;
};
