#pragma once
// A marker some screens carry for another platform's language check; empty here.
#include "engine/Component.h"

class CheckIOSLanguage : public engine::Behaviour {};
