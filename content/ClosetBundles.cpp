/*
 * Brings one bundle into a canvas's closet list, taking it from the bundles already held, from a
 * file or from the server. The routine spreads the work over several frames, and
 * m_myClosetBundleLoading marks the names in progress so that a second call for the same bundle
 * waits for the first. Whichever source is used, the result ends as an indexed CachedBundle in the
 * list, or as a log line with nothing added.
 */
#include "content/ClosetBundles.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "content/AssetBundleAPI.h"
#include "content/BundleLocations.h"
#include "content/StylingCanvases.h"
#include "content/StylingScreenQueries.h"
#include "core/Installed.h"
#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "engine/Log.h"
#include "engine/Web.h"
#include "engine/bundle/AssetBundle.h"

using MyGame::ItemCanvas;

namespace {
// The bundle service: where a bundle is, which bundles are held, the server's CRC list.
using Service = AssetBundleAPIBehaviour;

std::string Tag() { return Service::DEBUG_TAG; }

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
void Remove(std::vector<std::string>& list, const std::string& name) {
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
}
}  // namespace

// The name is taken by value because the routine is suspended and resumed after the caller's own
// string may be gone.
engine::Routine ClosetBundles::LoadMyClosetBundle(ItemCanvas itemCanvas, std::string bundleName) {
    if (Contains(m_myClosetBundleLoading, bundleName)) {
        std::function<bool()> busy = [this, bundleName] { return Contains(m_myClosetBundleLoading, bundleName); };
        co_await engine::WaitWhile(busy);
        co_await engine::WaitSeconds(0.5f);
    }
    // After a wait this normally finds the record the other call added. Only this canvas's list is
    // searched, and a record whose bundle was unloaded does not count, so the bundle is loaded
    // again.
    if (const auto* already = ClosetCanvases().CanvasList(itemCanvas))
        for (const auto& record : *already)
            if (record.Name == bundleName && record.IsLive()) co_return;
    // From here on every way out has to remove the name again.
    if (!Contains(m_myClosetBundleLoading, bundleName)) m_myClosetBundleLoading.push_back(bundleName);
    StylingCanvases::Bundle result;
    if (Service::IsBundleIsAvailable(bundleName)) {
        result = Service::GetCachedAssetBundle(bundleName);
        // A held bundle may have been unloaded in the meantime; it is then opened again from its
        // file.
        if (!Service::IsLive(result)) {
            // The copy in the data folder is preferred to the one in the package.
            const bool inPersistent = Service::IsBundleInPersistent(bundleName);
            const auto path =
                inPersistent ? bundle_locations::PersistentPath(bundleName) : bundle_locations::PackagePath(bundleName);
            std::string error;
            result = path ? engine::AssetBundle::LoadFromFile(*path, &error) : nullptr;
            ++Service::filesOpened;
            // Only the data folder's copy is deleted, so that it can be fetched anew; the package
            // folder is read-only.
            if (!result && inPersistent) bundle_locations::DeleteBroken(bundleName, error);
            co_await engine::NextFrame();  // the load finishes on a later frame, as an asynchronous load does
            Service::AddOrUpdateBundle(bundleName, result);
        }
        if (!result) engine::Log::Error(Tag() + " LoadMyClosetBundle: Failed to load AssetBundle! " + bundleName);
    } else {
        // Without a network the fetch below fails: the styling screen says why first.
        if (NetworkStatus::Reachability() == NetworkStatus::NotReachable &&
            Installed<StylingScreenQueries>::IsInstalled())
            Installed<StylingScreenQueries>::Get().ShowNoInternetPopup();
        const std::string url = bundle_locations::Url(bundleName);
        // A refused name has an empty address, so no request is made and the error branch below
        // handles it like a failed download.
        std::shared_ptr<engine::WebRequest> request = url.empty() ? nullptr : engine::WebRequest::Get(url);
        if (request) co_await engine::WaitForRequest(request);
        if (!request || !request->Succeeded()) {
            engine::Log::Error(Tag() + " LoadMyClosetBundle: Asset Bundle download had an error " +
                               (request ? request->Error() : std::string("bundle name refused")));
            // If the name stayed in the list, later calls for this bundle would wait without end.
            Remove(m_myClosetBundleLoading, bundleName);
            co_return;
        }
        // The list must have arrived before the body is stored, because bundle_locations::Store
        // refuses a body that has no CRC entry.
        engine::Routine crcList = Service::FetchServerCrcList();
        co_await crcList;
        if (Service::StoreDownloaded(bundleName, request->Body(), Tag())) {
            std::string error;
            // The path can be dereferenced unchecked: a bad name would have given an empty address
            // and left above.
            result = engine::AssetBundle::LoadFromFile(*bundle_locations::PersistentPath(bundleName), &error);
            ++Service::filesOpened;
            co_await engine::NextFrame();
            Service::AddOrUpdateBundle(bundleName, result);
        }
    }
    CachedBundle record;
    record.Name = bundleName;
    record.AssetBundle = result;
    // Reached with null when the file did not open or the body was not stored. No record is added,
    // and a later call can try again.
    if (!result) {
        engine::Log::Error(Tag() + " LoadMyClosetBundle: " + bundleName + " AssetBundle is null Something went wrong");
    } else {
        // Init runs before the record joins the list, so code that walks the list sees it with its
        // names and sprites filled in. The pieces are not decoded ahead here.
        record.Init();
        ClosetCanvases().EnsureCanvasList(itemCanvas).push_back(std::move(record));
    }
    // Released after the record is in the list, so a waiting call that resumes finds it there.
    Remove(m_myClosetBundleLoading, bundleName);
    co_await engine::NextFrame();
}
