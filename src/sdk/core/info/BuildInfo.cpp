#include "sdk/core/info/BuildInfo.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/config/ConfigTools.h"

namespace Helvanta {

DESCRIBE(BuildInfoConfigNode) {
    type.Field("infoString", &BuildInfoConfigNode::infoString)
        .Field("version", &BuildInfoConfigNode::version)
        .Field("build", &BuildInfoConfigNode::build)
        .Field("dateTimeText", &BuildInfoConfigNode::dateTimeText);
}

BuildInfoConfigNode& BuildInfo::ConfigNode() {
    struct Loaded {
        std::shared_ptr<BuildInfoConfigNode> node = ConfigTools::LoadConfig()->GetConfigNode<BuildInfoConfigNode>();
    };
    return *Engine::Get<Loaded>().node;
}

}  // namespace Helvanta
