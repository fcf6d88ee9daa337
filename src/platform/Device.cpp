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
#include "engine/core/async/Worker.h"
#include "engine/core/codec/Hash.h"

namespace {

// What the system said of its links when last asked. Shared with the question on its way, which may end after the
// engine has gone.
struct Links {
    std::optional<std::chrono::steady_clock::time_point> asked;
    bool up = false;
    bool asking = false;
};

// Neither changes while the game runs, and logins ask for them several times each.
struct Known {
    std::string identifier;
    std::string model;
    std::shared_ptr<Links> links = std::make_shared<Links>();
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

Task<> AskAgain(std::shared_ptr<Links> links) {
    bool up = links->up;
    try {
        up = co_await RunOnWorker([] { return AskTheSystemWhetherAnyLinkIsUp(); });
    } catch (const std::system_error&) {
        // No thread to be had: the frame asks itself.
        up = AskTheSystemWhetherAnyLinkIsUp();
    }
    links->up = up;
    links->asked = std::chrono::steady_clock::now();
    links->asking = false;
}

}  // namespace

bool Device::IsNetworkReachable() {
    // Asking costs the system some 50 us of its calls, and every upload of the save asks. The first answer is waited
    // for; after that an answer holds for a second, and the next is asked for on a worker while the last one still
    // stands, so that the frame does not wait for the system again.
    constexpr auto Lasting = std::chrono::seconds(1);
    const std::shared_ptr<Links>& links = Engine::Get<Known>().links;
    const auto now = std::chrono::steady_clock::now();
    if (!links->asked) {
        links->up = AskTheSystemWhetherAnyLinkIsUp();
        links->asked = now;
    } else if (now - *links->asked >= Lasting && !links->asking) {
        links->asking = true;
        AskAgain(links).Forget();
    }
    return links->up;
}
