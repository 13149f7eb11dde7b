// bundletool: builds an asset bundle from a folder of PNG pictures, or lists one.
//   bundletool build <folder> <out.bundle> [--name N] [--version V]
//   bundletool list <file>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleBuilder.h"

namespace {

constexpr const char* kUsage =
    "usage: bundletool build <folder> <out.bundle> [--name N] [--version V]\n"
    "       bundletool list <file>\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Build(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::filesystem::path folder = argv[2], out = argv[3];
    std::string name = out.stem().string();
    int version = 1;
    for (int i = 4; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--name" && i + 1 < argc) {
            name = argv[++i];
        } else if (arg == "--version" && i + 1 < argc) {
            const std::string_view v = argv[++i];
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), version);
            if (ec != std::errc() || end != v.data() + v.size()) {
                std::fprintf(stderr, "bundletool: --version needs a whole number, not \"%s\"\n", argv[i]);
                return 2;
            }
        } else {
            return Usage();
        }
    }
    std::string error;
    int count = 0;
    if (!engine::AssetBundleBuilder::BuildFromFolder(folder, out, name, version, &error, &count)) {
        std::fprintf(stderr, "bundletool: %s\n", error.c_str());
        return 1;
    }
    const auto crc = engine::AssetBundle::Crc32OfFile(out);
    std::printf("built %s: bundle \"%s\" version %d, %d assets, CRC-32 %08x\n", out.string().c_str(),
                name.c_str(), version, count, crc.value_or(0));
    return 0;
}

int List(int argc, char** argv) {
    if (argc != 3) return Usage();
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromFile(argv[2], &error);
    if (!bundle) {
        std::fprintf(stderr, "bundletool: %s\n", error.c_str());
        return 1;
    }
    std::printf("bundle \"%s\" version %d, %zu assets\n", bundle->name().c_str(), bundle->Version(),
                bundle->Assets().size());
    for (const auto& a : bundle->Assets()) {
        std::printf("  %-48s %5d x %-5d %10llu bytes\n", a.file.c_str(), a.width, a.height,
                    static_cast<unsigned long long>(a.size));
    }
    const auto crc = engine::AssetBundle::Crc32OfFile(argv[2]);
    if (!crc) return 1;
    std::printf("CRC-32 %08x (%u)\n", *crc, *crc);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    if (command == "build") return Build(argc, argv);
    if (command == "list") return List(argc, argv);
    return Usage();
}
