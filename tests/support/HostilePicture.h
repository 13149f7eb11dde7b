#pragma once
// Pictures as a hostile server or file sends them: a PNG whose header names width x height,
// followed by a first piece of picture data (1 MB of compressed zeros would decode to
// gigabytes), and the peak memory of the process to show none was ever decoded.
#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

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

// What a path that shows a downloaded or saved picture meets, in a table: a good picture,
// shown; one whose header claims 20000 x 20000, refused before anything is decoded, with the
// log line "<file> refused: "; and a broken one, never shown. A path that decodes on a
// worker meets one damaged past its header, which only the decode finds ("cannot decode
// <file>"); a path that answers from the header alone meets text in place of a picture,
// refused as the huge one is.
struct PictureCase {
    const char* name;
    std::string bytes;
    bool shown;
    std::string logged;  // the start of the line a refused picture logs
};
enum class Broken { PastItsHeader, InItsHeader };

inline std::vector<PictureCase> PictureCases(const std::string& goodPng, const std::string& file,
                                             Broken broken = Broken::PastItsHeader) {
    std::vector<PictureCase> cases = {
        {"a picture", goodPng, true, ""},
        {"20000 x 20000", HugePngHeader(20000, 20000), false, file + " refused: "},
    };
    if (broken == Broken::PastItsHeader)
        cases.push_back(
            {"damaged past its header", goodPng.substr(0, goodPng.size() / 2), false, "cannot decode " + file});
    else cases.push_back({"not a picture", "<html>gone</html>", false, file + " refused: "});
    return cases;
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
