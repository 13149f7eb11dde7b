#pragma once
// Showing a few rectangles of a window's back buffer without swapping it, where the GL driver
// offers such a copy (GLX's copy of a sub-buffer, as Mesa's drivers do): a frame redrawn in a
// few small places is then shown by copying just those to the window, not the whole frame.
struct SDL_Window;

namespace engine {

class PartialPresent {
public:
    // For the window whose GL context is current (the accelerated renderer's); one that is not
    // Available() when the window is not shown through GLX or its driver has no such copy.
    static PartialPresent For(SDL_Window* window);
    bool Available() const { return m_copy != nullptr; }
    // Copies the back buffer's pixels x, y (from the top-left), w x h to the window, of a
    // drawable height pixels high (GL counts rows from the bottom).
    void Show(int x, int y, int w, int h, int height) const;

private:
    using CopyFunction = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    CopyFunction m_copy = nullptr;
    void* m_display = nullptr;
    unsigned long m_drawable = 0;
};

}  // namespace engine
