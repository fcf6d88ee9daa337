#pragma once

#include <string>
#include <string_view>

// The device's advertising identifier: an id made at random once per install and kept in the data folder, and the
// device's setting that limits ad tracking, which the player's consent decides here. A limited device gives zeros.
namespace AdvertisingIdentifier {

inline constexpr std::string_view Zeros = "00000000-0000-0000-0000-000000000000";

struct Info {
    std::string id;
    bool limitAdTracking = false;
};

Info Read();
// The install's id whatever the limit: what the maker's own services know the install by, which a change of the
// player's answer must not turn into another install.
std::string DeviceId();
void SetLimitAdTracking(bool limited);

}  // namespace AdvertisingIdentifier
