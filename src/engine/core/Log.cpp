/*
 * Takes a line of the log from its writer to stderr, the error count and the listeners. Write
 * shortens concealed texts first, so what it prints and what listeners get is the same shortened
 * text. Listeners run on the main thread, and a line from another thread reaches them through
 * Engine::Post. Without an engine a line is only printed. The concealed texts and the stack
 * describer belong to the process, while listeners and the count belong to the engine's LogState.
 */
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LogState.h"
#include "engine/core/Object.h"

namespace {

// Colour tags are for the console and the log file; a terminal would print them as they are.
std::string WithoutColorTags(std::string_view message) {
    std::string plain;
    plain.reserve(message.size());
    while (!message.empty()) {
        const std::size_t open = message.find('<');
        plain += message.substr(0, open);
        if (open == std::string_view::npos) break;
        message.remove_prefix(open);
        const std::size_t close = message.find('>');
        const bool isTag =
            close != std::string_view::npos && (message.starts_with("<color=") || message.starts_with("</color>"));
        // A '<' that opens no colour tag is copied and stepped over alone, so the loop always
        // moves on: "a < b" stays whole, while "<color=red>Hi</color>" becomes "Hi".
        const std::size_t skipped = isTag ? close + 1 : 1;
        if (!isTag) plain += '<';
        message.remove_prefix(skipped);
    }
    return plain;
}

// Shared by all threads that write, so the lock is held for each read and change of the list.
struct Concealed {
    std::mutex lock;
    std::vector<std::string> secrets;
};

Concealed& ConcealedTexts() {
    static Concealed concealed;
    return concealed;
}

std::string WithoutSecrets(std::string_view message) {
    std::string line(message);
    Concealed& concealed = ConcealedTexts();
    const std::scoped_lock hold(concealed.lock);
    // Each occurrence shrinks to its first six characters and "...", nine in all. The search goes
    // on nine further, behind the replacement, so it cannot find the same place again.
    for (const std::string& secret : concealed.secrets)
        for (std::size_t at = line.find(secret); at != std::string::npos; at = line.find(secret, at + 9))
            line.replace(at, secret.size(), secret.substr(0, 6) + "...");
    return line;
}

void Notify(LogLevel level, std::string_view message) {
    // Walks a copy, so a listener may subscribe or unsubscribe meanwhile; one removed during the
    // walk is still told of this line.
    for (const auto listeners = *Engine::Current().Log().listeners; const auto& [key, listener] : listeners) {
        listener(level, message);
    }
}

}  // namespace

void EngineLog::Conceal(std::string secret) {
    // Texts under eight characters are ignored, so they stay readable in the log.
    if (secret.size() < 8) return;
    Concealed& concealed = ConcealedTexts();
    const std::scoped_lock hold(concealed.lock);
    if (std::ranges::find(concealed.secrets, secret) == concealed.secrets.end())
        concealed.secrets.push_back(std::move(secret));
}

void EngineLog::Write(LogLevel level, std::string_view text) {
    const std::string concealed = WithoutSecrets(text);
    const std::string_view message = concealed;
    if (!Engine::Exists() || level >= Engine::Options().printedLogLevel) {
        constexpr std::array prefixes{"", "warning: ", "error: "};
        // Written by its length: a text from outside may hold a zero byte, which must not cut the line short and
        // run it into the next.
        const std::string line =
            fmt::format("{}{}\n", prefixes[static_cast<std::size_t>(level)], WithoutColorTags(message));
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (!Engine::Exists()) return;
    // Errors that match a listed offline pattern are printed and passed on like others, but do not
    // count.
    if (level == LogLevel::Error && !IsOfflineError(message)) ++Engine::Current().Log().errors;
    if (Engine::IsMainThread()) {
        Notify(level, message);
    } else {
        // The call runs later, when the caller's text may be gone, so it takes its own copy.
        Engine::Post([level, text = std::string(message)] { Notify(level, text); });
    }
}

namespace {

std::atomic<std::string (*)()> stackDescriber = nullptr;

}  // namespace

void EngineLog::SetStackDescriber(std::string (*describe)()) { stackDescriber = describe; }

void EngineLog::Exception(std::string_view where, const std::exception_ptr& error) {
    const std::string message = fmt::format("{}: {}", where, MessageOf(error));
    Error(message);
    if (!Engine::Exists() || !Engine::IsMainThread()) return;
    // Loaded once, so the pointer that is tested is also the one called.
    const auto describe = stackDescriber.load();
    const std::string stack = describe ? describe() : std::string();
    // A copy, so that a listener may unsubscribe while it is told.
    const auto listeners = *Engine::Current().Log().exceptionListeners;
    for (const auto& [key, listener] : listeners) listener(message, stack);
}

Subscription EngineLog::ListenToExceptions(ExceptionListener listener) {
    LogState& log = Engine::Current().Log();
    const int key = log.nextListener++;
    log.exceptionListeners->emplace(key, std::move(listener));
    // Holds the list weakly, so a subscription that ends after the list is gone does nothing. Keys
    // come from one counter for both kinds of listener.
    return Subscription([weak = std::weak_ptr(log.exceptionListeners), key] {
        if (const auto listeners = weak.lock()) listeners->erase(key);
    });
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

namespace {

// Whether the line is the pattern, where each "{}" stands for any text, none too.
bool Fits(std::string_view line, std::string_view pattern) {
    const std::size_t hole = pattern.find("{}");
    if (hole == std::string_view::npos) return line == pattern;
    if (!line.starts_with(pattern.substr(0, hole))) return false;
    const std::string_view rest = pattern.substr(hole + 2);
    // Tries each length for the hole, from none to the rest of the line. For "GET {} failed" and
    // "GET /a failed" the hole is at 4, and the rest fits at 6. The end itself is tried too, so a
    // pattern may end in "{}".
    for (std::size_t at = hole; at <= line.size(); ++at)
        if (Fits(line.substr(at), rest)) return true;
    return false;
}

const std::vector<std::string>& OfflineErrors() {
    // Built once, on first use, from the included text, one pattern a line; empty lines and those
    // starting with '#' are left out.
    static const std::vector<std::string> patterns = [] {
        constexpr std::string_view listed =
#include "engine/core/OfflineErrors.inc"
            ;
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < listed.size();) {
            // The last line may lack a newline: find then gives npos, and min brings it back to
            // the end of the text.
            const std::size_t end = std::min(listed.find('\n', start), listed.size());
            const std::string_view line = listed.substr(start, end - start);
            if (!line.empty() && !line.starts_with('#')) lines.emplace_back(line);
            start = end + 1;
        }
        return lines;
    }();
    return patterns;
}

}  // namespace

bool EngineLog::IsOfflineError(std::string_view line) {
    const std::string plain = WithoutColorTags(line);
    return std::ranges::any_of(OfflineErrors(), [&](const std::string& pattern) { return Fits(plain, pattern); });
}

// An exception_ptr can only be looked into by throwing it again and catching it. A null one gives
// an empty text.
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
