// Sharing a look picture: the captured region, the profile page's own picture, and the
// picture written with its text into the pictures folder's share folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Installed.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/PixelImage.h"
#include "platform/LocalShare.h"
#include "services/Pellucan.h"
#include "services/ServiceToast.h"
#include "shell/ShellScreens.h"
#include "support/TempDir.h"
#include "ui/Devices.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so the text checks on it fail instead of
// throwing.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The error code keeps a missing folder from throwing: the list is just empty. The order of a
// directory listing is unspecified, so callers use the count, or the entry when there is one.
std::vector<fs::path> Files(const fs::path& folder, const char* ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ext) out.push_back(it->path());
    return out;
}

// Position and size are rounded each on its own. For 1536 x 2048 with 0.18 at the bottom: x is
// 153.6, so 154; y is 368.64, so 369; the width is 1228.8, so 1229; the height is 0.72 of 2048,
// 1474.56, so 1475. Taking the size from rounded edges would give 1228 and 1474.
TEST(CaptureRect, BordersCutTheRegionFromTheBottomLeft) {
    struct Case {
        int w, h;
        float top, bottom, left, right;
        std::optional<engine::PixelRect> want;
    } cases[] = {
        // Default borders: 80 % of each side, centred.
        {1080, 1920, 0.1f, 0.1f, 0.1f, 0.1f, engine::PixelRect{108, 192, 864, 1536}},
        {720, 1280, 0.1f, 0.1f, 0.1f, 0.1f, engine::PixelRect{72, 128, 576, 1024}},
        // A tablet's bottom border.
        {1536, 2048, 0.1f, 0.18f, 0.1f, 0.1f, engine::PixelRect{154, 369, 1229, 1475}},
        // Nothing left of a side: no region.
        {1080, 1920, 0.5f, 0.5f, 0.1f, 0.1f, std::nullopt},
        {1080, 1920, 0.1f, 0.1f, 0.6f, 0.4f, std::nullopt},
        {0, 0, 0.1f, 0.1f, 0.1f, 0.1f, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(QLN::Pellucan::CaptureRect(c.w, c.h, c.top, c.bottom, c.left, c.right), c.want);
    }
}

// Replaces the screen with functions of its own: a fixed size of 1080 x 1920 and a reader that
// records each region it is asked for. Shared files go to a temporary pictures folder, where the
// tests look for them.
class LookShare : public testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
        ServiceToast::ClearShown();
        Devices::Reset();
        QLN::Pellucan::hooks = {};
        QLN::Pellucan::screenSize = [] { return std::pair{1080, 1920}; };
        QLN::Pellucan::readScreen = [this](const engine::PixelRect& r) {
            reads.push_back(r);
            // One flat colour, exactly as large as the region, so the size of the saved PNG tells
            // which region was read.
            return engine::PixelImage(r.width, r.height, 0xff3366ffu);
        };
        // The objects are made when the scene loads, so the pointers are set only after
        // LoadSceneNow. The pop-up starts hidden; a finished capture shows it.
        engine::SceneManager::Register("Screen", [this](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            popup = &s.CreateObject("SharePopup");
            popup->SetActive(false);
            watermark = &s.CreateObject("Watermark");
            pellucan = &canvas.AddComponent<QLN::Pellucan>();
            pellucan->SharePopupWindow = popup;
            pellucan->SharePopupWatermark = watermark;
            pellucan->ShareText = "Look at my look";
            pellucan->ShareSubject = "My look";
        });
        engine::SceneManager::LoadSceneNow("Screen");
        harness.Step(1);
    }
    // The hooks are static and the scene builder and reader hold this fixture's address, so they
    // must be gone before the next test.
    void TearDown() override {
        unsetenv("XDG_PICTURES_DIR");
        QLN::Pellucan::hooks = {};
        QLN::Pellucan::screenSize = nullptr;
        QLN::Pellucan::readScreen = nullptr;
        Devices::Reset();
        engine::SceneManager::ClearRegistry();
    }
    // The device kind picks the bottom border at the first capture, so a test calls Phone or
    // Tablet before it takes one.
    void Phone() {
        Devices::devSize = 6.0;
        Devices::IsIPhoneX(false);
    }
    void Tablet() {
        Devices::devSize = 10.0;
        Devices::IsIPhoneX(false);
    }
    fs::path ShareFolder() const { return pictures.Path() / "LookDuel"; }

    testing_support::TempDir pictures;
    engine::Harness harness;
    QLN::Pellucan* pellucan = nullptr;
    engine::GameObject *popup = nullptr, *watermark = nullptr;
    std::vector<engine::PixelRect> reads;
};

TEST_F(LookShare, SharingBeforeAnyCaptureRefusesWithAToastAndWritesNothing) {
    EXPECT_FALSE(pellucan->ShareNativeImage("text"));
    pellucan->ShareScreenshot();
    // Each of the two calls shows its own toast, and not even the share folder is made.
    EXPECT_EQ(ServiceToast::Shown(),
              (std::vector<std::string>{QLN::Pellucan::kNothingToShareToast, QLN::Pellucan::kNothingToShareToast}));
    EXPECT_FALSE(fs::exists(ShareFolder()));
}

TEST_F(LookShare, APhoneSharesTheCentredRegionAsAPngWithItsTextAndATellingToast) {
    Phone();
    pellucan->TakeScreenshotAndShare();
    EXPECT_TRUE(watermark->ActiveSelf()) << "the watermark is drawn into the capture";
    // The call only prepares the capture. The pixels are read when the frame ends, which gives the
    // watermark a frame to be drawn in.
    EXPECT_TRUE(reads.empty()) << "read at the end of the frame";
    harness.Step(1);
    ASSERT_EQ(reads.size(), 1u);
    // Rows counted from the top: the same centred region.
    EXPECT_EQ(reads[0], (engine::PixelRect{108, 192, 864, 1536}));
    EXPECT_FALSE(watermark->ActiveSelf());
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_FLOAT_EQ(pellucan->BorderBottom, 0.1f);

    const auto pngs = Files(ShareFolder(), ".png");
    ASSERT_EQ(pngs.size(), 1u);
    ASSERT_EQ(pellucan->LastShared(), pngs[0]);
    const auto image = engine::LoadPng(pngs[0]);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 864);
    EXPECT_EQ(image->height, 1536);
    // The text lies beside the picture under the same name with another extension.
    const std::string note = ReadText(fs::path(pngs[0]).replace_extension(".txt"));
    EXPECT_NE(note.find("Look at my look"), std::string::npos) << note;
    EXPECT_NE(note.find("My look"), std::string::npos) << note;
    EXPECT_EQ(ServiceToast::Shown(), std::vector<std::string>{QLN::Pellucan::kSharedToast});

    // The same picture again: a second file, the first one kept.
    harness.Step(2);
    pellucan->ShareScreenshot();
    EXPECT_EQ(Files(ShareFolder(), ".png").size(), 2u);
    EXPECT_EQ(Files(ShareFolder(), ".txt").size(), 2u);
    // Still one read: the second share writes the picture that was kept from the capture.
    EXPECT_EQ(reads.size(), 1u);
}

TEST_F(LookShare, ATabletCutsMoreAtTheBottomFromItsFirstCaptureOn) {
    Tablet();
    pellucan->TakeScreenshot();
    harness.Step(3);
    // The border set on the component is replaced by the tablet's during the capture.
    EXPECT_FLOAT_EQ(pellucan->BorderBottom, QLN::Pellucan::kTabletBorderBottom);
    ASSERT_EQ(reads.size(), 1u);
    // 0.18 of 1920 cut below, 0.1 above: the region starts 192 rows from the top.
    EXPECT_EQ(reads[0], (engine::PixelRect{108, 192, 864, 1382}));
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_FALSE(fs::exists(ShareFolder())) << "a screenshot alone shares nothing";
    pellucan->ShareScreenshot();
    EXPECT_EQ(Files(ShareFolder(), ".png").size(), 1u);
}

TEST_F(LookShare, WithTheProfilePageOpenItsPictureIsSharedAndNoPixelsAreRead) {
    Phone();
    std::vector<std::string> calls;
    // The profile page is open with its picture.
    struct PageOpen : ShellScreens {
        std::vector<std::string>* calls = nullptr;
        std::optional<std::string> ProfilePagePicture() override { return png; }
        std::string png = engine::EncodePngRgb(engine::PixelImage(800, 1420, 0xffffffffu));
        void SetProfilePageButtons(bool on) override { calls->push_back(on ? "page on" : "page off"); }
    } page;
    page.calls = &calls;
    // Installs the page as the current screens until the end of the scope. page is declared first
    // and so outlives its installation.
    Installed<Screens>::Scoped open(page);
    QLN::Pellucan::hooks.setStylingPreview = [&](bool on) { calls.push_back(on ? "preview on" : "preview off"); };
    pellucan->TakeScreenshotAndShare();
    // The page's buttons and the preview are hidden at once, while the picture is taken only as
    // the frame ends.
    EXPECT_EQ(calls, (std::vector<std::string>{"page off", "preview off"}));
    harness.Step(1);
    EXPECT_TRUE(reads.empty());
    // Four calls: both were hidden and both came back, though this path reads no screen pixels.
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2], "page on");
    ASSERT_TRUE(pellucan->LastShared());
    // Comparing the bytes proves that the picture was not decoded and encoded again on its way to
    // the file.
    EXPECT_EQ(engine::ReadFileBytes(*pellucan->LastShared()), page.png) << "the saved PNG as it stands";
}

TEST_F(LookShare, AnEmptyRegionIsLoggedAndThePanelsComeBack) {
    Phone();
    // Half from each side leaves a width of 0, so there is no region to capture.
    pellucan->BorderLeft = pellucan->BorderRight = 0.5f;
    std::vector<bool> preview;
    QLN::Pellucan::hooks.setStylingPreview = [&](bool on) { preview.push_back(on); };
    pellucan->TakeScreenshotAndShare();
    harness.Step(3);
    EXPECT_TRUE(reads.empty());
    // Hidden, then shown again: the failed path must undo what the start of the capture did, or
    // the player would be left without the panels.
    EXPECT_EQ(preview, (std::vector<bool>{false, true}));
    EXPECT_FALSE(pellucan->createdTexture);
    EXPECT_FALSE(fs::exists(ShareFolder()));
    EXPECT_FALSE(pellucan->Capturing());
}

// Goes through the three sources from the weakest to the strongest: Pictures under HOME, then the
// user-dirs.dirs file in the config folder, then the environment variable. The changes between the
// calls count only because the folder is worked out anew each time.
TEST(PicturesFolder, FollowsTheUserDirsLikeXdgUserDir) {
    testing_support::TempDir home;
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv gave. Later oldHome is
    // only tested for null.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.Path().c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    setenv("XDG_CONFIG_HOME", (home.Path() / "cfg").c_str(), 1);
    EXPECT_EQ(platform::LocalShare::PicturesFolder(), home.Path() / "Pictures") << "unset: ~/Pictures";
    fs::create_directories(home.Path() / "cfg");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next call reads it.
    std::ofstream(home.Path() / "cfg" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                          << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                          << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // "$HOME" inside the file is replaced by the current home folder, and the comment line and the
    // desktop entry are passed over.
    EXPECT_EQ(platform::LocalShare::PicturesFolder(), home.Path() / "Bilder");
    EXPECT_EQ(platform::LocalShare::ShareFolder(), home.Path() / "Bilder" / "LookDuel");
    setenv("XDG_PICTURES_DIR", "/srv/pics", 1);
    // The file still names Bilder, yet the variable wins.
    EXPECT_EQ(platform::LocalShare::PicturesFolder(), fs::path("/srv/pics"));
    unsetenv("XDG_PICTURES_DIR");
    unsetenv("XDG_CONFIG_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
