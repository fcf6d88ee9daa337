/*
 * Answers the game's attribution calls locally and writes what they report to the AnalyticsJournal
 * under the AppsFlyer outlet. InitSdk only keeps the callbacks; StartSdk later reports a fixed
 * conversion result through one of them. That result is JSON text, which
 * CallbackStringToDictionary turns into parameters. The plugin's id lives in the KeyValueStore, so
 * it stays the same between runs once saved.
 */
#include "platform/analytics/AppsFlyerPlugin.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/analytics/AnalyticsJournal.h"

namespace {

constexpr std::string_view IdKey = "AppsFlyerPluginId";

AnalyticsParameters Journaled(const AppsFlyerPlugin::Parameters& parameters) {
    AnalyticsParameters journaled;
    for (const auto& [key, value] : parameters) journaled.emplace_back(key, value);
    return journaled;
}

}  // namespace

void AppsFlyerPlugin::InitSdk(std::string_view devKey, std::string_view appId,
                              std::function<void(std::string)> conversionSuccess,
                              std::function<void(std::string)> conversionFail) {
    // The developer key is the project's credential: it is neither logged nor recorded.
    if (devKey.empty()) EngineLog::Warning("AppsFlyer starts without a developer key.");
    (void)appId;
    _conversionSuccess = std::move(conversionSuccess);
    _conversionFail = std::move(conversionFail);
}

void AppsFlyerPlugin::StartSdk() {
    // The flag is set and its old value tested in one step, so only the first call reports a
    // conversion.
    if (std::exchange(_started, true)) return;
    // Posted so that the callback does not run inside StartSdk; it is read when the posted call
    // runs.
    Engine::Post([this] {
        if (_conversionSuccess) _conversionSuccess(R"({"af_status":"Organic","is_first_launch":true})");
    });
}

void AppsFlyerPlugin::SendEvent(std::string_view name, const Parameters& parameters) {
    Engine::Get<AnalyticsJournal>().Record(AnalyticsJournal::AppsFlyer, name, Journaled(parameters));
}

void AppsFlyerPlugin::LogAdRevenue(std::string_view network, MediationNetwork mediation, std::string_view currency,
                                   double revenue, const Parameters& parameters) {
    AnalyticsParameters journaled{{"monetization_network", std::string(network)},
                                  {"mediation_network", static_cast<std::int64_t>(mediation)},
                                  {"currency", std::string(currency)},
                                  {"revenue", revenue}};
    // The caller's parameters come after the fixed ones. The journal's JSON keeps the last value
    // of a key, so a caller's "currency" would replace the one above.
    for (auto& entry : Journaled(parameters)) journaled.push_back(std::move(entry));
    Engine::Get<AnalyticsJournal>().Record(AnalyticsJournal::AppsFlyer, "ad_revenue", std::move(journaled));
}

void AppsFlyerPlugin::SetAdditionalData(const Parameters& data) {
    // Recorded as an event of its own; later events do not carry the data.
    Engine::Get<AnalyticsJournal>().Record(AnalyticsJournal::AppsFlyer, "additional_data", Journaled(data));
}

std::string AppsFlyerPlugin::GetAppsFlyerId() const {
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    std::string id = store.GetString(IdKey);
    if (!id.empty()) return id;
    std::random_device entropy;
    // The parts are padded to 10 and 19 digits, so 42 becomes 0000000042, and the remainders keep
    // them from growing longer. The second joins two draws into 64 bits, which can hold 20 digits.
    id = fmt::format("{:010}-{:019}", entropy() % 10000000000u,
                     (static_cast<std::uint64_t>(entropy()) << 32 | entropy()) % 10000000000000000000u);
    store.SetString(IdKey, id);
    return id;
}

AppsFlyerPlugin::Parameters AppsFlyerPlugin::CallbackStringToDictionary(std::string_view text) {
    Json json;
    try {
        json = ParseJson(text);
    } catch (const std::exception& error) {
        // Text that does not parse and JSON that is no object both reach the caller as
        // std::invalid_argument.
        throw std::invalid_argument(error.what());
    }
    if (!json.is_object()) throw std::invalid_argument("The callback holds no object");
    Parameters parameters;
    // A string is taken as it is, since dump would put quotes around it. Other values become their
    // JSON text: true gives "true", and a nested object stays one string.
    for (const auto& [key, value] : json.items())
        parameters[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return parameters;
}
