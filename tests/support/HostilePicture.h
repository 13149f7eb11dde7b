#pragma once
// Pictures as a hostile server or file sends them: a PNG whose header names width x height,
// followed by a first piece of picture data (1 MB of compressed zeros would decode to
// gigabytes), and the peak memory of the process to show none was ever decoded.
#include <sys/resource.h>

#include <cstdint>
#include <string>

#include "engine/render/PixelImage.h"

namespace testing_support {

inline std::string HugePngHeader(std::uint32_t width, std::uint32_t height) {
    const auto putBig = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    std::string png("\x89PNG\r\n\x1a\n", 8);
    putBig(png, 13);
    png += "IHDR";
    putBig(png, width);
    putBig(png, height);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    putBig(png, 0);  // the check sum: never reached
    putBig(png, 4096);
    png += "IDAT";
    png += std::string(4096, '\0');
    putBig(png, 0);
    return png;
}

// A picture with something in every pixel, so its decode does real work; alpha varies across
// it unless it is opaque.
inline engine::PixelImage BusyPicture(int width, int height, bool opaque) {
    engine::PixelImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 3);
            p[2] = static_cast<std::uint8_t>(x ^ y);
            p[3] = opaque ? 255 : static_cast<std::uint8_t>(128 + (x & 127));
        }
    return image;
}

// The most memory the process has held so far, in MB.
inline long PeakMemoryMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace testing_support
