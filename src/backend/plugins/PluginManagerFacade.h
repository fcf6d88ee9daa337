#pragma once

#include <memory>

#include "backend/plugins/IPluginManagerFacade.h"
#include "framework/systems/GameSystem.h"

namespace Monetization {

// The system through which the game reaches its plug-ins. It passes each call on to the implementation, and raises
// the implementation's events as its own.
class PluginManagerFacade : public GameSystem, public IPluginManagerFacade {
    REFLECTED(PluginManagerFacade);

    PluginManagerFacade();
    // For tests, and for builds that have native plug-ins.
    explicit PluginManagerFacade(std::unique_ptr<IPluginManagerFacade> implementation);

    void AwakeSystem() override;
    void RemoveSystem() override { _implementation->Dispose(); }

    static std::string GetSupportEmail();

    bool PluginManagerReady() const override { return _implementation->PluginManagerReady(); }
    Task<> StartPluginManager() override { return _implementation->StartPluginManager(); }
    TimeSpan InitializationTime() const override { return _implementation->InitializationTime(); }

    std::optional<std::string> GetParameter(const std::string& key) const override {
        return _implementation->GetParameter(key);
    }

    const IDeviceInfoFacade* DeviceInfo() const override { return _implementation->DeviceInfo(); }
    std::string UserUniqueId() const override { return _implementation->UserUniqueId(); }
    std::string GetCountryByIp() const override { return _implementation->GetCountryByIp(); }
    bool IsFacebookLoggedIn() const override { return _implementation->IsFacebookLoggedIn(); }
    void SetVibrations(bool enabled) override { _implementation->SetVibrations(enabled); }
    bool GetVibrationsStatus() const override { return _implementation->GetVibrationsStatus(); }

    Task<> AwaitConsentIfRequired() override { return _implementation->AwaitConsentIfRequired(); }
    Task<> AwaitChangeConsents() override { return _implementation->AwaitChangeConsents(); }
    bool IsGdprRegion() const override { return _implementation->IsGdprRegion(); }
    void OpenPrivacyPolicy() override { _implementation->OpenPrivacyPolicy(); }
    void OpenTermsOfService() override { _implementation->OpenTermsOfService(); }

    IStoreFacade* Store() const override { return _implementation->Store(); }
    Task<> InitializeInApps(std::vector<Ref<IInApp>> inApps, std::vector<Ref<ISubscription>> subscriptions) override {
        return _implementation->InitializeInApps(std::move(inApps), std::move(subscriptions));
    }
    // With the products of all companies.
    Task<> InitializeInApps();

    bool RequireUpdate(bool& isForced) const override { return _implementation->RequireUpdate(isForced); }
    void ShowAppInAppStore() override { _implementation->ShowAppInAppStore(); }
    bool IsInReviewMode() const override { return _implementation->IsInReviewMode(); }
    bool IsStoreInReviewMode() const override { return _implementation->IsStoreInReviewMode(); }
    bool CanShowRateUsPopup() const override { return _implementation->CanShowRateUsPopup(); }
    void RequestReview() override { _implementation->RequestReview(); }

    void ShowMailComposer(const std::string& toAddress, const std::string& subject, const std::string& text) override {
        _implementation->ShowMailComposer(toAddress, subject, text);
    }
    void OpenRedeemCodePopup() override { _implementation->OpenRedeemCodePopup(); }

    void Dispose() override;

private:
    std::unique_ptr<IPluginManagerFacade> _implementation;
    DisposableGroup _relays;
};

}  // namespace Monetization

using Monetization::PluginManagerFacade;
