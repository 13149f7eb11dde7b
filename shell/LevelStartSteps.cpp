/*
 * Carries out the pre-game steps by forwarding each one to the promotion, popup or loading code,
 * so callers need only the PreGameSteps interface.
 */
#include "shell/LevelStartSteps.h"

#include <utility>

#include "content/PreGameSteps.h"
#include "events/LevelInfoPopup.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "shell/GameplayLoading.h"

namespace {

class Steps final : public PreGameSteps {
public:
    void StopPromotionDownloads() override { PromoCaching::StopPromotionDataRoutine(); }
    void OpenLevelInfoPopup(std::function<void()> onClose) override {
        LevelInfoPopup::CreateInfoPopup("", std::move(onClose));
    }
    void LoadGameplay(const std::string& scene, const std::string& previousScene) override {
        GameplayLoading::LoadScene(scene, previousScene);
    }
};

}  // namespace

PreGameSteps& LevelStartSteps() {
    // Created on the first call and shared by later ones; it holds no state.
    static Steps steps;
    return steps;
}
