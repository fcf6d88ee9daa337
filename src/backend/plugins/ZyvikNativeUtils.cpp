#include "backend/plugins/ZyvikNativeUtils.h"

#include <fmt/format.h>

#include <charconv>

#include "backend/plugins/SupportSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/codec/Hash.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "platform/AdvertisingIdentifier.h"
#include "platform/ExternalLinks.h"
#include "sdk/core/Core.h"
#include "sdk/core/info/ApplicationMetadataService.h"
#include "sdk/core/info/BuildInfo.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"

namespace Monetization {

namespace {

constexpr std::string_view StoreVersionKey = "ACTUAL_VERSION_ON_APPSTORE";

// The last id the device gave; only what a failing question is answered with.
struct LastAdvertisingId {
    std::string value;
};

std::string ApplicationIdentifier() {
    const Ref<Helvanta::IApplicationMetadataService> metadata =
        Core::GetService<Helvanta::IApplicationMetadataService>();
    return metadata ? metadata->StoreApplicationIdentifier() : std::string();
}

}  // namespace

AppVersion AppVersion::Parse(std::string_view text) {
    AppVersion version{{}};
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find('.', start), text.size());
        int part = 0;
        const std::string_view digits = text.substr(start, end - start);
        const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), part);
        if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size() || digits[0] == '-')
            throw std::invalid_argument(fmt::format("'{}' is no version", text));
        version.parts.push_back(part);
        if (end == text.size()) break;
        start = end + 1;
    }
    if (version.parts.size() < 2 || version.parts.size() > 4)
        throw std::invalid_argument(fmt::format("'{}' is no version", text));
    return version;
}

std::string AppVersion::ToString() const { return fmt::format("{}", fmt::join(parts, ".")); }

namespace ZyvikNativeUtils {

// The activity's own call reads the device's id, which the player's answer in the game's privacy settings leaves
// alone: the redeem codes' install id is made of it, and must stay one id for one install.
std::string GetAdvertisingId() {
    std::string& last = Engine::Get<LastAdvertisingId>().value;
    try {
        last = AdvertisingIdentifier::DeviceId();
        BridgeLog::Log("GetAdvertisingId is " + last);
    } catch (const std::exception& error) {
        BridgeLog::LogError("GetAdvertisingId ERROR!");
    }
    BridgeLog::Log("ADVERTISING_ID=" + last);
    return last;
}

std::string CreateMD5(std::string_view text) { return Hash::Md5(text); }

std::vector<std::string> SplitWithoutEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string GetTarnwelId() {
    const std::string bundle = ApplicationIdentifier();
    const std::string inner = CreateMD5(bundle + GetAdvertisingId());
    const std::vector<std::string> pieces = SplitWithoutEmpty(bundle, '.');
    const std::string prefix = pieces.size() > 1 ? pieces[0] + "." + pieces[1] : bundle;
    return CreateMD5(prefix + inner);
}

std::string GetAppVersionString() { return Helvanta::BuildInfo::BuildVersion(); }

AppVersion GetAppVersion() { return AppVersion::Parse(GetAppVersionString()); }

// A store version that cannot be read must not stop the game from starting, nor keep it from asking for ratings.
AppVersion GetActualVersionOnAppStore() {
    const Ref<Helvanta::Firebase::IFirebaseRemoteConfigService> remote =
        Core::GetService<Helvanta::Firebase::IFirebaseRemoteConfigService>();
    std::string text;
    if (remote) {
        const auto& parameters = remote->RemoteConfig();
        if (const auto found = parameters.find(std::string(StoreVersionKey)); found != parameters.end())
            text = found->second;
    }
    if (text.empty()) {
        BridgeLog::LogWarning("There is no ACTUAL_VERSION_ON_APPSTORE found in remote config");
        return {};
    }
    try {
        return AppVersion::Parse(text);
    } catch (const std::invalid_argument& error) {
        BridgeLog::LogWarning(fmt::format("ACTUAL_VERSION_ON_APPSTORE is taken as absent: {}", error.what()));
        return {};
    }
}

bool DoIHaveNewestVersion() { return GetAppVersion() >= GetActualVersionOnAppStore(); }

bool IsInReview() { return GetAppVersion() > GetActualVersionOnAppStore(); }

void OpenSubscriptionManagementScreen(std::string_view) {
    ExternalLinks::Open(GameSettings::GetSetting<SupportSettings>()->SubscriptionsPage);
}

}  // namespace ZyvikNativeUtils

}  // namespace Monetization
