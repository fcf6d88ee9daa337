#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/core/Strings.h"
#include "sdk/core/log/Severity.h"

class Object;

namespace Helvanta {

// What a message may carry besides its text: Log::Info({.priority = 5}, "...").
struct LogOptions {
    unsigned priority = 0;
    const Object* context = nullptr;
};

// The SDK's log. Each output filters by severity, and by category: the namespaces and class of whoever writes.
// Formats are filled and builders are run only when some output will show the message. Safe from any thread.
class Log {
public:
    // A text, or a function that builds one, together with the place it comes from. Valid for one call.
    class Message {
    public:
        template <class Source>
        Message(const Source& source, std::source_location caller = std::source_location::current()) : _caller(caller) {
            if constexpr (std::is_invocable_v<const Source&>) {
                _build = [&source] { return std::string(source()); };
            } else {
                _text = source;
            }
        }

        std::string Text() const { return _build ? _build() : std::string(_text); }
        const std::source_location& Caller() const { return _caller; }

    private:
        std::string_view _text;
        std::function<std::string()> _build;
        std::source_location _caller;
    };

    static void Write(Severity severity, LogOptions options, const Message& message);

    static void Info(const Message& message) { Write(Severity::Info, {}, message); }
    static void Warning(const Message& message) { Write(Severity::Warning, {}, message); }
    static void Error(const Message& message) { Write(Severity::Error, {}, message); }
    static void Info(LogOptions options, const Message& message) { Write(Severity::Info, options, message); }
    static void Warning(LogOptions options, const Message& message) { Write(Severity::Warning, options, message); }
    static void Error(LogOptions options, const Message& message) { Write(Severity::Error, options, message); }

    // Formats are those of Strings::Format: "{0} took {1:F2} s".
    template <class... Args>
    static void WriteFormat(Severity severity, LogOptions options, const Message& format, const Args&... arguments) {
        Write(severity, options, {[&] { return Strings::Format(format.Text(), arguments...); }, format.Caller()});
    }
    template <class... Args>
    static void InfoFormat(const Message& format, const Args&... arguments) {
        WriteFormat(Severity::Info, {}, format, arguments...);
    }
    template <class... Args>
    static void WarningFormat(const Message& format, const Args&... arguments) {
        WriteFormat(Severity::Warning, {}, format, arguments...);
    }
    template <class... Args>
    static void ErrorFormat(const Message& format, const Args&... arguments) {
        WriteFormat(Severity::Error, {}, format, arguments...);
    }

    // Whether the default output would show such a message from the caller. To change the outputs, see Logger.h.
    static bool CanDisplayLog(Severity severity, unsigned priority = 0,
                              std::source_location caller = std::source_location::current());
};

}  // namespace Helvanta
