#pragma once
// The light "Loading" overlay over the hub or an event list: a random title and tip,
// then it hands over to the style-events list, or to the profile when that was asked for.
// On the way to the profile it stays until the profile takes it away once its data is
// shown, or until the profile is closed, whichever comes first.
#include <vector>

#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class LoadingScript : public engine::Component {
public:
    static constexpr const char* kTextPrefix = "loadingtext_";
    static constexpr int kTexts = 5;
    static inline LoadingScript* Instance = nullptr;
    engine::Label* loadingText = nullptr;
    engine::Label* voteText = nullptr;
    engine::Label* winnerText = nullptr;
    std::vector<engine::GameObject*> loadingTextAtr;  // at least five; one is shown
    engine::GameObject* loadindTxt = nullptr;         // shown on the way to the profile
    engine::GameObject* cancelButton = nullptr;

    // The cancel control: back to the hub's first screen.
    void stopLoading();
    // The back key: closes the overlay.
    void OnBackButtonHandler();
    void HELLO() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ScreenPresence::Registration m_presence;
    int m_profileClosedSubscription = 0;
};
