// Peak memory of the styling screen of the first level, headless (software renderer, 1080 x
// 1920), with the shipped wardrobe and with one ten times larger, each in a process of its
// own (this binary run again on a content folder made for it):
//  - the content: the shipped folder with the sample item tables, layouts, prices, event
//    lists and bundle lists of that scale over it, and every item bundle packed again, its
//    pieces and thumbnails included; the larger wardrobe's items wear the pictures of the
//    shipped item of the same place in their group of 14 (the same sizes), under ids of
//    their own;
//  - the walk: every tile of the side panel (the make-up ones too), every lower tab of it,
//    its row scrolled from end to end, every owned item of it put on for half a second, then
//    the last taken off again;
//  - the figures: peak_rss_mb (the process's peak resident memory) and opened_rss_mb (its
//    peak once the screen was up, before the walk), beside them the pieces kept decoded at
//    their most (pieces_peak_mb), the thumbnails held by the loaded bundles (thumbnails_mb),
//    the pieces decoded on demand, the software renderer's copies of pictures and its scaled
//    copies at the end, the rows and thumbnails seen, the items put on and the level's bundles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchDisplay.h"
#include "bench/GameProcess.h"
#include "bench/ProcessCpu.h"
#include "bench/ShippedAssets.h"
#include "bench/StylingScreenOpen.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/DecodedPieceCache.h"
#include "engine/Display.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/bundle/AssetBundleBuilder.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "shell/InstallServices.h"
#include "styling/CanvasOptions.h"
#include "styling/InGameScript.h"
#include "styling/SidePanelUIHandler.h"
#include "styling/ThumbnailContentHolderHandler.h"
#include "styling/ThumbnailScript.h"
#include "tools/SampleContent.h"

namespace {

namespace fs = std::filesystem;
using MyGame::Category;

constexpr const char* kChildFlag = "--wardrobe-walk";
constexpr const char* kFiguresMark = "wardrobe-figures:";
constexpr int kShippedItemsPerCategory = 14;
constexpr int kWornFrames = 30;  // each item stays on for half a second, as a quick player looks at it

fs::path MakeTempDir(const char* name) {
    std::string templ = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return ::mkdtemp(templ.data()) ? fs::path(templ) : fs::path();
}

// "dress/dress_31" -> the shipped picture of the item at the same place of its group of 14
// ("<art>/items/dress/dress_3.png").
fs::path ShippedPictureOf(const std::string& asset) {
    const auto cut = asset.rfind('_');
    const int n = std::atoi(asset.c_str() + cut + 1);
    const int shipped = (n - 1) % kShippedItemsPerCategory + 1;
    return engine::Paths::Art() / "items" / (asset.substr(0, cut + 1) + std::to_string(shipped) + ".png");
}

// root/content and root/bundles for a wardrobe of that scale (see the file's head).
bool MakeWardrobe(const fs::path& root, int scale, std::string& error) {
    std::error_code ec;
    const fs::path content = root / "content", bundles = root / "bundles";
    fs::create_directories(content, ec);
    fs::create_directories(bundles, ec);
    for (const auto& entry : fs::directory_iterator(ShippedAssets())) {
        if (entry.path().filename() == "art") continue;  // SVG sources: the game draws the built art
        fs::copy(entry.path(), content / entry.path().filename(), fs::copy_options::recursive, ec);
        if (ec) {
            error = "copying " + entry.path().string() + ": " + ec.message();
            return false;
        }
    }
    auto files = GenerateSampleContent(scale);
    std::erase_if(files, [](const auto& file) { return file.first.starts_with("art/"); });
    if (!WriteSampleContent(files, content.string())) {
        error = "writing the sample content";
        return false;
    }
    const auto contents = nlohmann::json::parse(files.at("Bundles/bundle_contents.json"));
    std::map<fs::path, std::string> pictures;  // shipped picture -> its PNG bytes
    for (const auto& [name, assets] : contents.items()) {
        std::vector<engine::BundleSource> sources;
        for (const auto& asset : assets) {
            const fs::path picture = ShippedPictureOf(asset.get<std::string>());
            auto it = pictures.find(picture);
            if (it == pictures.end())
                it = pictures.emplace(picture, engine::ReadFileBytes(picture).value_or(std::string())).first;
            if (it->second.empty()) {
                error = "no picture " + picture.string();
                return false;
            }
            sources.emplace_back(asset.get<std::string>(), it->second);
        }
        const auto bytes = engine::AssetBundleBuilder::BuildBytes(name, 1, sources, &error);
        if (!bytes || !engine::WriteFileAtomic(bundles / name, *bytes)) {
            error = "packing " + name + ": " + error;
            return false;
        }
    }
    // The other shipped bundles (special events) as they were built.
    for (const auto& entry : fs::directory_iterator(engine::Paths::Bundles())) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || contents.contains(name)) continue;
        fs::copy_file(entry.path(), bundles / name, fs::copy_options::overwrite_existing, ec);
    }
    return true;
}

// --- The measured process: the walk over the styling screen. ---

struct WalkCounts {
    int rows = 0;
    int thumbnails = 0;
    int wornItems = 0;
    int tiles = 0;
};

bool RowReady(Category c) {
    auto* rows = ThumbnailContentHolderHandler::Instance;
    return rows && rows->ShownRow().category == c && StylingRowReady();
}

bool NoItems() {
    auto* rows = ThumbnailContentHolderHandler::Instance;
    return rows && rows->m_noItemText && rows->m_noItemText->gameObject().ActiveSelf();
}

// The row shown: scrolled from one end to the other, every owned item put on in turn, then
// the last one taken off.
void WalkRow(engine::Harness& h, InGameScript& screen, WalkCounts& counts) {
    auto* rows = ThumbnailContentHolderHandler::Instance;
    const auto list = rows->ShownRow().thumbnailScriptList;
    ++counts.rows;
    counts.thumbnails += static_cast<int>(list.size());
    if (auto* scroll = rows->m_parentThumbPanel->Parent()->GetComponent<engine::ScrollView>()) {
        constexpr int kSteps = 24;
        for (int i = 0; i <= kSteps; ++i) {
            scroll->SetHorizontalNormalizedPosition(static_cast<float>(i) / kSteps);
            h.Step(2);
        }
        scroll->SetHorizontalNormalizedPosition(0);
    }
    bool worn = false;
    for (ThumbnailScript* t : list) {
        if (t->Action() != ThumbTapAction::TakeAction || !t->CheckThumbnailImage()) continue;
        t->OnTap();
        h.Step(kWornFrames);
        if (screen.parts.otherCategoryPanel && screen.parts.otherCategoryPanel->ActiveSelf())
            screen.hideOtherCategoryPanel();
        ++counts.wornItems;
        worn = true;
    }
    if (worn) {
        screen.ClearAccessory();
        h.Step(3);
    }
}

void WalkWardrobe(engine::Harness& h, WalkCounts& counts) {
    InGameScript& screen = *InGameScript::instance;
    SidePanelUIHandler* panel = screen.parts.sidePanel;
    if (!panel) return;
    std::vector<std::pair<Category, bool>> tiles;  // category, make-up
    for (auto* t : panel->AllTiles())
        if (!t->IsLocked()) tiles.emplace_back(t->myCat, SidePanelUIHandler::isMakeUpCategory(t->myCat));
    for (const auto& [category, makeup] : tiles) {
        if (makeup != screen.IsMakeupOpen()) {
            engine::UpdateAllLayouts();
            h.Tap(panel->m_makeUpButton);
            h.Step(2);
        }
        CanvasOptions* tile = nullptr;
        for (auto* t : panel->AllTiles())
            if (t->myCat == category && !t->IsLocked() && t->gameObject().ActiveInHierarchy()) tile = t;
        if (!tile) continue;
        engine::UpdateAllLayouts();
        if (!h.Tap(&tile->gameObject())) continue;
        ++counts.tiles;
        if (!h.StepUntil([&] { return RowReady(category) || NoItems(); }, 600)) continue;
        const size_t tabs = screen.parts.lowerTabPanel ? screen.parts.lowerTabPanel->Children().size() : 0;
        for (size_t tab = 0; tab < std::max<size_t>(tabs, 1); ++tab) {
            if (tab > 0) {
                engine::UpdateAllLayouts();
                if (!h.Tap(screen.parts.lowerTabPanel->Children()[tab])) continue;
                h.Step(2);
                if (!h.StepUntil([&] { return RowReady(category) || NoItems(); }, 600)) continue;
            }
            if (RowReady(category)) WalkRow(h, screen, counts);
        }
    }
}

// The peak resident memory of this process's own image, in MB: the high-water mark of its
// address space (VmHWM), which starts anew at exec. The rusage figure does not: it keeps the
// resident size of the process it was forked from, when that was larger.
double OwnPeakRssMb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return PeakRssMb();
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(status);
    return kb > 0 ? kb / 1024.0 : PeakRssMb();
}

int RunWalk() {
    engine::LogConfig quiet;
    quiet.toStderr = false;
    engine::Log::Configure(quiet);
    engine::Harness h({.tempDataDir = true, .drawEveryFrame = true});
    std::string error;
    auto display = AttachDisplay(h, true, 1080, 1920, error);
    if (!display) {
        std::printf("error: %s\n", error.c_str());
        return 1;
    }
    if (!OpenStylingScreen(h, error, 0)) {
        std::printf("error: %s\n", error.c_str());
        return 1;
    }
    h.Step(60);
    const double openedMb = OwnPeakRssMb();
    WalkCounts counts;
    WalkWardrobe(h, counts);
    h.Step(60);
    const auto* record = AssetBundleLevelInfo::GetLevelInfoData(1, MyGame::GameMode::SinglePlayer);
    const engine::Renderer& renderer = display->GetRenderer();
    std::printf(
        "%s peak_rss_mb=%.1f opened_rss_mb=%.1f pieces_peak_mb=%.1f thumbnails_mb=%.1f piece_decodes=%d "
        "renderer_copies_mb=%.1f scaled_copies_mb=%.1f rows=%d thumbnails=%d worn=%d tiles=%d "
        "level_bundles=%zu\n",
        kFiguresMark, OwnPeakRssMb(), openedMb, static_cast<double>(DecodedPieceCache::PeakBytes()) / (1 << 20),
        static_cast<double>(DecodedPieceCache::HeldElsewhere()) / (1 << 20), DecodedPieceCache::Stats().decodes,
        static_cast<double>(renderer.CopyBytes()) / (1 << 20),
        static_cast<double>(renderer.ScaledPictureBytes()) / (1 << 20), counts.rows, counts.thumbnails,
        counts.wornItems, counts.tiles, record ? record->assetBundleList.size() : size_t{0});
    std::fflush(stdout);
    engine::SceneManager::Reset();
    return 0;
}

// --- The benchmark: the content made here, the walk in a process of its own. ---

std::map<std::string, double> ReadFigures(const std::string& output) {
    std::map<std::string, double> figures;
    const auto at = output.find(kFiguresMark);
    if (at == std::string::npos) return figures;
    std::istringstream line(output.substr(at + std::strlen(kFiguresMark), output.find('\n', at) - at));
    std::string pair;
    while (line >> pair)
        if (const auto eq = pair.find('='); eq != std::string::npos)
            figures[pair.substr(0, eq)] = std::atof(pair.c_str() + eq + 1);
    return figures;
}

void BM_StylingWardrobeMemoryHeadless(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const fs::path root = MakeTempDir("wardrobe-memory");
    std::string error;
    if (root.empty() || !MakeWardrobe(root, scale, error)) {
        state.SkipWithError(("the wardrobe was not made: " + error).c_str());
        return;
    }
    std::error_code ec;
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    std::map<std::string, double> figures;
    for (auto _ : state) {
        setenv("GAME_ASSETS_DIR", (root / "content").c_str(), 1);
        setenv("GAME_BUNDLES_DIR", (root / "bundles").c_str(), 1);
        const GameProcessRun run = RunProcess({self, kChildFlag});
        unsetenv("GAME_ASSETS_DIR");
        unsetenv("GAME_BUNDLES_DIR");
        figures = ReadFigures(run.output);
        if (run.status != 0 || figures.empty()) {
            state.SkipWithError(("the walk did not finish:\n" + run.output).c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
    }
    fs::remove_all(root, ec);
    for (const auto& [name, value] : figures) state.counters[name] = value;
    state.SetLabel(std::to_string(scale) + "x the wardrobe, software, headless");
}

const bool g_registered = [] {
    benchmark::RegisterBenchmark("BM_StylingWardrobeMemoryHeadless", BM_StylingWardrobeMemoryHeadless)
        ->Arg(1)
        ->Arg(10)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    InstallServices();
    if (argc > 1 && std::string(argv[1]) == kChildFlag) return RunWalk();
    engine::LogConfig quiet;
    quiet.toStderr = false;
    engine::Log::Configure(quiet);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
