#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsJournal.h"

// Stands in for the player-analytics vendor's client on a phone: what the game reports to it goes to the journal under
// the outlet "devtodev", one entry per call. Engine::Get<DevToDevClient>().
class DevToDevClient {
public:
    struct Configuration {
        std::string applicationVersion;
        int logLevel = 0;
        int trackingAvailability = 0;
        int currentLevel = 0;
        std::string userId;
    };
    enum class AccrualType { Earned = 0, Bought = 1 };

    // A start without an application key is logged, and the calls are still recorded.
    void Start(std::string_view applicationKey, const std::optional<Configuration>& configuration);
    bool IsStarted() const { return _started; }

    void CustomEvent(std::string_view name, AnalyticsParameters parameters = {});
    void CurrencyAccrual(std::string_view currencyName, int amount, std::string_view source, AccrualType type);
    void VirtualCurrencyPayment(std::string_view purchaseId, std::string_view purchaseType, int purchaseAmount,
                                int purchasePrice, std::string_view purchaseCurrency);
    void RealCurrencyPayment(std::string_view orderId, double price, std::string_view productId,
                             std::string_view currencyCode);
    void LevelUp(int level);
    void SetUserData(std::string_view key, AnalyticsValue value);

private:
    bool _started = false;
};
