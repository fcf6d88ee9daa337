#include "sdk/core/info/BuildInfo.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/config/ConfigTools.h"

namespace Helvanta {

DESCRIBE(BuildInfoConfigNode) {
    type.Field("productName", &BuildInfoConfigNode::productName)
        .Field("companyName", &BuildInfoConfigNode::companyName)
        .Field("infoString", &BuildInfoConfigNode::infoString)
        .Field("version", &BuildInfoConfigNode::version)
        .Field("build", &BuildInfoConfigNode::build)
        .Field("dateTimeText", &BuildInfoConfigNode::dateTimeText);
}

void BuildInfoConfigNode::UpdateBuildInfo(std::string_view productName, std::string buildVersion, int buildNumber,
                                          std::string_view buildDate, DateTime buildDateTime) {
    version = std::move(buildVersion);
    build = buildNumber;
    dateTimeText = buildDateTime.ToString();
    infoString = Strings::Format("{0} ({1} build:{2} ({3}))", productName, version, build, buildDate);
}

BuildInfoConfigNode& BuildInfo::ConfigNode() {
    struct Loaded {
        std::shared_ptr<BuildInfoConfigNode> node = ConfigTools::LoadConfig()->GetConfigNode<BuildInfoConfigNode>();
    };
    return *Engine::Get<Loaded>().node;
}

}  // namespace Helvanta
