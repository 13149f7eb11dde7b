#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/DriveChannel.h"
#include "app/EngineCheckScene.h"
#include "app/Flags.h"
#include "services/DeviceServicesSetup.h"
#include "app/Scenes.h"
#include "engine/Links.h"
#include "engine/Application.h"
#include "engine/DataFolderLock.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Web.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/audio/Audio.h"
#include "ads/QLNAdHelper.h"
#include "cheat/DevTools.h"
#include "platform/AdSimulatorScene.h"
#include "platform/LocalStore.h"
#include "economy/IAPManager.h"
#include "economy/StoreConfirmDialog.h"
#include "core/QLNGameConstants.h"
#include "shell/DataLayerBootstrap.h"
#include "shell/SaveNotice.h"
#include "core/Strings.h"

namespace {
// Set by SIGINT / SIGTERM: the loop ends after the current frame and saves as usual.
volatile std::sig_atomic_t g_stopSignal = 0;
const auto g_processStart = std::chrono::steady_clock::now();
constexpr long kTimedFrames = 8;
// The revenue the ad simulator reports per impression (a preference, in the revenue's unit).
constexpr const char* kAdRevenuePref = "ad_simulator_revenue";
constexpr float kDefaultAdRevenue = 0.01f;
// The local store's product details, the currency they are priced in (a preference) and
// its receipts in the data folder.
constexpr const char* kStoreProductsFile = "Store/store_products.json";
constexpr const char* kStoreCurrencyPref = "local_store_currency";
constexpr const char* kDefaultStoreCurrency = "USD";
constexpr const char* kStoreReceiptsFile = "Store/receipts.json";
void OnStopSignal(int) { g_stopSignal = 1; }
}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures (a few hundred KB to a few MB each) come and go with the screens: each buffer is
    // mapped on its own and given back when freed, so the memory a screen took at its busiest
    // does not stay with the process after it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::string error;
    auto flags = ParseFlags(argc, argv, error);
    if (!flags) {
        std::fprintf(stderr, "%s: %s\n", GAME_NAME, error.c_str());
        return 2;
    }
    if (flags->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (flags->version) {
        std::printf("%s %s\n", GAME_NAME, GAME_VERSION);
        return 0;
    }
    if (!flags->headless) {
        const char* x = std::getenv("DISPLAY");
        const char* w = std::getenv("WAYLAND_DISPLAY");
        if ((!x || !*x) && (!w || !*w)) {
            std::fprintf(stderr,
                         "%s: no display found (DISPLAY is not set); run with --headless to play without a window\n",
                         GAME_NAME);
            return 2;
        }
    }
    engine::Paths::Init(flags->dataDir ? std::optional<std::filesystem::path>(*flags->dataDir) : std::nullopt, argv[0]);
    engine::Log::Configure({flags->verbose, (engine::Paths::State() / GAME_NAME ".log").string(), true});
    // One game per data folder: a second one stops before it reads or writes anything there.
    const std::filesystem::path& dataFolder = engine::Paths::PersistentData();
    std::string lockProblem;
    const engine::DataFolderLock lock = engine::LockDataFolder(dataFolder, &lockProblem);
    if (lock == engine::DataFolderLock::HeldByOther) {
        std::fprintf(
            stderr,
            "%s: another game is running on the data folder %s; close it first, or start with another --data-dir\n",
            GAME_NAME, dataFolder.c_str());
        return 2;
    }
    // Without a writable data folder the game plays on and says once that nothing is kept.
    const bool canSave = engine::Paths::CheckDataFolderWritable();
    if (!canSave)
        engine::Log::Error("Progress cannot be saved: " + dataFolder.string() + " is not writable (" +
                           engine::Paths::DataFolderProblem() + ")");
    else if (lock == engine::DataFolderLock::Unavailable)
        engine::Log::Info("[Paths:] the data folder cannot be locked (" + lockProblem + ")");
    engine::Prefs::LoadDefault();
    engine::AppOptions options;
    options.headless = flags->headless;
    engine::Links::SetRecordOnly(flags->headless);  // headless runs never open a browser
    options.fixedStep = flags->fixedStep;
    // A fixed-step run against the local content server lets each frame wait for the
    // network as long as a real frame lasts, so downloads take the frames they would take.
    if (flags->fixedStep && flags->contentServer) engine::WebRequest::SetPollWaitMs(16);
    options.verbose = flags->verbose;
    options.maxFrames = flags->frames ? *flags->frames : -1;
    options.drawEveryFrame = flags->drawEveryFrame || flags->redrawAlways;
    engine::Application app;
    app.Init(options);
    engine::AudioConfig audio;
    audio.headless = options.headless;
    engine::Audio::Open(audio);  // without a device: one log line, then silence
    app.AddOnQuit([] { engine::Prefs::Save(); });
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // Checked by the loop itself, so a paused (unfocused) game stops too.
    app.SetStopRequest([] { return g_stopSignal != 0; });
    // With --verbose the first frames say when they were drawn and what they showed (a
    // scene load takes effect at a frame's start, so the active scene now is this frame's).
    struct FrameTiming {
        long frame = 0;
        std::string scene;
    } timing;
    if (flags->verbose) {
        app.AddPreUpdateHook([&timing](float, float) {
            if (timing.frame >= kTimedFrames) return;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                  g_processStart);
            if (timing.frame > 0)
                engine::Log::Info("[Frames:] frame " + std::to_string(timing.frame) + " done after " +
                                  std::to_string(ms.count()) + " ms (scene " + timing.scene + ")");
            ++timing.frame;
            const engine::Scene* active = engine::SceneManager::GetActiveScene();
            timing.scene = active ? active->name() : "";
        });
    }
    // --- Drawing: the window or the headless target, the first scene, the screenshot.
    engine::DisplayOptions displayOptions;
    displayOptions.headless = flags->headless;
    displayOptions.width = flags->screenWidth;
    displayOptions.height = flags->screenHeight;
    displayOptions.dpi = flags->dpi;
    auto display = engine::Display::Create(displayOptions, error);
    if (!display) {
        std::fprintf(stderr, "%s: %s\n", GAME_NAME, error.c_str());
        return 1;
    }
    display->Attach(app);
    display->SetRedrawAlways(flags->redrawAlways);
    // --- Data layer: remote configuration, time services and network status.
    DataLayerBootstrap::Configure({flags->remoteConfig, flags->contentServer, flags->offline});
    RegisterScenes(engine::SceneManager::Instance());
    // --- Ads: the local ad simulator, with its full-screen scene and banner strip.
    platform::AdSimulatorOptions adOptions;
    adOptions.mode = *platform::ParseAdSimMode(flags->ads);
    adOptions.autoCloseSeconds = flags->adsCloseSeconds;
    adOptions.revenuePerImpression = engine::Prefs::GetFloat(kAdRevenuePref, kDefaultAdRevenue);
    platform::AdSimulator adSimulator(adOptions);
    platform::AdSimulatorScreen adScreen(adSimulator);
    adScreen.Attach();
    QLNAdHelper::UseClient(&adSimulator);
    // --- Purchases: the local store, with its confirm dialog in a window.
    platform::LocalStoreOptions storeOptions;
    storeOptions.mode = flags->store.empty()
                            ? (flags->headless ? platform::StoreMode::Approve : platform::StoreMode::Ask)
                            : *platform::ParseStoreMode(flags->store);
    storeOptions.productsFile = engine::Paths::Content() / kStoreProductsFile;
    storeOptions.currencyCode = engine::Prefs::GetString(kStoreCurrencyPref, kDefaultStoreCurrency);
    storeOptions.receiptsFile = engine::Paths::PersistentData() / kStoreReceiptsFile;
    storeOptions.online = [] { return QLNGameConstants::NetworkAvailable(false); };
    platform::LocalStore store(storeOptions);
    StoreConfirmDialog storeDialog(store);
    storeDialog.Attach();
    IAPManager::UseStore(&store);
    // --- Device services: the local game-services account, review dialog and permissions.
    ConfigureDeviceServices({*platform::ParseGameServicesMode(flags->gameServices),
                             *platform::ParseReviewMode(flags->review),
                             *platform::ParseStoragePermissionMode(flags->storagePermission), flags->contentServer});
    // The engine's own check scene (for the engine's capture tests) opens without start-up;
    // every scene of the table opens after the preloader's service bootstrap, in place of
    // the intro.
    RegisterEngineCheckScene();
    std::string firstScene = Strings::SCENE_PRELOADER;
    if (flags->scene) {
        if (!engine::SceneManager::IsRegistered(*flags->scene)) {
            std::fprintf(stderr, "%s: unknown scene '%s' (see --help)\n", GAME_NAME, flags->scene->c_str());
            return 2;
        }
        if (*flags->scene == kEngineCheckSceneName) firstScene = kEngineCheckSceneName;
        else SetFirstScreen(*flags->scene);
    }
    engine::SceneManager::LoadSceneNow(firstScene);
    // The developer console exists only when asked for: it deletes downloads and rewrites progress.
    std::unique_ptr<QLN::Cheat::DevTools> devTools;
    if (flags->devConsole) devTools = std::make_unique<QLN::Cheat::DevTools>(*display, app);
    if (!canSave) SaveNotice::Show(dataFolder.string());
    // A test drives the game through its socket, as a player's taps and keys.
    std::unique_ptr<DriveChannel> drive;
    if (flags->drive) {
        drive = DriveChannel::Connect(*flags->drive, app, *display, error);
        if (!drive) {
            std::fprintf(stderr, "%s: %s\n", GAME_NAME, error.c_str());
            app.Shutdown();
            engine::Audio::Close();
            return 2;
        }
    }
    if (DataLayerBootstrap::StartUpFailed()) {
        app.Shutdown();
        engine::Audio::Close();
        return 1;
    }
    app.Run();
    {
        char line[160];
        std::snprintf(line, sizeof line,
                      "[Display:] %ld of %ld frames drawn; the last ones drawn took %.2f ms (median)",
                      display->FramesDrawn(), display->FramesOffered(), display->MedianDrawnFrameMs());
        engine::Log::Info(line);
    }
    int status = 0;
    if (flags->screenshot && !display->SaveScreenshot(*flags->screenshot)) {
        std::fprintf(stderr, "%s: cannot write the screenshot to %s\n", GAME_NAME, flags->screenshot->c_str());
        status = 1;
    }
    devTools.reset();
    drive.reset();
    app.Shutdown();
    QLNAdHelper::UseClient(nullptr);
    IAPManager::UseStore(nullptr);
    engine::Audio::Close();
    display.reset();
    return status;
}
