#pragma once
// Part of a picture stretched linearly, with the software renderer's own pixels: the stretch
// SDL_SoftStretchLinear makes of a whole rectangle (its fixed-point steps, its edge padding,
// its rounding), computed for only the rows and columns of the stretched picture asked for.
// A picture stretched far past the frame (a zoomed look) is then scaled only where it shows,
// instead of whole into a picture of its stretched size.
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

// Stretches `from` (a rectangle inside `source`) to `width` x `height` pixels and writes the
// part `part` of that stretched picture (in its own coordinates, inside 0..width x 0..height)
// into `target`, its top-left pixel at (atX, atY). Both surfaces have 4 bytes a pixel (any
// order of channels: each is stretched on its own); the target holds the part at that place.
// False, writing nothing, when a rectangle is empty or out of its picture or a size is beyond
// what the software renderer stretches (65535).
bool StretchPartLinear(const SDL_Surface* source, const SDL_Rect& from, int width, int height, const SDL_Rect& part,
                       SDL_Surface* target, int atX = 0, int atY = 0);

}  // namespace engine
