#pragma once
// A captured frame against its reference picture (a PNG kept beside the test).
// LOOKDUEL_WRITE_REFERENCES=1 writes the picture afresh instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/PixelImage.h"

namespace testing_support {

inline bool WritingReferences() {
    const char* write = std::getenv("LOOKDUEL_WRITE_REFERENCES");
    return write && *write == '1';
}

// At most maxDifferingPixels pixels may differ by more than channelTolerance.
inline void ExpectMatchesReference(const engine::PixelImage& got, const std::filesystem::path& file,
                                   int channelTolerance, long maxDifferingPixels) {
    if (WritingReferences()) {
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::SavePng(got, file)) << file;
        return;
    }
    auto want = engine::LoadPng(file);
    ASSERT_TRUE(want) << file;
    const engine::ImageDiff d = engine::CompareImages(got, *want, channelTolerance);
    const std::string name = file.stem().string();
    EXPECT_TRUE(d.sameSize) << name;
    EXPECT_LE(d.differingPixels, maxDifferingPixels) << name << ": largest channel difference " << d.maxChannelDelta;
}

}  // namespace testing_support
