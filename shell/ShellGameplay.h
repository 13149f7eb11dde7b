#pragma once
// The shell's answers to the gameplay screens below it (events/GameplayShell.h): its pause
// screen, the gameplay loading screen, the sound source, the back-key dispatcher and the
// way back to the hub.

// Installs the shell's GameplayShell (InstallServices calls it; again changes nothing).
void InstallGameplayShell();
