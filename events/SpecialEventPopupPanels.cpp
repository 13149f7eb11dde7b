#include "events/SpecialEventPopupPanels.h"

#include <string>
#include <utility>

#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventProgression.h"
#include "shell/LevelLoader.h"
#include "shell/Strings.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

namespace {

constexpr const char* kTimerTag = "SpecialEventCountdown";

// Puts value into every "{n}" of text.
std::string Fill(std::string text, int n, const std::string& value) {
    const std::string mark = "{" + std::to_string(n) + "}";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// The super prize's first diamond and coin payouts of the selected event (0 when none).
std::string SuperPrizeText(const std::string& key) {
    int diamonds = 0, coins = 0;
    if (SpecialEventHandler* h = SpecialEventHandler::instance) {
        if (auto mega = h->getMegaReward()) {
            diamonds = mega->GetRewarValue(static_cast<int>(EventRewardType::Dimonds));
            coins = mega->GetRewarValue(static_cast<int>(EventRewardType::Coins));
        }
    }
    return Fill(Fill(TextLocalization::GetText(key), 0, std::to_string(diamonds)), 1, std::to_string(coins));
}

void Show(SpecialEventPopupPanel& panel, const std::string& text) {
    if (engine::Label* body = panel.BodyLabel()) body->text = text;
}

}  // namespace

void SpecialEventPopupPanel::Close() { UnloadPopup(); }

void SpecialEventPopupPanel::UnloadPopup() { LevelLoader::UnloadAdditive(Strings::SCENE_POPUP); }

engine::Label* SpecialEventPopupPanel::BodyLabel() {
    engine::GameObject* body = gameObject().Find("Body");
    if (!body) return nullptr;
    // The panel writes the text itself; the key binding would put the design text back.
    if (auto* binding = body->GetComponent<TextLocalize>()) binding->SetEnabled(false);
    return body->GetComponent<engine::Label>();
}

// ---- locked ----

std::pair<std::string, int> SpecialEventsLockedHandler::UnlockLine(int remaining, int threshold) {
    if (remaining == threshold) return {kPlayXLevels, remaining};
    if (remaining > 1) return {kPlayXMoreLevels, remaining};
    return {kPlayOneMoreLevel, 1};
}

void SpecialEventsLockedHandler::OnEnable() {
    QLNGameConstants::isShowingSpecialEventLockedPopup = true;
    const int threshold = SpecialEventHandler::getSpecialEventUnlockLevel();
    const auto [key, count] = UnlockLine(SpecialEventHandler::UnlockLevelRemain(), threshold);
    unlockTextSpecialEvent = Fill(TextLocalization::GetText(key), 0, std::to_string(count));
    detailsText = SuperPrizeText(kDescription);
    playNowSource = LevelLoader::CurrentScene == Strings::SCENE_MAIN_MENU ? "se_chapter_locked_popup_home"
                    : GameDatas::isMultiplayer()                    ? "se_chapter_locked_popup_mp_levelend"
                                                                     : "se_chapter_locked_popup_sp_levelend";
    Show(*this, unlockTextSpecialEvent + "\n\n" + detailsText);
}

void SpecialEventsLockedHandler::OnDisable() { QLNGameConstants::isShowingSpecialEventLockedPopup = false; }

void SpecialEventsLockedHandler::onClickContinueSpecialEventUnlock() { UnloadPopup(); }

void SpecialEventsLockedHandler::onClickCloseSpecialEventLocked() { UnloadPopup(); }

// ---- unlocked ----

void SpecialEventUnlockedHandler::OnEnable() {
    unlockText = SuperPrizeText(kUnlockedMessage);
    Show(*this, unlockText);
}

void SpecialEventUnlockedHandler::OnClickLetsPlaySpecialEventUnlocked() {
    LevelLoader::UnloadAdditive(Strings::SCENE_ASSET_DOWNLOADER);
    QLN::GameManager& gm = QLN::GameManager::Instance();
    gm.doOpenStyleEvent = gm.doOpenStyleDiary = false;
    QLNGameConstants::clickedOnStyleEvent = QLNGameConstants::clickedOnStyleDiary = false;
    gm.doEnterSpecialEvent = true;
    UnloadPopup();
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_LEVEL_INFO);
}

void SpecialEventUnlockedHandler::OnClickCloseSpecialEventUnlocked() {
    LevelLoader::UnloadAdditive(Strings::SCENE_ASSET_DOWNLOADER);
    UnloadPopup();
}

// ---- the two countdowns ----

std::string SpecialEventCountdownPanel::CountdownText(const std::string& prefixKey) {
    std::string left;
    if (SpecialEventHandler* h = SpecialEventHandler::instance)
        if (const SpecialEventProgression* p = h->getCurrentEventProgression()) left = p->getRemainingTimeForNextEventStart();
    return TextLocalization::GetText(prefixKey) + left;
}

void SpecialEventCountdownPanel::OnEnable() {
    Refresh();
    engine::Invoker::InvokeRepeating(this, kTimerTag, 0.1f, 1.0f, [this] { Refresh(); });
}

void SpecialEventCountdownPanel::OnDisable() { engine::Invoker::Cancel(this, kTimerTag); }

void SpecialEventUnlockedComingSoonHandler::updateComingSoonTimer() {
    comingSoonTextSpecialEventUnlock = CountdownText(kPrefix);
    Show(*this, comingSoonTextSpecialEventUnlock);
}

void SpecialEventEndHandler::OnEnable() {
    if (SpecialEventHandler* h = SpecialEventHandler::instance) specialEventEndedBanner = h->getSpecialEventBanner(0);
    SpecialEventCountdownPanel::OnEnable();
}

void SpecialEventEndHandler::updateEndScreenTimerSpecialEvents() {
    SpecialEventEndScreenTimer = CountdownText(kPrefix);
    Show(*this, SpecialEventEndScreenTimer);
}

void SpecialEventEndHandler::onClickOkaySpecialEventEnded() {
    QLN::GameManager::Instance().doOpenSpecialEvents = false;
    QLNGameConstants::clickedOnStyleEvent = false;
    UnloadPopup();
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_SCORE_SCENE);
}

void SpecialEventEndHandler::closeEndPopup() { onClickOkaySpecialEventEnded(); }

// ---- enter and how to play ----

void SpecialEventEnterPopupHandler::onEnterSpecialEventClicked() {
    UnloadPopup();
    if (SpecialEventHandler* h = SpecialEventHandler::instance) h->EnterEvent(true);
}

void SpecialEventHowToPlayHandler::TakeSource() {
    source = FTUESpecialEvent ? "auto" : "levelselect";
    FTUESpecialEvent = false;
}

void SpecialEventHowToPlayHandler::onSpecialEventHowToPlayButtonGotIt() {
    TakeSource();
    UnloadPopup();
}

void SpecialEventHowToPlayHandler::onSpecialEventHowToPlayButtonClose() {
    TakeSource();
    UnloadPopup();
}
