/*
 * Links are checked against the known schemes and handed to xdg-open in a process of its own, and
 * what came of them is told through two events that the engine keeps. Opened is raised inside Open
 * itself, while a failure is posted to the engine and reaches its listeners later. A detached
 * thread waits for each opener, sharing a lock and a flag with the engine's side so that it posts
 * nothing once that side is destroyed.
 */
#include "platform/ExternalLinks.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"

namespace {

constexpr std::string_view Schemes[] = {"http://", "https://", "mailto:", "file://", "market://"};

// Engine::Get finds its objects by type, so each event needs a type of its own.
struct OpenedLinks : Event<std::string> {};
struct FailedLinks : Event<std::string> {};

// The opener may outlast the game that started it: its thread tells of a failure only while this engine runs.
struct Openers {
    struct Shared {
        std::mutex lock;
        bool engineRuns = true;
    };
    // Each waiting thread holds a reference too, so the lock and flag outlive this object.
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    ExternalLinks::Script script;

    Openers() = default;
    Openers(const Openers&) = delete;
    ~Openers() {
        // Waits for a thread that is just posting a failure; whichever comes later finds the flag
        // down.
        const std::scoped_lock lock(shared->lock);
        shared->engineRuns = false;
    }
};

// From any thread.
void TellFailed(const std::string& url) {
    Engine::Post([url] {
        EngineLog::Warning("Nothing opened " + url);
        ExternalLinks::Failed()(url);
    });
}

// Percent-encodes byte by byte: "a b" becomes "a%20b".
std::string Escape(std::string_view text, std::string_view alsoKept = {}) {
    std::string escaped;
    for (const char c : text) {
        const bool isSafe = Strings::IsAsciiLetter(c) || Strings::IsDigit(c) || Strings::Contains("-._~", {&c, 1});
        if (isSafe || Strings::Contains(alsoKept, {&c, 1})) {
            escaped += c;
        } else {
            // Where char is signed, a byte above 7F would print as a negative number without the
            // cast.
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

bool Launch(std::string url) {
    char program[] = "xdg-open";
    char* const arguments[] = {program, url.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0) return false;
    // It may last as long as the app that it starts, so nothing waits for it but a thread of its own.
    std::thread([child, url = std::move(url), shared = Engine::Get<Openers>().shared] {
        int status = 0;
        // A signal can interrupt the wait. Any other error leaves status at 0, which counts as
        // success below.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        const std::scoped_lock lock(shared->lock);
        if (shared->engineRuns) TellFailed(url);
    }).detach();
    return true;
}

}  // namespace

bool ExternalLinks::Open(const std::string& url) {
    const bool isLink = std::ranges::any_of(Schemes, [&](std::string_view scheme) { return url.starts_with(scheme); });
    if (!isLink) {
        EngineLog::Warning("Could not open " + url);
        return false;
    }
    // On a simulated clock the first test stops here, and no process is started.
    if (!Engine::Options().simulatedClock && !Launch(url)) {
        TellFailed(url);
        return false;
    }
    Opened()(url);
    if (Engine::Options().simulatedClock && !Scripted().linksOpen) TellFailed(url);
    return true;
}

Event<std::string>& ExternalLinks::Opened() { return Engine::Get<OpenedLinks>(); }
Event<std::string>& ExternalLinks::Failed() { return Engine::Get<FailedLinks>(); }
ExternalLinks::Script& ExternalLinks::Scripted() { return Engine::Get<Openers>().script; }

std::string ExternalLinks::MailLink(std::string_view toAddress, std::string_view subject, std::string_view body) {
    // Escaping keeps an "&" in the subject from starting another field: it becomes "%26".
    return fmt::format("mailto:{}?subject={}&body={}", Escape(toAddress, "@+"), Escape(subject), Escape(body));
}

std::string ExternalLinks::FileLink(const std::filesystem::path& file) {
    return "file://" + Escape(std::filesystem::absolute(file).string(), "/");
}
