#pragma once
// The builders of the two level list scenes: "OfflineEventsLists" (the style diary) and
// "OnlineEventsLists" (the style events).
namespace engine { class Scene; }

void BuildOfflineEventsListsScene(engine::Scene& scene);
void BuildOnlineEventsListsScene(engine::Scene& scene);
