#pragma once

#include "sdk/privacy/UsercentricsConsentView.h"

namespace Helvanta::Privacy::Usercentrics {

// This build's consent platform: an in-game dialog that asks once and remembers the answer in the device's store.
// The first layer asks to accept all services or only the necessary; the second shows what was chosen and lets the
// player keep it, or allow all where only the necessary is allowed, or withdraw where all is. Keep stays in its place
// on both. What the player allows
// for ads also decides whether the device limits ad tracking, which zeroes its advertising identifier.
class ConsentDialogPlatform final : public UsercentricsNativeProxyWrapper {
    REFLECTED(ConsentDialogPlatform);

    // The services the platform asks about: analytics, and its side that personalises ads.
    static constexpr std::string_view AnalyticsService = "61tAfbizU04W-P";
    static constexpr std::string_view AdvertisingService = "UmuBnD-wqrpuRx";
    static constexpr std::string_view ChoiceKey = "consent_platform_choice";
    // The game's argument for a device on which the player has already accepted all.
    static constexpr std::string_view GivenArgument = "--consent-given";

    void ShowFirstLayerIfNeeded(Callback callback) override;
    void ShowSecondLayer(Callback callback) override;
    void ReinitializeConsent() override;

    // What the player chose, if anything.
    static std::optional<UsercentricsConsentResult> StoredChoice();
    static void Choose(bool grantAll);

private:
    void Ask(Callback callback, bool management);
};

}  // namespace Helvanta::Privacy::Usercentrics
