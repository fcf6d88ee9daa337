/*
 * Describes the game-services configuration for reflection and registers the module's services and
 * tester foldout. The two DESCRIBE blocks tie quoted field names to members, and the container's
 * description covers the entries in the node's four lists. RegisterGameServicesTypes then fills
 * the service catalog with two contracts and the service behind each.
 */
#include "sdk/gameservices/GameServicesTypes.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/gameservices/AndroidGameServicesService.h"
#include "sdk/gameservices/GameCenterStandInService.h"
#include "sdk/gameservices/GameServicesFoldout.h"
#include "sdk/tester/FoldoutRegistry.h"

using namespace Helvanta;
using namespace Helvanta::GameServices;

// The quoted names stand apart from the C++ ones: renaming a member must leave its text as it is,
// or existing configuration data would no longer match.
DESCRIBE(GameServicesDataContainer) {
    type.Field("Name", &GameServicesDataContainer::Name).Field("Id", &GameServicesDataContainer::Id);
}

DESCRIBE(GameServicesConfigNode) {
    using Node = GameServicesConfigNode;
    type.Field("manualAuthentication", &Node::manualAuthentication)
        .Field("applicationId", &Node::applicationId)
        .Field("webClientId", &Node::webClientId)
        .Field("androidLeaderboards", &Node::androidLeaderboards)
        .Field("androidAchievements", &Node::androidAchievements)
        .Field("iosLeaderboards", &Node::iosLeaderboards)
        .Field("iosAchievements", &Node::iosAchievements);
}

void RegisterGameServicesTypes(TypeRegistry&) {
    // This contract is marked failsCore; the Apple one below is not.
    ServiceCatalog::Current().AddContract<IGameServicesService>({.failsCore = true});
    // States an explicitly empty list of required services.
    ServiceCatalog::Current().AddService<Android::AndroidGameServicesService>({.required = ServicesOf<>()});
    // Game Center runs only where the configuration names it.
    ServiceCatalog::Current().AddContract<IAppleGameServicesService>({.typeKey = "appleGameServicesServiceType"});
    ServiceCatalog::Current().AddService<GameCenterStandInService>();
    TesterGUI::FoldoutRegistry::Current().Add<GameServicesFoldout>();
}
