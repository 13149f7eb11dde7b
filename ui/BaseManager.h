#pragma once
// Base of the service managers the preloader creates (remote configuration, network,
// cloud save): components on objects that survive scene changes.
#include "engine/Component.h"

class BaseManager : public engine::Component {};
