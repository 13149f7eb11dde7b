#include "shell/PreloaderScene.h"

#include <utility>

#include "ads/InterstitialAdRewardHandler.h"
#include "ads/QLNAdHelper.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "shell/DataLayerBootstrap.h"
#include "shell/LoadingWidgets.h"
#include "shell/PreloaderScript.h"
#include "rewards/DailyRewardsManager.h"
#include "rewards/RewardSystem.h"
#include "rewards/TimedRewardedPerks.h"
#include "ui/ScreenKit.h"

namespace {

// Layout, in reference-canvas units.
constexpr ui::Rect kLogo{340, 1060, 400, 400};
constexpr ui::Rect kName{90, 900, 900, 130};
constexpr ui::Rect kBar{190, 560, 700, 56};
constexpr ui::Rect kTip{90, 380, 900, 140};
constexpr float kNameSize = 96, kTipSize = 44;

}  // namespace

void BuildPreloaderScene(engine::Scene& scene, PreloaderScript::Exit exit) {
    DataLayerBootstrap::Build(scene);
    if (DataLayerBootstrap::StartUpFailed()) return;
    // The ad wrapper lives from the first scene to the end of the run.
    if (!QLNAdHelper::instance) scene.CreateObject("QLNAdHelper").AddComponent<QLNAdHelper>();
    // The ad break's rewards, read from remote configuration once it has loaded.
    if (!InterstitialAdRewardHandler::instance)
        scene.CreateObject("InterstitialAdRewardHandler").AddComponent<InterstitialAdRewardHandler>();
    // The daily rewards, the gift box's timer and the store's timed perks live for the whole run.
    if (!DailyRewardsManager::Instance) scene.CreateObject("DailyRewardsManager").AddComponent<DailyRewardsManager>();
    if (!RewardSystem::instance) scene.CreateObject("RewardSystem").AddComponent<RewardSystem>();
    if (!TimedRewardedPerks::instance) scene.CreateObject("TimedRewardedPerks").AddComponent<TimedRewardedPerks>();
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    ui::Fill(canvas, "Background").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
    ui::Icon(canvas, "Logo", kLogo, "logo");
    ui::Text(canvas, "Name", kName, GAME_NAME, {kNameSize, ui::colors::kRose});
    engine::Slider& bar = ui::FillBar(canvas, "ProgressBar", kBar, 100.0f);
    auto& tips = ui::Place(canvas, "Tips", kTip).AddComponent<LoadingAssetsTextDisplay>();
    tips.textBox = &ui::Label(tips.gameObject(), "Text", {0, 0, kTip.w, kTip.h}, "", {kTipSize});
    auto& preloader = canvas.AddComponent<PreloaderScript>();
    preloader.progressBar = &bar;
    preloader.whenFull = std::move(exit);
}
