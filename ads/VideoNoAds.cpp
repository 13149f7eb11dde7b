/*
 * Builds and drives the panel that trades rewarded videos for ad-free play. One builder makes both
 * the full panel and the strip from a layout table, and leaves the result hidden. Enabling it
 * redraws the progress from the player state; the button reports the tap, stores a static reward
 * callback and asks for a video. The reward goes to GameDatas, not to the panel, so the count does
 * not depend on the panel still existing. The static instance pointer follows the panel enabled
 * last.
 */
#include "ads/VideoNoAds.h"

#include <string>

#include "ads/QLNAdHelper.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Screens.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"

namespace {

using C = QLNGameConstants;

constexpr const char* kEvent = "endscreen_promotions";
// Where the panel's parts go, and their text sizes.
struct NoAdsLayout {
    // The tables below fill these fields by position, so a reordered field needs both tables
    // changed. The y axis grows upward: in the large panel the title at 430 stands above the text
    // at 320. doneIcon and doneText are relative to the done rectangle, the others to the panel.
    ui::Rect size, icon, title, text, bar, count, watch, done, doneIcon, doneText;
    float titleSize, textSize, countSize, doneSize;
};
constexpr NoAdsLayout kPanel{{0, 0, 860, 560},
                             {40, 400, 120, 120},
                             {180, 430, 640, 90},
                             {180, 320, 640, 110},
                             {60, 236, 540, 52},
                             {616, 222, 200, 80},
                             {230, 50, 400, 130},
                             {60, 40, 740, 150},
                             {0, 25, 100, 100},
                             {110, 0, 630, 150},
                             56,
                             36,
                             44,
                             48};
// One row: the icon, the title over the text over the bar and count, the button at the end.
constexpr NoAdsLayout kStrip{{0, 0, VideoNoAds::kStripWidth, VideoNoAds::kStripHeight},
                             {20, 35, 100, 100},
                             {140, 100, 560, 56},
                             {140, 52, 560, 48},
                             {140, 16, 440, 30},
                             {590, 8, 110, 46},
                             {720, 35, 260, 100},
                             {715, 10, 275, 150},
                             {0, 35, 80, 80},
                             {88, 0, 187, 150},
                             40,
                             28,
                             30,
                             32};

// Only the width and height of the layout's size are used; the position comes from x and y. The
// button and the done patch share the same area, which works because HandleText shows one and
// hides the other.
VideoNoAds& Build(engine::GameObject& parent, float x, float y, const NoAdsLayout& l) {
    auto& panel = ui::SlicedPanel(parent, "VideoNoAds", {x, y, l.size.w, l.size.h}, "panel_rounded");
    auto& self = panel.AddComponent<VideoNoAds>();
    self.NoAdPatch = &panel;
    ui::Icon(panel, "Icon", l.icon, "icon_no_ads");
    ui::TextLook title{l.titleSize, ui::colors::kRoseText};
    title.align = engine::TextStyle::MiddleLeft;
    ui::Label(panel, "Title", l.title, "ad_free_title", title);
    ui::TextLook text{l.textSize, ui::colors::kInk};
    text.align = engine::TextStyle::MiddleLeft;
    ui::Label(panel, "Text", l.text, "ad_free_text", text);
    self.progressBar = &ui::FillBar(panel, "ProgressBar", l.bar, static_cast<float>(C::NoAdsVideoCount));
    self.videoCount = &ui::Text(panel, "VideoCount", l.count, "0/" + std::to_string(C::NoAdsVideoCount),
                                {l.countSize, ui::colors::kInk});
    auto& watch = ui::TextButton(panel, "WatchButton", l.watch, "watch_text", "button_green");
    ui::OnClick(watch, self, &VideoNoAds::WatchVideoToGoAdFree);
    self.watchButton = &watch.gameObject();
    auto& done = ui::Place(panel, "ConsumedPatch", l.done);
    ui::Icon(done, "Icon", l.doneIcon, "icon_check");
    ui::TextLook doneLook{l.doneSize, ui::colors::kRoseText};
    doneLook.align = engine::TextStyle::MiddleLeft;
    ui::Label(done, "Text", l.doneText, "ad_free_done", doneLook);
    done.SetActive(false);
    self.consumedPatch = &done;
    panel.SetActive(false);
    return self;
}

// Gives a level number counted from 1 for the report. In multiplayer an EventCount of "4" gives 5,
// while text that std::stoi cannot read or that is out of range gives 1; otherwise a contestId of
// 0 gives 1.
int EventLevel() {
    if (!GameDatas::instance) return 1;
    if (GameDatas::isMultiplayer()) {
        try {
            return std::stoi(GameDatas::instance->EventCount) + 1;
        } catch (const std::exception&) {
            return 1;
        }
    }
    return GameDatas::instance->contestId + 1;
}

}  // namespace

void VideoNoAds::Awake() { instance = this; }

void VideoNoAds::OnEnable() {
    instance = this;
    HandleText();
}

void VideoNoAds::OnDestroy() {
    // Another panel may have taken the pointer since, and destroying this one must not clear it.
    if (instance == this) instance = nullptr;
}

void VideoNoAds::HandleText() {
    const int watched = QLNPlayerState::WatchedVideCount_NoAds();
    const int goal = C::NoAdsVideoCount;
    if (videoCount) videoCount->text = std::to_string(watched) + "/" + std::to_string(goal);
    if (progressBar) {
        // The range is set before the value, so that the value is measured against the current
        // goal.
        progressBar->minValue = 0;
        progressBar->maxValue = static_cast<float>(goal);
        progressBar->SetValue(static_cast<float>(watched), true);
    }
    // The test is "at least", so a count past the goal still counts as done. With a goal of 400,
    // 399 keeps the button and 400 swaps it for the done patch.
    const bool done = watched >= goal;
    ui::Show(consumedPatch, done);
    ui::Show(watchButton, !done);
    if (!done) return;
    // A hidden panel may be refreshed too, and then the promotion slot is left alone.
    if (NoAdPatch && NoAdPatch->ActiveInHierarchy()) Installed<Screens>::Get().ShowOtherPromotion();
    if (QLNPlayerState::AdFreeAlertShown() == 0) {
        // The flag is set and saved before the popup loads, so later refreshes skip it, even after
        // a restart.
        QLNPlayerState::AdFreeAlertShown(1);
        GameDataManager::SavePlayerData();
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_AD_REMOVED);
    }
}

void VideoNoAds::WatchVideoToGoAdFree() {
    GAHelper::LogFireBaseEvent(kEvent, "action", "tap", false);
    GAHelper::LogFireBaseEvent(kEvent, "type", "no_ads", false);
    GAHelper::LogFireBaseEvent(kEvent, "content_name", QLNFireBaseEvents::CONTENTTYPE(), false);
    if (GameDatas::isSpecialEventMode())
        GAHelper::LogFireBaseEvent(kEvent, "spl_event_name", QLNFireBaseEvents::GetSpecialEventName(), false);
    const std::string eventName = GameDatas::instance ? GameDatas::instance->eventName : "";
    GAHelper::LogFireBaseEvent(
        kEvent, "content_name",
        GameDatas::isMultiplayer() ? std::string("multiplayer") : QLNFireBaseEvents::ChapterName(), false);
    GAHelper::LogFireBaseEvent(kEvent, "level_name", eventName, false);
    GAHelper::LogFireBaseEvent(kEvent, "level", EventLevel(), true);
    // This check comes after the reporting, so a tap at the goal is still logged but starts no
    // video.
    if (QLNPlayerState::WatchedVideCount_NoAds() >= C::NoAdsVideoCount) return;
    // The reward counts even if the panel has gone when the video closes.
    if (GameDatas::instance) GameDatas::instance->OnRewardVideoWatched = &VideoNoAds::UpdateVideoCount;
    // The callback is stored twice on purpose: this copy serves the show requested below, and the
    // one in GameDatas lets TimerUpdate::FindAd hand the reward back when a search finds a video
    // later.
    QLNAdHelper::OnRewardedVideoWatched = &VideoNoAds::UpdateVideoCount;
    QLNAdHelper::ShowRewardedVideo(kPlacement, false);
}

void VideoNoAds::UpdateVideoCount() {
    // The source is set first so that it is already in place when ManageNoAdByVideo runs.
    GameDatas::video_count_source = "no_ads";
    if (GameDatas::instance) GameDatas::instance->ManageNoAdByVideo();
}

VideoNoAds& VideoNoAds::Create(engine::GameObject& parent, float x, float y) { return Build(parent, x, y, kPanel); }

VideoNoAds& VideoNoAds::CreateStrip(engine::GameObject& parent, float x, float y) {
    return Build(parent, x, y, kStrip);
}
