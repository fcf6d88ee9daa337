#include "sdk/ads/AdResults.h"

#include <fmt/format.h>

#include <map>

namespace Helvanta::Advertisements {

namespace {

std::map<std::string, std::string, std::less<>>& OtherAdUnitNames() {
    static std::map<std::string, std::string, std::less<>> names;
    return names;
}

}  // namespace

std::string AdResultTypes::AdUnitName(std::string_view resultType) {
    if (resultType == Interstitial) return "Interstitial";
    if (resultType == Rewarded) return "Rewarded";
    if (resultType == Banner) return "Banner";
    const auto other = OtherAdUnitNames().find(resultType);
    return other == OtherAdUnitNames().end() ? std::string(resultType) : other->second;
}

void AdResultTypes::NameAdUnit(std::string resultType, std::string adUnitName) {
    OtherAdUnitNames()[std::move(resultType)] = std::move(adUnitName);
}

std::string AdResultBase::ToString() const {
    return fmt::format("Result: WasSuccess: {1} Type: {0} Provider: {2} {3} ", ClassName(),
                       WasSuccess ? "True" : "False", ProviderType.empty() ? "null" : ProviderType,
                       "Error: " + ErrorDescription);
}

}  // namespace Helvanta::Advertisements
