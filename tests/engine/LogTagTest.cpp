// Error lines carry the error tag once, whether or not the game's own text already has it.
#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

TEST(LogTag, AnErrorLineCarriesTheErrorTagOnce) {
    engine::LogCapture log;
    engine::Log::Error("[Downloader:] a bundle failed");
    engine::Log::Error("[Downloader:] QLN_ERROR: Asset Bundle download had an error 404");
    engine::Log::Error("QLN_ERROR: already tagged");
    EXPECT_EQ(log.Count("QLN_ERROR: [Downloader:] a bundle failed"), 1);
    EXPECT_EQ(log.Count("[Downloader:] QLN_ERROR: Asset Bundle download had an error 404"), 1);
    EXPECT_EQ(log.Count("QLN_ERROR: QLN_ERROR:"), 0);
    EXPECT_EQ(log.Count("QLN_ERROR: [Downloader:] QLN_ERROR:"), 0);
}

}  // namespace
