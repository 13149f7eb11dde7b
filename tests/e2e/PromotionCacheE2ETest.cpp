// A fresh start of the game binary, headless against the local content server with its
// promotion routes: the served documents name the creatives, the sample video and the
// picture feed on the server, and the start keeps them all in the data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Paths.h"
#include "server/ContentServer.h"
#include "server/PromotionRoutes.h"
#include "server/TimeFeed.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

int CountFiles(const fs::path& folder, const std::string& extension) {
    int n = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == extension) ++n;
    return n;
}

TEST(PromotionCacheE2E, AFreshStartAgainstTheContentServerKeepsTheCreativesTheVideoAndTheFeed) {
    testing_support::TempDataDir dir;  // finds the source tree's assets/
    testing_support::TempDir root, data;
    ASSERT_TRUE(fs::exists(testing_support::GameBinary()));
    const char* art = std::getenv("GAME_ART_DIR");
    ASSERT_NE(art, nullptr);
    const fs::path promoArt = fs::path(art) / "promo";
    ASSERT_TRUE(fs::exists(promoArt / "video_pavu_sample.mp4")) << promoArt;
    const auto config = engine::ReadFileBytes(engine::Paths::Content() / "server" / "remote_config.json");
    ASSERT_TRUE(config);
    ASSERT_TRUE(engine::WriteFileAtomic(root / "remote_config.json", *config));
    server::ContentServer contentServer(root.Path());
    server::AddTimeRoutes(contentServer);
    const auto served = server::AddPromotionRoutes(contentServer, promoArt);
    ASSERT_FALSE(served.empty());
    ASSERT_GT(contentServer.Start(), 0);

    const fs::path folder = data / "fresh";
    const auto run =
        testing_support::RunGameBinaryCapture({"--headless", "--fixed-step", "--frames", "600", "--data-dir",
                                               folder.string(), "--content-server", contentServer.BaseUrl()});
    contentServer.Stop();
    ASSERT_EQ(run.status, 0) << run.output;

    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(fs::is_regular_file(folder / ("alsoplay_" + std::to_string(n) + ".alsoplay"))) << n;
    ASSERT_TRUE(fs::is_regular_file(folder / "video_pavu_1.mp4")) << "the served video list names the sample";
    const auto video = engine::ReadFileBytes(folder / "video_pavu_1.mp4");
    const auto sample = engine::ReadFileBytes(promoArt / "video_pavu_sample.mp4");
    ASSERT_TRUE(video && sample);
    EXPECT_EQ(*video, *sample);
    EXPECT_EQ(CountFiles(folder, ".pavu"), 3) << "the feed's three creatives";
}

}  // namespace
