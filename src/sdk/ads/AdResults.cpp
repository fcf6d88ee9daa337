#include "sdk/ads/AdResults.h"

#include <fmt/format.h>

namespace Helvanta::Advertisements {

std::string AdResultTypes::AdUnitName(std::string_view resultType) {
    if (resultType == Interstitial) return "Interstitial";
    if (resultType == Rewarded) return "Rewarded";
    if (resultType == Banner) return "Banner";
    return std::string(resultType);
}

std::string AdResultBase::ToString() const {
    return fmt::format("Result: WasSuccess: {1} Type: {0} Provider: {2} {3} ", ClassName(),
                       WasSuccess ? "True" : "False", ProviderType.empty() ? "null" : ProviderType,
                       "Error: " + ErrorDescription);
}

}  // namespace Helvanta::Advertisements
