#pragma once
// The steps of a level start that the content layer hands to the screens above it
// (content/PreGameSteps.h): the promotion downloads stop, the level-info popup opens and
// leads on through the gameplay loading screen. A static object of the shell; the start-up
// installs it (shell/InstallServices.cpp).
class PreGameSteps;

PreGameSteps& LevelStartSteps();
