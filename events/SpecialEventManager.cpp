// The special-event manager's work: taking in the set configuration, getting the set
// bundle and the selected event's levels bundle (cached copy, packaged copy or download),
// the progress panel, the free-space rule and the stall time-out.
#include <cmath>
#include <exception>
#include <filesystem>

#include "analytics/QLNFireBaseEvents.h"
#include "content/BundleLocations.h"
#include "core/NetworkStatus.h"
#include "content/RemoteConfigManager.h"
#include "core/UrlPolicy.h"
#include "core/ContentContext.h"
#include "core/PrefsWrapper.h"
#include "core/QLNGameConstants.h"
#include "core/QLNServicesConstants.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "engine/Web.h"
#include "engine/bundle/AssetBundle.h"
#include "events/SpecialEventBundles.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventsListManager.h"
#include "ui/LevelLoader.h"
#include "ui/TextLocalization.h"

namespace {

// Both log helpers prefix the line with the handler's tag, so everything the manager reports,
// failures included, can be found by that one tag.
void Info(const std::string& line) { engine::Log::Info(std::string(SpecialEventHandler::DEBUG_TAG) + line); }
void Error(const std::string& line) { engine::Log::Error(std::string(SpecialEventHandler::DEBUG_TAG) + line); }

bool Online() { return NetworkStatus::Reachability() != NetworkStatus::NotReachable; }

void NoInternetPrompt() {
    QLNServicesConstants::NetworkAvailable(true, SpecialEventHandler::kNoInternetMessage,
                                           SpecialEventHandler::kNoInternetButton);
}

// The version is filed under the bundle's own name and saved at once, so it outlasts the session.
// StoredVersion reads it back by the same name.
void StoreVersion(const std::string& name, int version) {
    PrefsWrapper::SetInt(name, version);
    PrefsWrapper::Save();
}

// Removes only the file and leaves the stored version, so a caller that wants both gone deletes
// the key itself. The error_code form keeps a missing or locked file from throwing.
void DeleteCached(const std::string& name) {
    if (auto path = bundle_locations::PersistentPath(name)) {
        std::error_code ec;
        std::filesystem::remove(*path, ec);
    }
}

}  // namespace

// Gives -1 when nothing is recorded, so a bundle never stored counts as older than any version
// from 0 up.
int SpecialEventHandler::StoredVersion(const std::string& bundleName) { return PrefsWrapper::GetInt(bundleName, -1); }

void SpecialEventHandler::Awake() {
    if (instance && instance != this) return;  // the first manager stays the one
    instance = this;
    if (OwnerObject()) engine::GameObject::DontDestroyOnLoad(&gameObject());
}

// Only the manager that holds instance sets itself up; a second one never subscribes or starts a
// download.
void SpecialEventHandler::Start() {
    if (instance == this) InitSpecialEventHadndler();
}

// The callback captures this, so it must not outlive the manager. An id of -1 means no
// subscription, which makes a second call harmless.
void SpecialEventHandler::OnDisable() {
    if (m_remoteConfigSubscription >= 0) RemoteConfigManager::RemoveOnRemoteConfigLoaded(m_remoteConfigSubscription);
    m_remoteConfigSubscription = -1;
}

// A duplicate manager that goes leaves instance alone, because it points to the first one.
void SpecialEventHandler::OnDestroy() {
    disposeLevelsWebRequest();
    if (instance == this) instance = nullptr;
}

// The stored configuration is read first, so there is something to fall back on when no new text
// comes. The subscription is made before the check for a completed fetch, so a fetch cannot slip
// between the two.
void SpecialEventHandler::InitSpecialEventHadndler() {
    configSet.InitConfig();
    m_remoteConfigSubscription = RemoteConfigManager::AddOnRemoteConfigLoaded([this] { OnRemoteConfigLoadedAction(); });
    // A fetch that completed before this manager started has sent its notification already:
    // the set it names is taken in now, or it would wait for the next start.
    if (RemoteConfigManager::HasFetchCompleted()) OnRemoteConfigLoadedAction();
    // Offline with a set already recorded, the empty text keeps the configuration as InitConfig
    // left it and the set is started from that. isLoadedConfigration stays as it is here, so a
    // fetch that arrives later can still replace the set.
    if (!Online() && QLNGameConstants::SpecialEventSetProgression().eventSetID != -1) initSpecialEvent("");
}

// Only the first notification is taken in. Later ones find the flag set and leave the running set
// alone, so a set does not change under the player.
void SpecialEventHandler::OnRemoteConfigLoadedAction() {
    if (!isLoadedConfigration) initSpecialEvent(RemoteConfigManager::FetchString(REMOTE_KEY, ""));
    isLoadedConfigration = true;
}

// Tears down in order before anything new starts: the set routine first, as it writes the bundle
// pointer that is released next, then the levels download, then the set bundle and the selected
// event's bundle. ClearEventSet comes after the event is reset, because the event is found through
// the set.
void SpecialEventHandler::initSpecialEvent(const std::string& configText) {
    // A new configuration ends the work begun for the old one.
    StopRoutine(m_setRoutine);
    // Called only when there is something to cancel, since cancelDownload logs a cancel event each
    // time it gets past its own early return.
    if (levelsDataWebRequest || m_downloadRutine.IsRunning()) cancelDownload(false);
    if (specialEventaMetaAssetBundle) specialEventaMetaAssetBundle->Unload(true);
    specialEventaMetaAssetBundle.reset();
    if (SpecialEvent* event = Selected(); event && event->specialEventLevelsDataBundle) {
        event->specialEventLevelsDataBundle->Unload(true);
        event->Reset();
    }
    ClearEventSet();
    Info("set configuration: " + configText);
    // An empty text changes nothing in configSet and saves nothing, so the last good configuration
    // stays on disk.
    if (!configText.empty()) {
        configSet.setJson(configText);
        configSet.SaveData();
    }
    if (!configSet.bundleUrl.empty()) AssetBundleBaseUrl = configSet.bundleUrl;
    // Sets are numbered from 1. With 0 or less the manager stays without a set, as the old one has
    // just been cleared.
    if (configSet.specialEventSet >= 1) {
        if (OwnerObject()) m_setRoutine = StartRoutine(checkAndDownloadMetaAssetBundle());
        else Error("no object to run the set download on");
    }
}

// Tries three sources in order and stops at the first that exists: the kept copy, the packaged
// copy, then the network. A source that exists but does not load ends the routine instead of
// passing on to the next. Name and version are copied up front, so they hold across the waits.
engine::Routine SpecialEventHandler::checkAndDownloadMetaAssetBundle() {
    const std::string name = configSet.eventSetBundleName;
    const int version = configSet.eventSetBundleVersion;
    if (!bundle_locations::IsValidName(name)) {
        Error("set bundle name refused: \"" + name + "\"");
        co_return;
    }
    SpecialEventSetProgression& progression = QLNGameConstants::SpecialEventSetProgression();
    // With the same set, stored version 3 and configured version 5, the old file goes and the
    // search moves on to the packaged copy or the download. For another set, the previous set's
    // bundle is dropped. The argument is false because the new set is not read yet and the
    // progression cannot be rebuilt from it.
    if (StoredVersion(name) < version && progression.eventSetID == configSet.specialEventSet) DeleteCached(name);
    else if (progression.eventSetID != configSet.specialEventSet) checkAndResetSpecialEvents(false);

    std::string why;
    if (bundle_locations::InPersistent(name)) {
        co_await engine::NextFrame();
        specialEventaMetaAssetBundle = engine::AssetBundle::LoadFromFile(*bundle_locations::PersistentPath(name), &why);
        // The version key goes together with the broken file, so StoredVersion answers -1 again.
        // This run ends without a set; the next one looks for a new copy.
        if (!specialEventaMetaAssetBundle) {
            bundle_locations::DeleteBroken(name, why);
            PrefsWrapper::DeleteKey(name);
            co_return;
        }
        instantiateSpecialEventObject();
        co_return;
    }
    if (auto packaged = bundle_locations::PackagePath(name); packaged && std::filesystem::exists(*packaged)) {
        co_await engine::NextFrame();
        specialEventaMetaAssetBundle = engine::AssetBundle::LoadFromFile(*packaged, &why);
        if (!specialEventaMetaAssetBundle) {
            Error("packaged set bundle " + name + " does not load: " + why);
            co_return;
        }
        // The version is stored only if the copy was written. A failed copy costs nothing in this
        // run, because the bundle is already loaded from the package.
        auto bytes = engine::ReadFileBytes(*packaged);
        if (bytes && engine::WriteFileAtomic(*bundle_locations::PersistentPath(name), *bytes))
            StoreVersion(name, version);
        else Error("could not copy the packaged set bundle " + name);
        instantiateSpecialEventObject();
        co_return;
    }
    const std::string url = AssetBundleBaseUrl + name;
    if (!UrlPolicy::IsAllowed(url)) {
        Error("set bundle address refused: " + url);
        co_return;
    }
    auto request = engine::WebRequest::Get(url);
    // The whole body is held in memory, so its size is capped.
    request->SetMaxBodyBytes(kMaxBundleBytes);
    co_await engine::WaitForRequest(request);
    if (!request->Succeeded()) {
        Error("set bundle download failed: " + request->Error());
        co_return;
    }
    specialEventaMetaAssetBundle = engine::AssetBundle::LoadFromMemory(request->Body(), &why);
    if (!specialEventaMetaAssetBundle) {
        // Not kept and its version not stored: the next start fetches it again.
        Error("downloaded set bundle " + name + " does not load: " + why);
        co_return;
    }
    // A failed write is only logged: the bundle was loaded from the received bytes, so the set
    // still starts.
    if (!engine::WriteFileAtomic(*bundle_locations::PersistentPath(name), request->Body()))
        Error("could not cache the set bundle " + name);
    StoreVersion(name, version);
    instantiateSpecialEventObject();
}

// Turns the loaded set bundle into the active set. The checks that can refuse it come before
// SetEventSet, so a refused set never becomes active. The progression is reset after that, as the
// reset works from m_set, and the callbacks run last so that listeners find everything ready. An
// exception from any step, a callback included, ends in the log and skips the steps after it.
void SpecialEventHandler::instantiateSpecialEventObject() {
    try {
        std::string why;
        std::shared_ptr<SpecialEventSet> set = special_event_bundles::ReadSet(*specialEventaMetaAssetBundle, &why);
        if (!set) throw std::runtime_error(why);
        // One bad name refuses the whole set. The names later become file names and the end of a
        // download address.
        for (const SpecialEvent& event : set->specialEvents) {
            if (!bundle_locations::IsValidName(event.config.levelsBundleName))
                throw std::runtime_error("levels bundle name refused: \"" + event.config.levelsBundleName + "\"");
        }
        SetEventSet(set);
        // The first event's configuration is kept beside the set's, for a look at what ran last.
        if (!set->specialEvents.empty()) {
            SpecialEventScriptable::FILE_PATH = engine::Paths::PersistentData() / SpecialEventScriptable::FILE_NAME;
            set->specialEvents.front().config.SaveData();
        }
        set->loadLocalisations();
        checkAndResetSpecialEvents(true);
        // Read after the progression reset, so a new set is judged by its own helpShown and not by
        // the previous set's.
        SpecialEventsListManager::showFtue = !QLNGameConstants::SpecialEventSetProgression().helpShown;
        Info("set " + configSet.eventSetBundleName + " ready with " + std::to_string(set->specialEvents.size()) +
             " events");
        for (const auto& callback : specialEventAssetInitilizeComplete)
            if (callback) callback();
    } catch (const std::exception& e) {
        Error(std::string("the set does not load: ") + e.what());
    }
}

// Runs twice for a new set: with false before the bundle is fetched, to drop the old files, and
// with true once the set is read, to bring the progression in line. The old bundle must be handled
// first, because its name is taken from the progression that resetProgression is then given new
// values for. A recorded id of -1 means there was no earlier set.
void SpecialEventHandler::checkAndResetSpecialEvents(bool resetProgression) {
    SpecialEventSetProgression& progression = QLNGameConstants::SpecialEventSetProgression();
    if (configSet.specialEventSet != progression.eventSetID && progression.eventSetID != -1) resetAssetBundleData();
    if (resetProgression && m_set)
        progression.resetProgression(*m_set, configSet.specialEventSet, configSet.eventSetBundleName);
}

void SpecialEventHandler::resetAssetBundleData() {
    const std::string& old = QLNGameConstants::SpecialEventSetProgression().bundleName;
    // When the new set uses the same bundle name, the file and version on record are its own and
    // must stay.
    if (old.empty() || old == configSet.eventSetBundleName) return;
    DeleteCached(old);
    if (PrefsWrapper::HasKey(old)) PrefsWrapper::DeleteKey(old);
}

// With true, the player is entering: a connection is required even if the levels are already
// loaded, and loaded levels lead straight to the list. With false, only local copies are used and
// the player sees no prompt.
void SpecialEventHandler::EnterEvent(bool fromChapterSelect) {
    if (fromChapterSelect) {
        if (!Online()) {
            NoInternetPrompt();
            return;
        }
        if (LevelsData()) {
            openSpecialEventsList();
            return;
        }
    }
    // The handle is kept so that cancelDownload can stop the routine.
    m_downloadRutine = StartRoutine(checkAndDownloadLevelsDataAssetBundle(fromChapterSelect));
}

// Looks the name up under a key built from the id, so event 7 uses "7_se_name". Taking the English
// text keeps the analytics name the same in every language. Without a selected event the name is
// empty.
std::string SpecialEventHandler::EventEnglishName() const {
    const SpecialEvent* event = Selected();
    return event ? TextLocalization::GetTextInEnglish(std::to_string(event->config.eventId) + "_se_name")
                 : std::string();
}

// Asks for the selected event again instead of taking a pointer, because the selection may have
// changed while the caller waited. A null bundle or no selected event gives false, and the caller
// then cleans up.
bool SpecialEventHandler::KeepLevelsBundle(std::shared_ptr<engine::AssetBundle> bundle, const std::string& where) {
    SpecialEvent* event = Selected();
    if (!event || !bundle) {
        Error("levels bundle from " + where + " does not load");
        return false;
    }
    event->specialEventLevelsDataBundle = std::move(bundle);
    return true;
}

// Looks for the kept copy, then the packaged one, then downloads, but only when the player is
// entering. After a wait it reaches the event only through Selected, never through its own
// pointer, which may be stale by then. Each early end after the panel is shown must hide it again.
engine::Routine SpecialEventHandler::checkAndDownloadLevelsDataAssetBundle(bool fromChapterSelect) {
    SpecialEvent* event = Selected();
    if (!event) co_return;
    const std::string name = event->config.levelsBundleName;
    const int version = event->config.levelsBundleVersion;
    if (!bundle_locations::IsValidName(name)) {
        lastLevelsError = "levels bundle name refused: \"" + name + "\"";
        Error(lastLevelsError);
        co_return;
    }
    if (fromChapterSelect) progressUICanvas = true;
    // Despite its name, this holds free disk space in megabytes, measured before the download. The
    // space check further down compares against this figure.
    m_systemMemoryAvailable = static_cast<double>(engine::FreeDiskMB());
    if (StoredVersion(name) < version) DeleteCached(name);
    std::string why;
    std::optional<std::filesystem::path> file;
    if (bundle_locations::InPersistent(name)) {
        progressUICanvas = false;
        file = bundle_locations::PersistentPath(name);
    } else if (auto packaged = bundle_locations::PackagePath(name); packaged && std::filesystem::exists(*packaged)) {
        file = packaged;
    }
    if (file) {
        co_await engine::NextFrame();
        auto bundle = engine::AssetBundle::LoadFromFile(*file, &why);
        if (!KeepLevelsBundle(bundle, file->string() + " (" + why + ")")) {
            // Only the kept copy can be removed. A packaged file that does not load is left in
            // place and its version key is not touched.
            if (file == bundle_locations::PersistentPath(name)) {
                bundle_locations::DeleteBroken(name, why);
                PrefsWrapper::DeleteKey(name);
            }
            progressUICanvas = false;
            co_return;
        }
        // No progress routine runs for a local file, so the finished state is set by hand.
        progressbar = 100;
        text = "Downloading 100%";
        loadLevelsData(fromChapterSelect);
        co_return;
    }
    // Without a local copy a silent load ends here: the network is used only when the player asked
    // to enter.
    if (!fromChapterSelect) co_return;

    // An event without a base address of its own is fetched from where its set came from.
    const std::string url = (event->config.bundleUrl.empty() ? AssetBundleBaseUrl : event->config.bundleUrl) + name;
    if (!UrlPolicy::IsAllowed(url)) {
        lastLevelsError = "levels bundle address refused: " + url;
        Error(lastLevelsError);
        progressUICanvas = false;
        co_return;
    }
    QLNFireBaseEvents::LogSpecialEventContentDownload(GameAction::shown, "start", name, EventEnglishName());
    // One levels request exists at a time, because OnUpdate and cancelDownload work on the member
    // alone.
    disposeLevelsWebRequest();
    levelsDataWebRequest = engine::WebRequest::Get(url);
    levelsDataWebRequest->SetMaxBodyBytes(kMaxBundleBytes);
    // This second owner keeps the request and its body alive for the rest of the routine, even
    // after disposeLevelsWebRequest clears the member.
    auto request = levelsDataWebRequest;
    // Runs beside this routine and moves the bar while the wait below lasts.
    progressbarRutine = StartRoutine(progress(request, name));
    co_await engine::WaitForRequest(request);

    if (!request->Succeeded()) {
        // Any failed request shows the no-internet prompt, whatever the cause; the actual reason
        // is kept in lastLevelsError.
        QLNFireBaseEvents::LogSpecialEventContentDownload(GameAction::shown, "error", name, EventEnglishName());
        progressUICanvas = false;
        NoInternetPrompt();
        lastLevelsError = "levels bundle download failed: " + request->Error();
        Error(lastLevelsError);
        disposeLevelsWebRequest();
        co_return;
    }
    const double length = static_cast<double>(request->Body().size());
    const double megabytes = length / 1'000'000.0;
    // Half as much again as the body must be free. A body of 40,000,000 bytes is 40 MB and needs
    // more than 60 MB; exactly 60 is refused. The size comes from the received body, so the check
    // can only follow the download.
    if (length > 0 && m_systemMemoryAvailable > megabytes * 1.5) {
        QLNFireBaseEvents::LogSpecialEventContentDownload(GameAction::shown, "finish", name, EventEnglishName());
        auto bundle = engine::AssetBundle::LoadFromMemory(request->Body(), &why);
        if (!KeepLevelsBundle(bundle, "the download (" + why + ")")) {
            // Not kept and its version not stored: entering again fetches it again.
            lastLevelsError = "downloaded levels bundle does not load: " + why;
            progressUICanvas = false;
            disposeLevelsWebRequest();
            co_return;
        }
        // The levels were loaded from memory, so a failed write is logged and the entry goes on.
        if (!engine::WriteFileAtomic(*bundle_locations::PersistentPath(name), request->Body()))
            Error("could not cache the levels bundle " + name);
        loadLevelsData(fromChapterSelect);
        StoreVersion(name, version);
        disposeLevelsWebRequest();
        m_systemMemoryAvailable -= megabytes;
        co_return;
    }
    // An empty body is not reported as a lack of space; it goes straight to the cancel below.
    if (length > 0) {
        Error("not enough space for the levels bundle: " + std::to_string(m_systemMemoryAvailable) + " MB free, " +
              std::to_string(megabytes * 1.5) + " MB needed");
        QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", "SpecialEvents Downloading LevesData");
    }
    // cancelDownload stops whatever this handle holds, which would be the very routine that is
    // calling it.
    m_downloadRutine = {};  // this routine ends here by itself
    cancelDownload(false);
}

// Nothing means the count is unknown, which is not the same as zero levels. Loaded data answers at
// once; otherwise the local bundle is opened and parsed on each call and nothing is kept, so
// frequent calls are costly. It never downloads.
std::optional<int> SpecialEventHandler::LocalLevelCount(int eventIndex) const {
    const SpecialEvent* event = getSpeciEventFromSet(eventIndex);
    if (!event) return std::nullopt;
    if (event->levelsData) return event->levelsData->gettMaxLevels();
    const std::string& name = event->config.levelsBundleName;
    if (!bundle_locations::IsValidName(name)) return std::nullopt;
    // A kept copy older than the event's version is replaced on entry: it does not count.
    std::optional<std::filesystem::path> file;
    if (bundle_locations::InPersistent(name) && StoredVersion(name) >= event->config.levelsBundleVersion)
        file = bundle_locations::PersistentPath(name);
    else if (auto packaged = bundle_locations::PackagePath(name); packaged && std::filesystem::exists(*packaged))
        file = packaged;
    if (!file) return std::nullopt;
    std::string why;
    const auto bundle = engine::AssetBundle::LoadFromFile(*file, &why);
    const auto data = bundle ? special_event_bundles::ReadLevelsData(*bundle, &why) : nullptr;
    if (!data) {
        Info("no level count for " + name + ": " + why);
        return std::nullopt;
    }
    return data->gettMaxLevels();
}

// Parses the selected event's bundle and hands the result to SetLevelsData. Both steps report into
// the same reason text. If either fails, the event is reset so that no half-loaded bundle makes it
// look ready.
void SpecialEventHandler::loadLevelsData(bool fromChapterSelect) {
    SpecialEvent* event = Selected();
    std::string why;
    std::shared_ptr<SpecialEventLevelsData> data =
        event && event->specialEventLevelsDataBundle
            ? special_event_bundles::ReadLevelsData(*event->specialEventLevelsDataBundle, &why)
            : nullptr;
    if (!data || !SetLevelsData(data, &why)) {
        // The event cannot be played with these texts: say so, close the panel, keep nothing.
        lastLevelsError = "levels data does not load: " + why;
        Error(lastLevelsError);
        if (event) event->Reset();
        progressUICanvas = false;
        return;
    }
    lastLevelsError.clear();
    if (!fromChapterSelect) {
        progressUICanvas = false;
    } else {
        progressUICanvas = false;
        SpecialEventProgression* progression = getCurrentEventProgression();
        // On the first entry the stars are sized by the level count, which is known only now that
        // the levels are set. Later entries skip this and keep the stars already earned. Recording
        // the entry before the list opens keeps openSpecialEventsList from calling EnterEvent
        // again.
        if (progression && !progression->hasUserEntered) {
            progression->initStars(gettMaxLevels());
            progression->hasUserEntered = true;
            progression->save();
        }
        openSpecialEventsList();
    }
    // Set for both kinds of load, so the limit is also right when the levels were loaded without
    // opening the list.
    QLNServicesConstants::SPECIAL_EVENT_MAX_LEVEL = gettMaxLevels();
}

// Opens the list scene only with a connection and a progression for the selected event. A player
// who has not entered yet and has no levels data is sent to EnterEvent, which loads them and comes
// back here through loadLevelsData.
void SpecialEventHandler::openSpecialEventsList() {
    try {
        if (!Online()) {
            QLNFireBaseEvents::LogSelectContent("no_internet", "special_events", "home", 0, "tap");
            NoInternetPrompt();
            return;
        }
        SpecialEventProgression* progression = getCurrentEventProgression();
        if (!progression) {
            Error("the selected event has no progression; the list stays closed");
            return;
        }
        if (!progression->hasUserEntered) {
            // Entering with the levels data already loaded would come straight back here:
            // the entry is recorded now instead of going round again.
            if (!LevelsData()) {
                if (instance) instance->EnterEvent(true);
                return;
            }
            progression->initStars(gettMaxLevels());
            progression->hasUserEntered = true;
            progression->save();
        }
        // The mode is set before the scene is requested, so the list starts in the right one.
        ContentContext::gameMode = MyGame::GameMode::SpecialEvents;
        LevelLoader::LoadLevel("specialEventsLists", "MainMenu");
    } catch (const std::exception&) {
    }
}

// Mirrors the request into the bar and its text once a frame. The cast cuts the fraction off:
// progress 0.427 gives a bar of 42.7 and the text "Downloading 42%". A negative progress shows as
// 0. The stall values are reset at the start, so an earlier download's waiting time does not count
// against this one.
engine::Routine SpecialEventHandler::progress(std::shared_ptr<engine::WebRequest> request, std::string) {
    m_downloadProgess = 0;
    progressbar = 0;
    text = "Downloading 0%";
    m_timeOutTimer = 0;
    while (isRequestOn(request)) {
        const float p = std::max(0.0f, request->Progress());
        progressbar = p * 100.0f;
        text = "Downloading " + std::to_string(static_cast<int>(p * 100.0f)) + "%";
        co_await engine::NextFrame();
    }
    // Reached as soon as the request is done, whatever its outcome: 100 means ended, not
    // succeeded.
    progressbar = 100;
}

bool SpecialEventHandler::isRequestOn(const std::shared_ptr<engine::WebRequest>& request) const {
    return request && !request->IsDone();
}

// Does nothing without a request, so every ending may call it. It drops only the manager's share;
// a routine with its own pointer can still read the request.
void SpecialEventHandler::disposeLevelsWebRequest() {
    if (!levelsDataWebRequest) return;
    Info("releasing the levels request");
    levelsDataWebRequest->Abort();
    levelsDataWebRequest.reset();
}

// A button press at 100 only hides the panel, because the transfer is over and the levels routine
// may still be using the result. Otherwise both routines are stopped, the request is released and
// the handles are emptied, so IsRunning no longer reports a download. Without a selected event the
// cancel is logged with an empty name.
void SpecialEventHandler::cancelDownload(bool fromButton) {
    const SpecialEvent* event = Selected();
    const std::string name = event ? event->config.levelsBundleName : std::string();
    if (progressbar >= 100 && fromButton) {
        progressUICanvas = false;
        return;
    }
    // Every other ending releases the request and hides the panel, also at 100 %.
    QLNFireBaseEvents::LogSpecialEventContentDownload(GameAction::Cancel, "start", name, EventEnglishName());
    StopRoutine(progressbarRutine);
    disposeLevelsWebRequest();
    StopRoutine(m_downloadRutine);
    progressbarRutine = {};
    m_downloadRutine = {};
    progressUICanvas = false;
}

// Loaded on top of the current scene, so the player stays where the download was started.
void SpecialEventHandler::TimeOut() { LevelLoader::LoadLevelAdditive("PopUp", kTimeoutPanel); }

// Watches the levels download for a stall while its panel is up. The timer adds up frame times and
// returns to zero whenever the progress moves, so it measures how long the same value has stood.
// Past kStallSeconds an unchanged value ends the download, and so does a lost connection even if
// the value has just moved.
void SpecialEventHandler::OnUpdate() {
    try {
        if (!progressUICanvas || !levelsDataWebRequest) return;
        const float now = std::max(0.0f, levelsDataWebRequest->Progress());
        if (m_timeOutTimer > kStallSeconds && (now == m_downloadProgess || !Online())) {
            m_timeOutTimer = 0;
            // The download is ended and its panel hidden before the time-out popup appears, so the
            // two are not up together.
            cancelDownload(false);
            TimeOut();
            return;
        }
        if (now != m_downloadProgess) {
            m_downloadProgess = now;
            m_timeOutTimer = 0;
        }
        m_timeOutTimer += engine::Time::deltaTime();
    } catch (const std::exception& e) {
        Error(std::string("stall watch: ") + e.what());
    }
}
