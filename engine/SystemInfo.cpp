/*
 * Reports the machine's memory through SDL unless a positive override has been set.
 */
#include "engine/SystemInfo.h"

#include <SDL.h>

namespace engine {

namespace {
int g_override = 0;
}

int SystemInfo::SystemMemoryMB() { return g_override > 0 ? g_override : SDL_GetSystemRAM(); }

void SystemInfo::SetSystemMemoryMBForTests(int mb) { g_override = mb; }

}  // namespace engine
