/*
 * Enters the backend's classes, among them login, cloud save, notifications and time, in the type
 * registry that Game::RegisterTypes passes in. This happens at the start, before the first scene
 * loads, so that content can name these classes.
 */
#include "backend/BackendTypes.h"

#include "backend/game/CloudIdStorageSystem.h"
#include "backend/game/DataPointSystem.h"
#include "backend/game/GameCenterServicesSystem.h"
#include "backend/game/NetworkSystem.h"
#include "backend/game/PlayFabDataPointSystem.h"
#include "backend/game/PlayFabLeaderboardSystem.h"
#include "backend/game/PlayFabLoginSystem.h"
#include "backend/game/ScoreSystem.h"
#include "backend/notifications/ALocalNotificationsSystem.h"
#include "backend/notifications/NotificationCheats.h"
#include "backend/notifications/NotificationsSystem.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "backend/plugins/SupportSettings.h"
#include "backend/plugins/redeem/PMRewardForCode.h"
#include "backend/time/BrintWebRequestTimeRequest.h"
#include "backend/time/TimeSystem.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/systems/Systems.h"

// A backend class that content is to name needs its line here, and its header above, because Add
// takes the type itself.
void RegisterBackendTypes(TypeRegistry& types) {
    types.Add<PluginManagerFacade>();
    types.Add<SupportSettings>();
    types.Add<RedeemCodesConfigNode>();
    types.Add<TimeSystem>();
    types.Add<PlayFabLoginSystem>();
    types.Add<GameCenterServicesSystem>();
    types.Add<DataPointSystem>();
    types.Add<CloudIdStorageSystem>();
    types.Add<PlayFabDataPointSystem>();
    types.Add<NetworkSystem>();
    types.Add<PlayfabNetworkSystem>();
    types.Add<PlayFabLeaderboardSystem>();
    types.Add<ScoreSystem>();
    types.Add<BrintWebRequestTimeRequest>();
    // The names are written out in full because the notification classes lie in two namespaces,
    // one with Scripts and one without.
    types.Add<ZizoVuru::Scripts::Notifications::DesktopNotificationsSystem>();
    types.Add<ZizoVuru::Scripts::Notifications::NotificationCheats>();
    types.Add<ZizoVuru::Notifications::NotificationsSystem>();
    // The only type here that goes to Systems as well as to the registry passed in.
    Systems::RegisterSystemType<ZizoVuru::Scripts::Notifications::DesktopNotificationsSystem>();
}
