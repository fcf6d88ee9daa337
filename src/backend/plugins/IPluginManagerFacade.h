#pragma once

#include <optional>
#include <string>

#include "backend/plugins/IDeviceInfoFacade.h"
#include "backend/plugins/redeem/CodeRedemption.h"
#include "engine/core/DateTime.h"
#include "engine/core/async/Task.h"

class IInApp;
class IStoreFacade;
class ISubscription;

namespace Monetization {

// All that the game asks of native plug-ins: remote parameters, consent, the app store and redeem codes.
class IPluginManagerFacade {
public:
    virtual ~IPluginManagerFacade() = default;

    // Start-up
    virtual bool PluginManagerReady() const = 0;
    virtual Task<> StartPluginManager() = 0;
    virtual TimeSpan InitializationTime() const = 0;

    // A remote parameter, if it is set. Flags read "TRUE".
    virtual std::optional<std::string> GetParameter(const std::string& key) const = 0;

    // The device and its player. DeviceInfo is null until the plug-ins are ready.
    virtual const IDeviceInfoFacade* DeviceInfo() const = 0;
    virtual std::string UserUniqueId() const = 0;
    virtual std::string GetCountryByIp() const = 0;
    virtual bool IsFacebookLoggedIn() const = 0;
    virtual void SetVibrations(bool enabled) = 0;
    virtual bool GetVibrationsStatus() const = 0;

    // Consent
    virtual Task<> AwaitConsentIfRequired() = 0;
    virtual Task<> AwaitChangeConsents() = 0;
    virtual bool IsGdprRegion() const = 0;
    virtual void OpenPrivacyPolicy() = 0;
    virtual void OpenTermsOfService() = 0;

    // Purchases. The store is null until the plug-ins are ready.
    virtual IStoreFacade* Store() const = 0;
    virtual Task<> InitializeInApps(std::vector<Ref<IInApp>> inApps, std::vector<Ref<ISubscription>> subscriptions) = 0;

    // The app store
    virtual bool RequireUpdate(bool& isForced) const = 0;
    virtual void ShowAppInAppStore() = 0;
    virtual bool IsInReviewMode() const = 0;
    virtual bool IsStoreInReviewMode() const = 0;
    virtual bool CanShowRateUsPopup() const = 0;
    virtual void RequestReview() = 0;

    // Native dialogs
    virtual void ShowMailComposer(const std::string& toAddress, const std::string& subject,
                                  const std::string& text) = 0;
    virtual void OpenRedeemCodePopup() = 0;

    virtual void Dispose() = 0;

    Event<> PluginManagerReadyEvent;
    // What a code paid; the reason it paid nothing.
    Event<CodeRedemption> GrantRewardForCodeSuccess;
    Event<std::string> GrantRewardForCodeFailed;
};

}  // namespace Monetization
