#pragma once
// Pictures as a hostile server or file sends them: a PNG whose header names width x height,
// followed by a first piece of picture data (1 MB of compressed zeros would decode to
// gigabytes), and the peak memory of the process to show none was ever decoded.
#include <sys/resource.h>

#include <cstdint>
#include <string>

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

// The most memory the process has held so far, in MB.
inline long PeakMemoryMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace testing_support
