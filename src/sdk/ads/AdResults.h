#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Helvanta::Advertisements {

// The result types by which ad units are known, and the names the configuration gives their units.
namespace AdResultTypes {
inline constexpr std::string_view Interstitial = "IInterstitialAdResult";
inline constexpr std::string_view Rewarded = "IRewardedAdResult";
inline constexpr std::string_view Banner = "IBannerAdResult";

// "Rewarded" for the rewarded result type; the type's own name for one without a unit name.
std::string AdUnitName(std::string_view resultType);
// Gives a result type of another module the name of its unit.
void NameAdUnit(std::string resultType, std::string adUnitName);
}  // namespace AdResultTypes

// How one ad ended.
class AdResultBase {
public:
    explicit AdResultBase(std::string placement) : Placement(std::move(placement)) {}
    virtual ~AdResultBase() = default;

    virtual std::string ClassName() const = 0;
    // "Result: WasSuccess: True Type: RewardedAdResult Provider: AlMaxRewardedProvider Error: ..."
    std::string ToString() const;

    bool WasSuccess = false;
    std::string ErrorDescription;
    std::string Placement;
    bool WasClicked = false;
    // The class of the provider that showed it; empty when none did.
    std::string ProviderType;
    bool ProviderIsCrossPromo = false;
};

class InterstitialAdResult : public AdResultBase {
public:
    using AdResultBase::AdResultBase;
    std::string ClassName() const override { return "InterstitialAdResult"; }
};

class RewardedAdResult : public AdResultBase {
public:
    using AdResultBase::AdResultBase;
    std::string ClassName() const override { return "RewardedAdResult"; }

    bool WasRewarded = false;
};

class BannerAdResult : public AdResultBase {
public:
    using AdResultBase::AdResultBase;
    std::string ClassName() const override { return "BannerAdResult"; }
};

using AdResult = std::shared_ptr<AdResultBase>;

// One paid impression.
struct AdImpressionInfo {
    std::string Mediation;
    std::string Placement;
    // US dollars for this impression.
    double Revenue = 0;
    std::string AdNetwork;
    std::string AdFormat;
    std::string AdUnitId;
};

// Raised through the advertising service when a full-screen ad comes and goes.
struct FullscreenAdShownEvent {};
struct FullscreenAdHiddenEvent {};

// An ad unit controller that wants to hear of one of those.
template <class TEvent>
class IAdEventHandler {
public:
    virtual ~IAdEventHandler() = default;
    virtual void OnAdEvent(const TEvent& event) = 0;
};

}  // namespace Helvanta::Advertisements
