// The promotion creative cache against a content server the test starts: what a first run
// fetches and under which names and preferences, what later runs fetch again (a changed
// address, a missing file, a new install or version), and that a wrong or stalled answer
// never replaces a kept file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "promo/FetchCompleted.h"
#include "core/Installed.h"
#include "core/Screens.h"
#include "economy/PromotionsManager.h"
#include "shell/ShellScreens.h"
#include "ui/ScreenPresence.h"
#include "content/CacheFileName.h"
#include "core/GameDatas.h"
#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Web.h"
#include "engine/SceneManager.h"
#include "engine/render/PixelImage.h"
#include "promo/OfferPackSource.h"
#include "promo/PromoCaching.h"
#include "server/ContentServer.h"
#include "support/CountedRoutes.h"
#include "support/HostilePicture.h"
#include "support/TempDir.h"

namespace {

using C = QLNGameConstants;
namespace fs = std::filesystem;

// A tiny picture in one colour. Tests encode the same colour again and compare the bytes with the
// cached file, so the colour tells which address a file came from.
std::string Png(std::uint32_t colour) { return engine::EncodePng(engine::PixelImage(4, 4, colour)); }
// The explicit length 4 keeps the leading zero bytes, which would otherwise end the string at
// once. The literal is also split before "ftyp" because f is a hex digit and would be read as part
// of \x18. The result has 4 + 8 + 64 = 76 bytes.
const std::string kVideo = std::string("\0\0\0\x18", 4) + "ftypisom" + std::string(64, 'v');

// Each test gets its own data directory, content server and request counter. PromoCaching, the
// constants and the preferences are reached through static calls, so SetUp and TearDown have to
// bring shared state back to a known point around each test.
class CreativeCache : public testing::Test {
protected:
    FetchCompleted fetchCompleted;
    // Optional, so that it can be installed in the middle of SetUp and taken out in TearDown while
    // fetchCompleted, which it refers to, is still alive.
    std::optional<Installed<RemoteValues>::Scoped> fetched;
    void SetUp() override {
        PromoCaching::ResetForTests();
        NetworkStatus::SetOverrideForTests(2);
        for (const char* path : {"/ap/1.png", "/ap/2.png", "/ap/3.png", "/offer/big.png", "/btn.png", "/frame.png"})
            Serve(path, Png(0xff3366ffu), "image/png");
        Serve("/ap/2b.png", Png(0x33ff66ffu), "image/png");
        Serve("/video/1.mp4", kVideo, "video/mp4");
        Serve("/video/2.mp4", kVideo, "video/mp4");
        Serve("/video/2b.mp4", kVideo, "video/mp4");
        Serve("/error.png", "<html>503 try later</html>", "text/html");
        Serve("/huge.png", testing_support::HugePngHeader(20000, 20000), "image/png");
        const std::string cut = engine::EncodePng(engine::PixelImage(64, 64, 0x3366ffffu));
        Serve("/cut.png", cut.substr(0, cut.size() / 2), "image/png");
        Serve("/stall.png", Png(0x000000ffu), "image/png");
        server::RouteFault stall;
        // The answer comes after 3 seconds, far beyond the 0.5 second timeout the stalled test
        // sets, so the timeout strikes first.
        stall.delay = std::chrono::milliseconds(3000);
        server.SetFaultForTests("/stall.png", stall);
        // Port 0 lets the system choose a free one, so the base address can only be read after the
        // start. The creative addresses below are built from it.
        ASSERT_GT(server.Start(0), 0);
        base = server.BaseUrl();
        engine::SceneManager::PersistentScene().CreateObject("DataRoot").AddComponent<GameDatas>();
        h.Step(2);  // the data root starts (its records take their defaults)
        fetched.emplace(fetchCompleted);
        // The creative values are set only after the data root has taken its defaults, so that the
        // defaults cannot replace them.
        AlsoPlay({"/ap/1.png", "/ap/2.png", "/ap/3.png"});
        C::VideoPAVU(R"({"1":{"image_url":")" + base +
                     R"(/video/1.mp4","click_url":"https://v.example/1","campaign":"vid1"},)"
                     R"("2":{"image_url":")" +
                     base + R"(/video/2.mp4","click_url":"https://v.example/2","campaign":"vid2"}})");
        promo::OfferPack pack;
        pack.sku = "com.quilloran.pmk.offers2";
        pack.isActive = 1;
        pack.imageUrls = {{"store_creative_url", base + "/offer/big.png"}};
        promo::OfferPackSource::SetPacks(std::vector<promo::OfferPack>{pack});
        C::sufficientButton("0," + base + "/btn.png");
        C::iapFrame("0," + base + "/frame.png");
    }
    void TearDown() override {
        // The server stops before the fixture's members are destroyed, because its routes count
        // into requests, which is destroyed before the server.
        server.Stop();
        PromoCaching::ResetForTests();
        // A test may have shortened this static value, and it would otherwise carry over into the
        // next test.
        PromoCaching::timeoutSeconds = PromoCaching::kTimeoutSeconds;
        promo::OfferPackSource::SetPacks(std::nullopt);
        fetched.reset();
        NetworkStatus::SetOverrideForTests(std::nullopt);
        C::EndScreenAlsoPlay("");
        C::VideoPAVU("");
        h.Step();
    }
    void Serve(const std::string& path, std::string body, std::string type) {
        testing_support::ServeCounted(server, requests, path, std::move(body), std::move(type));
    }
    void AlsoPlay(const std::vector<std::string>& paths) {
        // Writes a JSON object whose keys count from 1 in list order. The position in the list
        // therefore decides the slot: the second path becomes entry "2" with campaign "c2" and is
        // cached as alsoplay_2.alsoplay.
        std::string text = "{";
        for (std::size_t i = 0; i < paths.size(); ++i)
            text += (i ? "," : "") + std::string("\"") + std::to_string(i + 1) + R"(":{"image_url":")" + base +
                    paths[i] + R"(","click_url":"https://click.example/)" + std::to_string(i + 1) +
                    R"(","campaign":"c)" + std::to_string(i + 1) + "\"}";
        C::EndScreenAlsoPlay(text + "}");
    }
    // One run of the cache: started as the hub starts it, stepped until every download is over.
    void Run() {
        // Counts start again here, so Hits and AllHits speak only of the latest run.
        requests.Clear();
        // Taken before the cache starts, so that routines already running for other reasons are
        // not waited for.
        const std::size_t before = engine::RoutineScheduler::Count();
        PromoCaching::LoadAllPromotionData();
        for (int i = 0; i < 6000; ++i) {
            h.Step();
            // Both conditions are needed, as a routine can be over while a request is still under
            // way. The sleep gives the server and the downloads real time, and the limit of 6000
            // rounds keeps a hanging download from blocking the test for good.
            if (engine::RoutineScheduler::Count() <= before && engine::WebRequest::ActiveCount() == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        h.Step(3);
    }
    // A new run of the game: flags and passes forgotten, files and preferences kept.
    void NewRun() {
        PromoCaching::ResetForTests();
        h.Step();
    }
    // One pass of the cache, stepped until it and its downloads are over.
    void RunPass(engine::Routine (PromoCaching::*pass)()) {
        requests.Clear();
        PromoCaching* cache = PromoCaching::Ensure();
        ASSERT_NE(cache, nullptr);
        // Starts a single pass through a member pointer, without LoadAllPromotionData, so the
        // counts contain no requests from the other passes. The handle tells when this very
        // routine is over.
        const engine::RoutineHandle handle = cache->StartRoutine((cache->*pass)());
        for (int i = 0; i < 6000 && handle.IsRunning(); ++i) {
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        h.Step(2);
    }
    int Hits(const std::string& path) const { return requests.Hits(path); }
    int AllHits() const { return requests.HitsUnder(""); }
    static fs::path Data() { return engine::Paths::PersistentData(); }

    // The order of the members matters: the server's folder is made from dir, so dir has to be
    // declared before it.
    testing_support::TempDataDir dir;
    engine::Harness h;
    server::ContentServer server{dir / "www"};
    std::string base;
    testing_support::RequestCounter requests;
};

TEST_F(CreativeCache, AFirstRunFetchesEveryCacheUnderItsNamesAndALaterRunNothing) {
    Run();
    for (const char* p : {"/ap/1.png", "/ap/2.png", "/ap/3.png", "/video/1.mp4", "/video/2.mp4", "/offer/big.png",
                          "/btn.png", "/frame.png"})
        EXPECT_EQ(Hits(p), 1) << p;
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(fs::exists(Data() / ("alsoplay_" + std::to_string(n) + ".alsoplay"))) << n;
        EXPECT_EQ(engine::Prefs::GetString("_image_url" + std::to_string(n)),
                  "\"" + base + "/ap/" + std::to_string(n) + ".png\"")
            << "the also-play preferences hold the JSON text";
        EXPECT_EQ(engine::Prefs::GetString("_click_url" + std::to_string(n)),
                  "\"https://click.example/" + std::to_string(n) + "\"");
    }
    EXPECT_TRUE(fs::exists(Data() / "video_pavu_1.mp4"));
    EXPECT_TRUE(fs::exists(Data() / "video_pavu_2.mp4"));
    EXPECT_EQ(engine::Prefs::GetInt("video_pavuCount"), 2);
    // The video preferences hold the bare text, without the quotation marks the also-play ones
    // keep. Code that reads either set depends on this difference.
    EXPECT_EQ(engine::Prefs::GetString("video_image_url2"), base + "/video/2.mp4");
    EXPECT_EQ(engine::Prefs::GetString("video_click_url2"), "https://v.example/2");
    EXPECT_EQ(engine::Prefs::GetString("video_campaign2"), "vid2");
    // Offer pictures are stored under a name derived from their address, unlike the numbered
    // also-play and video files, so a new address leads to a new file.
    EXPECT_TRUE(fs::exists(content::CacheFilePath(Data(), base + "/offer/big.png")));
    // For the two store pictures the preference holds the local file's path, not the address it
    // came from.
    EXPECT_EQ(engine::Prefs::GetString("buyNowPath"), (Data() / "buyNowbutton.img").string());
    EXPECT_EQ(engine::Prefs::GetString("iapFramePath"), (Data() / "iapFrame.img").string());
    EXPECT_TRUE(fs::exists(Data() / "buyNowbutton.img"));
    EXPECT_TRUE(PromoCaching::alsoplayLoaded);
    EXPECT_TRUE(PromoCaching::VideoPavuLoaded);
    EXPECT_TRUE(PromoCaching::upsellLoaded);
    EXPECT_EQ(Hits("/click.example"), 0);

    NewRun();
    Run();
    // Only the two store pictures are fetched on every start.
    EXPECT_EQ(AllHits(), 2);
    EXPECT_EQ(Hits("/btn.png"), 1);
    EXPECT_EQ(Hits("/frame.png"), 1);
    EXPECT_TRUE(PromoCaching::alsoplayLoaded) << "cached creatives make the cache usable";
    EXPECT_TRUE(PromoCaching::VideoPavuLoaded);
}

TEST_F(CreativeCache, AChangedAddressAMissingFileAndANewVersionFetchOnlyWhatTheyConcern) {
    Run();
    NewRun();
    AlsoPlay({"/ap/1.png", "/ap/2b.png", "/ap/3.png"});
    // The click addresses become empty for both videos, yet only the second is expected again: a
    // changed image address triggers a download, a changed click address does not.
    C::VideoPAVU(R"({"1":{"image_url":")" + base +
                 R"(/video/1.mp4","click_url":"","campaign":"vid1"},)"
                 R"("2":{"image_url":")" +
                 base + R"(/video/2b.mp4","click_url":"","campaign":"vid2"}})");
    // The preference for entry 3 stays and still matches its address. Only the check for the file
    // itself can lead to this download.
    fs::remove(Data() / "alsoplay_3.alsoplay");
    Run();
    EXPECT_EQ(Hits("/ap/2b.png"), 1);
    EXPECT_EQ(Hits("/ap/3.png"), 1) << "a creative whose file is gone is fetched again";
    EXPECT_EQ(Hits("/ap/1.png"), 0);
    EXPECT_EQ(Hits("/video/2b.mp4"), 1);
    EXPECT_EQ(Hits("/video/1.mp4"), 0);
    EXPECT_EQ(Hits("/offer/big.png"), 0);
    // The bytes have the colour of 2b.png, so the new picture really replaced the old one in slot
    // 2.
    EXPECT_EQ(*engine::ReadFileBytes(Data() / "alsoplay_2.alsoplay"), Png(0x33ff66ffu));

    // The first run after an app update fetches every offer picture again.
    NewRun();
    // The flag reaches only the offer pictures. Also-play and video creatives are still judged by
    // address and file, hence the sum of zero below.
    GameDatas::instance->canReloadPromoCaching = true;
    Run();
    EXPECT_EQ(Hits("/offer/big.png"), 1);
    EXPECT_EQ(Hits("/ap/1.png") + Hits("/video/1.mp4"), 0);
}

TEST_F(CreativeCache, AWrongOrStalledAnswerNeverReplacesAKeptFile) {
    Run();
    const std::string kept = *engine::ReadFileBytes(Data() / "alsoplay_1.alsoplay");
    NewRun();
    PromoCaching::timeoutSeconds = 0.5f;
    AlsoPlay({"/error.png", "/stall.png", "/ap/3.png"});
    C::VideoPAVU(R"({"1":{"image_url":")" + base + R"(/error.png","click_url":"","campaign":"vid1"}})");
    Run();
    // Two requests because the address stands in two lists, also-play entry 1 and video entry 1.
    // Each pass asks once and does not retry within the run.
    EXPECT_EQ(Hits("/error.png"), 2);
    EXPECT_EQ(*engine::ReadFileBytes(Data() / "alsoplay_1.alsoplay"), kept) << "an error page is refused";
    EXPECT_EQ(*engine::ReadFileBytes(Data() / "video_pavu_1.mp4"), kVideo);
    EXPECT_EQ(engine::Prefs::GetString("_image_url1"), "\"" + base + "/ap/1.png\"")
        << "a refused creative keeps its old address, so it is asked for again";
    EXPECT_EQ(engine::Prefs::GetString("_image_url2"), "\"" + base + "/ap/2.png\"") << "the stalled one timed out";
    // Neither the refused nor the timed out download may leave a partial file behind in the data
    // directory.
    for (const fs::directory_entry& e : fs::directory_iterator(Data()))
        EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();

    // A picture beyond the limits is refused from its header, one whose data break off past a
    // sound header once it fails to decode (on a worker): the kept pictures stay.
    const std::string kept2 = *engine::ReadFileBytes(Data() / "alsoplay_2.alsoplay");
    NewRun();
    AlsoPlay({"/huge.png", "/cut.png", "/ap/3.png"});
    const long memoryBefore = testing_support::PeakMemoryMB();
    Run();
    // Shows that the pictures were really asked for. Without a request, the unchanged files below
    // would prove nothing.
    EXPECT_GE(Hits("/huge.png"), 1);
    EXPECT_GE(Hits("/cut.png"), 1);
    EXPECT_EQ(*engine::ReadFileBytes(Data() / "alsoplay_1.alsoplay"), kept);
    EXPECT_EQ(*engine::ReadFileBytes(Data() / "alsoplay_2.alsoplay"), kept2);
    // Decoding 20000 by 20000 pixels at 4 bytes each would take about 1600 MB. Growth below 300 MB
    // shows that the size was refused before memory was set aside for it.
    EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);

    // Picture and video checks by their bytes.
    EXPECT_TRUE(PromoCaching::IsWhatItClaims(Png(0xffffffffu), PromoCaching::Kind::Picture));
    EXPECT_FALSE(PromoCaching::IsWhatItClaims("<html></html>", PromoCaching::Kind::Picture));
    EXPECT_FALSE(
        PromoCaching::IsWhatItClaims(testing_support::HugePngHeader(20000, 20000), PromoCaching::Kind::Picture));
    EXPECT_TRUE(PromoCaching::IsWhatItClaims(kVideo, PromoCaching::Kind::Video));
    // A valid file of the other kind is refused as well, so a picture served at a video address
    // cannot take the video's place.
    EXPECT_FALSE(PromoCaching::IsWhatItClaims(Png(0xffffffffu), PromoCaching::Kind::Video));
    EXPECT_FALSE(PromoCaching::IsWhatItClaims("", PromoCaching::Kind::Video));
}

TEST_F(CreativeCache, StoppedPassesAreNotStartedAgainInTheSameRun) {
    PromoCaching::LoadAllPromotionData();
    // Run starts the passes a second time below. The stop has to outlast that call and ends only
    // with the reset in NewRun.
    PromoCaching::StopPromotionDataCoroutine();  // a level starts pre-caching
    Run();
    EXPECT_EQ(Hits("/ap/1.png"), 0) << "the also-play pass stays stopped this run";
    EXPECT_FALSE(PromoCaching::alsoplayLoaded);
    NewRun();
    Run();
    EXPECT_EQ(Hits("/ap/1.png"), 1);
}

TEST_F(CreativeCache, UpsellKeysNameTheirPictures) {
    struct Case {
        const char* key;
        const char* file;
    } cases[] = {{"store_creative_url", "upsellStoreImg_2.upsell"},
                 {"upsellpavu_creative_url", "upsellPavuImg_2.upsell"},
                 {"offer_button_creative_url", "upsellofferbuttonImg_2.upsell"},
                 {"ingame_offer_creative_url", "upsellIngameofferbuttonImg_2.upsell"},
                 {"creative_url", ""},
                 {"promoted_iap", ""}};
    for (const Case& c : cases) {
        // Starts with a value no case expects, which shows that the path is also overwritten when
        // the key is not a picture's.
        std::string path = "x";
        EXPECT_EQ(PromoCaching::IsPromotionDataKey(c.key, 2, path), *c.file != '\0') << c.key;
        EXPECT_EQ(path, *c.file ? (Data() / c.file).string() : "") << c.key;
    }
}

TEST_F(CreativeCache, TheUpsellPassFetchesTheImagesOfEachEntryWhoseAddressChanged) {
    // Entry 1 stays the same in every call and only the picture of entry 2 varies, so a later
    // download can be traced to that one change.
    const auto upsell = [&](const std::string& second) {
        PromotionsManager::UpsellIAPData = R"({"1":{"creative_url":"x","store_creative_url":")" + base +
                                           R"(/ap/1.png","offer_button_creative_url":")" + base +
                                           R"(/btn.png"},"2":{"upsellpavu_creative_url":")" + base + second +
                                           R"(","promoted_iap":"com.quilloran.pmk.offers"}})";
    };
    upsell("/offer/big.png");
    RunPass(&PromoCaching::FatchDynamicPromotionData);
    // Two pictures from entry 1 and one from entry 2. The fields creative_url and promoted_iap
    // cause no request.
    EXPECT_EQ(AllHits(), 3);
    EXPECT_TRUE(fs::exists(PromoCaching::GetUpsellStoreImagePAth(1)));
    EXPECT_TRUE(fs::exists(PromoCaching::GetUpsellOfferButtonImagePAth(1)));
    EXPECT_TRUE(fs::exists(PromoCaching::GetUpsellPavuImagePAth(2)));
    EXPECT_EQ(engine::Prefs::GetString("store_creative_url1"), base + "/ap/1.png");
    EXPECT_EQ(engine::Prefs::GetString("upsellpavu_creative_url2"), base + "/offer/big.png");
    EXPECT_TRUE(PromoCaching::upsellLoaded);

    // Unchanged: nothing again. Entry 2's address changed: only its picture.
    NewRun();
    RunPass(&PromoCaching::FatchDynamicPromotionData);
    EXPECT_EQ(AllHits(), 0);
    upsell("/ap/2.png");
    RunPass(&PromoCaching::FatchDynamicPromotionData);
    EXPECT_EQ(AllHits(), 1);
    EXPECT_EQ(Hits("/ap/2.png"), 1);
    EXPECT_EQ(engine::Prefs::GetString("upsellpavu_creative_url2"), base + "/ap/2.png");

    // A failed download keeps the old address, so the next pass asks again.
    upsell("/error.png");
    RunPass(&PromoCaching::FatchDynamicPromotionData);
    EXPECT_EQ(engine::Prefs::GetString("upsellpavu_creative_url2"), base + "/ap/2.png");

    // No data, data that is no sequence, or no network: nothing, and the cache stays unusable.
    for (const char* data : {"", "[1,2]", "{}", "offline"}) {
        // Earlier passes have set upsellLoaded, so it must be forgotten before each case can show
        // that it stays false.
        NewRun();
        // An address entry 2 has not had before: with usable data and a network it would be
        // fetched, which gives the zero below its meaning. The "offline" case keeps this data and
        // cuts the network, the others replace the data.
        upsell("/ap/3.png");
        if (std::string(data) == "offline") NetworkStatus::SetOverrideForTests(0);
        else PromotionsManager::UpsellIAPData = data;
        RunPass(&PromoCaching::FatchDynamicPromotionData);
        EXPECT_EQ(AllHits(), 0) << data;
        EXPECT_FALSE(PromoCaching::upsellLoaded) << data;
        NetworkStatus::SetOverrideForTests(2);
    }
    // This static text is not cleared by TearDown, so the test does it itself.
    PromotionsManager::UpsellIAPData.clear();
}

TEST_F(CreativeCache, AFinishedOfferPassAsksTheOpenHubForItsUpsellPopupUnlessAStoreOrConsentIsOver) {
    // Stands in for the shell's screens and only counts how often the popup is asked for.
    struct CountedHubAsks : ShellScreens {
        int asks = 0;
        void ShowHubUpsellPopup() override { ++asks; }
    } screens;
    // Installed until the end of the test. The screens object is declared first and so outlives
    // it.
    Installed<Screens>::Scoped counting(screens);
    // Only the addresses of these are used, as three distinct owners for the presence entries.
    const int hub = 0, store = 0, consent = 0;
    struct Case {
        bool hubOpen, storeOpen, consentOpen;
        int asks;
    };
    for (const Case c : {Case{false, false, false, 0}, Case{true, false, false, 1}, Case{true, true, false, 0},
                         Case{true, false, true, 0}}) {
        // Clears the entries of the previous case, as each case sets only the screens it has open.
        ScreenPresence::Reset();
        if (c.hubOpen) ScreenPresence::Set(ScreenClass::MainMenuScript, &hub, {});
        if (c.storeOpen) ScreenPresence::Set(ScreenClass::StoreScene, &store, {});
        if (c.consentOpen) ScreenPresence::Set(ScreenClass::PrivacyPolicyScript, &consent, {});
        screens.asks = 0;
        for (auto pass : {&PromoCaching::FatchDynamicPromotionDataV2, &PromoCaching::FatchDynamicPromotionData}) {
            // The address is the same in all cases, so by the time the hub alone is open its
            // picture is already cached. The popup is thus asked for even when a pass has nothing
            // to download.
            PromotionsManager::UpsellIAPData = R"({"1":{"store_creative_url":")" + base + R"(/ap/1.png"}})";
            RunPass(pass);
        }
        // Two passes run per case and each is expected to ask once, so the hub alone gives 2 * 1 =
        // 2 and the other cases give 0.
        EXPECT_EQ(screens.asks, 2 * c.asks) << c.hubOpen << c.storeOpen << c.consentOpen;
    }
    ScreenPresence::Reset();
    PromotionsManager::UpsellIAPData.clear();
}

}  // namespace
