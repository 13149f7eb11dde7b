#pragma once
// main() for benchmarks whose code logs: ordinary and error lines stay out of the
// benchmark's output (the log file, if any, still gets them).
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "shell/InstallServices.h"

inline int RunQuietBenchmarks(int argc, char** argv) {
    InstallServices();
    engine::LogConfig quiet;
    quiet.toStderr = false;
    engine::Log::Configure(quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
