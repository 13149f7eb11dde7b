#pragma once
// The store's three information labels of another platform; nothing to do here.
#include "engine/Component.h"

class iOSStoreInformationToggle : public engine::Behaviour {
public:
    engine::GameObject* noAdsText = nullptr;
    engine::GameObject* sellingtext = nullptr;
    engine::GameObject* coinsText = nullptr;
};
