#pragma once
// A small built-in scene for checking the engine by eye and in tests: a scroll list of
// sprites and buttons, labels in six scripts and a running tween.
inline constexpr const char* kEngineCheckSceneName = "EngineCheck";

// Registers the scene's builder under kEngineCheckSceneName.
void RegisterEngineCheckScene();
