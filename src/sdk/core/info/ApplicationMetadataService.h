#pragma once

#include <vector>

#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta {

struct LocalizedPrivacyPolicyUrls {
    REFLECTED_RECORD(LocalizedPrivacyPolicyUrls);

    std::string isoLanguageCode;
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
};

struct ApplicationMetadataConfigNode : ConfigNode {
    REFLECTED(ApplicationMetadataConfigNode);
    static constexpr std::string_view Key = "core_applicationMetadata";

    std::string applicationIdentifier;
    std::string appStoreId;
    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;
    std::vector<LocalizedPrivacyPolicyUrls> localizedUrls;
    // Where the platform sends its reports on install attribution.
    std::string advertisingAttributionReportEndpoint;
};

// The game's identity in the store, and its legal documents in the device's language where there is such a version.
class IApplicationMetadataService : public virtual ICoreService {
public:
    virtual std::string StoreApplicationIdentifier() const = 0;
    virtual std::string GetPrivacyPolicyUrl(bool mobileView = false) const = 0;
    virtual std::string GetTermsOfServiceUrl(bool mobileView = false) const = 0;
};

class ApplicationMetadataService final : public CoreService, public IApplicationMetadataService {
    REFLECTED(ApplicationMetadataService);

    std::string StoreApplicationIdentifier() const override { return _configNode->applicationIdentifier; }
    std::string GetPrivacyPolicyUrl(bool mobileView) const override;
    std::string GetTermsOfServiceUrl(bool mobileView) const override;

private:
    void OnInitialize() override;
    void OnDeinitialize() override {}
    LocalizedPrivacyPolicyUrls UrlsForDevice() const;

    std::shared_ptr<ApplicationMetadataConfigNode> _configNode = std::make_shared<ApplicationMetadataConfigNode>();
};

}  // namespace Helvanta
