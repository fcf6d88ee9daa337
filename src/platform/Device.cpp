#include "platform/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/codec/Hash.h"

std::string Device::UniqueIdentifier() {
    std::string machine;
    if (!(std::ifstream("/etc/machine-id") >> machine)) machine = std::to_string(gethostid());
    return Hash::Sha256("lurvan:" + machine).substr(0, 32);
}

std::string Device::ModelName() {
    std::string model;
    if (std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
        std::getline(product, model) && !model.empty())
        return model;
    utsname system{};
    return uname(&system) == 0 ? system.machine : "unknown";
}

bool Device::IsNetworkReachable() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* link = first; link; link = link->ifa_next)
        reachable |= (link->ifa_flags & IFF_RUNNING) && !(link->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(first);
    return reachable;
}
