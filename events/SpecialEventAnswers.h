#pragma once
// The special-event manager's answers to the layers below it: the data layer's questions
// (core/SpecialEventQueries.h) and the content layer's level questions
// (content/SpecialEventLevels.h). Both read SpecialEventHandler::instance; the start-up
// installs them (shell/InstallServices.cpp).
class SpecialEventQueries;
class SpecialEventLevels;

// The one implementation of each (static objects of this layer).
SpecialEventQueries& SpecialEventManagerQueries();
SpecialEventLevels& SpecialEventManagerLevels();
