/*
 * Declares a base provider that holds the whole load and show flow, and four thin subclasses that
 * tell it what to serve. The base calls down into them for the format, the ad unit id, a new
 * result object and the prefix of its log lines. A new format therefore needs those four answers
 * plus its result type and class name, and an id that Initialize fills in. The expected order of
 * calls is Initialize, then Prepare and Show as often as wanted, then Deinitialize.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/core/Subscription.h"
#include "platform/ads/Mediation.h"
#include "sdk/ads/IAdUnitProvider.h"

namespace Helvanta::Advertisements::AlMax {

// A provider that serves one format through the mediation: it makes sure the mediation is initialised, binds its
// callbacks once, loads, shows, keeps the result of the show, and passes every paid impression on to the advertising
// service.
class AlMaxProviderBase : public StateEventBase {
public:
    // Goes into every impression report as the name of the mediation.
    static constexpr const char* MediationName = "AlMAX";

    // The subclass part is already destroyed when this body runs, so nothing called from here may
    // rely on Format(), AdUnitId() or the other pure virtuals.
    ~AlMaxProviderBase() override { EndLife(); }

    // Not const, because it creates the result when there is none.
    AdResult CurrentResult() override;
    // Setting null is allowed: the next CurrentResult() then builds a new result for the current
    // placement.
    void SetCurrentResult(AdResult result) { _currentResult = std::move(result); }
    void Initialize() override;
    // Once the callbacks are dropped, the mediation's answers no longer move this provider's
    // state.
    void Deinitialize() override { UnbindEvents(); }
    void Prepare(const std::string& placement) override;
    void Show(const std::string& placement) override;
    // Zero until the first load succeeds, then the revenue of the latest loaded ad.
    double ExpectedRevenue() const override { return _expectedRevenue; }
    bool IsReady() const override;

    void OnImpressionSuccessEvent(const std::string& adUnitId, const MediationAdInfo& adInfo) const;
    static std::string ExpandAdInfo(const std::optional<MediationAdInfo>& adInfo);
    static std::string ExpandErrorInfo(const std::optional<MediationErrorInfo>& errorInfo);

protected:
    // Must stay the same for the provider's whole life: the callbacks are bound once, to the set
    // that belongs to this format.
    virtual MediationFormat Format() const = 0;
    // Must not return null, since the Clicked and Hidden callbacks write through the result
    // without a check.
    virtual AdResult CreateResult(const std::string& placement) const = 0;
    virtual std::string Preamble() const = 0;
    // The ad-unit identifier of this provider's format.
    virtual const std::string& AdUnitId() const = 0;

    void PrepareInternal();
    void ShowInternal();
    // Adds a full set of subscriptions on every call, so Prepare guards it with
    // _eventBindingComplete.
    void BindEvents();
    void UnbindEvents() { _bindings.Clear(); }

    // The last placement that was not empty; the mediation receives it with the show.
    std::string _currentPlacement;
    // Empty until Initialize has read them from the configuration.
    std::string _videoId, _interstitialId, _bannerId, _appOpenId;
    bool _eventBindingComplete = false;
    AdResult _currentResult;
    double _expectedRevenue = 0;

private:
    // The subscriptions hold a bare pointer to the provider, so they must not outlive it.
    DisposableGroup _bindings;
};

class AlMaxInterstitialProvider : public AlMaxProviderBase {
public:
    std::string_view ResultType() const override { return AdResultTypes::Interstitial; }
    std::string ClassName() const override { return "AlMaxInterstitialProvider"; }

protected:
    MediationFormat Format() const override { return MediationFormat::Interstitial; }
    AdResult CreateResult(const std::string& placement) const override;
    std::string Preamble() const override { return "[AlMAX Interstitial]"; }
    const std::string& AdUnitId() const override { return _interstitialId; }
};

// The one provider here whose result can record a reward.
class AlMaxRewardedProvider : public AlMaxProviderBase {
public:
    std::string_view ResultType() const override { return AdResultTypes::Rewarded; }
    std::string ClassName() const override { return "AlMaxRewardedProvider"; }

protected:
    MediationFormat Format() const override { return MediationFormat::Rewarded; }
    AdResult CreateResult(const std::string& placement) const override;
    std::string Preamble() const override { return "[AlMAX Rewarded]"; }
    const std::string& AdUnitId() const override { return _videoId; }
};

// The two extra interfaces add Hide and Destroy, which the other formats here do not offer.
class AlMaxBannerProvider : public AlMaxProviderBase, public IHideableAdProvider, public IDestroyableAdProvider {
public:
    std::string_view ResultType() const override { return AdResultTypes::Banner; }
    std::string ClassName() const override { return "AlMaxBannerProvider"; }
    void Hide() override;
    void Destroy() override;

protected:
    MediationFormat Format() const override { return MediationFormat::Banner; }
    AdResult CreateResult(const std::string& placement) const override;
    std::string Preamble() const override { return "[AlMAX Banner]"; }
    const std::string& AdUnitId() const override { return _bannerId; }
};

// The app-open format has no unit of its own in this game; it is made only by whoever asks for it.
class AlmaxAppOpenProvider : public AlMaxProviderBase {
public:
    // Spelled out here and not taken from AdResultTypes, so code that compares result types has to
    // use this exact text.
    std::string_view ResultType() const override { return "IAppOpenAdResult"; }
    std::string ClassName() const override { return "AlmaxAppOpenProvider"; }

protected:
    MediationFormat Format() const override { return MediationFormat::AppOpen; }
    AdResult CreateResult(const std::string& placement) const override;
    std::string Preamble() const override { return "[AlMAX AppOpen]"; }
    const std::string& AdUnitId() const override { return _appOpenId; }
};

}  // namespace Helvanta::Advertisements::AlMax
