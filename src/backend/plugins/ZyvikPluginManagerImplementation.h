#pragma once

#include <memory>

#include "backend/plugins/IPluginManagerFacade.h"

namespace Monetization {

// The plug-in manager that the game uses: it waits for the SDK's plug-ins, then makes the store and the device
// information. It answers remote parameters from the SDK's remote configuration, decides review mode and required
// updates from the app's version against the store's, and sends consent questions to the SDK's consent service.
class ZyvikPluginManagerImplementation : public IPluginManagerFacade {
public:
    ~ZyvikPluginManagerImplementation() override;

    bool PluginManagerReady() const override { return _ready; }
    Task<> StartPluginManager() override;
    TimeSpan InitializationTime() const override { return TimeSpan::Zero(); }

    // The empty text for a key that is absent.
    std::optional<std::string> GetParameter(const std::string& key) const override;

    const IDeviceInfoFacade* DeviceInfo() const override { return _deviceInfo.get(); }
    std::string UserUniqueId() const override { return {}; }
    // The region of the device's settings; no request is made.
    std::string GetCountryByIp() const override;
    bool IsFacebookLoggedIn() const override { return false; }
    void SetVibrations(bool) override {}
    bool GetVibrationsStatus() const override { return false; }

    Task<> AwaitConsentIfRequired() override;
    Task<> AwaitChangeConsents() override;
    bool IsGdprRegion() const override { return true; }
    void OpenPrivacyPolicy() override;
    void OpenTermsOfService() override;

    IStoreFacade* Store() const override { return _store.get(); }
    Task<> InitializeInApps(std::vector<Ref<IInApp>> inApps, std::vector<Ref<ISubscription>> subscriptions) override;

    bool RequireUpdate(bool& isForced) const override;
    void ShowAppInAppStore() override;
    static void DisplayAppReviewPage(const std::string& appId);
    bool IsInReviewMode() const override;
    bool IsStoreInReviewMode() const override;
    bool CanShowRateUsPopup() const override;
    void RequestReview() override;

    void ShowMailComposer(const std::string& toAddress, const std::string& subject, const std::string& text) override;
    void OpenRedeemCodePopup() override;

    void Dispose() override;

private:
    void HandlePluginManagerReadyEvent();

    double _startedAt = 0;
    bool _initializationStarted = false;
    bool _ready = false;
    std::shared_ptr<IStoreFacade> _store;
    std::unique_ptr<IDeviceInfoFacade> _deviceInfo;
    DisposableGroup _disposables;
};

}  // namespace Monetization
