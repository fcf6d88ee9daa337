#pragma once

#include <optional>

#include "sdk/core/config/ConfigNode.h"
#include "sdk/privacy/Consent.h"

namespace Helvanta::AdvertisingId {

using Privacy::ConsentStatus;

struct AdvertisingIdInfo {
    bool IsSupported = false;
    std::string Id;
    ConsentStatus ConsentStatus = ConsentStatus::Unknown;
    std::string ErrorMessage;
};

struct AdvertisingIdConfigNode : ConfigNode {
    REFLECTED(AdvertisingIdConfigNode);
    static constexpr std::string_view Key = "advertising_id";

    // For a run without a device; a device has its own.
    bool maskAdvertisingIdConsentValueWhenNotRequired = true;
    ConsentStatus editorAdvertisingIdConsentStatus = ConsentStatus::Granted;
};

// The device's advertising identifier, and its setting that limits ad tracking as a consent status.
class IAdvertisingIdService : public virtual ICoreService {
public:
    Event<ConsentStatus> ConsentStatusChanged;

    // Asks the device every time; callers meanwhile share one question.
    virtual Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() = 0;
    // Unknown before the first answer.
    virtual ConsentStatus GetCachedConsentStatus() const = 0;
};

class AdvertisingIdService : public CoreService, public IAdvertisingIdService {
    REFLECTED(AdvertisingIdService);

    Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() override;
    ConsentStatus GetCachedConsentStatus() const override;
    // The device's answer, on the main thread.
    void OnAdvertisingIdInfoReceived(const AdvertisingIdInfo& info);

protected:
    virtual void FetchAdvertisingIdInfo() = 0;

private:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

    bool _awaitingNativeResponse = false;
    std::optional<TaskCompletionSource<AdvertisingIdInfo>> _taskCompletionSource;
    std::optional<AdvertisingIdInfo> _cachedAdvertisingIdInfo;
};

// This device's identifier: made once per install, zeros while ad tracking is limited, which the player's consent
// decides. It answers in the next frame, as a phone's would on a later one.
class LocalAdvertisingIdService final : public AdvertisingIdService {
    REFLECTED(LocalAdvertisingIdService);

private:
    void FetchAdvertisingIdInfo() override;
    Task<> Answer();
};

}  // namespace Helvanta::AdvertisingId
