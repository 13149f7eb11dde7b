#pragma once
// Connects the gameplay screens below the shell (the styling screen, the opponent search and
// the result screen) to the shell's pause screen, gameplay loading screen, sound source and
// back-key dispatcher, which those screens reach only through their hooks.

// Fills those hooks; calling it again changes nothing. Done once at start-up, before the
// first scene is built.
void ConnectGameplayScreens();
