#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SupportMail {
    struct Attachment {
        std::filesystem::path file;
        std::string mimeType;
    };

    std::string toAddress;
    std::string subject;
    std::string body;
    std::vector<Attachment> attachments;
};

// Sends the log and the save to support.
namespace LogEmailHelper {

// A phone's own mail composer; it answers whether it took the mail. A desktop has none that takes attachments.
using NativeComposer = std::function<bool(const SupportMail&)>;
void SetNativeComposer(NativeComposer composer);

// Exports the log and hands it, with the save, to the native composer. Without one it opens the log in the system's
// viewer. The callback runs once, with true only if a mail was handed over.
void EmailLog(const std::string& emailTitle, const std::function<void(bool)>& resultCallback);

// The fallback: a mail link to the console's default address, with the end of the log as its text.
void EmailLog();
void SetDefaultEmailAddress(const std::string& address);

// Exports the save to the cache folder; nothing if that fails.
std::optional<std::filesystem::path> TryCreateSaveFile();

}  // namespace LogEmailHelper
