// The result screen's life: waking, the per-frame and scene hooks, the back key and the
// mode's ad placements. Its payout, reveal, navigation, side screens and prompts are in the
// ScoreHandlerScript*.cpp files beside this one.
#include "scoring/ScoreHandlerScript.h"

#include "ads/QLNAdHelper.h"
#include "core/GameDatas.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "events/GameplayShell.h"
#include "events/SpecialEventPopupPanels.h"
#include "ui/LevelLoader.h"
#include "ui/UpdateManager.h"
#include "scoring/ScoreHandlerScriptCommon.h"

using namespace result_screen;

namespace {

constexpr const char* kUpdateMethod = "DoUpdate";

}  // namespace

void ScoreHandlerScript::Awake() {
    instance = this;
    C::AppRatorShown = false;
    C::PNSPopupShown = false;
    m_presence.Set(ScreenClass::ScoreHandlerScript, this, {.back = [this] { HandleBackButton(); }});
    SpecialEventsLockedHandler::links.resultsNext = [this] { OnClickNextButton(); };
}

void ScoreHandlerScript::OnEnable() {
    m_sceneLoadedId = LevelLoader::AddOnSceneLoadedAction([this](const std::string& name) { SceneLoaded(name); });
    UpdateManager::OnUpdateAction.Add(this, kUpdateMethod, [this] { DoUpdate(); });
    InvokeRepeating(kClaimTagInvoke, kClaimTagDelay, kClaimTagPeriod, [this] { UpdateClaimTag(); });
}

void ScoreHandlerScript::OnDisable() {
    LevelLoader::RemoveOnSceneLoadedAction(m_sceneLoadedId);
    UpdateManager::OnUpdateAction.Remove(this, kUpdateMethod);
    CancelInvoke(kClaimTagInvoke);
    IsNextTapped = IsReplayTapped = false;
}

void ScoreHandlerScript::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        SpecialEventsLockedHandler::links.resultsNext = nullptr;
    }
    isSetting = false;
    if (m_videoPending) {
        QLNAdHelper::OnRewardedVideoWatched = nullptr;
        if (Data()) Data()->OnRewardVideoWatched = nullptr;
    }
    m_presence.Release();
}

void ScoreHandlerScript::Start() { StartRoutine(Opening()); }

void ScoreHandlerScript::onBackPressed() {
    if (!Installed<GameplayShell>::Get().DispatchBackKey()) HandleBackButton();
}

std::string ScoreHandlerScript::InterstitialPlacement() const {
    switch (Mode()) {
        case GameMode::SpecialEvents: return "int_se_endscrn_se";
        case GameMode::Multiplayer: return "int_mp_endscrn_mp";
        default: return "int_sp_endscrn_sp";
    }
}

std::string ScoreHandlerScript::VideoType() const {
    switch (Mode()) {
        case GameMode::SpecialEvents: return "rv_rewards_video_se";
        case GameMode::Multiplayer: return "rv_rewards_video_mp";
        default: return "rv_rewards_video";
    }
}
