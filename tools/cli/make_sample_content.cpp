// Writes the sample content set into an assets folder:
//   make_sample_content [assets-dir] [scale]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/SampleContent.h"

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : "assets";
    const int scale = argc > 2 ? std::atoi(argv[2]) : 1;
    const auto files = GenerateSampleContent(scale);
    if (!WriteSampleContent(files, root)) return 1;
    std::printf("wrote %zu files to %s\n", files.size(), root.c_str());
    return 0;
}
