#include "engine/core/Log.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/LogState.h"
#include "engine/core/Object.h"

namespace {

void Notify(LogLevel level, std::string_view message) {
    for (const auto listeners = *Engine::Current().Log().listeners; const auto& [key, listener] : listeners) {
        listener(level, message);
    }
}

}  // namespace

void EngineLog::Write(LogLevel level, std::string_view message) {
    if (!Engine::Exists() || level >= Engine::Options().printedLogLevel) {
        constexpr std::array prefixes{"", "warning: ", "error: "};
        std::fputs(fmt::format("{}{}\n", prefixes[static_cast<std::size_t>(level)], message).c_str(), stderr);
    }
    if (!Engine::Exists()) return;
    if (level == LogLevel::Error) ++Engine::Current().Log().errors;
    if (Engine::IsMainThread()) {
        Notify(level, message);
    } else {
        Engine::Post([level, text = std::string(message)] { Notify(level, text); });
    }
}

void EngineLog::Exception(std::string_view where, const std::exception_ptr& error) {
    Error(fmt::format("{}: {}", where, MessageOf(error)));
}

void EngineLog::Exception(const Object& where, const std::exception_ptr& error) { Exception(where.ToString(), error); }

Subscription EngineLog::Listen(Listener listener) {
    LogState& log = Engine::Current().Log();
    const int key = log.nextListener++;
    log.listeners->emplace(key, std::move(listener));
    return Subscription([weak = std::weak_ptr(log.listeners), key] {
        if (const auto listeners = weak.lock()) listeners->erase(key);
    });
}

int EngineLog::ErrorCount() { return Engine::Current().Log().errors; }

std::string MessageOf(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
    return {};
}
