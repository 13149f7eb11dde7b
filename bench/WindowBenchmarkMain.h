#pragma once
// main() for benchmarks that draw in a window: with no display the binary runs itself
// again once under a virtual X server (xvfb-run), so the accelerated renderer is measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "shell/InstallServices.h"

inline int RunWindowBenchmarks(int argc, char** argv) {
    InstallServices();
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("RENDER_BENCH_UNDER_XVFB") &&
        std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
        setenv("RENDER_BENCH_UNDER_XVFB", "1", 1);
        std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                const_cast<char*>("-screen 0 1200x2000x24")};
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
