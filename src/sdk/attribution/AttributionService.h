/*
 * Defines the contract between the game and an attribution provider: callers start it, hand it
 * events and revenue, and learn the install's conversion data from events. Whoever missed an event
 * can still ask for the status and the data.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/rx/Event.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta::Attribution {

enum class ConversionStatus { Unspecified = 0, Received = 1, Failed = 2 };
// 0 is the other mediation SDK's value.
enum class AdRevenueMediation { LevelPlay = 0, AppLovinMax = 1, Custom = 2, Direct = 3, Other = 4 };

using ConversionData = std::map<std::string, std::string>;
using EventParameters = std::map<std::string, std::string>;

// Who brought the player, and the events and revenue that the attribution provider is told of. Calls from any
// thread are accepted.
class IAttributionService : public virtual ICoreService {
public:
    // The reference is to the provider's own data, which a later result can overwrite, so a
    // listener that keeps the data should copy it.
    Event<const ConversionData&> ConversionDataReceived;
    Event<const std::string&> ConversionDataFailed;
    Event<> AttributionProviderStarted;

    virtual ConversionStatus ConversionDataStatus() const = 0;
    virtual bool IsAttributionProviderStarted() const = 0;
    virtual std::string UniqueDeviceId() const = 0;
    virtual const ConversionData& GetConversionData() const = 0;
    virtual void StartAttributionProvider() = 0;
    virtual void SetCustomUserId(const std::string& customUserId) = 0;
    // Default arguments come from the static type of the call, so an override has to repeat this
    // default to behave alike through either type.
    virtual void SendEvent(const std::string& eventName, const EventParameters& parameters = {}) = 0;
    virtual void TrackPurchase(double revenue, const std::string& currency, const std::string& contentId) = 0;
    virtual void LogAdRevenue(const std::string& monetizationNetwork, AdRevenueMediation mediation, double revenue,
                              const std::string& revenueCurrency, const EventParameters& revenueParameters) = 0;
    virtual void SetAdditionalData(const EventParameters& additionalData) = 0;
};

}  // namespace Helvanta::Attribution
