#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/async/Task.h"
#include "engine/core/reflection/Enum.h"
#include "engine/core/rx/Event.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta::Privacy {

// A set of flags: a request may name both kinds.
enum class ConsentType { None = 0, Legal = 1, AdvertisingIdentifier = 2, All = 3 };
DESCRIBE_ENUM(ConsentType, None, Legal, AdvertisingIdentifier, All);

constexpr ConsentType operator|(ConsentType a, ConsentType b) {
    return static_cast<ConsentType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr ConsentType operator&(ConsentType a, ConsentType b) {
    return static_cast<ConsentType>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr ConsentType Without(ConsentType a, ConsentType b) {
    return static_cast<ConsentType>(static_cast<int>(a) & ~static_cast<int>(b));
}
constexpr bool Contains(ConsentType set, ConsentType part) { return (set & part) == part; }
constexpr bool Meets(ConsentType a, ConsentType b) { return (a & b) != ConsentType::None; }

enum class ConsentStatus { Unknown = 0, Granted = 1, Denied = 2, Unavailable = 3 };
DESCRIBE_ENUM(ConsentStatus, Unknown, Granted, Denied, Unavailable);

struct Consent {
    ConsentType Type = ConsentType::None;
    // The data-processing service that it concerns; none for a consent that concerns no single one.
    std::optional<std::string> ServiceIdentifier;
    ConsentStatus Status = ConsentStatus::Unknown;
};

struct ConsentViewResult {
    // None when the view succeeded.
    std::optional<std::string> Error;
    // Only when views failed: the error of each set of types.
    std::optional<std::map<ConsentType, std::string>> ConsentErrors;
    // None for a result that is only an error.
    std::optional<std::vector<Consent>> Consents;

    static ConsentViewResult Failure(std::string error) { return {.Error = std::move(error)}; }
};

// What asks the player for consent and tells the rest of the game what was granted.
class IConsentService : public virtual ICoreService {
public:
    Event<ConsentType> ConsentChanged;
    Event<ConsentType, std::string, ConsentStatus> ConsentStatusChanged;
    Event<std::string> AskForConsentFailed;

    // Of one single type; a combination is refused with an empty answer.
    virtual std::vector<Consent> GetConsents(ConsentType consentType) const = 0;
    virtual ConsentStatus GetConsentStatus(const std::string& serviceId) const = 0;
    virtual bool DidAskForConsent(ConsentType consentType) const = 0;
    virtual Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) = 0;
    virtual Task<ConsentViewResult> OpenConsentManagementAsync() = 0;
};

// One way of asking: a dialog of the game's, or the advertising identifier's own question.
class IConsentView {
public:
    virtual ~IConsentView() = default;
    virtual ConsentType SupportedConsentTypes() const = 0;
    virtual Task<ConsentViewResult> Show() = 0;
    virtual Task<ConsentViewResult> ShowLegalConsentManagement() = 0;
};

}  // namespace Helvanta::Privacy
