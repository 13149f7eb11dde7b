// The bundle service: level bundle lists, where bundles live and which names are allowed,
// precaching a sample level and the sweep, the first-run copy and the bounded file cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BundleFixtures.h"
#include "PrecachingFixture.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "core/ByteBuffer.h"
#include "content/MoveContent.h"
#include "core/SavedStringFile.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/render/Sprite.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using MyGame::GameMode;
using MyGame::ItemCanvas;

namespace {

// InitLevelInfoData takes level as a number or as digits in a string, and eventType as text or as
// a number. Level "x" cannot be read and the last record has no assetBundleList, so both are
// dropped, and A and B stay in order.
TEST(LevelBundleLists, RecordsParseInOrderAndLookupsPickTheRightList) {
    engine::LogCapture log;
    const auto list = AssetBundleLevelInfo::InitLevelInfoData(R"([
        {"level": 12, "levelName": "A", "eventType": "Festive", "modelID": "brd_a", "assetBundleList": ["a_bg_p", "a_top_p"]},
        {"level": "12", "levelName": "B", "eventType": 3, "modelID": "fg_a", "assetBundleList": []},
        {"level": "x", "levelName": "C", "eventType": "", "modelID": "", "assetBundleList": []},
        {"level": 5, "levelName": "D", "eventType": "", "modelID": ""}
    ])");
    ASSERT_EQ(list.size(), 2u);  // the two malformed records are left out, with a line each
    EXPECT_EQ(log.Count("is incomplete; skipped"), 2);
    EXPECT_EQ(list[1].level, 12);
    EXPECT_EQ(list[1].eventType, "3");
    EXPECT_TRUE(AssetBundleLevelInfo::InitLevelInfoData("not json").empty());

    AssetBundleLevelInfo::offlineAssetBundleLevelInfoDataList = list;
    AssetBundleLevelInfo::onlineAssetBundleLevelInfoDataList = {{5, "M", "", "", {"m_hair_p"}}};
    EXPECT_EQ(AssetBundleLevelInfo::GetLevelInfoData(12, GameMode::SinglePlayer)->levelName, "A");  // first wins
    EXPECT_EQ(AssetBundleLevelInfo::GetLevelInfoData(12, GameMode::NONE)->levelName, "A");
    // NONE still finds a record, A, but gets no bundle list from it: the answer is empty although
    // A names two bundles.
    EXPECT_TRUE(AssetBundleLevelInfo::GetBundleList(12, GameMode::NONE).empty());
    EXPECT_EQ(AssetBundleLevelInfo::GetBundleList(5, GameMode::Multiplayer), std::vector<std::string>{"m_hair_p"});
    // Multiplayer found level 5 in the online list; single player searches the offline one, where
    // record D was dropped, and gets a null pointer.
    EXPECT_EQ(AssetBundleLevelInfo::GetLevelInfoData(5, GameMode::SinglePlayer), nullptr);
    // Without a special event there is no special-event record.
    EXPECT_EQ(AssetBundleLevelInfo::GetLevelInfoData(12, GameMode::SpecialEvents), nullptr);
}

TEST(LevelBundleLists, TheShippedListsNameOnlyPackBundlesWithAllowedNames) {
    testing_support::TempDataDir dir;
    AssetBundleLevelInfo info;
    // An empty list would pass the loops below without a single check.
    ASSERT_FALSE(AssetBundleLevelInfo::offlineAssetBundleLevelInfoDataList.empty());
    ASSERT_FALSE(AssetBundleLevelInfo::onlineAssetBundleLevelInfoDataList.empty());
    const auto pack = AssetBundleAPIBehaviour::ReadAssetPackList();
    for (const auto* list : {&AssetBundleLevelInfo::offlineAssetBundleLevelInfoDataList,
                             &AssetBundleLevelInfo::onlineAssetBundleLevelInfoDataList})
        for (const auto& record : *list)
            for (const auto& name : record.assetBundleList) {
                // A name refused by IsValidName has neither a path nor an address, so its bundle
                // could be neither stored nor downloaded.
                EXPECT_TRUE(bundle_locations::IsValidName(name)) << name;
                EXPECT_TRUE(pack.ContainsInAny(name)) << name;
            }
}

TEST(BundleLocations, BadNamesHaveNoPathNoAddressAndNeverCountAsPresent) {
    testing_support::TempDataDir dir;
    // Both the bundles folder and the save exist, so ../PlayerState.bin would lead to a real file
    // if the name were simply joined to the folder. The refusal then comes from the name, not from
    // a missing file.
    fs::create_directories(bundle_locations::PersistentFolder());
    engine::WriteFileAtomic(engine::Paths::PersistentData() / "PlayerState.bin", "save");
    // The last entry is an otherwise plain name with a newline after it, which a check that stops
    // at the line's end would let through.
    for (const std::string bad : {"../PlayerState.bin", "a/b", ".hidden", "", "x y", "..", "ok\n"}) {
        EXPECT_FALSE(bundle_locations::PersistentPath(bad)) << bad;
        EXPECT_FALSE(bundle_locations::PackagePath(bad)) << bad;
        EXPECT_EQ(bundle_locations::Url(bad), "") << bad;
        EXPECT_FALSE(bundle_locations::InPersistent(bad)) << bad;
    }
    // Bundles live apart from the saves: a save's name is not a present bundle.
    EXPECT_FALSE(bundle_locations::InPersistent("PlayerState.bin"));
    EXPECT_EQ(*bundle_locations::PersistentPath("modern_brd_a_bg_pack1"),
              engine::Paths::PersistentData() / "bundles" / "modern_brd_a_bg_pack1");
}

TEST(BundleLocations, ShippedMeansExactlyNamedInTheStreamList) {
    testing_support::TempDataDir dir;
    AssetBundleAPIBehaviour::ResetForTests();
    EXPECT_TRUE(AssetBundleAPIBehaviour::IsBundleAvailableLocally("modern_brd_a_bg_pack1"));
    // A name that only begins a shipped bundle's name is not shipped (it would never be downloaded).
    EXPECT_FALSE(AssetBundleAPIBehaviour::IsBundleAvailableLocally("modern_brd_a_bg_pack"));
    EXPECT_FALSE(AssetBundleAPIBehaviour::IsBundleAvailableLocally("festive_brd_a_bg_pack1"));
}

// ---------------------------------------------------------------- precaching

using Precaching = PrecachingFixture;

// Walks one level through its whole life: precaching registers a list per canvas, the lookups read
// from those lists, Dress is filled on demand, and the sweep unloads it all.
TEST_F(Precaching, ASampleLevelRegistersItsCanvasesFindsSpritesAndTheSweepUnloadsAll) {
    ASSERT_TRUE(api->CheckAssetBundleContent(1, GameMode::SinglePlayer));
    Run(api->PreCacheBundlesForLevel(1, MyGame::SubCategory::Festive, kCanvases, GameMode::SinglePlayer));
    EXPECT_TRUE(api->IsPreCachingDone);
    for (ItemCanvas c : AssetBundleAPIBehaviour::SplitItemCanvases(kCanvases)) {
        ASSERT_NE(api->CanvasList(c), nullptr) << AssetBundleAPIBehaviour::CanvasWord(c);
        // Dress is left empty until asked for; every other canvas holds its bundle.
        EXPECT_EQ(api->CanvasList(c)->size(), c == ItemCanvas::Dress ? 0u : 1u)
            << AssetBundleAPIBehaviour::CanvasWord(c);
    }
    // A bundle opened twice would raise this count above 6 even if its canvas list looked right.
    EXPECT_EQ(AssetBundleAPIBehaviour::filesOpened, 6);

    auto thumb = api->GetThumb(ItemCanvas::Hair, "hair_thumb_3");
    ASSERT_NE(thumb, nullptr);
    // Thumbnails are 4 pixels wide and pieces 8, so the width tells which of the two was returned.
    EXPECT_EQ(thumb->SourceRect().w, 4);
    // Exact names only: a prefix of an id and a piece's name are not thumbnails.
    EXPECT_EQ(api->GetThumb(ItemCanvas::Hair, "hair_thumb_"), nullptr);
    EXPECT_EQ(api->GetThumb(ItemCanvas::Hair, "hair_3"), nullptr);

    std::shared_ptr<engine::Sprite> piece;
    Run(api->GetContentPiece(
        ItemCanvas::Shoes, "shoes_2", [&](auto s) { piece = std::move(s); }, true));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->SourceRect().w, 8);
    // The empty Dress canvas is loaded on first demand.
    piece.reset();
    Run(api->GetContentPiece(
        ItemCanvas::Dress, "dress_1", [&](auto s) { piece = std::move(s); }, true));
    EXPECT_NE(piece, nullptr);
    EXPECT_EQ(api->CanvasList(ItemCanvas::Dress)->size(), 1u);

    // The sweep clears CachedBundles, so the bundles are copied out first; otherwise there would
    // be nothing left to ask whether they were unloaded.
    std::vector<AssetBundleAPIBehaviour::Bundle> loaded;
    for (auto& [canvas, list] : api->CachedBundles)
        for (auto& record : list) loaded.push_back(record.AssetBundle);
    Run(api->DelayedUnloadBundles());
    EXPECT_FALSE(api->IsPreCachingDone);
    EXPECT_TRUE(api->CachedBundles.empty());
    for (const auto& b : loaded) EXPECT_TRUE(b->IsUnloaded());
    // The name cache may keep its entries after the sweep, but none of them may count as live, or
    // a later load could be handed an unloaded bundle.
    for (const auto& [name, b] : AssetBundleAPIBehaviour::cachedAssetBundle)
        EXPECT_FALSE(AssetBundleAPIBehaviour::IsLive(b)) << name;
    // While the canvas is registered an unknown id gives null; once the sweep has removed the
    // canvas, the same call throws.
    EXPECT_THROW(api->GetThumb(ItemCanvas::Hair, "hair_thumb_3"), std::runtime_error);
}

// Both routines are started before either is waited for. The second has to share the first one's
// load, or the file would be opened twice and the canvas could list its bundle twice.
TEST_F(Precaching, TwoLoadersOfOneCanvasLoadItsBundleOnce) {
    // The loader is called without PreCacheBundlesForLevel, so the level record is set here by
    // hand.
    api->currentAssetBundleLevelInfoData = level;
    auto first = api->StartRoutine(api->LoadBundleForCanvas(ItemCanvas::Hair, false));
    auto second = api->StartRoutine(api->LoadBundleForCanvas(ItemCanvas::Hair, false));
    ASSERT_TRUE(h.StepUntil([&] { return !first.IsRunning() && !second.IsRunning(); }, 600));
    EXPECT_EQ(AssetBundleAPIBehaviour::filesOpened, 1);
    EXPECT_EQ(api->CanvasList(ItemCanvas::Hair)->size(), 1u);
}

// The bundles hold items from 1 up, so hair_0 and hair_99 match no piece. The routine then ends
// without calling back: whoever waits for a sprite must watch for the routine's end, not just for
// the callback.
TEST_F(Precaching, MissingPiecesAndBadIdsGiveUpWithoutACallback) {
    Run(api->PreCacheBundlesForLevel(1, MyGame::SubCategory::Festive, kCanvases, GameMode::SinglePlayer));
    const int opened = AssetBundleAPIBehaviour::filesOpened;
    int calls = 0;
    Run(api->GetContentPiece(
        ItemCanvas::Hair, "hair_99", [&](auto) { ++calls; }, true));
    Run(api->GetContentPiece(
        ItemCanvas::Hair, "hair_0", [&](auto) { ++calls; }, true));
    Run(api->GetThumb(
        ItemCanvas::Hair, "hair_thumb_99", [&](auto) { ++calls; }, true));
    EXPECT_EQ(calls, 0);
    // Failed tries are counted per id and end at kMaxLookups; without that limit a routine that
    // retries would go on for ever.
    EXPECT_EQ(api->recurseCountContent["hair_99"], AssetBundleAPIBehaviour::kMaxLookups);
    EXPECT_EQ(api->recurseCountThumbs["hair_thumb_99"], AssetBundleAPIBehaviour::kMaxLookups);
    EXPECT_EQ(AssetBundleAPIBehaviour::filesOpened, opened);  // registered bundles are not loaded again
}

TEST_F(Precaching, ADamagedDownloadedBundleIsDeletedSoItIsFetchedAgain) {
    const std::string hair = "festive_bms_a_hair_pack1";
    // Replaces the good bundle under the same name: the file is present, so the damage shows when
    // it is opened.
    engine::WriteFileAtomic(bundle_locations::PersistentFolder() / hair, "not a bundle");
    Run(api->PreCacheBundlesForLevel(1, MyGame::SubCategory::Festive, kCanvases, GameMode::SinglePlayer));
    // One bad bundle does not hold up the level: precaching still finishes, with the Hair canvas
    // registered but empty.
    EXPECT_TRUE(api->IsPreCachingDone);
    EXPECT_TRUE(api->CanvasList(ItemCanvas::Hair)->empty());
    EXPECT_FALSE(bundle_locations::InPersistent(hair));
    // With the file deleted the level counts as incomplete, so the bundle can be asked for again;
    // a damaged file left in place would still be present under its name.
    EXPECT_FALSE(api->CheckAssetBundleContent(1, GameMode::SinglePlayer));
}

// ---------------------------------------------------------------- first-run copy

TEST(FirstRunCopy, AnEmptyDataFolderGetsTheShippedBundlesOnceAndTheCleanUpRunsOnce) {
    testing_support::TempDataDir dir;
    // A CONTENT_MOVED or version_check value left by another test would make this look like a
    // later start.
    engine::Prefs::DeleteAll();
    engine::Paths::SetBundles(dir / "package");
    const auto pack = AssetBundleAPIBehaviour::ReadAssetPackList();
    ASSERT_FALSE(pack.list_to_stream.empty());
    bundle_fixtures::WriteBundles(dir / "package", pack.list_to_stream);

    MoveContent move;
    move.filesToUpdate = {"old_bundle"};
    engine::LogCapture log;
    move.filesInAppPackage = pack.list_to_stream;
    fs::create_directories(bundle_locations::PersistentFolder());
    engine::WriteFileAtomic(bundle_locations::PersistentFolder() / "old_bundle", "old");
    move.CheckAssetBundleCRC();
    move.CheckForUpdatedFiles();
    move.MoveLocalBundles();
    EXPECT_FALSE(bundle_locations::InPersistent("old_bundle"));
    for (const auto& name : pack.list_to_stream) EXPECT_TRUE(bundle_locations::InPersistent(name)) << name;
    EXPECT_EQ(log.Count("<Unzipper> Copying Bundle: "), static_cast<int>(pack.list_to_stream.size()));
    EXPECT_EQ(engine::Prefs::GetInt("CONTENT_MOVED"), move.IS_MOVED);
    EXPECT_GE(engine::Prefs::GetFloat("version_check"), MoveContent::ASSET_BUNDLE_UPDATE_VERSION);
    auto copy = engine::ReadFileBytes(engine::Paths::PersistentData() / MoveContent::BUNDLE_JSON_FILE_NAME);
    ASSERT_TRUE(copy);
    EXPECT_NE(SavedStringFile::Decode(*copy).value_or("").find("assetBundleInfoList"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "data" / pack.list_to_stream.front()));  // never beside the saves

    // The next start copies nothing and does not clean up again.
    engine::WriteFileAtomic(bundle_locations::PersistentFolder() / "old_bundle", "old");
    // The copy count stays the same, and old_bundle, written again just above, is still there:
    // neither step ran twice.
    move.Run();
    EXPECT_EQ(log.Count("<Unzipper> Copying Bundle: "), static_cast<int>(pack.list_to_stream.size()));
    EXPECT_TRUE(bundle_locations::InPersistent("old_bundle"));
    // A shipped bundle deleted by hand is copied again, alone.
    fs::remove(bundle_locations::PersistentFolder() / pack.list_to_stream.front());
    // CONTENT_MOVED is already set, yet the gap is filled: a finished first copy does not stop Run
    // from noticing a missing file, and one more log line shows that a single bundle was copied.
    move.Run();
    EXPECT_EQ(log.Count("<Unzipper> Copying Bundle: "), static_cast<int>(pack.list_to_stream.size()) + 1);
    engine::Prefs::DeleteAll();
}

// The copy of the bundle CRC list is read back on every later start: a good copy (from an
// older build) is left as it is with its differences logged; a damaged one is kept aside
// and this build's list copied again.
TEST(FirstRunCopy, TheCrcListCopyIsReadBackAndADamagedOneKeptAsideAndWrittenAgain) {
    testing_support::TempDataDir dir;
    const auto path = engine::Paths::PersistentData() / MoveContent::BUNDLE_JSON_FILE_NAME;
    MoveContent move;
    // There is no copy yet, so this first call writes it; its bytes are the reference for the
    // damaged cases below.
    move.CheckAssetBundleCRC();
    const auto shipped = engine::ReadFileBytes(path);
    ASSERT_TRUE(shipped);
    const std::string shippedText = SavedStringFile::Decode(*shipped).value_or("");
    auto firstBuild = nlohmann::json::parse(shippedText);
    ASSERT_FALSE(firstBuild["assetBundleInfoList"].empty());
    // One changed CRC makes a list that is well formed but differs from this build's, as an older
    // build's copy would.
    firstBuild["assetBundleInfoList"][0]["CRC"] = 1234;
    const std::string older = SavedStringFile::Encode(firstBuild.dump());
    ASSERT_TRUE(engine::WriteFileAtomic(path, older));
    {
        engine::LogCapture log;
        move.CheckAssetBundleCRC();
        EXPECT_EQ(engine::ReadFileBytes(path), older);
        EXPECT_TRUE(log.Contains("differs from the first build's 1234"));
        EXPECT_FALSE(fs::exists(path.string() + ".broken"));
    }
    // Each case gets one step further before it fails: the first does not decode, the second
    // decodes but its JSON is cut short, the third parses but its entry lacks a field.
    const std::pair<const char*, std::string> damaged[] = {
        {"no saved-string stream", "\x01garbage"},
        {"not JSON", SavedStringFile::Encode("{\"assetBundleInfoList\":[")},
        {"an entry without a CRC", SavedStringFile::Encode(R"({"assetBundleInfoList":[{"Name":"a","Version":1}]})")},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        // Clears the file set aside by the previous case, so the one found below belongs to this
        // case.
        fs::remove(path.string() + ".broken");
        ASSERT_TRUE(engine::WriteFileAtomic(path, bytes));
        engine::LogCapture log;
        move.CheckAssetBundleCRC();
        EXPECT_EQ(engine::ReadFileBytes(path.string() + ".broken"), bytes);
        EXPECT_EQ(engine::ReadFileBytes(path), shipped);
    }
}

// ---------------------------------------------------------------- file cache

TEST(FileCache, StaysWithinItsBoundDroppingTheLeastRecentlyUsed) {
    testing_support::TempDataDir dir;
    ByteBuffer::ResetForTests();
    engine::LogCapture log;
    EXPECT_FALSE(ByteBuffer::HasBytes("a"));
    EXPECT_TRUE(log.Contains("Call ByteBuffer.Initialize first"));
    ByteBuffer::SetSize(1);
    ByteBuffer::Initialize();
    ByteBuffer::SetSize(50);  // ignored once set up
    EXPECT_EQ(ByteBuffer::Size(), 1);
    // Two entries of 350 KiB come to 700 KiB and fit a cache of size 1; three come to 1050 KiB and
    // do not, so adding c must push one out. Reading a first makes b the oldest.
    const std::string third(350 * 1024, 'x');
    ByteBuffer::AddBytes("a", third);
    ByteBuffer::AddBytes("b", third);
    ASSERT_TRUE(ByteBuffer::GetBytes("a", false));  // a is now the most recent
    ByteBuffer::AddBytes("c", third);               // b goes
    EXPECT_TRUE(ByteBuffer::HasBytes("a"));
    EXPECT_FALSE(ByteBuffer::HasBytes("b"));
    EXPECT_TRUE(ByteBuffer::HasBytes("c"));
    EXPECT_LE(ByteBuffer::UsedBytes(), ByteBuffer::CapacityBytes());
    // A file larger than the whole cache is read but not kept.
    const fs::path big = dir / "big.bin";
    engine::WriteFileAtomic(big, std::string(2 << 20, 'y'));
    EXPECT_EQ(ByteBuffer::GetBytes(big.string(), true)->size(), size_t{2} << 20);
    EXPECT_FALSE(ByteBuffer::HasBytes(big.string()));
    // No room was made for the big file: a would be gone if the oversized bytes had been put in
    // first and the cache trimmed afterwards.
    EXPECT_TRUE(ByteBuffer::HasBytes("a"));
    // Missing files and names never added give nothing and add nothing.
    EXPECT_FALSE(ByteBuffer::GetBytes((dir / "missing.png").string(), true));
    // With false GetBytes answers from what was added before; with true, as above, it also reads
    // the name as a file path.
    EXPECT_FALSE(ByteBuffer::GetBytes("never", false));
    EXPECT_FALSE(ByteBuffer::HasBytes((dir / "missing.png").string()));
    ByteBuffer::ResetForTests();
}

}  // namespace
