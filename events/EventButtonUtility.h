#pragma once
// The level button of one style-diary row: binds the row to a level (number, texts, badges,
// lock, header picture, the first-run highlight) and starts the level when tapped.
#include <string>

#include "core/EventInfo.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class EventButtonUtility : public engine::Behaviour {
public:
    int id = 0;
    int levelID = 0;
    engine::Image* mySprite = nullptr;
    engine::Label *levelNo = nullptr, *txtEvent = nullptr, *txtDescription = nullptr, *txtScore = nullptr,
                  *m_TagText = nullptr;
    std::string m_TagName;
    engine::GameObject *levelCompletedImage = nullptr, *scorePatch = nullptr, *inActivePanel = nullptr,
                       *overlay = nullptr, *tapToContinueButton = nullptr;

    // Binds the row to level index indexNum with the catalogue's lower-case theme tag.
    void initObject(int indexNum, const std::string& tagName);
    // Open: every completed level and the next, the default-open levels, any scored level.
    bool isActive() const;
    // The tap on the row: starts an open level (within the grace plays or online), or
    // shows the oops panel.
    void clickedButton();
    void onClickShowUnlockNotice();

private:
    EventInfo* m_eventInfo = nullptr;
};
