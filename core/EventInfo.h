#pragma once
// The saved look of one event: one item index per category, the best score and
// whether the level was completed.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/GameVariables.h"

class Table;

enum class EventCategory { StyleDiary = 0, OnlineContest = 1, BotLook = 2, SpecialEvents = 3 };

// "StyleDiary", "OnlineContest", "BotLook", "SpecialEvents".
std::string EventCategoryName(EventCategory c);

class EventInfo {
public:
    EventInfo() = default;
    // Defaults, then Deserialise (throws like it).
    explicit EventInfo(const nlohmann::ordered_json& look);

    void levelComplete(float newScore);
    void SetScore(float newScore);
    void ResetItemId();
    void setBackToDefault();
    void setValues(const Table& item);
    void setValues(MyGame::Category category, int index);
    // Sets the category's index; None and values outside 0..13 change nothing.
    void SetCatValue(MyGame::Category category, int value);
    // The category's index; -1 for None and values outside 0..13.
    int getDressIndex(MyGame::Category category) const;
    // "dress/dress_4"; empty text when the index is -1.
    std::string GetPath(MyGame::Category category) const;
    // "dress_4" (also for -1).
    std::string GetOutfitID(MyGame::Category category) const;

    nlohmann::ordered_json Serialise() const;
    // Reads the keys of Serialise; throws std::invalid_argument on a missing key (other
    // than "SpecialEventId") or a value of another kind; fields read before keep their values.
    void Deserialise(const nlohmann::ordered_json& look);

    int SpecialEventId() const { return specialEventId; }
    void SpecialEventId(int id) { specialEventId = id; }

    int eventID = 0;
    int multiplayerOfflineID = 0;
    EventCategory type = EventCategory::StyleDiary;
    MyGame::Category currentCat = MyGame::Category::Dress;
    int Model_No = 0;
    bool isCracked = false;
    float score = 0.0f;
    int Dress = 0, Top = 0, Bottom = 0, Shoes = 0, Bag = 0, Hair = 0, Accessory = 0, Beach = 0, Jewellery = 0, Prop = 0,
        Eyes = 0, Lips = 0, BG = 0, Skintone = 0;
    MyGame::Category selectedCategory = MyGame::Category::Dress;
    int selectedItemIndex = 0;
    int specialEventId = -1;

private:
    int* Slot(MyGame::Category category);
};
