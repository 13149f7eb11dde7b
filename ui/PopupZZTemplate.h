#pragma once
// An empty message popup to start a new one from: everything is the base's.
#include "ui/PopupBase.h"

class PopupZZTemplate : public PopupBase {};
