/*
 * Overrides the selector settings of one ad unit with values from Firebase Remote Config.
 * ImportConfig finds the unit's settings by result type, then fetches at once or when the remote
 * config service reports that it is initialised. The answer is moved to the main thread, where
 * Apply writes the values that are present and usable and leaves the rest as they were. A waiting
 * flag is true from the start of an import until the fetch has been applied or has failed.
 */
#include "sdk/ads/selectors/ZyvikFirebaseConfigurationImporter.h"

#include <fmt/format.h>

#include <optional>

#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"
#include "sdk/ads/AdResults.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ThreadUtility.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"

namespace Helvanta::Advertisements::Selectors {

namespace {

constexpr const char* ClassName = "ZyvikFirebaseConfigurationImporter`1";

using Values = std::map<std::string, std::string>;

std::optional<std::string> Find(const Values& values, const char* key) {
    // The banner has no key for possibleFirst, and looking up a null pointer would build a
    // std::string from null, which is undefined behaviour.
    if (!key) return std::nullopt;
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

// The first key wins whenever it is there, even with a value that does not parse.
std::optional<int> ReadInt(const Values& values, const char* first, const char* second) {
    std::optional<std::string> text = Find(values, first);
    if (!text) text = Find(values, second);
    return text ? NumberFormat::TryParseInt(*text) : std::nullopt;
}

}  // namespace

// The tables are static, so the returned pointer stays valid. A result type without a table gives
// null, and Apply then changes no setting.
const ZyvikFirebaseConfigurationImporter::Keys* ZyvikFirebaseConfigurationImporter::KeysOfUnit() const {
    // The entries are matched to the fields of Keys by position, so their order must follow that
    // struct.
    static constexpr Keys Interstitial{"CpInterstitialPossibleFirst", "CPInterstitialMaxNumber",
                                       "XpigInterstitialMaxNumber",   "CPInterstitialInterval",
                                       "XpigInterstitialInterval",    "MediationInterstitialRevenueThreshold"};
    static constexpr Keys Rewarded{"CpRewardedPossibleFirst", "CPRewardedMaxNumber",
                                   "XpigRewardedMaxNumber",   "CPRewardedInterval",
                                   "XpigRewardedInterval",    "MediationRewardedRevenueThreshold"};
    static constexpr Keys Banner{nullptr,
                                 "CPBannerMaxNumber",
                                 "XpigBannerMaxNumber",
                                 "CPBannerInterval",
                                 "XpigBannerInterval",
                                 "MediationBannerRevenueThreshold"};
    if (_resultType == AdResultTypes::Interstitial) return &Interstitial;
    if (_resultType == AdResultTypes::Rewarded) return &Rewarded;
    if (_resultType == AdResultTypes::Banner) return &Banner;
    return nullptr;
}

// The service found here may be null; the overload below then stores the settings and returns
// without fetching.
void ZyvikFirebaseConfigurationImporter::ImportConfig(std::shared_ptr<ZyvikSelectorConfigNode> configNode) {
    ImportConfig(std::move(configNode), Core::GetService<Firebase::IFirebaseRemoteConfigService>());
}

void ZyvikFirebaseConfigurationImporter::ImportConfig(std::shared_ptr<ZyvikSelectorConfigNode> configNode,
                                                      Ref<Firebase::IFirebaseRemoteConfigService> service) {
    _configNode = std::move(configNode);
    _adUnitConfig = _configNode ? _configNode->ConfigFor(_resultType) : nullptr;
    // This return and the one for a missing service come before the waiting flag is set, so nobody
    // waits for a fetch that was not started.
    if (!_adUnitConfig) return Log::Info(fmt::format("[{}] AdUnitConfig is null.", ClassName));
    _service = service;
    if (!service) return;
    // Set before Fetch, because an answer that arrives during that call clears the flag, and
    // setting it afterwards would leave it true.
    _isWaitingForFirebaseConfig = true;
    if (service->IsRemoteConfigInitialized()) return Fetch(*service);
    // The subscription is kept in a member so that it lasts until the service is ready. The
    // service is checked again when the event comes, since it may be gone by then.
    _initialized = service->FirebaseRemoteConfigInitializedSuccessful().Subscribe([this] {
        if (_service) Fetch(*_service);
    });
}

void ZyvikFirebaseConfigurationImporter::Fetch(Firebase::IFirebaseRemoteConfigService& service) {
    // The answers may come on another thread; the selector reads the settings on the main one, so they are written
    // there.
    const Ref<ZyvikFirebaseConfigurationImporter> self(this);
    service.FetchRemoteConfig(
        [self](const Values& values) {
            // The values are copied into the task, because the reference belongs to the fetch
            // callback and the task may run after that has returned.
            Utility::ThreadUtility::ExecuteOnMainThread([self, values] {
                if (self) self->Apply(values);
            });
        },
        [self] {
            Utility::ThreadUtility::ExecuteOnMainThread([self] {
                // A failed fetch only ends the waiting; the settings keep the values they had.
                if (self) self->_isWaitingForFirebaseConfig = false;
            });
        });
}

void ZyvikFirebaseConfigurationImporter::Apply(const Values& values) {
    Log::Info(fmt::format("[{}] RemoteConfig fetched.", ClassName));
    const Keys* keys = KeysOfUnit();
    if (keys && _adUnitConfig) {
        // Case does not matter: "true" and "True" both give true. Any other text that is present,
        // such as "1" or "yes", gives false, and only a missing key leaves the setting alone.
        if (const auto possibleFirst = Find(values, keys->possibleFirst))
            _adUnitConfig->crossPromoPossibleFirst = Strings::ToUpper(*possibleFirst) == "TRUE";
        // If the first key holds "abc" and the alternative holds "5", nothing is parsed and the
        // old number stays; the 5 is used only when the first key is absent.
        if (const auto maxNumber = ReadInt(values, keys->maxNumber, keys->maxNumberAlternative))
            _adUnitConfig->crossPromoMaxNumber = *maxNumber;
        if (const auto interval = ReadInt(values, keys->interval, keys->intervalAlternative)) {
            _adUnitConfig->cpAdInterval = *interval;
            Log::Info(fmt::format("[{}] CrossPromoAdInterval set from firebase for {} {}.", ClassName, _resultType,
                                  *interval));
        }
        if (const auto threshold = Find(values, keys->revenueThreshold)) {
            // Text that is not a number leaves the old threshold in place.
            if (const auto parsed = NumberFormat::TryParseDouble(*threshold)) _adUnitConfig->revenueThreshold = *parsed;
        }
    }
    // Cleared last, so whoever sees the waiting end finds all settings written. It is also cleared
    // when there was no table of keys or no settings to fill.
    _isWaitingForFirebaseConfig = false;
}

}  // namespace Helvanta::Advertisements::Selectors
