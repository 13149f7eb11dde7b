// The game's own scene table, built into this test binary so a play-through opens the
// screens the game binary opens.
#include "app/Scenes.cpp"
