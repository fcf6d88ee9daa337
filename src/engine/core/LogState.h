#pragma once

#include <atomic>
#include <map>
#include <memory>

#include "engine/core/Log.h"

// What EngineLog keeps per engine. It is no slot, because slots log while they are torn down and workers log too.
struct LogState {
    std::atomic<int> errors = 0;
    std::shared_ptr<std::map<int, EngineLog::Listener>> listeners =
        std::make_shared<std::map<int, EngineLog::Listener>>();
    int nextListener = 0;
    std::shared_ptr<std::map<int, EngineLog::ExceptionListener>> exceptionListeners =
        std::make_shared<std::map<int, EngineLog::ExceptionListener>>();
};
