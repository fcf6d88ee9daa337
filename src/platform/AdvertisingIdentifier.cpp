#include "platform/AdvertisingIdentifier.h"

#include <fmt/format.h>

#include <fstream>
#include <random>

#include "engine/core/Engine.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* IdFile = "advertising-id";
constexpr const char* LimitFile = "advertising-id-limited";

// Without a data folder (a save in memory) it lasts for the run.
struct Known {
    std::string id;
    std::optional<bool> limited;
};

fs::path InFolder(const char* name) {
    const fs::path& folder = Engine::Options().dataFolder;
    return folder.empty() ? fs::path() : folder / name;
}

std::string MakeId() {
    std::random_device entropy;
    std::uniform_int_distribution<unsigned> hex(0, 15);
    std::string id;
    for (const int length : {8, 4, 4, 4, 12}) {
        if (!id.empty()) id += '-';
        for (int i = 0; i < length; ++i) id += "0123456789abcdef"[hex(entropy)];
    }
    return id;
}

const std::string& InstallId() {
    std::string& id = Engine::Get<Known>().id;
    if (!id.empty()) return id;
    const fs::path file = InFolder(IdFile);
    if (!file.empty()) std::ifstream(file) >> id;
    if (id.size() == AdvertisingIdentifier::Zeros.size()) return id;
    id = MakeId();
    if (!file.empty()) std::ofstream(file) << id << '\n';
    return id;
}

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
