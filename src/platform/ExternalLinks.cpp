#include "platform/ExternalLinks.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"

namespace {

constexpr std::string_view Schemes[] = {"http://", "https://", "mailto:", "file://"};

struct OpenedLinks : Event<std::string> {};

std::string Escape(std::string_view text, std::string_view alsoKept = {}) {
    std::string escaped;
    for (const char c : text) {
        const bool isSafe = Strings::IsAsciiLetter(c) || Strings::IsDigit(c) || Strings::Contains("-._~", {&c, 1});
        if (isSafe || Strings::Contains(alsoKept, {&c, 1})) {
            escaped += c;
        } else {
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
    // It may last as long as the app that it starts.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool ExternalLinks::Open(const std::string& url) {
    const bool isLink = std::ranges::any_of(Schemes, [&](std::string_view scheme) { return url.starts_with(scheme); });
    if (!isLink || !(Engine::Options().simulatedClock || Launch(url))) {
        EngineLog::Warning("Could not open " + url);
        return false;
    }
    Opened()(url);
    return true;
}

Event<std::string>& ExternalLinks::Opened() { return Engine::Get<OpenedLinks>(); }

std::string ExternalLinks::MailLink(std::string_view toAddress, std::string_view subject, std::string_view body) {
    return fmt::format("mailto:{}?subject={}&body={}", Escape(toAddress, "@+"), Escape(subject), Escape(body));
}

std::string ExternalLinks::FileLink(const std::filesystem::path& file) {
    return "file://" + Escape(std::filesystem::absolute(file).string(), "/");
}
