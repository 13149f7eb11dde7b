/*
 * Finds the GLX functions at run time through SDL and stores the copy function, display and window
 * only after every check has passed. Any earlier return leaves m_copy null, which makes Show do
 * nothing.
 */
#include "engine/render/PartialPresent.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace engine {

PartialPresent PartialPresent::For(SDL_Window* window) {
    PartialPresent p;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    // SDL reads this version to learn the struct's layout, so it must be set before the query.
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return p;
    using QueryExtensions = const char* (*)(void* display, int screen);
    using CurrentDrawable = unsigned long (*)();
    auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto current = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto copy = reinterpret_cast<CopyFunction>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!query || !current || !copy) return p;
    // The window drawn through GLX (not EGL), its context current, and the copy offered.
    const char* extensions = query(wm.info.x11.display, 0);
    // A GLX lookup can return a pointer for a function the driver lacks, hence the extension
    // check.
    if (current() != wm.info.x11.window || !extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer"))
        return p;
    p.m_copy = copy;
    p.m_display = wm.info.x11.display;
    p.m_drawable = wm.info.x11.window;
#else
    (void)window;
#endif
    return p;
}

void PartialPresent::Show(int x, int y, int w, int h, int height) const {
    // In a drawable 960 high, y 10 with h 20 starts at GL row 930.
    if (m_copy && w > 0 && h > 0) m_copy(m_display, m_drawable, x, height - (y + h), w, h);
}

}  // namespace engine
