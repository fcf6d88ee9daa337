/*
 * Answers with the install's id or with zeros, depending on the tracking limit. Id and limit are
 * read on first use and then held in Known, so later calls do not go back to the files.
 */
#include "platform/AdvertisingIdentifier.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "platform/InstallIdentifier.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* IdFile = "advertising-id";
constexpr const char* LimitFile = "advertising-id-limited";

// Without a data folder (a save in memory) it lasts for the run.
struct Known {
    std::string id;
    // Empty until the setting has been looked up, which keeps "not read yet" apart from false.
    std::optional<bool> limited;
};

fs::path InFolder(const char* name) {
    const fs::path& folder = Engine::Options().dataFolder;
    return folder.empty() ? fs::path() : folder / name;
}

const std::string& InstallId() {
    std::string& id = Engine::Get<Known>().id;
    if (id.empty()) id = InstallIdentifier::Read(IdFile);
    return id;
}

// The mere existence of the file means limited; its content is not read.
bool Limited() {
    std::optional<bool>& limited = Engine::Get<Known>().limited;
    if (!limited) limited = !InFolder(LimitFile).empty() && fs::exists(InFolder(LimitFile));
    return *limited;
}

}  // namespace

AdvertisingIdentifier::Info AdvertisingIdentifier::Read() {
    const bool limited = Limited();
    return {limited ? std::string(Zeros) : InstallId(), limited};
}

std::string AdvertisingIdentifier::DeviceId() { return InstallId(); }

void AdvertisingIdentifier::SetLimitAdTracking(bool limited) {
    // Set before the folder check, so that the answer holds for this run even when nothing can be
    // written.
    Engine::Get<Known>().limited = limited;
    const fs::path file = InFolder(LimitFile);
    if (file.empty()) return;
    std::error_code ignored;
    if (limited) {
        std::ofstream(file) << "1\n";
    } else {
        fs::remove(file, ignored);
    }
}
