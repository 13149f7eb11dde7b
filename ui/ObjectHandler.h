#pragma once
// Brings this platform's own objects into the scene on set-up: each is moved to the
// scene's top level and activated. The other platform's list is not used here.
#include <vector>

#include "engine/Component.h"

class ObjectHandler : public engine::Behaviour {
public:
    ObjectHandler() = default;
    ObjectHandler(std::vector<engine::GameObject*> androidObjects, std::vector<engine::GameObject*> iosObjects)
        : m_AndroidObject(std::move(androidObjects)), m_iOSObject(std::move(iosObjects)) {}

    std::vector<engine::GameObject*> m_AndroidObject;
    std::vector<engine::GameObject*> m_iOSObject;

    // Detaches every object (null entries skipped) and activates it.
    static void EnableItem(const std::vector<engine::GameObject*>& objects);

    void Awake() override { EnableItem(m_AndroidObject); }
};
