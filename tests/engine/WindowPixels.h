#pragma once
// What a window shows on the X server (not what the renderer kept): its pixels read back
// from the server, opaque. Empty when the window is not an X11 one or Xlib is not there.
#include "engine/render/PixelImage.h"

struct SDL_Window;

engine::PixelImage WindowPixels(SDL_Window* window, int width, int height);
