#pragma once

#include <map>

#include "sdk/ads/AdUnitController.h"
#include "sdk/ads/IAdUnitProvider.h"
#include "sdk/ads/IAdvertisementsService.h"
#include "sdk/crosspromo/CrossPromoContracts.h"

// The maker's cross-promotion as providers of the advertising module, for the banner, interstitial, rewarded and
// more-games ad types. The placement that the module passes is the cross-promotion's placement.
namespace Helvanta::CrossPromo::AdvertisementsProvider {

using Advertisements::AdResult;
using Advertisements::AdState;

inline constexpr std::string_view MoreGamesResultType = "IMoreGamesAdResult";

class MoreGamesResult final : public Advertisements::AdResultBase {
public:
    using AdResultBase::AdResultBase;
    std::string ClassName() const override { return "MoreGamesResult"; }
};

class CrossPromoProviderBase : public Advertisements::StateEventBase, public Advertisements::ICrossPromoProvider {
public:
    static constexpr int RetryDelayMs = 500;

    CrossPromoProviderBase(AdUnit unit, std::string resultType, std::string className);
    ~CrossPromoProviderBase() override;

    std::string_view ResultType() const override { return _resultType; }
    std::string ClassName() const override { return _className; }
    AdResult CurrentResult() override;
    void Initialize() override {}
    void Deinitialize() override {}
    void Prepare(const std::string& placement) override;
    bool IsReady() const override;
    double ExpectedRevenue() const override { return 0; }
    void AddTrackingParameter(const std::string& key, const std::string& value) override;
    void Show(const std::string& placement) override;
    AdUnit Unit() const { return _unit; }
    const AdPtr& CurrentAd() const { return _currentAd; }
    bool IsWaiting() const { return _waitTask.has_value() && !_waitTask->IsCompleted(); }

protected:
    virtual AdResult CreateResult(const std::string& placement) const = 0;
    virtual void OnHiddenHandler();
    virtual void OnAdShownHandler();
    void GetAndSubscribeAd();
    void Unsubscribe();
    std::string LogPrefix() const { return _className; }

    AdResult _currentResult;

private:
    Task<> StartWaitTask();
    Task<> WaitForAdReady();
    void OnClicked();
    void OnShowFailed();

    AdUnit _unit;
    std::string _resultType;
    std::string _className;
    std::map<std::string, std::string> _trackingParams;
    AdPtr _currentAd;
    std::optional<Task<>> _waitTask;
    std::string _currentPlacement;
    std::optional<CancellationSource> _token;
    std::vector<Subscription> _adEvents;
    std::vector<Subscription> _lifetime;
};

class CrossPromoBannerProvider final : public CrossPromoProviderBase,
                                       public Advertisements::IHideableAdProvider,
                                       public Advertisements::IDestroyableAdProvider {
public:
    CrossPromoBannerProvider();
    ~CrossPromoBannerProvider() override { EndLife(); }
    void Show(const std::string& placement) override;
    void Hide() override;
    void Destroy() override;

protected:
    AdResult CreateResult(const std::string& placement) const override;
    void OnAdShownHandler() override;

private:
    bool _hideRequested = false;
};

class CrossPromoInterstitialProvider final : public CrossPromoProviderBase {
public:
    CrossPromoInterstitialProvider();
    ~CrossPromoInterstitialProvider() override { EndLife(); }

protected:
    AdResult CreateResult(const std::string& placement) const override;
};

class CrossPromoRewardedProvider final : public CrossPromoProviderBase {
public:
    CrossPromoRewardedProvider();
    ~CrossPromoRewardedProvider() override { EndLife(); }

protected:
    AdResult CreateResult(const std::string& placement) const override;
    void OnHiddenHandler() override;
};

// The more-games list has no hide of its own; a full-screen ad that starts over it takes it away through this.
class CrossPromoMoreGamesProvider final : public CrossPromoProviderBase, public Advertisements::IHideableAdProvider {
public:
    CrossPromoMoreGamesProvider();
    ~CrossPromoMoreGamesProvider() override { EndLife(); }
    void Hide() override;

protected:
    AdResult CreateResult(const std::string& placement) const override;
};

// The advertising module's unit of the more-games list, as its callers see it.
class ICrossPromoMoreGamesController {
public:
    virtual ~ICrossPromoMoreGamesController() = default;
    // Whether the list was up when the last full-screen ad came, so that it comes back when that ad ends.
    virtual bool WasShown() const = 0;
};

// The advertising module's unit of the more-games list: it steps aside for a full-screen ad and comes back after it.
class MoreGamesController final : public Advertisements::AdUnitController,
                                  public ICrossPromoMoreGamesController,
                                  public Advertisements::IAdEventHandler<Advertisements::FullscreenAdShownEvent>,
                                  public Advertisements::IAdEventHandler<Advertisements::FullscreenAdHiddenEvent> {
public:
    MoreGamesController() : AdUnitController(std::string(MoreGamesResultType)) {}
    std::string ClassName() const override { return "MoreGamesController"; }
    AdResult GetDefaultResult() const override;
    void OnAdEvent(const Advertisements::FullscreenAdShownEvent& event) override;
    void OnAdEvent(const Advertisements::FullscreenAdHiddenEvent& event) override;
    bool WasShown() const override { return _wasShown; }

private:
    bool _wasShown = false;
};

namespace MoreGamesAdvertisementServiceExtensions {
// The advertising service's unit for the more-games list; empty when the unit of that result is of another kind.
Ref<ICrossPromoMoreGamesController> GetCrossPromoMoreGamesController(
    const Advertisements::IAdvertisementsService& service);
}  // namespace MoreGamesAdvertisementServiceExtensions

// Adds the providers and the more-games unit to the advertising module.
void RegisterProviders();

}  // namespace Helvanta::CrossPromo::AdvertisementsProvider
