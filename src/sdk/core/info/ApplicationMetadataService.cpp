#include "sdk/core/info/ApplicationMetadataService.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/info/SystemLocaleProvider.h"

namespace Helvanta {
namespace {

constexpr const char* MobileViewUrlSuffix = "?layout=mobile";

std::string ForView(const std::string& url, bool mobileView) { return mobileView ? url + MobileViewUrlSuffix : url; }

}  // namespace

DESCRIBE(LocalizedPrivacyPolicyUrls) {
    type.Field("isoLanguageCode", &LocalizedPrivacyPolicyUrls::isoLanguageCode)
        .Field("privacyPolicyUrl", &LocalizedPrivacyPolicyUrls::privacyPolicyUrl)
        .Field("termsOfServiceUrl", &LocalizedPrivacyPolicyUrls::termsOfServiceUrl);
}
DESCRIBE(ApplicationMetadataConfigNode) {
    using Node = ApplicationMetadataConfigNode;
    type.Field("applicationIdentifier", &Node::applicationIdentifier)
        .Field("appStoreId", &Node::appStoreId)
        .Field("termsOfServiceUrl", &Node::termsOfServiceUrl)
        .Field("privacyPolicyUrl", &Node::privacyPolicyUrl)
        .Field("localizedUrls", &Node::localizedUrls)
        .Field("advertisingAttributionReportEndpoint", &Node::advertisingAttributionReportEndpoint);
}
DESCRIBE(ApplicationMetadataService) {}

void ApplicationMetadataService::OnInitialize() {
    _configNode = Core::Config().GetConfigNode<ApplicationMetadataConfigNode>();
}

std::string ApplicationMetadataService::GetPrivacyPolicyUrl(bool mobileView) const {
    return ForView(UrlsForDevice().privacyPolicyUrl, mobileView);
}

std::string ApplicationMetadataService::GetTermsOfServiceUrl(bool mobileView) const {
    return ForView(UrlsForDevice().termsOfServiceUrl, mobileView);
}

LocalizedPrivacyPolicyUrls ApplicationMetadataService::UrlsForDevice() const {
    const std::string language = SystemLocaleProvider::LanguageCode();
    for (const LocalizedPrivacyPolicyUrls& urls : _configNode->localizedUrls) {
        if (Strings::EqualsIgnoreCase(urls.isoLanguageCode, language)) return urls;
    }
    return {.privacyPolicyUrl = _configNode->privacyPolicyUrl, .termsOfServiceUrl = _configNode->termsOfServiceUrl};
}

}  // namespace Helvanta
