/*
 * Stores a provider's new state and announces it, with an optional log line first.
 */
#include "sdk/ads/IAdUnitProvider.h"

#include <fmt/format.h>

#include "sdk/ads/AdvertisementsConfigNode.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Advertisements {

void StateEventBase::SetState(AdState state) {
    if (Core::Config().GetConfigNode<AdvertisementsConfigNode>()->debugProviderStateChanges) {
        if (state == _state)
            Log::Info(
                fmt::format("[Advertisements:{}]: warning, state was already {}", ClassName(), Enum::Name(state)));
        else
            Log::Info(fmt::format("[Advertisements:{}]: {} -> setting state {} ", ClassName(), "SetState",
                                  Enum::Name(state)));
    }
    // Stored before the event, so a handler that reads State() sees the new value. A repeated
    // state is announced too: setting Ready twice raises the event twice.
    _state = state;
    _stateChanged(state);
}

}  // namespace Helvanta::Advertisements
