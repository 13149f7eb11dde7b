#pragma once
// The steps of a level as a player plays it, for a PlayerSession: each taps what the player
// taps, waits for what the player waits for, and returns "" or what went wrong (with the
// screens as they stood). The styling screen's own accessors say which thumbnail or tile
// is on screen; the taps land on those objects.
#include "rewards/DailyRewardsManager.h"
#include "rewards/DailyRewardsScene.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/DecodedPieceCache.h"
#include "economy/IAPManager.h"
#include "engine/Paths.h"
#include "platform/LocalStore.h"
#include "core/QLNServicesConstants.h"
#include "core/Strings.h"
#include "styling/CanvasOptions.h"
#include "styling/CharacterModel.h"
#include "styling/InGameScript.h"
#include "styling/SidePanelUIHandler.h"
#include "styling/ThumbnailContentHolderHandler.h"
#include "styling/ThumbnailScript.h"
#include "PlayerSession.h"

// Fails the test with what went wrong when a step returns anything but "".
#define STEP(call)                             \
    do {                                       \
        const std::string failed = (call);     \
        ASSERT_TRUE(failed.empty()) << failed; \
    } while (0)

namespace testing_support {

// The local store approving every purchase a fifth of a second after it is asked, with the
// shipped catalogue and its receipts in the data folder: the game's store while this lives.
class ApprovingLocalStore {
public:
    ApprovingLocalStore() {
        platform::LocalStoreOptions o;
        o.productsFile = engine::Paths::Content() / "Store/store_products.json";
        o.receiptsFile = engine::Paths::PersistentData() / "Store/receipts.json";
        o.resolveSeconds = 0.2;
        m_store = std::make_unique<platform::LocalStore>(o);
        IAPManager::UseStore(m_store.get());
    }
    ~ApprovingLocalStore() { IAPManager::UseStore(nullptr); }
    ApprovingLocalStore(const ApprovingLocalStore&) = delete;
    ApprovingLocalStore& operator=(const ApprovingLocalStore&) = delete;

private:
    std::unique_ptr<platform::LocalStore> m_store;
};

// Runs body in a process of its own: each start of the game begins from nothing but the
// data folder, as a relaunch does. Its failures are printed as they happen and fail here.
// (A content server is started inside: a process with threads must not fork.)
inline void InNewProcess(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the game's process died";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the game's process failed (see above)";
}

inline std::string Failed(const std::string& what) { return what + "\n" + PlayerSession::Describe(); }

inline std::string TapStep(PlayerSession& game, const std::string& path, float seconds = 10.0f) {
    return game.TapWhenShowing(path, seconds) ? std::string() : Failed("cannot tap " + path);
}

// Plays the level brief open over scene: a player first answers the rate-us question it may
// bring ("Later": its dimmer covers the brief), then taps Play.
inline std::string StartBriefStep(PlayerSession& game, const std::string& scene, float seconds = 10.0f) {
    const std::string brief = scene + "/LevelInfoPopup/";
    if (!game.WaitFor([&] { return game.Showing(brief + "Panel/Start"); }, seconds))
        return Failed("no level brief over " + scene);
    if (game.Showing(brief + "InternalAppRater/Panel/Later"))
        if (auto e = TapStep(game, brief + "InternalAppRater/Panel/Later"); !e.empty()) return e;
    return TapStep(game, brief + "Panel/Start", seconds);
}

inline std::string SceneStep(PlayerSession& game, const std::string& scene, float seconds) {
    return game.WaitForScene(scene, seconds) ? std::string() : Failed("no scene " + scene);
}

// The first start: the hub asks for consent and agreeing leads into the style diary.
inline std::string AgreeToConsent(PlayerSession& game) {
    if (auto e = SceneStep(game, Strings::SCENE_CONSENT, 30); !e.empty()) return e;
    if (auto e = TapStep(game, "ConsentPopup/Canvas/PrivacyPopup/ContentAndroid/AgreeButton"); !e.empty()) return e;
    return SceneStep(game, Strings::SCENE_OFFLINE_EVENTS_LISTS, 10);
}

// The daily reward a later start opens over the hub or an events list, if it does: collected
// a second after it opened (its first reward credited), then closed. The coins and diamonds it
// paid.
inline std::pair<int, int> CollectDailyRewardIfShown(PlayerSession& game) {
    if (!game.WaitFor([] { return PlayerSession::IsOpen(Strings::SCENE_DAILY_REWARDS); }, 3)) return {0, 0};
    int coins = 0, diamonds = 0;
    if (const auto& set = DailyRewardsManager::CurrentRewardSet; set && !set->Rewards.empty())
        for (const auto& r : set->Rewards.front().Rewards)
            (r.SelectedType == QLN::DailyRewards::RewardType::Type::COIN ? coins : diamonds) += r.Amount;
    const std::string close = "DailyReward/Canvas/Panel/Close";
    // The close button takes taps again once the collect's flies have landed.
    game.WaitFor(
        [&] {
            return DailyRewardsScene::Instance && DailyRewardsScene::Instance->creditedRuns > 0 &&
                   !DailyRewardsScene::Instance->IsCollecting();
        },
        15);
    game.TapWhenShowing(close, 10);
    game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_DAILY_REWARDS); }, 5);
    return {coins, diamonds};
}

// The offer popup a later start opens over the hub (once per run), if it does: closed with the
// back key, so the hub takes taps again.
inline void CloseOfferPopupIfShown(PlayerSession& game, float seconds = 3) {
    if (!game.WaitFor([] { return PlayerSession::IsOpen(Strings::SCENE_PROMOTION_POP_UP); }, seconds)) return;
    game.Step(30);
    game.Harness().PressBack();
    game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_PROMOTION_POP_UP); }, 5);
}

// From the style diary: the level's row, then the level info popup's start; the styling
// screen opens once its thumbnails are ready.
inline std::string StartDiaryLevel(PlayerSession& game, int levelIndex) {
    const std::string row = "OfflineEventsLists/Canvas/Viewport/Content/" + std::to_string(levelIndex);
    if (auto e = TapStep(game, row); !e.empty()) return e;
    if (auto e = StartBriefStep(game, "OfflineEventsLists", 30); !e.empty()) return e;
    return SceneStep(game, Strings::SCENE_IN_GAME, 60);
}

namespace detail {

inline bool RowReady(MyGame::Category c) {
    auto* rows = ThumbnailContentHolderHandler::Instance;
    if (!rows) return false;
    const ThumbnailContentHolder& row = rows->ShownRow();
    if (row.category != c || row.thumbnailScriptList.empty()) return false;
    return std::all_of(row.thumbnailScriptList.begin(), row.thumbnailScriptList.end(),
                       [](ThumbnailScript* t) { return t->isButtonInitilized; });
}

inline CanvasOptions* Tile(MyGame::Category c) {
    for (auto* t : InGameScript::instance->parts.sidePanel->AllTiles())
        if (t->myCat == c && !t->IsLocked()) return t;
    return nullptr;
}

}  // namespace detail

// On the styling screen, once it is ready: the category's side tile, then the first thumbnail
// that puts an owned or free item on, and the wait until it is worn. Returns "" or what went
// wrong; the item worn in item.
inline std::string WearFirstItemOf(PlayerSession& game, MyGame::Category c, std::string* item = nullptr) {
    InGameScript& screen = *InGameScript::instance;
    const std::string name = MyGame::GameVariables::EnumName(c);
    CanvasOptions* tile = detail::Tile(c);
    if (!tile) return Failed("no side tile for " + name);
    if (SidePanelUIHandler::isMakeUpCategory(c) != screen.IsMakeupOpen()) {
        if (!game.Tap(screen.parts.sidePanel->m_makeUpButton)) return Failed("cannot open the make-up tiles");
        game.Step(2);
    }
    if (!game.Tap(&tile->gameObject())) return Failed("cannot tap the tile of " + name);
    if (!game.WaitFor([&] { return detail::RowReady(c); }, 10)) return Failed("no thumbnails for " + name);
    ThumbnailScript* pick = nullptr;
    for (ThumbnailScript* t : ThumbnailContentHolderHandler::Instance->ShownRow().thumbnailScriptList)
        if (t->Action() == ThumbTapAction::TakeAction && t->CheckThumbnailImage()) {
            pick = t;
            break;
        }
    if (!pick) return Failed("no free or owned thumbnail for " + name);
    const std::string label = pick->table.label;
    if (!game.Tap(&pick->gameObject())) return Failed("cannot tap the thumbnail " + label);
    // A piece still being decoded in the background (real time, while the fixed-step
    // frames run far faster than real ones) goes on once its decode is done.
    auto isWorn = [&] { return screen.m_playerCharacter->IsOutfitWorn(label); };
    for (int frame = 0; frame < 200000 && !isWorn() && DecodedPieceCache::PendingDecodes() > 0; ++frame) game.Step(1);
    if (!game.WaitFor(isWorn, 2.0f)) return Failed(label + " is not worn after its tap");
    if (item) *item = label;
    return {};
}

// On the styling screen: for every mandatory category of the level, its side tile, then the
// first thumbnail that puts an owned or free item on. Returns the items worn in worn.
inline std::string DressEveryMandatoryCategory(PlayerSession& game, std::vector<std::string>* worn = nullptr) {
    if (!game.WaitFor([] { return InGameScript::instance && ThumbnailContentHolderHandler::Instance; }, 30))
        return Failed("the styling screen did not start");
    // The loading screen lies over the styling screen until its set-up is done: a player
    // taps nothing before it goes.
    if (!game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_GAMEPLAY_LOADER); }, 60))
        return Failed("the loading screen stays over the styling screen");
    const std::vector<MyGame::Category> categories = InGameScript::ItemCategory();
    if (categories.empty()) return Failed("the level has no categories");
    if (!game.WaitFor([&] { return detail::RowReady(categories[0]); }, 30)) return Failed("no first thumbnail row");
    int dressed = 0;
    for (MyGame::Category c : categories) {
        if (!QLNServicesConstants::IsMandatoryItem(c)) continue;
        std::string item;
        if (std::string failed = WearFirstItemOf(game, c, &item); !failed.empty()) return failed;
        if (worn) worn->push_back(item);
        ++dressed;
    }
    if (dressed == 0) return Failed("the level has no mandatory category");
    return {};
}

// The preview of the look, then its submit button (the one of the level's kind that is on screen).
inline std::string SubmitLook(PlayerSession& game) {
    if (std::string failed = TapStep(game, "Ingame/Canvas/UiPanel/PreviewButton"); !failed.empty()) return failed;
    const std::string send = "Ingame/Canvas/PreviewPanel/SendToClient/";
    for (int frame = 0; frame < 600; ++frame) {
        for (const char* name : {"SubmitButton", "SubmitButtonOnline"})
            if (game.Showing(send + name)) return TapStep(game, send + name);
        game.Step(1);
    }
    return Failed("no submit button on the preview");
}

}  // namespace testing_support
