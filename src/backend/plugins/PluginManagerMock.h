#pragma once

#include <memory>

#include "backend/plugins/IPluginManagerFacade.h"
#include "engine/core/Subscription.h"

namespace Monetization {

// Lets the game run without native plug-ins or a network: it is ready at once, and every question has a fixed answer.
class PluginManagerMock : public IPluginManagerFacade {
public:
    bool PluginManagerReady() const override { return _ready; }
    Task<> StartPluginManager() override;
    TimeSpan InitializationTime() const override { return TimeSpan::Zero(); }

    std::optional<std::string> GetParameter(const std::string&) const override { return std::nullopt; }

    const IDeviceInfoFacade* DeviceInfo() const override { return _deviceInfo.get(); }
    std::string UserUniqueId() const override { return {}; }
    std::string GetCountryByIp() const override { return "US"; }
    bool IsFacebookLoggedIn() const override { return false; }
    void SetVibrations(bool enabled) override { _vibrations = enabled; }
    bool GetVibrationsStatus() const override { return _vibrations; }

    Task<> AwaitConsentIfRequired() override { return NextFrame(); }
    Task<> AwaitChangeConsents() override { return NextFrame(); }
    bool IsGdprRegion() const override { return false; }
    void OpenPrivacyPolicy() override;
    void OpenTermsOfService() override;

    IStoreFacade* Store() const override { return _store.get(); }
    Task<> InitializeInApps(std::vector<Ref<IInApp>> inApps, std::vector<Ref<ISubscription>> subscriptions) override;

    bool RequireUpdate(bool& isForced) const override;
    void ShowAppInAppStore() override {}
    bool IsInReviewMode() const override { return false; }
    bool IsStoreInReviewMode() const override { return false; }
    bool CanShowRateUsPopup() const override { return true; }
    void RequestReview() override {}

    void ShowMailComposer(const std::string& toAddress, const std::string& subject, const std::string& text) override;
    // The in-game prompt, with the install's id as the player's.
    void OpenRedeemCodePopup() override;

    void Dispose() override;

private:
    bool _ready = false;
    bool _vibrations = false;
    std::unique_ptr<IDeviceInfoFacade> _deviceInfo;
    std::shared_ptr<IStoreFacade> _store;
    // The redeem-code client's answers, passed on once the plug-ins are ready.
    DisposableGroup _codeRelays;
};

}  // namespace Monetization
