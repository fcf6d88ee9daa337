/*
 * Declares the consent service, its configuration and the view for the advertising identifier.
 * Each configuration entry ties consent types to a view class by name; the service resolves these
 * into ConsentViewInfo records and creates the views from them when it asks. Answers, supported
 * types and asked types are kept in the service, not in the views.
 */
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "sdk/core/config/ConfigNode.h"
#include "sdk/privacy/Consent.h"

namespace Helvanta::Privacy {

struct ConsentTypeViewConfiguration {
    REFLECTED_RECORD(ConsentTypeViewConfiguration);

    ConsentType consentType = ConsentType::None;
    // The full name of the view's class.
    std::string consentViewTypeName;
    // Includes the type in the single ask that OnInitialize starts.
    bool askForConsentAutomatically = false;
};

struct ConsentConfigNode : ConfigNode {
    REFLECTED(ConsentConfigNode);
    static constexpr std::string_view Key = "consent";

    std::optional<std::vector<ConsentTypeViewConfiguration>> consentTypeViewConfigurations;
};

// Asks through the configured views, legal first, and keeps what they answer for the run; the views' own side
// remembers the player's choices across runs.
class ConsentService final : public CoreService, public IConsentService {
    REFLECTED(ConsentService);

    // The array order is the order of asking. Code that walks it, such as DidAskForConsent, sees
    // only the types listed here.
    static constexpr ConsentType ConsentPriority[] = {ConsentType::Legal, ConsentType::AdvertisingIdentifier};

    std::vector<Consent> GetConsents(ConsentType consentType) const override;
    ConsentStatus GetConsentStatus(const std::string& serviceId) const override;
    bool DidAskForConsent(ConsentType consentType) const override;
    Task<ConsentViewResult> AskForConsentAsync(ConsentType consentType) override;
    Task<ConsentViewResult> OpenConsentManagementAsync() override;

private:
    struct ConsentViewInfo {
        const ClassType* consentViewType = nullptr;
        ConsentType consentType = ConsentType::None;
        std::shared_ptr<IConsentView> CreateInstance() const;
    };

    void OnInitialize() override;
    void OnDeinitialize() override;
    void BuildViews();
    Task<> AskForConsentAutomatically();
    void ApplyConsents(const std::vector<Consent>& consents);

    // Null until OnInitialize has found the configuration.
    std::shared_ptr<ConsentConfigNode> _configNode;
    // Keyed by service identifier; consents without one are not kept here.
    std::map<std::string, Consent> _consents;
    // One entry per view class, sorted by ConsentPriority.
    std::vector<ConsentViewInfo> _consentViewInfos;
    // The union of the types of all views in _consentViewInfos.
    ConsentType _supportedConsentTypes = ConsentType::None;
    // A missing key counts as not asked.
    std::map<ConsentType, bool> _didAskForConsent;
};

// Asks the device's advertising identifier whether ad tracking is limited.
class AdvertisingIdentifierConsentView final : public Object, public IConsentView {
    REFLECTED(AdvertisingIdentifierConsentView);

    ConsentType SupportedConsentTypes() const override { return ConsentType::AdvertisingIdentifier; }
    bool SupportsConsentManagement() const { return false; }
    Task<ConsentViewResult> Show() override;
    Task<ConsentViewResult> ShowLegalConsentManagement() override;
};

}  // namespace Helvanta::Privacy
