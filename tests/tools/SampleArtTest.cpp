// The sample art as the build makes it: every bundle the content names is packed with its
// thumbnails and pieces; every worn piece lies where it belongs on every model; each model
// dressed on its theme's background and a row of thumbnails look like the reference
// pictures (a small tolerance covers rasteriser differences); a model's own layers are
// trimmed to their content and compose the model as the whole frames did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "core/GameVariables.h"
#include "core/ItemTableFiles.h"
#include "core/OutfitDatas.h"
#include "core/Resources.h"
#include "core/QLNGameConstants.h"
#include "core/Table.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/Files.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleBuilder.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "styling/CharacterModel.h"
#include "tools/SampleArt.h"
#include "support/TempDir.h"
#include "tools/ArtPreview.h"
#include "tools/SampleContent.h"

using MyGame::Category;
namespace fs = std::filesystem;

namespace {

// The shipped content is the source tree's assets/ (the test main names it).
class SourceContent : public ::testing::Environment {
public:
    // GoogleTest calls this once when RUN_ALL_TESTS starts, by which time main has set
    // GAME_ASSETS_DIR. Without the variable the content path stays as it was.
    void SetUp() override {
        if (const char* dir = std::getenv("GAME_ASSETS_DIR")) engine::Paths::SetContent(dir);
    }
};
// The constant exists so that the registration runs during static initialisation, before main.
// GoogleTest takes ownership of the object, so it must not be deleted here.
const auto* const kSourceContent = ::testing::AddGlobalTestEnvironment(new SourceContent);

// Falls back to a bundles folder under the current directory when GAME_BINARY_DIR is not set.
fs::path BundleDir() {
    const char* build = std::getenv("GAME_BINARY_DIR");
    return fs::path(build ? build : ".") / "bundles";
}
// The references are found beside this source file through the path it was compiled with, so the
// source tree must still be there when the test runs.
fs::path ReferenceDir() { return fs::path(__FILE__).parent_path() / "reference"; }

// A resource that cannot be loaded gives a null JSON value. Calling at() on that throws, so a
// missing list fails the test instead of passing as empty.
nlohmann::json Resource(const std::string& path) {
    auto text = LoadTextResource(path);
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

TEST(SampleBundles, EveryNamedBundleIsBuiltWithTheThumbnailAndPieceOfEachOfItsItems) {
    // Which items each bundle must hold, from the item tables and the bundle-name rule.
    std::map<std::string, std::vector<std::string>> expected;
    for (const auto& file : kItemTableFiles) {
        const auto text = LoadTextResource(file.fileName);
        ASSERT_TRUE(text) << file.fileName;
        const auto table = nlohmann::ordered_json::parse(*text);
        for (const auto& [key, item] : table.items()) {
            const Table t(item);
            // Items are grouped by the bundle name worked out for them, so one bundle can collect
            // labels from several tables.
            expected[ItemBundleName(t, file.category)].push_back(t.label);
        }
    }
    const auto names = Resource("Bundles/bundle_names").at("bundles");
    // An empty list would let the loop below pass without checking a single bundle.
    ASSERT_FALSE(names.empty());
    for (const auto& n : names) {
        const std::string name = n.get<std::string>();
        SCOPED_TRACE(name);
        EXPECT_TRUE(engine::AssetBundle::IsValidBundleName(name));
        std::string error;
        auto bundle = engine::AssetBundle::LoadFromFile(BundleDir() / name, &error);
        ASSERT_TRUE(bundle) << error;
        EXPECT_EQ(bundle->name(), name);
        // Looking up a name that no item produced adds an empty list to the map, and this check is
        // what catches it.
        ASSERT_FALSE(expected[name].empty()) << "a bundle no item names";
        for (const auto& label : expected[name]) {
            // The styling screen asks for "<cat>_thumb_<n>" and the model for the label itself.
            const std::string cat = label.substr(0, label.rfind('_'));
            // Both halves are cut at the last underscore: "dress_12" gives "dress" and "12", so
            // its thumbnail is "dress_thumb_12" and its piece "dress_12".
            const std::string number = label.substr(label.rfind('_') + 1);
            const auto* thumb = bundle->FindAsset(cat + "_thumb_" + number);
            const auto* piece = bundle->FindAsset(label);
            ASSERT_TRUE(thumb && piece) << label;
            EXPECT_EQ(thumb->file, cat + "_thumb/" + cat + "_thumb_" + number + ".png");
            EXPECT_EQ(piece->file, cat + "/" + label + ".png");
            EXPECT_EQ(piece->file.find("thumb"), std::string::npos) << "a piece would be taken for a thumbnail";
            EXPECT_EQ(thumb->width, 256);
            EXPECT_EQ(thumb->height, 256);
        }
        // Two assets for each label. The count also catches a label listed twice for one bundle,
        // which the lookups above would accept.
        EXPECT_EQ(bundle->Assets().size(), expected[name].size() * 2) << "nothing else is packed";
    }
}

// A picture as the whole frame it was cut from: a trimmed picture put back at its place in
// a clear frame; an untrimmed one as it is.
std::optional<engine::PixelImage> WholeFrame(const fs::path& file) {
    const auto bytes = engine::ReadFileBytes(file);
    // An unreadable file gives no picture. A file that decodes but carries no frame record is
    // returned just as it was decoded.
    if (!bytes) return std::nullopt;
    auto img = engine::DecodePng(*bytes);
    const auto frame = engine::ReadPictureFrame(*bytes);
    if (!img || !frame) return img;
    engine::PixelImage whole(frame->width, frame->height);
    // Copied row by row, four bytes a pixel, because the rows of the two pictures differ in
    // length. The trimmed picture has to lie wholly inside its frame, as the copy does not check
    // this.
    for (int y = 0; y < img->height; ++y)
        std::memcpy(whole.At(frame->x, frame->y + y), img->At(0, y), static_cast<size_t>(img->width) * 4);
    return whole;
}

// Rows of the picture that hold something, top and bottom (image rows, top = 0).
std::pair<int, int> OpaqueRows(const engine::PixelImage& img) {
    // The start values are the wrong way round on purpose: a picture with nothing in it returns
    // {height, -1}, which the caller's check that top is less than bottom rejects. Only pixels
    // with alpha above 128 count, so faint edges do not stretch the range.
    int top = img.height, bottom = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.At(x, y)[3] > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

TEST(SampleArtPlacement, EveryWornPieceCoversItsPartOfEveryModel) {
    // Where on the body (0 top of the head, 1 the soles) each kind of piece must sit.
    const std::map<Category, double> kHeight = {
        {Category::Dress, 0.3},  {Category::Top, 0.3},        {Category::Bottom, 0.45},
        {Category::Shoes, 0.98}, {Category::Hair, 0.05},      {Category::Eyes, 0.06},
        {Category::Lips, 0.095}, {Category::Jewellery, 0.15}, {Category::Skintone, 0.5}};
    for (const char* model : {"brd_a", "brd_b", "bms_a", "fg_a", "brd_c"}) {
        SCOPED_TRACE(model);
        // The model's own body picture: a whole frame, centred on the model's origin, y up.
        auto body = WholeFrame(engine::Paths::Art() / "models" / model / "body.png");
        ASSERT_TRUE(body);
        const auto [top, bottom] = OpaqueRows(*body);
        ASSERT_LT(top, bottom);
        // Turns an image row, counted down from the top, into a height above the frame's centre.
        // In a frame 1400 high, row 0 becomes 700 and row 1400 becomes -700.
        auto localY = [&](double row) { return body->height / 2.0 - row; };
        for (const auto& [category, height] : kHeight) {
            const std::string cat = MyGame::GameVariables::GetCategoryName(category);
            const OutfitDatas layout = ParseOutfitDatas(*LoadTextResource("Outfit/" + cat));
            ASSERT_FALSE(layout.outfitLayerDatas.empty());
            // For a body that fills rows 100 to 1300 of a 1400 high frame, lips at 0.095 fall on
            // row 214, which is y 486.
            const double wantY = localY(top + height * (bottom - top));
            for (const auto& entry : layout.outfitLayerDatas) {
                SCOPED_TRACE(entry.id);
                const Coordinates* at = entry.GetCoordinates(model);
                // Each entry needs coordinates for each of the models listed above. A missing
                // record ends the test here, before the pointer is used.
                ASSERT_NE(at, nullptr);
                const auto png = engine::ReadFileBytes(engine::Paths::Art() / "items" / cat / (entry.id + ".png"));
                const auto size = png ? engine::AssetBundleBuilder::PngSize(*png) : std::nullopt;
                ASSERT_TRUE(size);
                // The position is the piece's centre and z scales both directions, so a piece 300
                // wide at z 0.5 reaches 75 to either side.
                const double halfW = size->first * at->cordinate.z / 2, halfH = size->second * at->cordinate.z / 2;
                // The scaled box must reach over the body's middle line at x 0 and over the wanted
                // height. The piece need not be centred on either, so these checks find a
                // misplaced piece, not a slightly shifted one.
                EXPECT_LE(at->cordinate.x - halfW, 0.0);
                EXPECT_GE(at->cordinate.x + halfW, 0.0);
                EXPECT_LE(at->cordinate.y - halfH, wantY);
                EXPECT_GE(at->cordinate.y + halfH, wantY);
            }
        }
    }
}

TEST(SampleArtModels, EveryModelTheEventsNameAndTheDefaultModelHaveTheirOwnLayers) {
    // The default is the model a level without one of its own is dressed on (a fresh
    // profile's special-event level).
    std::set<std::string> models = {QLNGameConstants::CurrentModelName};
    // Three steps up from this file is the root of the source tree. The event lists are read from
    // there directly, whatever content path is set.
    const fs::path assets = fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
    for (const char* list : {"EventsContest/OfflineContest.json", "EventsContest/OnlineContest.json"}) {
        const auto text = engine::ReadFileBytes(assets / list);
        ASSERT_TRUE(text) << list;
        const auto events = nlohmann::json::parse(*text);
        for (const auto& e : events.at("m_eventDataList")) models.insert(e.at("model").get<std::string>());
    }
    // Guards against lists that were read but name hardly any models, which would make the loop
    // below prove little.
    ASSERT_GE(models.size(), 5u);
    for (const auto& model : models) {
        SCOPED_TRACE(model);
        EXPECT_TRUE(CharacterModel::HasTemplate(model));
        for (const auto& part : sample_art::ModelParts())
            EXPECT_TRUE(fs::exists(engine::Paths::Art() / "models" / model / (std::string(part.name) + ".png")))
                << part.name;
    }
}

TEST(SampleContentFiles, WritingTheSetAgainLeavesFilesThatHoldTheirTextWithTheirDate) {
    // The build rasterises an SVG again when its date changes, so regenerating the content
    // must not touch the art that stayed the same.
    testing_support::TempDir dir;
    // The texts have no final newline, but the files are expected to end with one. The writer has
    // to allow for that when it decides whether a file already holds its text.
    std::map<std::string, std::string> files = {{"art/a.svg", "<svg/>"}, {"art/items/b.svg", "<svg>b</svg>"}};
    ASSERT_TRUE(WriteSampleContent(files, dir.Path().string()));
    // Both files are dated a day back, so that a rewrite shows clearly in the date however coarse
    // the file system's clock is.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& [path, text] : files) fs::last_write_time(dir / path, old);
    // Only one of the two texts changes: that file must get a new date, while the other must keep
    // the old one exactly.
    files["art/a.svg"] = "<svg>changed</svg>";
    ASSERT_TRUE(WriteSampleContent(files, dir.Path().string()));
    EXPECT_EQ(engine::ReadFileBytes(dir / "art/a.svg"), "<svg>changed</svg>\n");
    EXPECT_GT(fs::last_write_time(dir / "art/a.svg"), old);
    EXPECT_EQ(engine::ReadFileBytes(dir / "art/items/b.svg"), "<svg>b</svg>\n");
    EXPECT_EQ(fs::last_write_time(dir / "art/items/b.svg"), old);
}

class SampleArtPictures : public ::testing::Test {
protected:
    // The registry is shared by all tests, and the scene builders registered below hold references
    // to local variables. Clearing it on both sides keeps a builder from being run after those
    // variables are gone.
    void SetUp() override { engine::SceneManager::ClearRegistry(); }
    void TearDown() override { engine::SceneManager::ClearRegistry(); }

    // Per-channel slack and how many pixels may exceed it.
    static constexpr int kChannelTolerance = 24;
    // About 0.15 percent of a 540 x 960 picture: enough for differences along edges, too little
    // for a missing or moved piece of any size.
    static constexpr long kMaxDifferingPixels = 800;  // of 518,400

    // Builds the scene, draws it and compares it with the stored picture. A missing reference ends
    // only this helper, so a caller's loop goes on to its next picture.
    void ExpectLooksLike(const std::string& reference, const std::function<bool(engine::Scene&)>& build) {
        SCOPED_TRACE(reference);
        // Starts as false, so a scene whose builder never ran fails in the same way as one whose
        // builder reported a problem.
        bool built = false;
        engine::SceneManager::Register("ArtPicture", [&](engine::Scene& s) { built = build(s); });
        engine::SceneManager::LoadSceneNow("ArtPicture");
        EXPECT_TRUE(built);
        const engine::PixelImage got = draw.CaptureFrame();
        auto want = engine::LoadPng(ReferenceDir() / reference);
        ASSERT_TRUE(want) << "no reference picture; make them with: artpreview --out " << ReferenceDir().string();
        const auto d = engine::HarnessDraw::Compare(got, *want, kChannelTolerance);
        EXPECT_TRUE(d.sameSize);
        EXPECT_LE(d.differingPixels, kMaxDifferingPixels) << "largest channel difference " << d.maxChannelDelta;
        // The drawn picture is kept under the reference's name in the temporary folder, so that
        // the two can be looked at side by side.
        if (d.differingPixels > kMaxDifferingPixels) engine::SavePng(got, fs::temp_directory_path() / reference);
    }

    // Must be declared before draw, which is constructed from it.
    engine::Harness harness;
    engine::HarnessDraw draw{harness, 540, 960};
};

TEST_F(SampleArtPictures, EachModelDressedOnItsThemeBackgroundLooksLikeItsReference) {
    const auto looks = sample_art::SampleLooks();
    ASSERT_EQ(looks.size(), 4u);
    std::set<std::string> backgrounds;
    for (const auto& look : looks) {
        EXPECT_GE(look.items.size(), 5u) << look.model;
        backgrounds.insert(look.background);
        ExpectLooksLike("dressed_" + look.model + ".png",
                        [&](engine::Scene& s) { return sample_art::BuildDressedModel(s, look); });
    }
    // The set drops repeats, so four names left from four looks means that no two share a
    // background.
    EXPECT_EQ(backgrounds.size(), 4u) << "each model on its own theme";
}

TEST_F(SampleArtPictures, ThumbnailRowLooksLikeItsReference) {
    ExpectLooksLike("thumbnails.png", [](engine::Scene& s) {
        return sample_art::BuildThumbnailRow(s, sample_art::SampleThumbnailRow());
    });
}

TEST(SampleArtTrim, AModelsOwnLayersAreTrimmedAndComposeTheModelAsTheWholeFramesDid) {
    engine::Harness harness;
    engine::SceneManager::ClearRegistry();
    for (const char* model : {"brd_a", "brd_b", "bms_a", "fg_a"}) {
        SCOPED_TRACE(model);
        // Two stacks of the same layers in the same order, one as stored and one with the clear
        // border put back. Order matters, as it decides which layer covers which.
        std::vector<std::shared_ptr<engine::Sprite>> trimmed, whole;
        long trimmedArea = 0, wholeArea = 0;
        for (const auto& part : sample_art::ModelParts()) {
            SCOPED_TRACE(part.name);
            const fs::path file = engine::Paths::Art() / "models" / model / (std::string(part.name) + ".png");
            auto sprite = engine::Sprite::FromFile(file);
            ASSERT_TRUE(sprite);
            EXPECT_TRUE(sprite->Trimmed());
            EXPECT_EQ(sprite->Size(), (engine::Vec2{600, 1400})) << "the frame's size is kept";
            auto frame = WholeFrame(file);
            ASSERT_TRUE(frame);
            trimmed.push_back(sprite);
            // Made from the same file's pixels at full frame size, so any difference between the
            // two stacks can come only from the trimming.
            whole.push_back(std::make_shared<engine::Sprite>(engine::Texture::FromPixels(*frame, part.name),
                                                             engine::Rect{0, 0, 600, 1400}));
            trimmedArea += sprite->GetTexture()->Width() * sprite->GetTexture()->Height();
            wholeArea += 600L * 1400L;
        }
        // The areas are summed over all layers of a model, so a single large layer may fill more
        // than half its frame as long as the total stays below half.
        EXPECT_LT(trimmedArea * 2, wholeArea) << "most of a whole frame is clear";
        // The model as the styling and compare screens stack it: every layer over the model's
        // frame, at the canvas's own scale and scaled down, on the software renderer (the same
        // pixels within the rounding of a scaled copy).
        struct Placing {
            // The canvas in pixels, then the model's scale and rotation. The rotation is zero in
            // each placing below.
            int width, height;
            float scale, turn;
        };
        for (const Placing& p : {Placing{1080, 1920, 1.0f, 0.0f}, Placing{540, 960, 0.8f, 0.0f},
                                 Placing{1080, 1920, 0.45f, 0.0f}, Placing{1080, 1920, 0.62f, 0.0f}}) {
            SCOPED_TRACE(std::to_string(p.width) + " scale " + std::to_string(p.scale) + " turn " +
                         std::to_string(p.turn));
            // A new drawing surface for each placing, since the canvas size changes. compose draws
            // on it through its reference capture.
            engine::HarnessDraw draw{harness, p.width, p.height};
            // Shows the given layers as one model and returns the frame. The scene is loaded at
            // once, so the references its builder holds are still valid when it runs.
            auto compose = [&](const std::vector<std::shared_ptr<engine::Sprite>>& layers) {
                engine::SceneManager::Register("Model", [&](engine::Scene& s) {
                    auto& root = s.CreateObject("Model");
                    root.Rect().SetAnchor({0.5f, 0.5f});
                    root.Rect().sizeDelta = {600, 1400};
                    root.Rect().anchoredPosition = {13.3f, -7.7f};  // off the pixel grid
                    root.Rect().localScale = {p.scale, p.scale};
                    root.Rect().localRotation = p.turn;
                    for (const auto& layer : layers) {
                        auto& go = root.CreateChild(layer->Name());
                        go.Rect().SetAnchor({0.5f, 0.5f});
                        auto& image = go.AddComponent<engine::Image>();
                        image.sprite = layer;
                        // The native size must be that of the whole frame, 600 x 1400, for a
                        // trimmed sprite too. If it were the size of the cut picture, layers
                        // centred like this would no longer line up.
                        image.SetNativeSize();
                    }
                });
                engine::SceneManager::LoadSceneNow("Model");
                return draw.CaptureFrame();
            };
            const engine::PixelImage before = compose(whole), after = compose(trimmed);
            const auto d = engine::CompareImages(before, after, 24);
            EXPECT_TRUE(d.sameSize);
            // Stricter than the comparison with reference pictures: both frames come from the same
            // renderer in the same run, so no pixel at all may exceed the slack.
            EXPECT_EQ(d.differingPixels, 0) << "largest channel difference " << d.maxChannelDelta;
        }
    }
    // This test does not use the fixture, so it clears the registry itself. The builder left there
    // refers to variables that end with the loop.
    engine::SceneManager::ClearRegistry();
}

TEST_F(SampleArtPictures, AMissingPictureIsReportedAndTheRestStillPlaced) {
    engine::SceneManager::Register("ArtPicture", [](engine::Scene& s) {
        // The background and dress_99 do not exist but dress_1 does. The result must be false, yet
        // whatever can be found still has to be placed.
        EXPECT_FALSE(sample_art::BuildDressedModel(s, {"brd_a", "backgrounds/Nowhere", {"dress_1", "dress_99"}}));
        // The opposite case: the background is a real one and the model is unknown, which has to
        // be reported as well.
        EXPECT_FALSE(sample_art::BuildDressedModel(s, {"nobody", "backgrounds/Festive", {}}));
    });
    // Loading runs the builder above, including its two checks, so the objects can be looked up
    // straight afterwards.
    engine::SceneManager::LoadSceneNow("ArtPicture");
    EXPECT_NE(harness.Find("ArtPicture/dress_1"), nullptr);
    EXPECT_NE(harness.Find("ArtPicture/body"), nullptr);
    EXPECT_EQ(harness.Find("ArtPicture/undergarment_top"), nullptr) << "the dress covers it";
}

}  // namespace
