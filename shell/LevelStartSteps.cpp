#include "shell/LevelStartSteps.h"

#include <utility>

#include "content/PreGameScript.h"
#include "events/LevelInfoPopup.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "shell/GameplayLoading.h"

void LevelStartSteps::Connect() {
    PreGameSteps& steps = PreGameScript::steps;
    if (!steps.stopPromotionDownloads) steps.stopPromotionDownloads = [] { PromoCaching::StopPromotionDataRoutine(); };
    if (!steps.openLevelInfoPopup)
        steps.openLevelInfoPopup = [](std::function<void()> onClose) {
            LevelInfoPopup::CreateInfoPopup("", std::move(onClose));
        };
    if (!steps.loadGameplay)
        steps.loadGameplay = [](const std::string& scene, const std::string& previousScene) {
            GameplayLoading::LoadScene(scene, previousScene);
        };
}
