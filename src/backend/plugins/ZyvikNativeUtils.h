#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace Monetization {

// Two to four dot-separated non-negative whole numbers. A missing part counts as lower than any present one, so 1.2
// is lower than 1.2.0. The empty version, of a store that names none, is 0.0.
struct AppVersion {
    std::vector<int> parts{0, 0};

    // Throws std::invalid_argument for any other text.
    static AppVersion Parse(std::string_view text);
    std::string ToString() const;
    auto operator<=>(const AppVersion&) const = default;
};

// What the game asks of the device beside the plug-ins: its advertising id, the install id the maker's services know
// the player by, and the app's version against the store's newest.
namespace ZyvikNativeUtils {

std::string GetAdvertisingId();
// 32 lower-case hex digits.
std::string GetTarnwelId();
std::string CreateMD5(std::string_view text);
std::vector<std::string> SplitWithoutEmpty(std::string_view text, char separator);
std::string GetAppVersionString();
AppVersion GetAppVersion();
// From the remote parameters. A version that is missing or no version is 0.0, with a warning.
AppVersion GetActualVersionOnAppStore();
bool DoIHaveNewestVersion();
// The app is newer than the store's newest: a build the store has not published yet.
bool IsInReview();
void OpenSubscriptionManagementScreen(std::string_view iapKey);

}  // namespace ZyvikNativeUtils

}  // namespace Monetization
