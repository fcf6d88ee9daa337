#include "sdk/firebase/ServiceFirebaseRemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/core/info/BuildInfo.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Firebase {

DESCRIBE(ServiceFirebaseRemoteConfig) { type.Base<NativeFirebaseRemoteConfig>(); }

std::optional<FetchData> ServiceFirebaseRemoteConfig::ReadAnswer(std::string_view body) {
    if (JsonNestsDeeper(body, MostJsonDepth)) return std::nullopt;
    const nlohmann::json parameters = nlohmann::json::parse(body, nullptr, false);
    if (!parameters.is_object()) return std::nullopt;
    FetchData data{.Fetched = true};
    for (const auto& [key, value] : parameters.items()) {
        if (!value.is_string()) return std::nullopt;
        data.ChangedEntries.emplace_back(key, value.get<std::string>());
        data.ChangedKeys.push_back(key);
    }
    return data;
}

FetchData ServiceFirebaseRemoteConfig::BuildDefaults() {
    const std::string key = "ACTUAL_VERSION_ON_APPSTORE";
    return {.Fetched = false, .ChangedEntries = {{key, BuildInfo::BuildVersion()}}, .ChangedKeys = {key}};
}

void ServiceFirebaseRemoteConfig::OnInitialize() {
    OnInitializeSucceeded();
    if (!IsRemoteConfigLoaded()) OnValuesUpdated(BuildDefaults());
}

void ServiceFirebaseRemoteConfig::NativeFetchCall() { Fetch().Forget(); }

Task<> ServiceFirebaseRemoteConfig::Fetch() {
    const std::string url = Engine::Get<ServiceAddress>().Expand(ParametersUrl);
    // A run without the service is a phone that never gets a connection: its fetch fails, as the phone's library
    // answers every fetch, and every reader keeps what it has. Nobody is left waiting for an answer that never comes.
    if (url.empty()) {
        co_await NextFrame();
        OnFetchFailed("No service to fetch the remote parameters from");
        co_return;
    }
    const HttpResponse answer = co_await Http::Send({.url = url, .timeoutSeconds = TimeoutSeconds, .secureOnly = true});
    // A service that answers with a status is there, and refuses: that is its fault. One that cannot be reached is a
    // phone without a connection.
    if (!answer.Succeeded()) {
        OnFetchFailed(answer.failure == HttpResponse::Failure::None
                          ? "The service refused the remote parameters: " + answer.error
                          : "The remote parameters did not arrive: " + answer.error);
        co_return;
    }
    std::optional<FetchData> data = ReadAnswer(answer.body);
    if (!data) {
        OnFetchFailed("The remote parameters are no JSON object of strings");
        co_return;
    }
    OnFetchSucceeded(std::move(*data));
}

}  // namespace Helvanta::Firebase
