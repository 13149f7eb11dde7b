#pragma once
// The screen a frame benchmark draws on: width x height, a window with the accelerated
// renderer or headless with the software one, attached to the harness. When it cannot be
// made the benchmark is skipped with the reason and null returned.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Display.h"
#include "engine/Harness.h"

// The same for a program that is not a benchmark: null with the reason in error.
inline std::unique_ptr<engine::Display> AttachDisplay(engine::Harness& harness, bool headless, int width, int height,
                                                      std::string& error) {
    engine::DisplayOptions o;
    o.headless = headless;
    o.width = width;
    o.height = height;
    auto display = engine::Display::Create(o, error);
    if (display) display->Attach(harness.App());
    return display;
}

inline std::unique_ptr<engine::Display> AttachBenchDisplay(engine::Harness& harness, benchmark::State& state,
                                                           bool headless, int width, int height) {
    std::string error;
    auto display = AttachDisplay(harness, headless, width, height, error);
    if (!display) state.SkipWithError(error.c_str());
    return display;
}
