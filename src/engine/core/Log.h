#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Subscription.h"

class Object;

enum class LogLevel { Info, Warning, Error };

// The log that every other log ends in: standard error, and whoever listens. Safe to write from any thread.
class EngineLog {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Exception(std::string_view where, const std::exception_ptr& error = std::current_exception());
    static void Exception(const Object& where, const std::exception_ptr& error = std::current_exception());

    // Listeners are called on the main thread.
    static Subscription Listen(Listener listener);
    // Hears each exception that EngineLog::Exception logs, with the stack where it was caught when a stack describer
    // is set. On the main thread, after the line itself.
    using ExceptionListener = std::function<void(std::string_view message, std::string_view stack)>;
    static Subscription ListenToExceptions(ExceptionListener listener);
    // How a stack is described; the crash handler of the platform sets it. Lasts for the process.
    static void SetStackDescriber(std::string (*describe)());
    // Error lines since the engine started, but those that IsOfflineError takes.
    static int ErrorCount();
    // Whether the line is one of the errors that a sound start without the game's service writes, its remote
    // parameters that cannot arrive, say: no fault of the game, though an error where it is written. The lines are
    // those of engine/core/OfflineErrors.txt, which the scripts that read the log go by as well. Colour tags do not
    // count.
    static bool IsOfflineError(std::string_view line);
    // A text that must never reach a log or its listeners, such as an id that a login sends on its own: from now on
    // for the process, lines show only its first six characters. Texts shorter than eight are not taken.
    static void Conceal(std::string secret);
};

// The message of a caught exception.
std::string MessageOf(const std::exception_ptr& error);

// Runs the call; what escapes it is logged under `where` (a text or an Object). False if something did.
template <class Where, class Call>
bool Guarded(const Where& where, Call&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        EngineLog::Exception(where);
        return false;
    }
}
