#pragma once

#include "engine/core/DateTime.h"
#include "sdk/core/config/ConfigNode.h"

namespace Helvanta {

struct BuildInfoConfigNode : ConfigNode {
    REFLECTED(BuildInfoConfigNode);
    static constexpr std::string_view Key = "BuildInfo";

    // The smallest date if the text is none.
    DateTime GetDateTime() const { return DateTime::TryParse(dateTimeText).value_or(DateTime::MinValue()); }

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

}  // namespace BuildInfo
}  // namespace Helvanta
