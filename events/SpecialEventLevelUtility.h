#pragma once
// The level button of one row of an event's level list ("specialEventsLists"): the level's
// number, texts, theme tag, score and lock, and starting the level when tapped.
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine
struct EventInfo;

// The level button of one row of an event's level list.
class SpecialEventLevelUtility : public engine::Behaviour {
public:
    static constexpr const char* kErrorPrefix = "QLN_ERROR SpecialeventUtility.clickedButton() Exception: ";
    int id = 0, levelID = 0;
    engine::Image* mySprite = nullptr;
    engine::Label *levelNo = nullptr, *txtEvent = nullptr, *txtDescription = nullptr, *txtScore = nullptr,
                  *m_TagText = nullptr;
    std::string m_TagName;
    engine::GameObject *levelCompletedImage = nullptr, *inActivePanel = nullptr, *scorePatch = nullptr,
                       *letsPlay = nullptr, *m_tapToStyle = nullptr;
    EventInfo* m_eventInfo = nullptr;

    void initObject(int index, const std::string& tag);
    // Open: every played level and the next one.
    bool isActive() const;
    void clickedButton();
    engine::RectTransform* getScorePatchRectTransform() const;
};
