#include "sdk/core/info/ApplicationMetadataFoldout.h"

#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/info/ApplicationMetadataService.h"

namespace Helvanta {

void ApplicationMetadataFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    const std::shared_ptr<ApplicationMetadataConfigNode> node =
        Core::Config().GetConfigNode<ApplicationMetadataConfigNode>();
    factory.AddCopiableValue("App identifier", node->applicationIdentifier);
    const Ref<IApplicationMetadataService> service = Core::GetService<IApplicationMetadataService>();
    if (service && !service->StoreApplicationIdentifier().empty()) {
        factory.AddCopiableValue("StoreApplicationIdentifier", service->StoreApplicationIdentifier());
    } else {
        factory.AddLabel("StoreApplicationIdentifier: No metadata service or value not set");
    }
    factory.AddCopiableValue("AppStore Id (meta)", node->appStoreId);
}

}  // namespace Helvanta
