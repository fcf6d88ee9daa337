#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/async/Task.h"

// Stands in for a platform's shop: no money moves, but purchases are kept in a ledger apart from the game's save,
// stay unfinished until the game finishes them, and subscriptions run out by the clock. Engine::Get<Billing>().
class Billing : public Object {
public:
    struct Product {
        std::string id;
        // Above zero for a subscription. Only the first purchase of one has the trial before it.
        double periodSeconds = 0;
        double trialSeconds = 0;
    };

    struct Purchase {
        REFLECTED_RECORD(Purchase);

        std::string token;
        std::string productId;
        // The buyer's own note.
        std::string payload;
        // Unix times; zero unless it is a subscription.
        double trialEndsAt = 0;
        double expiresAt = 0;
        bool finished = false;
        // A subscription's period; it renews at each end of one until the player cancels it.
        double periodSeconds = 0;
        bool renewing = true;
    };

    // How a purchase ends. Ask leaves it to the player.
    enum class Outcome { Ask, Approve, Decline, NeverAnswer };
    enum class Standing { None, Trial, Paid, Grace, OnHold };

    ~Billing() override { EndLife(); }

    // Reads the ledger. One that cannot be read is set aside.
    void Open(std::filesystem::path ledgerFile);
    const std::vector<Purchase>& Purchases() const { return _purchases; }

    // Nothing when it was declined or could not be recorded.
    Task<std::optional<Purchase>> Buy(Product product, std::string payload, std::function<Task<bool>()> confirm);
    // Whether the last purchase approved was refused since its ledger could not be written (a full disk, say): no
    // money moved, and the player is told why.
    bool LastPurchaseUnrecorded() const { return _lastUnrecorded; }
    void Finish(std::string_view token);
    // The shop's answer to a restore: the ledger stands as it is, but the answer takes a frame, or the payment time.
    Task<> Restore();

    // Charges the running subscriptions whose period has ended, once for each period, as a shop does; one whose
    // payment is in trouble or that the player cancelled is not charged and runs out. Answers the renewals.
    std::vector<Purchase> RenewDue();
    // As the player does in the shop's own settings: the subscription runs to the end of its period, then ends.
    void CancelRenewal(std::string_view productId);

    Standing StandingOf(std::string_view productId) const;
    double SecondsLeft(std::string_view productId) const;
    bool WasEverBought(std::string_view productId) const { return Latest(productId) != nullptr; }

    // For tests: the outcomes of the next purchases, and trouble with the payment of a running subscription.
    void Script(Outcome outcome) { _script.push_back(outcome); }
    void SetPaymentTrouble(std::optional<Standing> standing) { _paymentTrouble = standing; }
    // For testers: how long the shop takes to take a payment once the player has said yes, as a real one may.
    void SetPaymentSeconds(double seconds) { _paymentSeconds = std::max(seconds, 0.0); }
    double PaymentSeconds() const { return _paymentSeconds; }

private:
    const Purchase* Latest(std::string_view productId) const;
    std::optional<Purchase> Record(const Product& product, std::string payload);
    bool WriteLedger() const;

    std::filesystem::path _ledgerFile;
    std::vector<Purchase> _purchases;
    std::deque<Outcome> _script;
    std::optional<Standing> _paymentTrouble;
    double _paymentSeconds = 0;
    bool _lastUnrecorded = false;
};
