#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "framework/log/LogMessageType.h"

class RaycastDispatcher;

// For finding out what takes a tap: logs each one that a dispatcher reports, as an error so that it is never filtered.
class RaycastDispatcherLog : public Component {
    REFLECTED(RaycastDispatcherLog);

private:
    void OnEnable() override;
    void OnDisable() override { _taps.Dispose(); }

    Ref<RaycastDispatcher> _dispatcher;
    std::string _message;
    LogMessageType _logType = LogMessageType::INPUT;
    Subscription _taps;
};
