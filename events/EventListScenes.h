#pragma once
// The builders of the two level list scenes: "OfflineEventsLists" (the style diary) and
// "OnlineEventsLists" (the style events).
#include <string>

namespace engine {
class Button;
class GameObject;
class Scene;
class ScrollView;
}  // namespace engine
class OEventsListsManager;
class ScrollerClass;

namespace event_list_scenes {
// The parts every level list shares: backdrop, header bar (back, title, store), scroll
// view, oops panel and loading cover.
struct ListParts {
    engine::GameObject* canvas;
    engine::GameObject* viewport;
    engine::GameObject* content;
    engine::ScrollView* scrollView;
    ScrollerClass* scroller;
    engine::Button* back;
    engine::Button* store;
    engine::GameObject* oops;
    engine::Button* oopsPlay;
    engine::Button* oopsClose;
    engine::GameObject* loading;
};
ListParts BuildListFrame(engine::Scene& scene, const std::string& titleKey);
// Hands the frame to the list and binds the frame's buttons to it.
void WireBase(OEventsListsManager& list, const ListParts& p);
}  // namespace event_list_scenes

void BuildOfflineEventsListsScene(engine::Scene& scene);
void BuildOnlineEventsListsScene(engine::Scene& scene);
