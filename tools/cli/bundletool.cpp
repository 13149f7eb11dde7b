// bundletool: builds an asset bundle from a folder of PNG pictures and JSON/CSV texts, or from named pictures,
// or lists one.
//   bundletool build <folder> <out.bundle> [--name N] [--version V]
//   bundletool pack <out.bundle> <root> [--name N] [--version V] <asset>...   (root/<asset>.png)
//   bundletool list <file>
//   bundletool crclist <out.json> <bundle>...   (the CRC list a content host serves beside them)
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleBuilder.h"
#include "engine/bundle/BundleCrcList.h"
#include "engine/Files.h"

namespace {

constexpr const char* kUsage =
    "usage: bundletool build <folder> <out.bundle> [--name N] [--version V]\n"
    "       bundletool pack <out.bundle> <root> [--name N] [--version V] <asset>...\n"
    "       bundletool list <file>\n"
    "       bundletool crclist <out.json> <bundle>...\n";

// Prints the usage and returns 2, the exit code for a wrong command line; a command that fails at
// its work returns 1.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Filled by ReadOptions; the caller sets name to its default first, and version stays 1 unless
// --version is given.
struct Options {
    std::string name;
    int version = 1;
    std::vector<std::string> rest;  // arguments that are no option
};

// Reads --name and --version from argv[first..]; false (after a message) on a bad value.
bool ReadOptions(int argc, char** argv, int first, Options& o) {
    for (int i = first; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--name" && i + 1 < argc) {
            o.name = argv[++i];
        } else if (arg == "--version" && i + 1 < argc) {
            const std::string_view v = argv[++i];
            // from_chars stops at the first character it cannot use, so the end check refuses
            // "12a", where it reads 12 and stops at the a. An empty text or a number too large for
            // int sets ec instead.
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.version);
            if (ec != std::errc() || end != v.data() + v.size()) {
                std::fprintf(stderr, "bundletool: --version needs a whole number, not \"%s\"\n", argv[i]);
                return false;
            }
        } else if (arg.starts_with("--")) {
            // Reached by an unknown option, and also by --name or --version as the last argument,
            // which has no value to take.
            std::fputs(kUsage, stderr);
            return false;
        } else {
            o.rest.emplace_back(arg);
        }
    }
    return true;
}

// Reports a finished build for Build and Pack and gives their exit code. The CRC-32 is taken from
// the written file, not from data in memory.
int Built(const std::filesystem::path& out, const std::string& name, int version, size_t count) {
    const auto crc = engine::AssetBundle::Crc32OfFile(out);
    std::printf("built %s: bundle \"%s\" version %d, %zu assets, CRC-32 %08x\n", out.string().c_str(), name.c_str(),
                version, count, crc.value_or(0));
    return 0;
}

int Build(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::filesystem::path folder = argv[2], out = argv[3];
    Options o;
    // The default name has to be in place before ReadOptions, which overwrites it only when --name
    // is given: out/spring.bundle gives "spring".
    o.name = out.stem().string();
    if (!ReadOptions(argc, argv, 4, o)) return 2;
    if (!o.rest.empty()) return Usage();
    std::string error;
    int count = 0;
    if (!engine::AssetBundleBuilder::BuildFromFolder(folder, out, o.name, o.version, &error, &count)) {
        std::fprintf(stderr, "bundletool: %s\n", error.c_str());
        return 1;
    }
    return Built(out, o.name, o.version, static_cast<size_t>(count));
}

int Pack(int argc, char** argv) {
    if (argc < 5) return Usage();
    // The output comes before the root here, the reverse of Build's folder and output.
    const std::filesystem::path out = argv[2], root = argv[3];
    Options o;
    o.name = out.stem().string();
    if (!ReadOptions(argc, argv, 4, o)) return 2;
    // argc alone does not prove that an asset was named: "pack out.bundle art --version 2" passes
    // the check above and still leaves rest empty.
    if (o.rest.empty()) return Usage();
    std::string error;
    if (!engine::AssetBundleBuilder::BuildFromFiles(root, o.rest, out, o.name, o.version, &error)) {
        std::fprintf(stderr, "bundletool: %s\n", error.c_str());
        return 1;
    }
    return Built(out, o.name, o.version, o.rest.size());
}

// Takes exactly one file. The table is printed before the CRC is computed, so a failed checksum
// still leaves the listing but returns 1.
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

int CrcList(int argc, char** argv) {
    if (argc < 4) return Usage();
    // Everything after the output path is a bundle. No options are parsed, so a name starting with
    // -- is taken as a path.
    std::vector<std::filesystem::path> files(argv + 3, argv + argc);
    std::string error;
    const auto json = engine::BundleCrcListJson(files, &error);
    if (!json) {
        std::fprintf(stderr, "bundletool: %s\n", error.c_str());
        return 1;
    }
    // The list is complete before the output is touched, so a bundle that fails leaves an existing
    // list as it was.
    if (!engine::WriteFileAtomic(argv[2], *json)) {
        std::fprintf(stderr, "bundletool: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("wrote %s: CRC list of %zu bundles\n", argv[2], files.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    // With string_view the tests below compare text; == on the char pointers would compare
    // addresses.
    const std::string_view command = argv[1];
    if (command == "build") return Build(argc, argv);
    if (command == "pack") return Pack(argc, argv);
    if (command == "list") return List(argc, argv);
    if (command == "crclist") return CrcList(argc, argv);
    return Usage();
}
