#include "WindowPixels.h"

#include <SDL.h>
#include <SDL_syswm.h>

engine::PixelImage WindowPixels(SDL_Window* window, int width, int height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return {};
    // Xlib is loaded here, as SDL loads it: the test binary does not link it.
    static void* xlib = SDL_LoadObject("libX11.so.6");
    using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    auto getImage = xlib ? reinterpret_cast<GetImage>(SDL_LoadFunction(xlib, "XGetImage")) : nullptr;
    if (!getImage) return {};
    // A round trip: whatever was sent to the server before is on the window by then.
    XImage* image = getImage(wm.info.x11.display, wm.info.x11.window, 0, 0, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), ~0UL, ZPixmap);
    if (!image) return {};
    engine::PixelImage out;
    if (image->bits_per_pixel == 32) {
        out = engine::PixelImage(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto* p = reinterpret_cast<const std::uint8_t*>(image->data) +
                                static_cast<size_t>(y) * image->bytes_per_line + static_cast<size_t>(x) * 4;
                std::uint8_t* q = out.At(x, y);
                q[0] = p[2], q[1] = p[1], q[2] = p[0], q[3] = 255;  // the server's pixels are BGRX
            }
    }
    image->f.destroy_image(image);
    return out;
#else
    (void)window, (void)width, (void)height;
    return {};
#endif
}
