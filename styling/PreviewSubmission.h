#pragma once
// Submitting the look from the preview: one submission per tap (a second tap during the
// half-second wait does nothing), items the player does not own taken off the look and
// the model first, the look scored (and in levels against a bot the bot's look, which
// never ties), the level counters advanced, the look picture saved and the next scene
// loaded: the result scene in single player, the compare screen against a bot.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/EventInfo.h"
#include "core/GameVariables.h"
#include "engine/Component.h"
#include "styling/LookPicture.h"

struct SpecialEventProgression;

// What the styling screen hands the submission.
struct SubmitContext {
    EventInfo* look = nullptr;                           // the player's look being dressed
    std::vector<MyGame::Category> levelCategories;       // the level's categories, in list order
    std::function<float(bool isBot)> CalculateScore_V2;  // scores the player's (or the bot's) look
    LookPicture::DrawModel drawLook;                     // draws the dressed model off screen
    // Whether the player may wear the item (owned, or unlocked for this use); empty: the item
    // tables' unlock state, items without a record counted as owned.
    std::function<bool(MyGame::Category, const std::string& itemId)> IsOwned;
    std::function<void(MyGame::Category)> TakeOffModel;  // ResetModelDress(category, false)
    // The category of a locked item worn only for trying on (None: nothing tried on). Once its
    // lock panel closes the item is out of the look but still drawn on the model.
    std::function<MyGame::Category()> TriedOnCategory;
    std::function<bool()> isMultiPlayerGameplay;                        // empty: multiplayer mode
    std::function<SpecialEventProgression*()> CurrentEventProgression;  // special events
    // The submission stopped before scoring (a bot level without network): the screen
    // leaves its submitting state and waits on the preview for restyle or the back key.
    std::function<void()> SubmissionStopped;
    // The level's theme (the screen's event category), for the album achievements.
    std::string theme;
};

class ToastMessageUI;

class PreviewSubmission : public engine::Behaviour {
public:
    static constexpr const char* kTag = "[InGameScript:] ";
    static constexpr float kSubmitDelay = 0.5f;
    static constexpr const char* kInGameScene = "Ingame";

    // The tie-break: equal scores drop the bot by 1; the bot is capped at 10 from 11 up and
    // the player at 10; equal again drops the bot once more. {player, bot}.
    static std::pair<float, float> BreakTie(float player, float bot);
    // Takes every item the player does not own off the look (index -1, Hair 1) and the
    // model, a tried-on locked item included; the categories taken off.
    static std::vector<MyGame::Category> RemoveUnownedItems(const SubmitContext& context);
    // "DRES_012,SHOE_003": the categories holding an item.
    static std::string GetOutFitIds(const EventInfo& look, const std::vector<MyGame::Category>& categories);
    // "dress_12,top_-1,...": every category of the level.
    static std::string GetOutFit(const EventInfo& look, const std::vector<MyGame::Category>& categories);

    SubmitContext context;
    bool isGamePlayActive = true;
    bool submitCreation = false;
    bool IsSubmitting = false;

    // The submit button: false when a submission is already under way (nothing more happens).
    bool SendToClient();
    // Back on the preview after a failed opponent submission (restyle, back key). Ignored
    // (false) during the wait before a submission runs: that one still goes through, once.
    bool ResetSubmission();
    // The two routes, run by SendToClient after its wait.
    void uploadPicOnServer();
    void uploadPicOnOfflineServer();
    int Submissions() const { return m_submissions; }
    // A submission was tapped and has not stopped or been reset.
    bool Pending() const { return m_pending; }
    // The two album achievements, evaluated on every submission: a work theme or a wedding
    // theme (single player only) adds the (theme, event name) pair to its list once; past
    // nine pairs the achievement is unlocked while signed in (the wedding one only once).
    static void EvaluateAlbumAchievements(const std::string& theme, const std::string& eventName);

    // The preview's camera button: the look saved to the pictures folder; its path, empty
    // when it could not be written (the storage permission is always granted here).
    std::string onclickCameraBtn();
    // The share button: the look written to the share folder and a toast naming the file; its path,
    // empty on failure.
    std::string ShareScreenShotClicked();
    static constexpr const char* kSharedToastKey = "share_saved_toast";
    ToastMessageUI* toast = nullptr;

private:
    engine::Routine WaitAndSubmit();
    void onClickSendToClient();
    void SavePicture(float score);
    bool m_pending = false;
    bool m_waiting = false;
    int m_submissions = 0;
};
