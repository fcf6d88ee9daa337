/*
 * Packs each report's arguments into named parameters and hands them to the file's own Record,
 * which adds the outlet and passes the entry to the engine's journal. The methods differ in the
 * entry's name and its parameters, and they keep no copy of what they sent. No order of calls is
 * enforced: nothing here tests _started, so a report made before Start is recorded like one made
 * after it. The flag serves IsStarted alone.
 */
#include "platform/analytics/DevToDevClient.h"

#include "engine/core/Engine.h"

namespace {

void Record(std::string_view name, AnalyticsParameters parameters) {
    Engine::Get<AnalyticsJournal>().Record(AnalyticsJournal::DevToDev, name, std::move(parameters));
}

// A string_view does not turn into a std::string by itself, so the copy is spelled out for each
// text parameter.
std::string Text(std::string_view text) { return std::string(text); }

}  // namespace

void DevToDevClient::Start(std::string_view applicationKey, const std::optional<Configuration>& configuration) {
    // The key is the project's credential: it is neither logged nor recorded.
    if (applicationKey.empty()) EngineLog::Warning("DevToDev starts without an application key.");
    _started = true;
    // Without a configuration the entry holds "configured" as false and nothing else; with one,
    // five more parameters follow it. A second Start records a second entry.
    AnalyticsParameters start{{"configured", configuration.has_value()}};
    if (configuration) {
        start.emplace_back("application_version", configuration->applicationVersion);
        start.emplace_back("log_level", std::int64_t{configuration->logLevel});
        start.emplace_back("tracking_availability", std::int64_t{configuration->trackingAvailability});
        start.emplace_back("current_level", std::int64_t{configuration->currentLevel});
        start.emplace_back("user_id", configuration->userId);
    }
    Record("start", std::move(start));
}

void DevToDevClient::CustomEvent(std::string_view name, AnalyticsParameters parameters) {
    Record(name, std::move(parameters));
}

void DevToDevClient::CurrencyAccrual(std::string_view currencyName, int amount, std::string_view source,
                                     AccrualType type) {
    // The amount is widened to 64 bits, and the type is written as a word: Earned gives "earned",
    // any other value "bought".
    Record("currency_accrual", {{"currency", Text(currencyName)},
                                {"amount", std::int64_t{amount}},
                                {"source", Text(source)},
                                {"accrual_type", std::string(type == AccrualType::Earned ? "earned" : "bought")}});
}

void DevToDevClient::VirtualCurrencyPayment(std::string_view purchaseId, std::string_view purchaseType,
                                            int purchaseAmount, int purchasePrice, std::string_view purchaseCurrency) {
    Record("virtual_currency_payment", {{"purchase_id", Text(purchaseId)},
                                        {"purchase_type", Text(purchaseType)},
                                        {"purchase_amount", std::int64_t{purchaseAmount}},
                                        {"purchase_price", std::int64_t{purchasePrice}},
                                        {"purchase_currency", Text(purchaseCurrency)}});
}

void DevToDevClient::RealCurrencyPayment(std::string_view orderId, double price, std::string_view productId,
                                         std::string_view currencyCode) {
    Record("real_currency_payment", {{"order_id", Text(orderId)},
                                     {"price", price},
                                     {"product_id", Text(productId)},
                                     {"currency_code", Text(currencyCode)}});
}

void DevToDevClient::LevelUp(int level) { Record("level_up", {{"level", std::int64_t{level}}}); }

void DevToDevClient::SetUserData(std::string_view key, AnalyticsValue value) {
    // The key itself becomes the parameter's name: the key "age" with the value 30 gives the entry
    // "user_data" with age = 30.
    Record("user_data", {{Text(key), std::move(value)}});
}
