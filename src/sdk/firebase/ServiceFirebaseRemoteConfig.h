#pragma once

#include "sdk/firebase/NativeFirebaseRemoteConfig.h"

namespace Helvanta::Firebase {

// The remote parameters of this build: the game's own service plays the phone's remote-configuration library. Each
// fetch is one request for the service's parameter map; an answer that holds no parameter, or none at all, is a
// failed fetch. Offline nothing is asked, and each fetch fails. As the phone's library does with the defaults a
// build carries, the parameters of this build are active from the start until a fetch brings the service's own: the
// store version is the build's, so a game that never reaches the service is not taken for one in the store's review.
class ServiceFirebaseRemoteConfig final : public NativeFirebaseRemoteConfig {
    REFLECTED(ServiceFirebaseRemoteConfig);

    static constexpr std::string_view ParametersUrl = "{service}/remote-parameters";
    static constexpr double TimeoutSeconds = 15;

    // The answer as the phone's library reports a fetch: every parameter, as fetched; nothing for one that is no
    // JSON object of strings.
    static std::optional<FetchData> ReadAnswer(std::string_view body);

    // The parameters this build carries, active until the first fetch that brings any.
    static FetchData BuildDefaults();

private:
    void OnInitialize() override;
    void NativeFetchCall() override;
    Task<> Fetch();
};

}  // namespace Helvanta::Firebase
