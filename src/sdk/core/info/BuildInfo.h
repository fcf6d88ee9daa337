#pragma once

#include "engine/core/DateTime.h"
#include "sdk/core/config/ConfigNode.h"

namespace Helvanta {

struct BuildInfoConfigNode : ConfigNode {
    REFLECTED(BuildInfoConfigNode);
    static constexpr std::string_view Key = "BuildInfo";

    // The smallest date if the text is none.
    DateTime GetDateTime() const { return DateTime::TryParse(dateTimeText).value_or(DateTime::MinValue()); }
    void UpdateBuildInfo(std::string_view productName, std::string buildVersion, int buildNumber,
                         std::string_view buildDate, DateTime buildDateTime);

    std::string productName = "Lurvan Nights";
    std::string companyName = "Lurvan";
    std::string infoString = "N/A";
    std::string version;
    int build = 0;
    std::string dateTimeText;
};

// Which build this is, as the SDK's configuration states it.
namespace BuildInfo {

#ifdef NDEBUG
inline constexpr bool IsDevelopmentBuild = false;
#else
inline constexpr bool IsDevelopmentBuild = true;
#endif

BuildInfoConfigNode& ConfigNode();
inline const std::string& BuildVersion() { return ConfigNode().version; }
inline int BuildNumber() { return ConfigNode().build; }
inline DateTime BuildDateTime() { return ConfigNode().GetDateTime(); }
inline const std::string& InfoString() { return ConfigNode().infoString; }
inline const std::string& ProductName() { return ConfigNode().productName; }
inline const std::string& CompanyName() { return ConfigNode().companyName; }

}  // namespace BuildInfo
}  // namespace Helvanta
