#pragma once

// Keeps the list of devices that the player has used lately. The list travels with the cloud save.
namespace UserDeviceInspector {

inline constexpr int MAX_TIME_SINCE_LAST_LOGIN_IN_DAYS = 30;

// Records this device's use, forgets the stale ones, and counts the rest.
int GetLastTimeLoggedDeviceCount();

}  // namespace UserDeviceInspector
