/*
 * Turns the device's advertising identifier and its tracking limit into a consent status. A
 * request starts a fetch, the fetch reports to OnAdvertisingIdInfoReceived, and that updates the
 * cache, raises the change event and completes the task that the callers share.
 */
#include "sdk/privacy/AdvertisingIdService.h"

#include "engine/core/reflection/Describe.h"
#include "platform/AdvertisingIdentifier.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::AdvertisingId {

DESCRIBE(AdvertisingIdConfigNode) {
    using Node = AdvertisingIdConfigNode;
    type.Base<ConfigNode>()
        .Field("maskAdvertisingIdConsentValueWhenNotRequired", &Node::maskAdvertisingIdConsentValueWhenNotRequired)
        .Field("editorAdvertisingIdConsentStatus", &Node::editorAdvertisingIdConsentStatus);
}
DESCRIBE(AdvertisingIdService) {}
DESCRIBE(LocalAdvertisingIdService) { type.Base<AdvertisingIdService>(); }

Task<AdvertisingIdInfo> AdvertisingIdService::GetAdvertisingIdInfoAsync() {
    Log::InfoFormat("{0}::GetAdvertisingIdInfo", GetType().Name());
    if (_awaitingNativeResponse && _taskCompletionSource) return _taskCompletionSource->GetTask();
    // The flag, the source and the task are all set before the fetch, so even an answer given
    // within that call would find them.
    _awaitingNativeResponse = true;
    _taskCompletionSource.emplace();
    const Task<AdvertisingIdInfo> answer = _taskCompletionSource->GetTask();
    FetchAdvertisingIdInfo();
    return answer;
}

ConsentStatus AdvertisingIdService::GetCachedConsentStatus() const {
    return _cachedAdvertisingIdInfo ? _cachedAdvertisingIdInfo->ConsentStatus : ConsentStatus::Unknown;
}

void AdvertisingIdService::OnAdvertisingIdInfoReceived(const AdvertisingIdInfo& info) {
    Log::InfoFormat("{0}::OnAdvertisingIdInfoReceived AdvertisingIdInfo.ConsentStatus: {1} AdvertisingIdInfo.Id: {2}",
                    GetType().Name(), Enum::Name(info.ConsentStatus), info.Id);
    // Only a first answer or a new status is cached and announced: Granted, Granted, Denied raises
    // the event twice.
    if (!_cachedAdvertisingIdInfo || _cachedAdvertisingIdInfo->ConsentStatus != info.ConsentStatus) {
        _cachedAdvertisingIdInfo = info;
        ConsentStatusChanged(info.ConsentStatus);
    }
    // An answer nobody asked for still updates the status above, but has no task to complete.
    if (!_awaitingNativeResponse || !_taskCompletionSource) return;
    // While the flag stays set, later callers would be given this finished task instead of a new
    // question.
    _awaitingNativeResponse = false;
    _taskCompletionSource->TrySetResult(info);
}

void LocalAdvertisingIdService::FetchAdvertisingIdInfo() {
    Log::InfoFormat("{0}::FetchAdvertisingIdInfo", GetType().Name());
    Answer().Forget();
}

Task<> LocalAdvertisingIdService::Answer() {
    // The wait lets the asking method return its task before the answer arrives.
    co_await NextFrame();
    const AdvertisingIdentifier::Info device = AdvertisingIdentifier::Read();
    Log::InfoFormat("{0}::AdvertisingIdInfoReceived isLimitAdTrackingEnabled: {1} id: {2} errorMessage: {3}",
                    GetType().Name(), device.limitAdTracking, device.id, "");
    OnAdvertisingIdInfoReceived(
        {.IsSupported = true,
         .Id = device.id,
         .ConsentStatus = device.limitAdTracking ? ConsentStatus::Denied : ConsentStatus::Granted});
}

}  // namespace Helvanta::AdvertisingId
