/*
 * Answers questions about the running special event by combining the loaded set, the set
 * configuration, the player's progression and the selected event's levels data. A set has to be in
 * place before levels data, because SetLevelsData attaches the data to the selected event.
 * Per-level answers mostly start at LevelOf, which finds the level's record in that data. The
 * central choice is whether an event has its own content, read by level index from the event's
 * tables, or replays regular levels, where the index is first translated to the replayed level's
 * number and GameDataManager is asked. When the set, event or level is absent, the lookups answer
 * with null, an empty value or a default.
 */
#include "events/SpecialEventHandler.h"

#include <algorithm>

#include "core/ContentContext.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/ItemTables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNUtility.h"
#include "engine/Log.h"
#include "ui/TextLocalization.h"

namespace {

using MyGame::GameMode;

// These two types read the event's own tables and catalogue. With other types a level stands for a
// regular level, and its replayed number is used instead of its index.
bool OwnContentType(SPECIAL_EVENT_TYPE type) {
    return type == SPECIAL_EVENT_TYPE::NEW_SPECIAL_EVENT_LEVELS ||
           type == SPECIAL_EVENT_TYPE::NEW_SPECIAL_EXLUSIVE_EVENT_LEVELS;
}

// The type of the selected event: its progression's, else its configuration's.
SPECIAL_EVENT_TYPE CurrentType() {
    // The progression wins over the configuration, so an event the player already has progress in
    // keeps the type stored there even if the configuration now names another.
    const SpecialEventHandler* handler = SpecialEventHandler::instance;
    if (!handler) return SPECIAL_EVENT_TYPE::NONE;
    if (const SpecialEventProgression* progression = handler->getCurrentEventProgression())
        return progression->specialEventType;
    const SpecialEvent* event = handler->getSpeciEventFromSet(handler->selectedSpecialEventId);
    return event ? event->config.specialEventType : SPECIAL_EVENT_TYPE::NONE;
}

}  // namespace

// ---- the set ----

void SpecialEventHandler::SetEventSet(std::shared_ptr<SpecialEventSet> set) { m_set = std::move(set); }

// The set is shared, so dropping this pointer alone might not destroy it. Resetting the events
// first releases what they hold even when another owner keeps the set alive.
void SpecialEventHandler::ClearEventSet() {
    if (m_set)
        for (SpecialEvent& event : m_set->specialEvents) event.Reset();
    m_set.reset();
}

// The two failures differ: without a selected event or data nothing changes, while data that fails
// to load also removes the levels data the event had before. The error text is optional, so a null
// pointer is accepted.
bool SpecialEventHandler::SetLevelsData(std::shared_ptr<SpecialEventLevelsData> data, std::string* error) {
    SpecialEvent* event = Selected();
    if (!event || !data) {
        if (error) *error = "no selected event";
        return false;
    }
    // Either source is enough here, unlike CurrentType, which ignores the configuration once a
    // progression exists. A configuration of an own-content type with a progression of a replaying
    // type still loads as own content.
    const bool ownContent =
        OwnContentType(event->config.specialEventType) ||
        (getCurrentEventProgression() && OwnContentType(getCurrentEventProgression()->specialEventType));
    std::string why;
    if (!data->loadData(ownContent, &why)) {
        engine::Log::Error(std::string(DEBUG_TAG) + "levels data of event " + std::to_string(event->config.eventId) +
                           " is unusable: " + why);
        event->levelsData.reset();
        if (error) *error = why;
        return false;
    }
    // What the player bought of the event's wardrobe (in this or an earlier run) stays theirs.
    for (auto& [type, list] : data->tables) ItemTables::ApplyOwnedItems(list);
    // Attached only after loading and marking owned items, so LevelsData never hands out tables
    // that are still being prepared. From here the event shares ownership.
    event->levelsData = std::move(data);
    return true;
}

// ---- availability and look ----

bool SpecialEventHandler::isSpecialEventAvailable() const { return m_set && configSet.specialEventSet >= 1; }

// Takes a position from 0, not an event id. The pointer leads into the set's own vector, so don't
// keep it across SetEventSet or ClearEventSet.
SpecialEvent* SpecialEventHandler::getSpeciEventFromSet(int eventIndex) const {
    if (!m_set || eventIndex < 0 || eventIndex >= static_cast<int>(m_set->specialEvents.size())) return nullptr;
    return &m_set->specialEvents[static_cast<std::size_t>(eventIndex)];
}

// The default banner covers both a missing event and an event whose banner has not been set.
std::string SpecialEventHandler::getSpecialEventBanner(int eventIndex) const {
    const SpecialEvent* event = getSpeciEventFromSet(eventIndex);
    return event && event->specialEventBanner ? *event->specialEventBanner : kDefaultBanner;
}

std::string SpecialEventHandler::getNextSpecialEventBanner(int eventIndex) const {
    const SpecialEvent* event = getSpeciEventFromSet(eventIndex);
    return event && event->nextEventBanner ? *event->nextEventBanner : kDefaultNextEventBanner;
}

std::optional<std::string> SpecialEventHandler::getSpecialEventModel(int eventIndex) const {
    const SpecialEvent* event = getSpeciEventFromSet(eventIndex);
    return event ? event->specialEventModel : std::nullopt;
}

std::array<float, 2> SpecialEventHandler::getSpecialEventModelPos(int eventIndex) const {
    const SpecialEvent* event = getSpeciEventFromSet(eventIndex);
    // The fixed position applies only when there is no such event; an existing event's stored
    // position is returned as it is. The scale below follows the same rule.
    return event ? event->specialEventModelPos : std::array<float, 2>{-225.0f, 25.0f};
}

std::array<float, 2> SpecialEventHandler::getSpecialEventModelScale(int eventIndex) const {
    const SpecialEvent* event = getSpeciEventFromSet(eventIndex);
    return event ? event->specialEventModelScale : std::array<float, 2>{0.73f, 0.73f};
}

std::string SpecialEventHandler::LevelSelectBgColor() const {
    const SpecialEvent* event = Selected();
    // An empty colour text counts as not set, so callers get the default rather than an empty
    // string.
    return event && !event->levelSelectBgColor.empty() ? event->levelSelectBgColor : kDefaultLevelSelectBgColor;
}

std::string SpecialEventHandler::getRewardIcon(EventRewardType type) const {
    switch (type) {
        case EventRewardType::Dimonds: return kDiamondIcon;
        case EventRewardType::Coins_Dimonds: return kMegaRewardIcon;
        // Coins and any number outside the enum both end here, so a reward type unknown to this
        // switch shows the coin icon.
        default: return kCoinIcon;
    }
}

// ---- progression ----

SpecialEventProgression* SpecialEventHandler::getCurrentEventProgression() const {
    // Stricter than getEventProgression: a loaded set is not enough, the configured set number
    // must be at least 1 too. With set number 0 this gives null, although a lookup by index can
    // still find the progression.
    if (!isSpecialEventAvailable()) return nullptr;
    const SpecialEvent* event = Selected();
    return event ? getEventProgressionWithEventId(event->config.eventId) : nullptr;
}

SpecialEventProgression* SpecialEventHandler::getEventProgression(int eventIndex) const {
    const SpecialEvent* event = getSpeciEventFromSet(eventIndex);
    // Translates the position into the configured event id, because progressions are stored by id
    // and not by place in the set.
    return event ? getEventProgressionWithEventId(event->config.eventId) : nullptr;
}

SpecialEventProgression* SpecialEventHandler::getEventProgressionWithEventId(int eventId) const {
    return QLNGameConstants::SpecialEventSetProgression().getEventProgression(eventId);
}

void SpecialEventHandler::printAllAvilableProgressions() const {
    if (!m_set) return;
    for (const SpecialEvent& event : m_set->specialEvents) {
        const int id = event.config.eventId;
        engine::Log::Info(std::string(DEBUG_TAG) +
                          (getEventProgressionWithEventId(id) ? "has Progression for " : "Progression not found ") +
                          std::to_string(id));
    }
}

bool SpecialEventHandler::IsNewContentOrNewLevelsEvent() { return OwnContentType(CurrentType()); }

bool SpecialEventHandler::IsUseNewEventHEadersAndTitle() {
    // There is no fallback to the configuration here, in contrast to CurrentType: until a
    // progression exists the answer is false, whatever the event's own newHeadersAndTitles says.
    const SpecialEventProgression* progression = instance ? instance->getCurrentEventProgression() : nullptr;
    return progression && progression->useNewEventHeadersAndTitles;
}

bool SpecialEventHandler::IsExlcluiveContent() {
    return CurrentType() == SPECIAL_EVENT_TYPE::NEW_SPECIAL_EXLUSIVE_EVENT_LEVELS;
}

bool SpecialEventHandler::isRewardAvailableToCollect() const {
    const SpecialEventProgression* progression = getCurrentEventProgression();
    // Stars alone are not enough; until the player has entered the event, nothing is reported as
    // collectable.
    if (!progression || !progression->hasUserEntered) return false;
    const float total = progression->TotatlStars();
    const std::vector<EventMilestoneRewards> milestones = GetMilestoneRewards();
    // Claims are recorded by position in the configured list, so changing the order of a running
    // event's milestones changes which ones count as claimed. With 12 stars, milestones at 5, 10
    // and 20 and only index 0 claimed, index 1 makes the answer true.
    for (std::size_t i = 0; i < milestones.size(); ++i)
        if (static_cast<float>(milestones[i].starsRequired) <= total &&
            !progression->isRewardClaimedForIndex(static_cast<int>(i)))
            return true;
    return false;
}

std::optional<int64_t> SpecialEventHandler::getNextEventStartTime() const {
    return m_set ? m_set->getNextEventStartTime(selectedSpecialEventId) : std::nullopt;
}

int SpecialEventHandler::getSpecialEventUnlockLevel() { return instance ? instance->configSet.unlocksAfterLevel : 0; }

// Not limited at 0: an unlock level of 10 with 7 levels played gives 3, and with 12 played gives
// -2. Callers should treat 0 and below as unlocked.
int SpecialEventHandler::UnlockLevelRemain() { return getSpecialEventUnlockLevel() - LevelsPlayedTowardsUnlock(); }

// Takes the single-player and multiplayer counters together, then subtracts looks that were opened
// but have no score above 0, counted over the style diary and online contest lists.
int SpecialEventHandler::LevelsPlayedTowardsUnlock() {
    int openedNotPlayed = 0;
    for (EventCategory category : {EventCategory::StyleDiary, EventCategory::OnlineContest}) {
        const std::string name = EventCategoryName(category);
        for (const auto& [listName, looks] : EventInfoFile::_EventInfos())
            if (listName == name)
                for (const EventInfo& look : looks)
                    if (look.isCracked && look.score <= 0) ++openedNotPlayed;
    }
    const int played = QLNGameConstants::LevelsPlayed() + QLNGameConstants::MultiPlayerLevelsPlayed();
    // With 8 played and 3 opened without a score the result is 5; with 2 played and 3 such looks
    // it stops at 0. The inner max keeps the upper bound from dropping below the lower one, which
    // std::clamp requires.
    return std::clamp(played - openedNotPlayed, 0, std::max(played, 0));
}

std::optional<int> SpecialEventHandler::currentEventProgressionID() const {
    const SpecialEventProgression* progression = getCurrentEventProgression();
    return progression ? std::optional<int>(progression->eventID) : std::nullopt;
}

// ---- milestones ----

std::vector<EventMilestoneRewards> SpecialEventHandler::GetMilestoneRewards() const {
    const SpecialEvent* event = Selected();
    // Returned by value, so the caller's list stays usable after the set is cleared, but changes
    // to it don't reach the configuration.
    return event ? event->config.milestoneRewards : std::vector<EventMilestoneRewards>{};
}

std::optional<EventMilestoneRewards> SpecialEventHandler::GetMilestoneReward(int milestoneIndex) const {
    const std::vector<EventMilestoneRewards> milestones = GetMilestoneRewards();
    if (milestoneIndex < 0 || milestoneIndex >= static_cast<int>(milestones.size())) return std::nullopt;
    return milestones[static_cast<std::size_t>(milestoneIndex)];
}

std::optional<EventMilestoneRewards> SpecialEventHandler::getMegaReward(int eventIndex) const {
    const SpecialEvent* event = getSpeciEventFromSet(eventIndex);
    if (!event) return std::nullopt;
    // If several milestones are marked mega, the first in list order counts. getMegaRewardIndex
    // picks the same one.
    for (const EventMilestoneRewards& milestone : event->config.milestoneRewards)
        if (milestone.isMegaReward) return milestone;
    return std::nullopt;
}

int SpecialEventHandler::getMegaRewardIndex(int eventIndex) const {
    const SpecialEvent* event = getSpeciEventFromSet(eventIndex);
    if (!event) return 0;
    const auto& list = event->config.milestoneRewards;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].isMegaReward) return static_cast<int>(i);
    // 0 is also a real position, so this result doesn't tell a missing mega milestone from one at
    // the front of the list. Use getMegaReward to learn whether there is one.
    return 0;
}

// ---- one level ----

SpecialEventLevelsData* SpecialEventHandler::LevelsData() const {
    const SpecialEvent* event = Selected();
    // The event keeps ownership. The raw pointer must not be held over a SetLevelsData or
    // ClearEventSet call, as both can release the data.
    return event ? event->levelsData.get() : nullptr;
}

// A non-null record also proves that a selected event and its levels data exist; several methods
// below rely on that and use the data without testing it again.
const SpecialEventLevel* SpecialEventHandler::LevelOf(int level) const {
    const SpecialEventLevelsData* data = LevelsData();
    return data ? data->Level(level) : nullptr;
}

int SpecialEventHandler::gettMaxLevels() const {
    const SpecialEventLevelsData* data = LevelsData();
    return data ? data->gettMaxLevels() : 0;
}

Level_Type SpecialEventHandler::getLevelType(int level) const {
    const SpecialEventLevel* record = LevelOf(level);
    // An unknown level reads as single player here, so this alone can't show that a level exists.
    return record ? record->level_Type : Level_Type::Single_player;
}

bool SpecialEventHandler::isLevelSinglePlayer(int level) const {
    // The record is tested first because getLevelType would otherwise report an unknown level as
    // single player.
    return LevelOf(level) && getLevelType(level) == Level_Type::Single_player;
}

bool SpecialEventHandler::isMultiplayerGame(int level) const {
    return LevelOf(level) && getLevelType(level) == Level_Type::Multiplayer;
}

int SpecialEventHandler::getActualLevelNumber(int level) const {
    const SpecialEventLevel* record = LevelOf(level);
    // The number is from 0, one less than the record's stored value: a stored 5 gives 4. A missing
    // record gives -1, and so does a record whose stored number is still 0.
    return record ? record->getActualLevel() : -1;
}

float SpecialEventHandler::getCoinMultiplerFromConfig(int level) const {
    const SpecialEvent* event = Selected();
    // -1 tells the caller that the configuration has no multiplier for this level;
    // getCoinMultiplier is the variant that goes on to find a usable value.
    if (!event || level < 0 || level >= static_cast<int>(event->config.coinMultiplier.size())) return -1.0f;
    return event->config.coinMultiplier[static_cast<std::size_t>(level)];
}

float SpecialEventHandler::getCoinMultiplier(int level) const {
    const SpecialEvent* event = Selected();
    // The event configuration goes first, then the level's own record, then 1. With three
    // configured values, level 2 uses the third and level 3 falls through to its record.
    if (event && level >= 0 && level < static_cast<int>(event->config.coinMultiplier.size()))
        return event->config.coinMultiplier[static_cast<std::size_t>(level)];
    const SpecialEventLevel* record = LevelOf(level);
    return record ? record->CoinsMultipler : 1.0f;
}

const OutfitFilter* SpecialEventHandler::getOutfitFilterForCateogory(int level, MyGame::Category category) const {
    const SpecialEventLevel* record = LevelOf(level);
    return record ? record->getOutfitFilterForCateogory(category) : nullptr;
}

std::vector<int> SpecialEventHandler::getLevelOrder() const {
    const SpecialEventLevelsData* data = LevelsData();
    return data ? data->getLevelOrder() : std::vector<int>{};
}

std::vector<Table>* SpecialEventHandler::GetSourceTable(TableType type) {
    SpecialEventLevelsData* data = LevelsData();
    return data ? data->GetSourceTable(type) : nullptr;
}

const OutfitDatas* SpecialEventHandler::getOutfitData(MyGame::Category category) const {
    const SpecialEventLevelsData* data = LevelsData();
    return data ? data->getOutfitData(category) : nullptr;
}

std::vector<std::string> SpecialEventHandler::GetHairPurchaseData(int itemId, const std::string& fieldName) const {
    const SpecialEventLevelsData* data = LevelsData();
    return data ? data->GetHairPurchaseData(itemId, fieldName) : std::vector<std::string>{};
}

bool SpecialEventHandler::isItemExclusive(MyGame::Category category, const std::string& itemName) const {
    const auto cost = GetItemCost(category, itemName);
    // Being listed is not enough: an item listed with currency type None is not exclusive, and
    // neither is an item without an entry.
    return cost && cost->currencyType != CurrencyType::None;
}

std::optional<LockedItemCategory> SpecialEventHandler::GetItemCost(MyGame::Category category,
                                                                   const std::string& itemName) const {
    const SpecialEventLevelsData* data = LevelsData();
    // Skin tones are ruled out before the search, so they have no cost even if the data lists
    // them.
    if (category == MyGame::Category::Skintone || !data || !data->m_lockedItemCurrecyData) return std::nullopt;
    for (const auto& block : data->m_lockedItemCurrecyData->lockedItemCurrencyList) {
        // The search goes on after a block without the item, so a category may be spread over
        // several blocks; the first entry with the name is used.
        if (block.category != category) continue;
        for (const auto& item : block.lockedItemCategoryList)
            if (item.itemName == itemName) return item;
    }
    return std::nullopt;
}

std::vector<std::string> SpecialEventHandler::GetTaggedItemsForLevel(int level, GameMode,
                                                                     const std::string& tag) const {
    const SpecialEventLevel* record = LevelOf(level);
    if (!record) return {};
    // The mode comes from the level's record, and the caller's mode is ignored. Replayed levels
    // use the regular game's tags under their replayed number, while own content and
    // SuperStyleStudio levels use the lists in the levels data.
    if (!IsNewContentOrNewLevelsEvent() && record->level_Type != Level_Type::SuperStyleStudio) {
        const GameMode mode =
            record->level_Type == Level_Type::Multiplayer ? GameMode::Multiplayer : GameMode::SinglePlayer;
        return GameDataManager::GetTaggedItemsForLevel(record->getActualLevel(), mode, tag);
    }
    const SpecialEventLevelsData* data = LevelsData();
    // Any tag other than "Hot" selects the perfect items. The data needs no null test, since the
    // record found above came from it.
    const auto& list = tag == "Hot" ? data->_specialEventsHotItems : data->_specialEventsPerfectItems;
    // The lists may be shorter than the level list; a level beyond the end simply has no tagged
    // items.
    if (level >= static_cast<int>(list.size())) return {};
    return QLNUtility::SplitComma(list[static_cast<std::size_t>(level)]);
}

const AssetBundleLevelInfo::AssetBundleLevelInfoData* SpecialEventHandler::getAssetBundleLevelInfo(
    int levelNumber) const {
    const SpecialEventLevelsData* data = LevelsData();
    if (!data) return nullptr;
    // Level numbers count from 1 here, unlike the level index used by the other methods. For own
    // content the number is passed on unchanged.
    if (IsNewContentOrNewLevelsEvent()) return data->getAssetBundleInfo(levelNumber);
    const int count = data->gettMaxLevels();
    if (count == 0 || levelNumber < 1) return nullptr;
    // Numbers past the end use the last level. With 10 levels, 12 becomes index 9; if that record
    // replays regular level 25, getActualLevel gives 24 and the added 1 below restores 25 for the
    // lookup.
    const int index = std::min(levelNumber, count) - 1;
    const SpecialEventLevel* record = data->Level(index);
    return AssetBundleLevelInfo::GetLevelInfoData(
        record->getActualLevel() + 1,
        record->level_Type == Level_Type::Multiplayer ? GameMode::Multiplayer : GameMode::SinglePlayer);
}

std::string SpecialEventHandler::GetScoringDataForLevel(int level) const {
    const SpecialEventLevel* record = LevelOf(level);
    // SuperStyleStudio levels have no scoring text here, so they answer like an unknown level,
    // with an empty string.
    if (!record || record->level_Type == Level_Type::SuperStyleStudio) return {};
    return GameDataManager::GetScoringDataForLevel(
        record->getActualLevel(), 10,
        record->level_Type == Level_Type::Multiplayer ? GameMode::Multiplayer : GameMode::SinglePlayer);
}

std::optional<std::string> SpecialEventHandler::getEventHeader(int level) const {
    const SpecialEventLevelsData* data = LevelsData();
    return data ? data->getEventHeader(level) : std::nullopt;
}

int SpecialEventHandler::GetEventHeaderIndex(int level) const {
    const SpecialEventLevel* record = LevelOf(level);
    // The level's own index is kept wherever the event has its own headers. Only a plain replay
    // switches to the replayed level's header: level 3 with a stored number of 41 gives 40.
    if (!record || IsNewContentOrNewLevelsEvent() || IsUseNewEventHEadersAndTitle() ||
        record->level_Type == Level_Type::SuperStyleStudio)
        return level;
    return record->getActualLevel();
}

std::pair<std::string, std::string> SpecialEventHandler::EventTextKeys(int level) const {
    const std::string index = std::to_string(level);
    const SpecialEvent* event = Selected();
    if (IsNewContentOrNewLevelsEvent()) {
        // The event's own texts are loaded under its id ("<id>_se_eventname_<index>"); a key
        // without that prefix stays as the plain name.
        std::pair<std::string, std::string> keys{"se_eventname_" + index, "se_eventdescription_" + index};
        if (event) {
            const std::string id = std::to_string(event->config.eventId) + "_";
            // Each key is tested on its own, so an event that has only its own name text gets that
            // name together with the plain description key.
            for (std::string* key : {&keys.first, &keys.second})
                if (TextLocalization::Exists(id + *key)) *key = id + *key;
        }
        return keys;
    }
    const Level_Type type = getLevelType(level);
    // Replayed texts are found by type prefix and replayed number from 0. A multiplayer level with
    // a stored number of 8 gives "mp_eventname_7" and "mp_eventdescription_7".
    const std::string actual = std::to_string(getActualLevelNumber(level));
    const char* namePrefix = type == Level_Type::SuperStyleStudio ? "vip_eventname_"
                             : type == Level_Type::Multiplayer    ? "mp_eventname_"
                                                                  : "eventname_";
    const char* detailsPrefix = type == Level_Type::SuperStyleStudio ? "vip_eventdescription_"
                                : type == Level_Type::Multiplayer    ? "mp_eventdescription_"
                                                                     : "eventdescription_";
    if (event && IsUseNewEventHEadersAndTitle()) {
        const std::string id = std::to_string(event->config.eventId);
        std::string details = id + "_se_eventdescription_" + index;
        // Without a description of its own the event shows the replayed level's description under
        // the event's name key.
        if (!TextLocalization::Exists(details)) details = detailsPrefix + actual;
        return {id + "_se_eventname_" + index, details};
    }
    return {namePrefix + actual, detailsPrefix + actual};
}

void SpecialEventHandler::HandleEventsData(int level, engine::Label& nameLabel, engine::Label& detailsLabel) const {
    const auto [name, details] = EventTextKeys(level);
    TextLocalization::GetText(name, nameLabel);
    TextLocalization::GetText(details, detailsLabel);
}

// ---- catalogues ----

EventsContestDataObject* SpecialEventHandler::getEventContest(GameMode, int level) {
    const SpecialEventLevel* record = LevelOf(level);
    // Makes the same choice as RuleA without giving out an id. The result is never null: with no
    // levels data the handler's empty contest stands in.
    if (record && !IsNewContentOrNewLevelsEvent() && record->level_Type != Level_Type::SuperStyleStudio)
        return &GameDataManager::EventsContest(record->level_Type == Level_Type::Multiplayer ? GameMode::Multiplayer
                                                                                             : GameMode::SinglePlayer);
    SpecialEventLevelsData* data = LevelsData();
    return data ? &data->m_specialEventsContest : &m_emptyContest;
}

// Returns the catalogue and writes the id to use in it; the two belong together, because the same
// level has different ids in different catalogues. A multiplayer replay at level 2 with a stored
// number of 15 gives the multiplayer catalogue and id 14, while a SuperStyleStudio level keeps id
// 2 in the event's own contest.
const EventsContestDataObject* SpecialEventHandler::RuleA(int level, int* id) const {
    const SpecialEventLevel* record = LevelOf(level);
    if (record && !IsNewContentOrNewLevelsEvent() && record->level_Type != Level_Type::SuperStyleStudio) {
        *id = record->getActualLevel();
        return &GameDataManager::EventsContest(record->level_Type == Level_Type::Multiplayer ? GameMode::Multiplayer
                                                                                             : GameMode::SinglePlayer);
    }
    *id = level;
    const SpecialEventLevelsData* data = LevelsData();
    return data ? &data->m_specialEventsContest : &m_emptyContest;
}

const EventsContestDataObject* SpecialEventHandler::RuleB(int level, int* id) const {
    const SpecialEventLevel* record = LevelOf(level);
    // Differs from RuleA only for SuperStyleStudio levels of a replaying event: they too are
    // looked up by replayed number, in the single-player catalogue.
    if (record && !IsNewContentOrNewLevelsEvent()) {
        *id = record->getActualLevel();
        return &GameDataManager::EventsContest(record->level_Type == Level_Type::Multiplayer ? GameMode::Multiplayer
                                                                                             : GameMode::SinglePlayer);
    }
    *id = level;
    const SpecialEventLevelsData* data = LevelsData();
    return data ? &data->m_specialEventsContest : &m_emptyContest;
}

const EventsContestDataObject* SpecialEventHandler::RuleModel(int level, int* id) const {
    const SpecialEventLevel* record = LevelOf(level);
    // Replayed regular levels follow RuleA. The rest, including unknown levels, use the catalogue
    // of the current game mode with the level index as id, not the event's own contest.
    if (record && !IsNewContentOrNewLevelsEvent() && record->level_Type != Level_Type::SuperStyleStudio)
        return RuleA(level, id);
    *id = level;
    return &GameDataManager::EventsContest(ContentContext::CurrentGameMode());
}

std::string SpecialEventHandler::getEventName(int level) const {
    int id = 0;
    // Since C++17 the call before the arrow finishes before the argument is read, so id already
    // holds what the rule wrote. The methods below depend on the same order.
    return RuleB(level, &id)->EventName(id);
}

std::string SpecialEventHandler::getEventType(int level) const {
    int id = 0;
    return RuleB(level, &id)->EventType(id);
}

std::string SpecialEventHandler::getThemeTagName(int level) const {
    int id = 0;
    return RuleA(level, &id)->EventType(id);
}

MyGame::SubCategory SpecialEventHandler::getSubCategory(int level) const {
    // Tested up front because RuleA still returns a catalogue for an unknown level and would ask
    // it for an id that has no record.
    if (!LevelOf(level)) return MyGame::SubCategory::Casualindo;
    int id = 0;
    return RuleA(level, &id)->SubCategory(id);
}

std::vector<std::string> SpecialEventHandler::getCanvas(int level) const {
    int id = 0;
    return RuleA(level, &id)->Canvas(id);
}

MyGame::CharacterPose SpecialEventHandler::CharacterPose(int level) const {
    int id = 0;
    return RuleA(level, &id)->CharacterPose(id);
}

std::string SpecialEventHandler::MoldelId(int level) const {
    int id = 0;
    return RuleModel(level, &id)->ModelId(id);
}

std::string SpecialEventHandler::StyleTip(int level) const {
    int id = 0;
    return RuleModel(level, &id)->StyleTip(id);
}

std::vector<MyGame::Category> SpecialEventHandler::getCategory(int level) const {
    // Without this test RuleModel would look up an unknown level in the current mode's regular
    // catalogue and could return categories that don't belong to the event.
    if (!LevelOf(level)) return {};
    int id = 0;
    return RuleModel(level, &id)->Category(id, nullptr);
}

std::vector<MyGame::Category> SpecialEventHandler::Category(int level,
                                                            const std::vector<MyGame::Category>& except) const {
    if (!LevelOf(level)) return {};
    int id = 0;
    return RuleB(level, &id)->Category(level, &except);
}

std::vector<std::vector<std::string>> SpecialEventHandler::GetBotScoresList(int level, int listType) const {
    const int current = ContentContext::CurrentSpecialEventID();
    const SpecialEventLevelsData* data = LevelsData();
    // Returns early without levels data, so RuleB's empty contest is not consulted here.
    if (!data) return {};
    if (IsNewContentOrNewLevelsEvent()) return data->m_specialEventsContest.BestScoreList(current, 1);
    int id = 0;
    const EventsContestDataObject* catalogue = RuleB(level, &id);
    return catalogue->BestScoreList(getActualLevelNumber(current), listType);
}
