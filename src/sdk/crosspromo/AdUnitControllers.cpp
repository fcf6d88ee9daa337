/*
 * Decides which cross-promotion ad a placement shows next and fetches its files ahead of time.
 * Waterfall entries come in through SetWaterfallsData, which sorts them into one AdQueue per
 * placement; a queue asks the service's AssetsDownloadManager for files, and finished downloads
 * write their local path back into the waiting ads. A controller's GetAdForPlacement takes the
 * next ready ad from the queue and builds it through the plugins. Queue methods hold _queueLock
 * while calling the manager, which takes _requestLock, so the manager must not call into a queue
 * under its own lock.
 */
#include "sdk/crosspromo/AdUnitControllers.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/codec/Hash.h"
#include "engine/net/Http.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ApplicationPaths.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/core/system/SimpleGuid.h"
#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/NetworkHandler.h"

namespace Helvanta::CrossPromo {

namespace {

using Lock = std::scoped_lock<std::recursive_mutex>;

constexpr float PrefetchPriority = 2;

// Nothing to fetch counts as ready: a missing asset or one without a remote address never holds an
// ad back.
bool AssetReady(const Asset* asset) { return !asset || asset->RemoteUri.empty() || !asset->LocalUri.empty(); }

// The part of an address that names the file: without scheme, host and port, which change from run to run of the
// game's own service.
std::string FileKey(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t path = scheme == std::string::npos ? std::string::npos : url.find('/', scheme + 3);
    return path == std::string::npos ? url : url.substr(path);
}

// Files go into the data folder's cache, named by their address, so that a later run without a connection still
// finds the creatives of the queue it kept.
void Download(const std::string& remoteUrl, AssetsDownloadManager::Succeeded succeeded,
              AssetsDownloadManager::Failed failed) {
    const std::string key = FileKey(remoteUrl);
    // The query is cut off only to read the extension. The hash below covers the whole key, so the
    // same path with another query gets a file of its own.
    const std::string extension = std::filesystem::path(key.substr(0, key.find('?'))).extension().string();
    // An extension counts with its dot, so .jpeg has 5 characters and is kept; one longer than 6
    // is dropped and the file is named by the hash alone.
    const std::filesystem::path file = Engine::Get<ApplicationPaths>().TemporaryCachePath() / "crosspromo" /
                                       (Hash::Md5(key) + (extension.size() <= 6 ? extension : ""));
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // Everything the coroutine needs comes in as a parameter, which its frame keeps. The lambda
    // object itself is gone at the end of this statement, so captures would dangle after the first
    // suspension.
    [](HttpRequest request, std::filesystem::path target, AssetsDownloadManager::Succeeded onSuccess,
       AssetsDownloadManager::Failed onFailure) -> Task<> {
        std::error_code missing;
        // On error file_size returns the largest value, not zero, so the size test alone would
        // take a missing file for a cached one; the error code has to be checked too. An empty
        // file is fetched again.
        if (std::filesystem::file_size(target, missing) > 0 && !missing) {
            // The downloader's contract is to answer on a later frame. Answering at once could run
            // OnDownloaded inside StartNextDownload, nesting one level deeper for each cached file
            // in a row.
            co_await NextFrame();
            onSuccess(target.string());
            co_return;
        }
        const HttpResponse response = co_await Http::Send(std::move(request));
        if (response.Succeeded())
            onSuccess(target.string());
        else
            onFailure(response.error, response.status);
    }({.url = remoteUrl, .timeoutSeconds = 60, .downloadTo = file}, file, std::move(succeeded), std::move(failed))
                                                       .Forget();
}

}  // namespace

AssetsDownloadManager::AssetsDownloadManager() : _downloader(Download) {}

// Joins a request already known for the address or makes a new one, then tries to start a
// transfer. A known request has three cases: its file is here and the ad gets the path at once, it
// is still waiting and its priority changes, or it has left the queue and the ad is merely added
// to its list.
void AssetsDownloadManager::QueueAssetDownload(const std::string& remoteUrl, bool isContent, const AdDataPtr& element,
                                               float priority) {
    {
        const Lock lock(_requestLock);
        if (const auto found = _requests.find(remoteUrl); found != _requests.end()) {
            const std::shared_ptr<AssetRequest>& request = found->second;
            // An ad waits once for a file, however often it is asked for.
            if (!std::ranges::count(request->elements, element)) request->elements.push_back(element);
            if (!request->localUrl.empty()) {
                if (Content* content = element->CurrentContent()) {
                    // The flag of this call, not the one stored in the request, picks which asset
                    // of the creative gets the path.
                    Asset* asset = isContent ? content->VideoAsset() : content->HtmlAsset();
                    if (asset) asset->LocalUri = request->localUrl;
                }
            } else if (!request->isBeingDownloaded) {
                // Asking again halves the number: a request waiting at 2 and asked for again at 2
                // goes to 1, and the next time to 0.5. Taking the smaller value means that a
                // repeat with a larger number can't undo this.
                if (const std::optional<float> queued = _queue.TryGetPriority(request))
                    _queue.TryUpdatePriority(request, std::min(*queued * 0.5f, priority * 0.5f));
            }
        } else {
            // The map and the queue share one request object, so what StartNextDownload marks on
            // the dequeued request is seen by later look-ups. Entries are never erased from the
            // map, which is what keeps an address from being queued twice.
            auto request = std::make_shared<AssetRequest>(AssetRequest{remoteUrl, {}, isContent, false, {element}});
            _requests.emplace(remoteUrl, request);
            _queue.Enqueue(request, priority);
        }
    }
    StartNextDownload();
}

void AssetsDownloadManager::StopAllDownloads() {
    const Lock lock(_requestLock);
    while (_queue.TryDequeue()) {
    }
}

// True only while the request waits for its turn. Once its transfer starts it has left the queue
// and this is false, although Request still finds it.
bool AssetsDownloadManager::IsQueued(const std::string& assetUrl) const {
    const Lock lock(_requestLock);
    return std::ranges::any_of(_queue.Items(), [&](const auto& request) { return request->remoteUrl == assetUrl; });
}

// The pointer stays valid for the life of the manager, since requests are never erased, but the
// fields behind it change as the download goes on.
const AssetsDownloadManager::AssetRequest* AssetsDownloadManager::Request(const std::string& remoteUrl) const {
    const Lock lock(_requestLock);
    const auto found = _requests.find(remoteUrl);
    return found == _requests.end() ? nullptr : found->second.get();
}

// Starts at most one transfer per call. The rest of the queue moves on because each new request
// and each finished transfer calls this again.
void AssetsDownloadManager::StartNextDownload() {
    std::shared_ptr<AssetRequest> next;
    {
        const Lock lock(_requestLock);
        // The count is checked under the same lock as the dequeue below, so the optional it
        // dereferences holds a request. Without a downloader the requests stay in the queue.
        if (_activeDownloads >= _maximumActiveDownloads || _queue.Count() == 0 || !_downloader) return;
        // The slot is taken here and given back in OnDownloaded or OnFailed. A downloader must
        // therefore call exactly one of its two callbacks, once; calling neither would use the
        // slot up for good.
        ++_activeDownloads;
        next = *_queue.TryDequeue();
        next->isBeingDownloaded = true;
    }
    const std::string url = next->remoteUrl;
    // Called after the lock's scope has ended, so the manager doesn't hold its own lock while
    // foreign code runs. The callbacks carry the address rather than the request and look it up
    // again when the answer comes.
    _downloader(
        url,
        [self = Ref(this), url](const std::string& path) {
            if (self) self->OnDownloaded(url, path);
        },
        [self = Ref(this), url](const std::string& error, int status) {
            if (self) self->OnFailed(url, error, status);
        });
}

void AssetsDownloadManager::OnDownloaded(const std::string& remoteUrl, const std::string& localPath) {
    Log::InfoFormat("[CP] Received asset {0}", remoteUrl);
    {
        const Lock lock(_requestLock);
        const auto found = _requests.find(remoteUrl);
        if (found == _requests.end()) {
            Log::WarningFormat("[CP] Could not find matching request for url {0}", remoteUrl);
        } else {
            AssetRequest& request = *found->second;
            request.localUrl = localPath;
            // Every ad that asked for the address while it was under way gets the path now; ads
            // that ask later get it directly in QueueAssetDownload.
            for (const AdDataPtr& element : request.elements) {
                Content* content = element->CurrentContent();
                if (!content) continue;
                // A content file goes to the page asset when the creative has no video asset.
                Asset* asset =
                    request.isContent && content->VideoAsset() ? content->VideoAsset() : content->HtmlAsset();
                if (asset) asset->LocalUri = localPath;
            }
        }
        // The slot is freed even when no request matched, and before the next start: with 3 of 3
        // running the count must drop to 2, or StartNextDownload would refuse.
        --_activeDownloads;
    }
    StartNextDownload();
}

void AssetsDownloadManager::OnFailed(const std::string& remoteUrl, const std::string& error, int status) {
    {
        const Lock lock(_requestLock);
        --_activeDownloads;
    }
    // Without a network the next transfer isn't started, so the queue doesn't run through all its
    // requests just to fail them. The rest wait until a new request or another finished transfer
    // calls StartNextDownload.
    if (NetworkHandler::Offline()) return;
    // A transfer that never got an answer is a network that isn't there, as offline; an answer refusing it is a fault.
    if (status == 0)
        Log::WarningFormat("[CP] Could not download asset {0} with error {1} status code {2}", remoteUrl, error,
                           status);
    else
        Log::ErrorFormat("[CP] Could not download asset {0} with error {1} status code {2}", remoteUrl, error, status);
    StartNextDownload();
}

// An empty canShow allows every ad, and a null downloads turns prefetching off. The manager is not
// owned and has to outlive the queue.
AdQueue::AdQueue(std::string placementId, Permission canShow, AssetsDownloadManager* downloads)
    : _placementId(std::move(placementId)), _canShow(std::move(canShow)), _downloads(downloads) {}

int AdQueue::Size() const {
    const Lock lock(_queueLock);
    return static_cast<int>(_queue.size());
}

int AdQueue::CurrentAdIndex() const {
    const Lock lock(_queueLock);
    return _currentAdIndex;
}

void AdQueue::Add(AdDataPtr ad) {
    const Lock lock(_queueLock);
    _queue.push_back(std::move(ad));
}

// Returns a copy of the list, so the caller can walk it without the lock while ads are added.
std::vector<AdDataPtr> AdQueue::Ads() const {
    const Lock lock(_queueLock);
    return _queue;
}

// The caller holds the lock and passes an index within the queue. The two flags demand that the
// creative names a page or a content file at all; whether the files have arrived is asked last,
// for both kinds, whatever the flags say.
bool AdQueue::IsReady(int index, bool requireHostContent, bool requireAssetContent, bool noteMiss) {
    const AdData& ad = *_queue[index];
    const Content* content = ad.CurrentContent();
    const Asset* html = content ? content->HtmlAsset() : nullptr;
    const Asset* video = content ? content->VideoAsset() : nullptr;
    if (requireHostContent && (!html || html->RemoteUri.empty())) return false;
    if (requireAssetContent && (!video || video->RemoteUri.empty())) return false;
    if (_canShow && !_canShow(ad)) return false;
    const bool ready = ad.ContentAssetReady() && ad.HostAssetReady();
    // Only an ad that is merely waiting for files is noted. One refused for its kind or by the
    // permission is not, so it is simply tested again on the next round.
    if (!ready && noteMiss && !std::ranges::count(_notReadyElements, index)) _notReadyElements.push_back(index);
    return ready;
}

// Looks first at ads passed over earlier for missing files, then goes round from the cursor. The
// cursor stops on the ad it returns, so repeated calls can give the same ad until Advance is
// called.
AdDataPtr AdQueue::GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent) {
    const Lock lock(_queueLock);
    const int size = static_cast<int>(_queue.size());
    // Once some ad has been ready this stays true and the scan is skipped from then on. Until then
    // the cursor doesn't move and no misses are noted, so the waterfall order is kept while the
    // first files arrive.
    if (!_isAnyAdReady) {
        for (int i = 0; i < size && !_isAnyAdReady; ++i)
            _isAnyAdReady = IsReady(i, requireHostContent, requireAssetContent, false);
        if (!_isAnyAdReady) {
            QueueNextAdForDownload();
            return nullptr;
        }
    }
    // Advance may leave the cursor one past the end; it wraps here, before it is used as an index.
    if (_currentAdIndex >= size) _currentAdIndex = 0;
    // An ad whose files came late gets its turn before the cursor's ad, and the cursor stays where
    // it is.
    for (const int index : std::vector<int>(_notReadyElements)) {
        if (index >= size || !IsReady(index, requireHostContent, requireAssetContent, false)) continue;
        std::erase(_notReadyElements, index);
        Log::InfoFormat("[CP] Next ad is ready at {0} of {1}", index + 1, size);
        return _queue[index];
    }
    // One round at most. With 3 ads and the cursor at 2 the order is 2, 0, 1, and after a round
    // without success the cursor is back where it began.
    for (int step = 0; step < size; ++step) {
        const int index = _currentAdIndex;
        // Noted ads were tested just above and were still not ready, so they are passed over
        // without another test.
        if (std::ranges::count(_notReadyElements, index)) {
            _currentAdIndex = (_currentAdIndex + 1) % size;
            continue;
        }
        if (IsReady(index, requireHostContent, requireAssetContent, true)) return _queue[index];
        // The cursor moves before the prefetch, so that the search for files starts behind the ad
        // just missed and reaches that one last.
        _currentAdIndex = (_currentAdIndex + 1) % size;
        QueueNextAdForDownload();
    }
    return nullptr;
}

// Not a pure query: like the look-up it wraps, it may move the cursor, note misses and queue
// downloads.
bool AdQueue::IsNextAdAvailable(bool requireHostContent, bool requireAssetContent) {
    return GetNextReadyQueueElement(requireHostContent, requireAssetContent) != nullptr;
}

void AdQueue::Advance() {
    const Lock lock(_queueLock);
    // With the cursor already past the end nothing is turned. In a queue of one ad the first call
    // moves the cursor from 0 to 1, and a second call without a look-up between only prefetches.
    if (_currentAdIndex >= 0 && _currentAdIndex < static_cast<int>(_queue.size())) {
        _queue[_currentAdIndex]->RotateContent();
        ++_currentAdIndex;
    }
    QueueNextAdForDownload();
}

// A file that another ad already asked for is on its way: the ad is told of it, once, so that it gets the file when
// it comes, but only a file asked for now counts as queued.
bool AdQueue::QueueFilesOf(int index) {
    if (!_downloads) return false;
    const AdDataPtr& ad = _queue[index];
    const Content* content = ad->CurrentContent();
    if (!content) return false;
    bool queued = false;
    const auto request = [&](const Asset* asset, bool isContent) {
        if (!asset || AssetReady(asset)) return;
        // Has to be asked before the next line, which creates the request and would make every
        // file look already asked for.
        queued |= !_downloads->Request(asset->RemoteUri);
        _downloads->QueueAssetDownload(asset->RemoteUri, isContent, ad, PrefetchPriority);
    };
    request(content->VideoAsset(), true);
    request(content->HtmlAsset(), false);
    return queued;
}

bool AdQueue::NeedsFiles(int index) const {
    const AdData& ad = *_queue[index];
    return (!_canShow || _canShow(ad)) && !(ad.ContentAssetReady() && ad.HostAssetReady());
}

// From the cursor on, the first ad that needs files and gets a download queued now; an ad whose files are all asked
// for already counts as done, so that one failed file never holds the prefetch.
void AdQueue::QueueNextAdForDownload() {
    const Lock lock(_queueLock);
    const int size = static_cast<int>(_queue.size());
    // An empty queue never enters the loop, so the remainder below is never taken by zero.
    for (int i = 0; i < size; ++i) {
        const int index = (_currentAdIndex + i) % size;
        if (NeedsFiles(index) && QueueFilesOf(index)) return;
    }
}

void AdQueue::StartDownloadingAssets(int adsDownloadedInAdvance) {
    const Lock lock(_queueLock);
    Log::InfoFormat("[CP] Starting assets prewarm for placement {0}", _placementId);
    const int size = static_cast<int>(_queue.size());
    int done = 0;
    // Counts ads, not files. With 5 ads, the cursor at 0, the first one ready and 2 wanted, the
    // files of the ads at 1 and 2 are queued. Zero or less queues nothing.
    for (int i = 0; i < size && done < std::min(adsDownloadedInAdvance, size); ++i) {
        const int index = (_currentAdIndex + i) % size;
        if (!NeedsFiles(index)) continue;
        // The result is ignored on purpose of the count: an ad whose files were all asked for
        // before still uses up one of the places, so a repeated call doesn't reach further down
        // the queue.
        QueueFilesOf(index);
        ++done;
    }
}

bool AdUnitControllerBase::IsAdAvailableForPlacement(const std::string& placement) {
    if (!_isAvailable) return false;
    AdQueue* queue = QueueFor(placement);
    return queue && queue->GetNextReadyQueueElement(false, true) != nullptr;
}

void AdUnitControllerBase::AdvanceQueue(const std::string& placement) {
    if (placement.empty()) {
        Exceptions::Throw(std::invalid_argument("placement"));
        return;
    }
    if (AdQueue* queue = QueueFor(placement)) queue->Advance();
}

// The service's own node goes first and the core configuration is asked only without it;
// AdsDownloadedInAdvance follows the same order and falls back to one ad.
std::string AdUnitControllerBase::DefaultPlacement() const {
    const std::shared_ptr<CrossPromoConfigNode> node = _service && _service->ConfigNode()
                                                           ? _service->ConfigNode()
                                                           : Core::Config().GetConfigNode<CrossPromoConfigNode>();
    return node ? node->ConfigurationOf(_unit).defaultPlacementIdentifier : std::string();
}

int AdUnitControllerBase::AdsDownloadedInAdvance() const {
    const std::shared_ptr<CrossPromoConfigNode> node = _service && _service->ConfigNode()
                                                           ? _service->ConfigNode()
                                                           : Core::Config().GetConfigNode<CrossPromoConfigNode>();
    return node ? node->ConfigurationOf(_unit).adsDownloadedInAdvance : 1;
}

// Uses find rather than the index operator, so asking for an unknown placement doesn't create an
// empty slot. Queues are never removed, so the pointer holds as long as the controller.
AdQueue* AdUnitControllerBase::QueueFor(const std::string& placement) {
    if (const auto found = _queues.find(placement); found != _queues.end()) return found->second.get();
    if (const auto fallback = _queues.find(DefaultPlacement()); fallback != _queues.end())
        return fallback->second.get();
    return nullptr;
}

// Adds to what is there: a second call appends its entries to the existing queues and keeps their
// cursors.
void AdUnitControllerBase::SetWaterfallsData(const std::vector<WaterfallEntry>& entries) {
    for (const WaterfallEntry& entry : entries) {
        std::unique_ptr<AdQueue>& queue = _queues[entry.targetPlacement];
        if (!queue) {
            // The local copy lets the permission capture the service rather than the controller.
            // Without a service every ad is allowed and nothing is prefetched.
            CrossPromoService* service = _service;
            queue = std::make_unique<AdQueue>(
                entry.targetPlacement, [service](const AdData& ad) { return !service || service->CanShowAd(ad); },
                service ? &service->Downloads() : nullptr);
        }
        queue->Add(AdData::FromWaterfallEntry(entry));
    }
    // Runs after all entries are in, because the number to prefetch is capped by the queue's size.
    // The offline queue fetches all of its ads, since they are meant to be there without a
    // connection.
    for (const auto& [placement, queue] : _queues)
        queue->StartDownloadingAssets(placement == CrossPromoConfigNode::OfflineQueueName ? queue->Size()
                                                                                          : AdsDownloadedInAdvance());
    // Set even when no entries came; look-ups then find no queue and return null.
    _isAvailable = true;
}

void AdUnitControllerBase::QueueNextDownloads() {
    for (const auto& [placement, queue] : _queues) queue->QueueNextAdForDownload();
}

// The ad can be null while the queue is not, so callers test the ad first; a non-null ad always
// comes with its queue.
std::pair<AdDataPtr, AdQueue*> AdUnitControllerBase::NextReady(const std::string& placement, bool requireHost,
                                                               bool requireAsset) {
    if (!_isAvailable) return {};
    AdQueue* queue = QueueFor(placement);
    if (!queue) return {};
    return {queue->GetNextReadyQueueElement(requireHost, requireAsset), queue};
}

AdPtr AdUnitControllerBase::Build(AdBuild build) const { return CrossPromoPlugins::Current().MakeAd(_unit, build); }

// Cuts the digits into groups of 8, 4, 4, 4 and the rest, which for 32 digits is 12. A string
// shorter than 20 would make substr throw.
std::string AdUnitControllerBase::NewIdentifier() {
    const std::string hex = Utility::SimpleGuid::NewGuid(32);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

namespace {

std::string ContentIndexText(const AdData& ad) { return std::to_string(ad.ContentIndex + 1); }

}  // namespace

// The ad is built without an identifier and isn't kept here, unlike banners and fullscreen ads,
// and the queue isn't advanced.
AdPtr EmbeddedSquareController::GetAdForPlacement(const std::string& placement) {
    const auto [ad, queue] = NextReady(placement, false, true);
    if (!ad) return nullptr;
    Log::InfoFormat("[CP] Created embedded square ad with content at index {0} out of {1}.", ContentIndexText(*ad),
                    ad->contents.size());
    return Build({.localContentAssetUrl = ad->localContentAssetUrl(),
                  .isVideo = true,
                  .record = DisplayedAdInfo::FromAdData(ad, placement),
                  .controller = this});
}

Vector2 BannerController::GetSupportedBannerSize() {
    if (_supportedBannerSize == Vector2{}) _supportedBannerSize = {320, 50};
    return _supportedBannerSize;
}

void BannerController::Initialize() {
    _current = this;
    GetSupportedBannerSize();
}

void BannerController::Deinitialize() {
    // Another controller may have been initialised since; only the current one may clear the
    // pointer.
    if (_current == this) _current = nullptr;
}

// Takes MP4 creatives out before the base class builds the queues. Of an entry with two creatives,
// one of them MP4, the other remains; if both are MP4 the whole entry goes.
void BannerController::SetWaterfallsData(const std::vector<WaterfallEntry>& entries) {
    const auto isMp4 = [](const std::string& url) {
        return std::filesystem::path(url.substr(0, url.find('?'))).extension() == ".mp4";
    };
    std::vector<WaterfallEntry> kept;
    for (WaterfallEntry entry : entries) {
        // Read before the erase, to tell an entry that lost all its creatives from one that never
        // listed any. The latter is judged by its own video address below.
        const bool hadContents = !entry.contents.empty();
        std::erase_if(entry.contents, [&](const Content& content) {
            const Asset* video = content.VideoAsset();
            return video && isMp4(video->RemoteUri);
        });
        if (hadContents && entry.contents.empty()) continue;
        if (!hadContents) {
            const auto video = entry.contentAssetsUrl.find("video");
            if (video != entry.contentAssetsUrl.end() && isMp4(video->second)) continue;
        }
        kept.push_back(std::move(entry));
    }
    AdUnitControllerBase::SetWaterfallsData(kept);
}

AdPtr BannerController::GetAdForPlacement(const std::string& placement) {
    const auto [ad, queue] = NextReady(placement, true, true);
    if (!ad) return nullptr;
    const std::string id = NewIdentifier();
    AdPtr banner = Build({.identifier = id,
                          .localHostAssetUrl = ad->localHostAssetUrl(),
                          .localContentAssetUrl = ad->localContentAssetUrl(),
                          .record = DisplayedAdInfo::FromAdData(ad, placement),
                          .controller = this});
    if (!banner) return nullptr;
    // Kept only once it is built, so a failed build leaves nothing behind under the id. Remove
    // drops it again.
    _banners[id] = banner;
    Log::InfoFormat("[CP] Add banner id to banners. Id: {0}.", id);
    Log::InfoFormat("[CP] Created banner ad with content at index {0} out of {1}.", ContentIndexText(*ad),
                    ad->contents.size());
    return banner;
}

AdPtr BannerController::Find(const std::string& id) const {
    const auto found = _banners.find(id);
    return found == _banners.end() ? nullptr : found->second;
}

AdPtr FullscreenAdUnitController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    // The rewarded unit says at each step why it has nothing to show.
    const bool rewarded = SupportedAdUnit() == AdUnit::Rewarded;
    AdQueue* queue = QueueFor(placement);
    if (!queue) {
        if (rewarded) Log::InfoFormat("[CP] No waterfall queue for {0}.", placement);
        return nullptr;
    }
    if (rewarded) Log::InfoFormat("[CP] Queue size for {0} is {1}.", placement, queue->Size());
    // Only a page is demanded here; an ad without a content file can be shown, but one that names
    // such a file still has to pass IsReady's check of both files.
    const AdDataPtr ad = queue->GetNextReadyQueueElement(true, false);
    if (!ad) {
        if (rewarded) Log::InfoFormat("[CP] GetNextReadyQueueElement returned null, placement = {0}.", placement);
        return nullptr;
    }
    const std::string id = NewIdentifier();
    AdPtr shown = Build({.identifier = id,
                         .localHostAssetUrl = ad->localHostAssetUrl(),
                         .localContentAssetUrl = ad->localContentAssetUrl(),
                         .record = DisplayedAdInfo::FromAdData(ad, placement),
                         .controller = this});
    if (!shown) return nullptr;
    _activeAds[id] = shown;
    Log::InfoFormat("[CP] Created {0} ad with content at index {1} out of {2}.",
                    SupportedAdUnit() == AdUnit::Rewarded ? "rewarded" : "interstitial", ContentIndexText(*ad),
                    ad->contents.size());
    return shown;
}

AdPtr FullscreenAdUnitController::Find(const std::string& id) const {
    const auto found = _activeAds.find(id);
    return found == _activeAds.end() ? nullptr : found->second;
}

void InterstitialController::Deinitialize() {
    if (_current == this) _current = nullptr;
    FullscreenAdUnitController::Deinitialize();
}

// Walks the queue until it finds a game that no live icon promotes, advancing past those already
// shown. With A and B both shown it tries A, then B, meets A again and gives up.
AdPtr InteractiveIconsController::GetAdForPlacement(const std::string& placement) {
    auto [ad, queue] = NextReady(placement, false, true);
    if (!ad) return nullptr;
    const std::string firstSeen = ad->internalIdentifier;
    while (ad) {
        const bool alreadyShown = std::ranges::any_of(_icons, [&](const auto& icon) {
            return icon.second->DisplayedAdInfo()->PromotedAppId() == ad->internalIdentifier;
        });
        if (!alreadyShown) {
            const std::string id = NewIdentifier();
            AdPtr icon = Build({.identifier = id,
                                .localContentAssetUrl = ad->localContentAssetUrl(),
                                .record = DisplayedAdInfo::FromAdData(ad, placement),
                                .controller = this});
            if (!icon) return nullptr;
            _icons[id] = icon;
            Log::InfoFormat("[CP] Add icon id to icons. Id: {0} Uri: {1}.", id, ad->localContentAssetUrl());
            // Comes after the build, because Advance turns the ad to its next creative and the
            // icon must get the file of the current one. It also makes the next request start with
            // another ad.
            queue->Advance();
            Log::InfoFormat("[CP] Created interactive icon ad with content at index {0} out of {1}.",
                            ContentIndexText(*ad), ad->contents.size());
            return icon;
        }
        queue->Advance();
        ad = queue->GetNextReadyQueueElement(false, true);
        if (ad && ad->internalIdentifier == firstSeen) return nullptr;
    }
    return nullptr;
}

void InteractiveIconsController::OnAdUnloaded(const std::string& adId) {
    Log::InfoFormat("[CP] Icon with id {0} has been unloaded.", adId);
    // Once the icon is out of the map its game may be promoted by a new one.
    _icons.erase(adId);
}

}  // namespace Helvanta::CrossPromo
