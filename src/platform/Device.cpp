#include "platform/Device.h"

#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/codec/Hash.h"

namespace {

// Neither changes while the game runs, and logins ask for them several times each.
struct Known {
    std::string identifier;
    std::string model;
    // Whether a link was up when last asked.
    std::optional<std::chrono::steady_clock::time_point> linksAsked;
    bool linksUp = false;
};

}  // namespace

// A phone gives each of its users, and each game, an id of its own. Here the game of one user on one computer is its
// data folder: two people sharing a computer, or two profiles of one person, are two devices, and neither logs in to
// the other's account with the device's own login.
std::string Device::UniqueIdentifier() {
    std::string& identifier = Engine::Get<Known>().identifier;
    if (!identifier.empty()) return identifier;
    std::string machine;
    if (!(std::ifstream("/etc/machine-id") >> machine)) machine = std::to_string(gethostid());
    std::error_code unknown;
    const std::filesystem::path& folder = Engine::Options().dataFolder;
    // By its full name, which stays the same once the folder exists.
    const std::filesystem::path install =
        folder.empty() ? folder
                       : std::filesystem::weakly_canonical(std::filesystem::absolute(folder, unknown), unknown);
    identifier = Hash::Sha256(fmt::format("lurvan:{}:{}:{}", machine, getuid(), install.string())).substr(0, 32);
    // The device's own login sends nothing else, so the id is as good as a password for the device's account.
    EngineLog::Conceal(identifier);
    return identifier;
}

std::string Device::ModelName() {
    // The machine does not change while the game runs; every login sends it.
    static const std::string name = [] {
        std::string model;
        if (std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
            std::getline(product, model) && !model.empty())
            return model;
        utsname system{};
        return std::string(uname(&system) == 0 ? system.machine : "unknown");
    }();
    return name;
}

namespace {

bool AskTheSystemWhetherAnyLinkIsUp() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* link = first; link; link = link->ifa_next)
        reachable |= (link->ifa_flags & IFF_RUNNING) && !(link->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(first);
    return reachable;
}

}  // namespace

bool Device::IsNetworkReachable() {
    // Asking costs the system some 50 us, and every upload of the save asks: an answer holds for a second.
    constexpr auto Lasting = std::chrono::seconds(1);
    Known& known = Engine::Get<Known>();
    const auto now = std::chrono::steady_clock::now();
    if (!known.linksAsked || now - *known.linksAsked >= Lasting) {
        known.linksUp = AskTheSystemWhetherAnyLinkIsUp();
        known.linksAsked = now;
    }
    return known.linksUp;
}
