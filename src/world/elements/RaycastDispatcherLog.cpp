/*
 * Logs an error, with the node's name and a set message, for each tap its dispatcher reports.
 */
#include "world/elements/RaycastDispatcherLog.h"

#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "world/input/RaycastDispatcher.h"

DESCRIBE(RaycastDispatcherLog) {
    type.Base<Component>()
        .Field("dispatcher", &RaycastDispatcherLog::_dispatcher)
        .Field("message", &RaycastDispatcherLog::_message)
        .Field("logType", &RaycastDispatcherLog::_logType);
}

void RaycastDispatcherLog::OnEnable() {
    // Held in _taps until OnDisable disposes of it, so a disabled component logs nothing.
    _taps = _dispatcher->DispatchRaycastAction.Subscribe(
        [this] { BridgeLog::LogError("Dispatcher object " + Node().Name() + ": " + _message, _logType); });
}
