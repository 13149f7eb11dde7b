#include "shell/MainMenuScript.h"

#include "shell/LevelLoader.h"
#include "shell/SoundManager.h"
#include "shell/Strings.h"

void MainMenuScript::OnBackButtonHandler() { LevelLoader::LoadLevel(Strings::SCENE_INTRO, ""); }

void MainMenuScript::Start() { SoundManager::PlayTitleMusic(); }
