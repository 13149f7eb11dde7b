/*
 * Unparents and activates each live object of a list, passing over null and destroyed ones.
 */
#include "ui/ObjectHandler.h"

#include "engine/GameObject.h"

void ObjectHandler::EnableItem(const std::vector<engine::GameObject*>& objects) {
    for (engine::GameObject* go : objects) {
        if (!go || go->IsDestroyed()) continue;
        go->SetParent(nullptr);
        go->SetActive(true);
    }
}
