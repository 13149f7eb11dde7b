#pragma once
// Marks a subtree that is drawn from a picture of its own while nothing in it changes: the
// renderer keeps the picture of the subtree's drawing and copies it in place of the many
// calls (a styling screen's background with the model's layers over it). It only takes effect
// where the subtree's first drawing is an opaque picture covering the subtree's whole clip
// (then the copy is pixel for pixel what the calls draw); elsewhere the subtree is drawn as
// usual.
#include "engine/Component.h"

namespace engine {

class DrawCache : public Component {};

}  // namespace engine
