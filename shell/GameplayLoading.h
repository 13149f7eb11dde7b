#pragma once
// The loading screen between the event lists and the styling screen: it replaces every
// open scene, shows a random tip and a bar, loads the target behind itself, waits until
// the target says it is ready (at most kReadyTimeoutSeconds, then it goes on with a log
// line), removes itself and calls the finishing action.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Label;
class Slider;
}  // namespace engine

class GameplayLoading : public engine::Component {
public:
    static constexpr const char* kTag = "[GameplayLoading:] ";
    static constexpr const char* kTipPrefix = "loadingtext_";
    static constexpr int kTips = 5;
    static constexpr float kReadyBar = 0.9f;
    static constexpr float kReadyTimeoutSeconds = 30.0f;

    engine::Slider* m_ProgressImage = nullptr;  // 0 to 1
    engine::Label* m_LoadingTipText = nullptr;
    static inline std::vector<std::string> m_ActiveScenes;
    static inline int LoadingTextID = 0;
    static inline GameplayLoading* instance = nullptr;

    // Asks for the loading screen on the way to currentScene (prevScene: where it came
    // from); OnFinishedLoading runs once the target is ready.
    static void LoadScene(const std::string& currentScene, const std::string& prevScene,
                          std::function<void()> OnFinishedLoading = nullptr);
    // The last request's target and previous scene, and the number of requests.
    static inline std::string lastScene;
    static inline std::string lastPreviousScene;
    static inline int loadRequests = 0;

    // Picks and shows the tip.
    void LoadLocalTexts();

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override;

private:
    // The finishing action of the request being served (LoadScene's OnFinishedLoading).
    static inline std::function<void()> OnLoadingDone;
    engine::Routine Run();
    std::string m_target;
    float m_giveUpAt = 0.0f;
};
