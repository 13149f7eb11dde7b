#include "ads/QLNAdHelper.h"

#include <utility>

#include "analytics/QLNFireBaseEvents.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"

void QLNAdHelper::ShowRewardedVideo(const std::string& placement, bool openNoVideoPanel) {
    shownPlacements.push_back(placement);
    if (!IsRewardedVideoAvailable() && !IsRewardedInterstitialAvailable()) {
        if (openNoVideoPanel) {
            QLNFireBaseEvents::AD_PLACEMENT = placement;
            LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_VIDEO);
        }
        return;
    }
    if (toggleSoundLocal) toggleSoundLocal(false);
    IsRvInterstitial = !IsRewardedVideoAvailable();
    auto watched = std::exchange(OnRewardedVideoWatched, nullptr);  // one reward per video
    if (watched) watched();
    if (toggleSoundLocal) toggleSoundLocal(true);
}
