/*
 * Takes a look from the submit tap to the next scene, and also saves or shares its picture.
 * SendToClient claims the submission and starts a short wait, after which one of two routes runs:
 * one scores the player alone, the other scores player and bot. Both routes clean the look first,
 * then score it, store the results, advance the counters and load the scene last. The pending flag
 * blocks a second submission until a reset or a stop for lack of network clears it. The context
 * supplies the look, the scoring and the hooks into the screen, and most of its functions may be
 * empty.
 */
#include "styling/PreviewSubmission.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/DataObjectHolder.h"
#include "core/EventInfoFile.h"
#include "core/GameDatas.h"
#include "core/ItemTables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "analytics/QLNFireBaseEvents.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "ui/TextLocalization.h"
#include "ui/ToastMessageUI.h"
#include "core/SpecialEventProgression.h"
#include "ui/LevelLoader.h"
#include "services/GooglePlus.h"
#include "core/Strings.h"
#include "core/Installed.h"
#include "events/GameplayShell.h"

using MyGame::Category;
using MyGame::GameMode;

namespace {

// An entry that means "nothing worn" (Hair falls back to its default style).
int EmptyIndex(Category c) { return c == Category::Hair ? 1 : -1; }

// Without a GameDatas instance the code behaves as in single player.
GameMode Mode() { return GameDatas::instance ? GameDatas::instance->gameMode : GameMode::SinglePlayer; }

// Under the default rounding mode halves go to the even number: 8.5 gives 8 and 9.5 gives 10. NaN
// and infinity become 0, since converting them to int is undefined.
int RoundHalfEven(float v) { return std::isfinite(v) ? static_cast<int>(std::nearbyint(v)) : 0; }

}  // namespace

std::pair<float, float> PreviewSubmission::BreakTie(float player, float bot) {
    if (player == bot) bot -= 1;
    if (bot >= 11) bot = 10;
    if (player >= 10) player = 10;
    // The caps can create a new tie, hence the second test. 12 against 12 becomes 12 and 11, then
    // 10 and 10, and ends as {10, 9}; 7 against 7 is settled by the first test as {7, 6}.
    if (player == bot) bot -= 1;
    return {player, bot};
}

// Run before scoring, the outfit ids and the picture, since all three must see the look without
// these items.
std::vector<Category> PreviewSubmission::RemoveUnownedItems(const SubmitContext& context) {
    std::vector<Category> removed;
    if (!context.look) return removed;
    EventInfo& look = *context.look;
    auto takeOff = [&](Category c) {
        look.SetCatValue(c, EmptyIndex(c));
        if (context.TakeOffModel) context.TakeOffModel(c);
        removed.push_back(c);
    };
    // A tried-on item is unpaid whatever its look entry says (emptied when its lock panel
    // closed, Hair showing its default style): the model still wears it.
    const Category triedOn = context.TriedOnCategory ? context.TriedOnCategory() : Category::None;
    // No ownership test is made here, and the category need not be among the level's own.
    if (triedOn != Category::None) {
        engine::Log::Info(std::string(kTag) +
                          "tried on, not paid, taken off the look: " + MyGame::GameVariables::GetCategoryName(triedOn));
        takeOff(triedOn);
    }
    for (Category c : context.levelCategories) {
        if (c == triedOn) continue;
        const int index = look.getDressIndex(c);
        // Both 0 and -1 count as empty. Hair at 1 is the default style and stays without a check,
        // while Hair at 2 is checked like any other item.
        if (index <= 0 || (c == Category::Hair && index == 1)) continue;
        const std::string itemId = look.GetOutfitID(c);
        bool owned = true;
        // The screen's own answer wins over the tables. Without it the record decides, and an item
        // with no record stays on because owned starts as true.
        if (context.IsOwned) {
            owned = context.IsOwned(c, itemId);
        } else if (const Table* record = ItemTables::GetTable(c, itemId)) {
            owned = record->IsUnlocked();
        }
        if (owned) continue;
        engine::Log::Info(std::string(kTag) + "not owned, taken off the look: " + itemId);
        takeOff(c);
    }
    return removed;
}

std::string PreviewSubmission::GetOutFitIds(const EventInfo& look, const std::vector<Category>& categories) {
    std::string out;
    for (Category c : categories) {
        const int index = look.getDressIndex(c);
        if (index <= 0) continue;
        char digits[16];
        // Pads to at least three digits: 7 becomes "007", and 1234 keeps all four.
        std::snprintf(digits, sizeof digits, "%03d", index);
        if (!out.empty()) out += ",";
        out += MyGame::GameVariables::GetCategoryShortName(c, true) + "_" + digits;
    }
    return out;
}

std::string PreviewSubmission::GetOutFit(const EventInfo& look, const std::vector<Category>& categories) {
    std::string out;
    // Empty categories are written too, with their raw index, so the text has one entry per
    // category in list order.
    for (Category c : categories) {
        if (!out.empty()) out += ",";
        out += MyGame::GameVariables::GetCategoryName(c) + "_" + std::to_string(look.getDressIndex(c));
    }
    return out;
}

bool PreviewSubmission::SendToClient() {
    if (m_pending) return false;
    // Claimed before the routine starts, so a tap during the wait is refused. It stays set after a
    // submission that went through, and only ResetSubmission allows another.
    m_pending = true;
    isGamePlayActive = false;
    StartRoutine(WaitAndSubmit());
    return true;
}

bool PreviewSubmission::ResetSubmission() {
    // The waiting routine cannot be called back here. Clearing m_pending now would let another tap
    // start a second routine beside it, and the look would be submitted twice.
    if (m_waiting) return false;
    m_pending = false;
    submitCreation = false;
    IsSubmitting = false;
    isGamePlayActive = true;
    return true;
}

engine::Routine PreviewSubmission::WaitAndSubmit() {
    m_waiting = true;
    co_await engine::WaitSeconds(kSubmitDelay);
    m_waiting = false;
    // Both flags are set before the call because the branch without network clears them again; set
    // afterwards, they would report a submission that had stopped.
    submitCreation = true;
    IsSubmitting = true;
    onClickSendToClient();
    // The styling music starts again with the submission and plays on into the results.
    Installed<GameplayShell>::Get().PlayStylingMusic();
}

void PreviewSubmission::onClickSendToClient() {
    // The context's function takes precedence over the global mode, so a special event can go
    // against a bot as well; uploadPicOnServer has a branch for that.
    const bool againstBot =
        context.isMultiPlayerGameplay ? context.isMultiPlayerGameplay() : GameDatas::isMultiplayer();
    if (!againstBot) {
        uploadPicOnOfflineServer();
    } else if (QLNGameConstants::NetworkAvailable(true)) {
        uploadPicOnServer();
    } else {
        // The player stays on the preview until restyle or the back key.
        submitCreation = false;
        IsSubmitting = false;
        // Lets the submit button work again without a reset. isGamePlayActive stays false here and
        // is set back by ResetSubmission.
        m_pending = false;
        if (context.SubmissionStopped) context.SubmissionStopped();
    }
    // Runs after all three branches, the stopped one included. Trying again with the same theme
    // and event adds no second pair.
    EvaluateAlbumAchievements(context.theme, GameDatas::instance ? GameDatas::instance->eventName : std::string());
}

namespace {

// Adds the pair once; true when the list then holds more than nine pairs.
bool AddToAlbum(std::vector<EventAchievement>& album, const std::string& theme, const std::string& eventName) {
    const EventAchievement entry{theme, eventName};
    if (std::find(album.begin(), album.end(), entry) == album.end()) album.push_back(entry);
    // The tenth different pair is the first to give true. The size is tested even when the pair
    // was already there, so a player who was signed out at that moment gets another chance with a
    // later submission.
    return album.size() > 9;
}

}  // namespace

void PreviewSubmission::EvaluateAlbumAchievements(const std::string& theme, const std::string& eventName) {
    std::string lower = theme;
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which bytes outside ASCII can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    auto& state = QLNPlayerState::Behaviour().PlayerStateScriptObj;
    // The order of the conditions matters: AddToAlbum changes the list, so it stands before the
    // sign-in test and pairs are also collected while signed out.
    if (lower.find("workglobal") != std::string::npos && AddToAlbum(state.WorkGlobalAchievemntList, theme, eventName) &&
        GooglePlus::IsSignedIn()) {
        GooglePlus::Achievement(QLNGameConstants::PMK_WORKGLOBAL_10);
        QLNGameConstants::AchievementWorkGlobal(true);
    }
    // Here the single player test stands before AddToAlbum, so a wedding look in another mode is
    // not added to the list.
    if (lower.find("wedding") != std::string::npos && GameDatas::isSinglePlayer() &&
        AddToAlbum(state.WeddingTenAchievemntList, theme, eventName) && GooglePlus::IsSignedIn() &&
        !QLNGameConstants::AchievementWeddingTen()) {
        GooglePlus::Achievement(QLNGameConstants::PMK_WEDDING_10_ALBUM);
        QLNGameConstants::AchievementWeddingTen(true);
    }
}

void PreviewSubmission::SavePicture(float score) {
    // Saving never stops the submission: a failure is logged and the level goes on.
    LookPicture::Save(Mode(), QLNPlayerState::SelectedEventID, score, context.drawLook);
}

void PreviewSubmission::uploadPicOnServer() {
    RemoveUnownedItems(context);
    GameDatas* datas = GameDatas::instance;
    const float player = context.CalculateScore_V2 ? context.CalculateScore_V2(false) : 0.0f;
    const float bot = context.CalculateScore_V2 ? context.CalculateScore_V2(true) : 0.0f;
    // Works on the pair, so it needs both scores first. From here on the adjusted values are used
    // for the stored scores, the picture and the record.
    const auto [myScore, botScore] = BreakTie(player, bot);
    if (datas) {
        datas->myCurrentScore = myScore;
        datas->botScore = botScore;
    }
    if (context.look) QLNGameConstants::outfitID = GetOutFitIds(*context.look, context.levelCategories);
    SavePicture(myScore);
    QLNGameConstants::SubmitImageCounter(QLNGameConstants::SubmitImageCounter() + 1);
    engine::Log::Info(std::string(kTag) + "QLNGameConstants.submitImageCounter:::::" +
                      std::to_string(QLNGameConstants::SubmitImageCounter()));
    EventInfo* record = nullptr;
    if (Mode() == GameMode::SpecialEvents) {
        record = &EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, QLNPlayerState::SelectedEventID);
        if (auto* progression = context.CurrentEventProgression ? context.CurrentEventProgression() : nullptr) {
            const int max = QLNGameConstants::GetMaxLevel(GameMode::SpecialEvents);
            // Only an event not yet cracked moves the counter, so isCracked has to be read before
            // levelComplete is called on the record.
            if (!record->isCracked && progression->levelsPlayed < max) ++progression->levelsPlayed;
            // Also brings down a count that was above the maximum before this submission.
            if (progression->levelsPlayed > max) progression->levelsPlayed = max;
        }
    } else {
        record = &EventInfoFile::GetEventInfo(EventCategory::OnlineContest, datas ? datas->MultiPlayerEventID : 0);
        engine::Log::Info(std::string(kTag) + "LEVELNO:::::::::" + (record->isCracked ? "true" : "false") +
                          "::::SCORE:::::" + std::to_string(record->score));
        if (!record->isCracked)
            QLNGameConstants::MultiPlayerLevelsPlayed(QLNGameConstants::MultiPlayerLevelsPlayed() + 1);
    }
    // The record gets a whole number, while GameDatas and the picture keep the fraction: 7.6 is
    // recorded as 8.
    record->levelComplete(static_cast<float>(RoundHalfEven(myScore)));
    ++m_submissions;
    // Comes last, once the scores, outfit ids, counters and record are all in place for the next
    // scene.
    LevelLoader::LoadLevel(Strings::SCENE_COMPARE_SCREEN, kInGameScene);
}

void PreviewSubmission::uploadPicOnOfflineServer() {
    RemoveUnownedItems(context);
    GameDatas* datas = GameDatas::instance;
    // There is no opponent here, so the score skips BreakTie and goes on without its cap of 10 and
    // without rounding.
    const float score = context.CalculateScore_V2 ? context.CalculateScore_V2(false) : 0.0f;
    if (datas) datas->myCurrentScore = score;
    if (context.look) QLNGameConstants::outfitID = GetOutFitIds(*context.look, context.levelCategories);
    const int eventId = QLNPlayerState::SelectedEventID;
    EventInfo* record = nullptr;
    if (Mode() == GameMode::SpecialEvents) {
        record = &EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, eventId);
        record->setBackToDefault();
        auto* progression = context.CurrentEventProgression ? context.CurrentEventProgression() : nullptr;
        const int max = QLNGameConstants::GetMaxLevel(GameMode::SpecialEvents);
        if (progression && progression->levelsPlayed < max && !record->isCracked) {
            ++progression->levelsPlayed;
            // The page that holds the next level. The cast keeps the division from dropping its
            // fraction before ceil: with a pool of 20, 19 levels played give 20 / 20, page 1, and
            // 20 played give 21 / 20, page 2.
            QLNGameConstants::CurrentPageNum(static_cast<int>(std::ceil(
                (progression->levelsPlayed + 1) / static_cast<double>(QLNGameConstants::SinglePlayerLevelPool))));
        }
    } else {
        record = &EventInfoFile::GetEventInfo(EventCategory::StyleDiary, eventId);
        record->setBackToDefault();
        if (!record->isCracked) {
            QLNGameConstants::LevelsPlayed(QLNGameConstants::LevelsPlayed() + 1);
            const int played = QLNGameConstants::LevelsPlayed();
            engine::Log::Info("QLNGameConstants.LevelsPlayed: " + std::to_string(played));
            // Once the last level is played there is no next one, so the page stays where it is.
            if (played < QLNGameConstants::GetMaxLevel(GameMode::SinglePlayer))
                QLNGameConstants::CurrentPageNum(static_cast<int>(
                    std::ceil((played + 1) / static_cast<double>(QLNGameConstants::SinglePlayerLevelPool))));
            // The score is a float, so zero is tested with a small margin. It must be read before
            // levelComplete below is handed the new score.
            if (std::fabs(record->score) < 1e-4f)
                QLNGameConstants::DefaultUnlockledLevelsPlayed(QLNGameConstants::DefaultUnlockledLevelsPlayed() + 1);
        }
    }
    record->levelComplete(score);
    SavePicture(score);
    record->setBackToDefault();
    // Logged before the counter goes up, so the number is one lower than the one uploadPicOnServer
    // would log for the same submission.
    engine::Log::Info(std::string(kTag) + "QLNGameConstants.submitImageCounter:::::" +
                      std::to_string(QLNGameConstants::SubmitImageCounter()));
    QLNGameConstants::SubmitImageCounter(QLNGameConstants::SubmitImageCounter() + 1);
    ++m_submissions;
    LevelLoader::LoadLevel(Strings::SCENE_SCORE_SCENE, Strings::SCENE_MAIN_MENU);
}

std::string PreviewSubmission::onclickCameraBtn() {
    QLNFireBaseEvents::TapCameraButton();
    // Counts the tap and not the result, so a picture that could not be written is counted too.
    QLNGameConstants::SaveImageCounter(QLNGameConstants::SaveImageCounter() + 1);
    return LookPicture::SaveScreenshot(context.drawLook).value_or("");
}

std::string PreviewSubmission::ShareScreenShotClicked() {
    QLNFireBaseEvents::ShareEvent("ingame");
    const auto path = LookPicture::Share(context.drawLook);
    // The share event has been sent by now even if writing failed; only the toast is left out.
    if (!path) return {};
    if (toast) {
        toast->ViewToastMessage(kSharedToastKey, nullptr);
        // The toast names the file written.
        std::string text = TextLocalization::GetText(kSharedToastKey);
        // The 3 is the length of "{0}", and only the first one is replaced: "Saved {0}" becomes
        // "Saved look.png". A translation without it is shown unchanged.
        if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, path->filename().string());
        if (toast->m_messageText) toast->m_messageText->text = text;
    }
    return path->string();
}
