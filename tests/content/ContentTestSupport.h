#pragma once
// Helpers the content tests share: reference pictures of screens (beside the tests, in
// reference/; LOOKDUEL_WRITE_REFERENCES=1 writes them afresh) and stepping frames while a
// content server on 127.0.0.1 answers in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "support/ReferencePicture.h"
#include "engine/Harness.h"
#include "engine/render/PixelImage.h"

namespace content_test {

// Compares a whole-frame capture with reference/<name>.png within a small tolerance, its texts strictly.
inline void CheckReference(const engine::PixelImage& got, const std::string& name) {
    constexpr int kChannelTolerance = 40;
    constexpr long kMaxDifferingPixels = 1500;
    const auto file = std::filesystem::path(__FILE__).parent_path() / "reference" / (name + ".png");
    if (const char* write = std::getenv("LOOKDUEL_WRITE_REFERENCES"); write && *write == '1') {
        ASSERT_TRUE(engine::SavePng(got, file));
        return;
    }
    auto want = engine::LoadPng(file);
    ASSERT_TRUE(want) << name;
    engine::ImageDiff d = engine::CompareImages(got, *want, kChannelTolerance);
    EXPECT_TRUE(d.sameSize) << name;
    EXPECT_LE(d.differingPixels, kMaxDifferingPixels) << name << ": largest channel difference " << d.maxChannelDelta;
    testing_support::ExpectTextsMatchReference(got, file, kChannelTolerance);
}

// Steps frames until cond holds. The clock is fixed but a server answers in real time, so
// every frame also lets a millisecond pass: a busy machine still answers in time.
inline bool StepWhileServed(engine::Harness& h, const std::function<bool()>& cond, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !cond(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        h.Step();
    }
    return cond();
}

}  // namespace content_test
