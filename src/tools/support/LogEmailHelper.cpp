/*
 * Offers two ways to get the log out: one writes the history to a stamped page and passes it to
 * the registered composer, the other packs the last few lines into a mail link. Both read from the
 * engine's one LogHistory. The composer sits in an engine-wide slot, so it has to be set before
 * the first way can send anything.
 */
#include "tools/support/LogEmailHelper.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/ExternalLinks.h"
#include "save/transfer/SaveExportSystem.h"
#include "sdk/core/system/ApplicationPaths.h"
#include "tools/DebugConsoleSettings.h"
#include "tools/support/LogHistory.h"

namespace LogEmailHelper {
namespace {

// Mail programs refuse very long links.
constexpr std::size_t LinesInLink = 10;
constexpr std::size_t LineLengthInLink = 160;

struct Composer {
    NativeComposer send;
};

std::filesystem::path StampedFile(const std::string& prefix, const std::string& ending) {
    const std::filesystem::path cache = Engine::Get<Helvanta::ApplicationPaths>().TemporaryCachePath();
    // A folder that cannot be created raises nothing here; the later write into it fails instead.
    std::error_code reportedByTheWrite;
    std::filesystem::create_directories(cache, reportedByTheWrite);
    // Dots separate the parts of the time because Windows forbids colons in file names.
    return cache / (prefix + DateTime::Now().ToString("yyyy-MM-dd HH.mm.ss") + ending);
}

// A reference, so that SetDefaultEmailAddress changes the settings object itself.
std::string& DefaultAddress() {
    return GameSettings::GetSetting<DebugConsoleSettings>()->ConsoleSettings.DefaultEmailAddress;
}

bool EmailOrOpenLog(const std::filesystem::path& log, const std::string& title) {
    const NativeComposer& send = Engine::Get<Composer>().send;
    if (!send) {
        ExternalLinks::Open(ExternalLinks::FileLink(log));
        return false;
    }
    SupportMail mail{PluginManagerFacade::GetSupportEmail(), title, "Enter text...", {{log, "text/html"}}};
    // If the save cannot be exported, the mail still goes out with the log alone.
    if (const auto save = TryCreateSaveFile()) mail.attachments.push_back({*save, "text"});
    return send(mail);
}

}  // namespace

void SetNativeComposer(NativeComposer composer) { Engine::Get<Composer>().send = std::move(composer); }

void EmailLog(const std::string& emailTitle, const std::function<void(bool)>& resultCallback) {
    bool sent = false;
    try {
        const std::filesystem::path log = StampedFile("log_", ".htm");
        Engine::Get<LogHistory>().ExportHtml(log);
        sent = EmailOrOpenLog(log, emailTitle);
    } catch (const std::exception& error) {
        // The exception ends here, so the callback below still runs, with false.
        BridgeLog::LogWarning(error.what(), LogMessageType::GENERAL);
    }
    if (resultCallback) resultCallback(sent);
}

void EmailLog() {
    const auto& lines = Engine::Get<LogHistory>().Lines();
    std::string body;
    // The min keeps the unsigned subtraction from wrapping round: with 50 lines the loop starts at
    // 40, with 4 lines at 0.
    for (std::size_t i = lines.size() - std::min(lines.size(), LinesInLink); i < lines.size(); ++i) {
        body.append(Strings::Truncate(lines[i].text, LineLengthInLink)).append("\r\n");
    }
    ExternalLinks::Open(ExternalLinks::MailLink(DefaultAddress(), "Lurvan Nights log", body));
}

void SetDefaultEmailAddress(const std::string& address) { DefaultAddress() = address; }

std::optional<std::filesystem::path> TryCreateSaveFile() {
    const std::filesystem::path file = StampedFile("save_", ".dulm");
    return Systems::Get<SaveExportSystem>()->Export(file) ? std::optional(file) : std::nullopt;
}

}  // namespace LogEmailHelper
