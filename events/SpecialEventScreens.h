#pragma once
// The two screens of the special-event mode.
//  - "SpecialEvents": the event-set screen, one card per event of the loaded set (title,
//    banner, model, stars and levels progress, play or replay, the completed tick) and a
//    closing card once every event's super prize is claimed. A card enters its event.
//  - "specialEventsLists": the level list of the selected event, the shared level list in
//    special-event mode (rows of 440 units, levels opening one after the other), with the
//    star header (SpecialEventProgressHandler) above it, the how-to-play popup, play next
//    and the way back to the event-set screen.
//
// Each component and each scene builder has a header of its own; this one gathers them.
#include "events/SpecialEventLevelUtility.h"
#include "events/SpecialEventUI.h"
#include "events/SpecialEventsListManager.h"
#include "events/SpecialEventsListUIHandler.h"
#include "events/SpecialEventsListsScene.h"
#include "events/SpecialEventsScene.h"
