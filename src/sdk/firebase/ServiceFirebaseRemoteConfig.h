#pragma once

#include "sdk/firebase/NativeFirebaseRemoteConfig.h"

namespace Helvanta::Firebase {

// The remote parameters of this build: the game's own service plays the phone's remote-configuration library. Each
// fetch is one request for the service's parameter map; an answer that holds no parameter, or none at all, is a
// failed fetch. Offline nothing is asked, and each fetch fails.
class ServiceFirebaseRemoteConfig final : public NativeFirebaseRemoteConfig {
    REFLECTED(ServiceFirebaseRemoteConfig);

    static constexpr std::string_view ParametersUrl = "{service}/remote-parameters";
    static constexpr double TimeoutSeconds = 15;

    // The answer as the phone's library reports a fetch: every parameter, as fetched; nothing for one that is no
    // JSON object of strings.
    static std::optional<FetchData> ReadAnswer(std::string_view body);

private:
    void NativeFetchCall() override;
    Task<> Fetch();
};

}  // namespace Helvanta::Firebase
