#pragma once
// The level button of one style-events row: binds the row to a multiplayer level and starts
// it (against a bot, online only) when tapped.
#include <string>

#include "core/EventInfo.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class StyleEventUtility : public engine::Behaviour {
public:
    int id = 0;
    int levelID = 0;
    engine::Image* mySprite = nullptr;
    engine::Label *levelNo = nullptr, *txtEvent = nullptr, *txtDescription = nullptr, *txtScore = nullptr,
                  *m_TagText = nullptr;
    std::string m_TagName;
    engine::GameObject *levelCompletedImage = nullptr, *scorePatch = nullptr, *inActivePanel = nullptr;

    void initObject(int indexNum, const std::string& a_TagName);
    // False while no saved look is bound; else completed-or-next, default-open, or scored.
    bool isActive() const;
    void clickedButton();
    // Header pictures come from the header table; nothing to download.
    void StartDownloadingEventHeader(int /*Index*/) {}

private:
    EventInfo* m_eventInfo = nullptr;
};
