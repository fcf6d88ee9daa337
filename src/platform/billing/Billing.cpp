/*
 * Keeps the purchases in memory in the order they were made and writes the whole list to the
 * ledger file at each change. Open comes first, since it sets the path that the writes use. Buy
 * settles the outcome and leaves an approved purchase to Record, while Finish, RenewDue and
 * CancelRenewal change entries already in the list. The newest entry of a product, found by
 * Latest, speaks for it in standing, time left and renewal. No timer runs: what has expired is
 * worked out from the clock when asked.
 */
#include "platform/billing/Billing.h"

#include <fmt/format.h>

#include <fstream>
#include <random>
#include <ranges>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/JsonMapping.h"
#include "engine/storage/AtomicFile.h"

DESCRIBE(Billing::Purchase) {
    type.Field("token", &Purchase::token)
        .Field("productId", &Purchase::productId)
        .Field("payload", &Purchase::payload)
        .Field("trialEndsAt", &Purchase::trialEndsAt)
        .Field("expiresAt", &Purchase::expiresAt)
        .Field("finished", &Purchase::finished)
        .Field("periodSeconds", &Purchase::periodSeconds)
        .Field("renewing", &Purchase::renewing);
}

void Billing::Open(std::filesystem::path ledgerFile) {
    _ledgerFile = std::move(ledgerFile);
    _purchases.clear();
    AtomicFile::RemoveDrafts(_ledgerFile);
    const std::ifstream file(_ledgerFile);
    if (!file) return;

    std::ostringstream text;
    text << file.rdbuf();
    try {
        FromJsonText(text.str(), _purchases);
    } catch (const DataError& error) {
        EngineLog::Error(fmt::format("The purchase ledger cannot be read: {}", error.what()));
        _purchases.clear();
        // Moved away so that the next write does not replace it. With an error code a failed
        // rename does not throw, and the list starts empty either way.
        std::error_code ignored;
        std::filesystem::rename(_ledgerFile, _ledgerFile.string() + ".unreadable", ignored);
    }
}

Task<std::optional<Billing::Purchase>> Billing::Buy(Product product, std::string payload,
                                                    std::function<Task<bool>()> confirm) {
    const Outcome outcome = _script.empty() ? Outcome::Ask : _script.front();
    if (!_script.empty()) _script.pop_front();

    // A shop never answers within the call.
    co_await NextFrame();
    // The condition never holds, so the purchase stays here and neither confirm nor Record is
    // reached.
    if (outcome == Outcome::NeverAnswer) co_await WaitUntil([] { return false; });
    const bool approved = outcome == Outcome::Ask ? co_await confirm() : outcome == Outcome::Approve;
    if (approved && _paymentSeconds > 0) co_await Delay(_paymentSeconds);
    std::optional<Purchase> recorded = approved ? Record(product, std::move(payload)) : std::nullopt;
    _lastUnrecorded = approved && !recorded;
    co_return recorded;
}

Task<> Billing::Restore() {
    co_await NextFrame();
    if (_paymentSeconds > 0) co_await Delay(_paymentSeconds);
}

std::optional<Billing::Purchase> Billing::Record(const Product& product, std::string payload) {
    const double now = Time::UnixTime();
    Purchase purchase;
    // A shop's token names one purchase among all of the player's devices: the cloud's save lists those it was paid
    // for by token, and one that another device's ledger issued too would read as granted already. The time and the
    // count alone repeat on a second device that buys within the same second, so it ends in a draw of its own (not
    // from the game's seeded source, which two devices may share).
    std::random_device entropy;
    purchase.token = fmt::format("{:.0f}-{}-{:08x}{:08x}", now, _purchases.size() + 1, entropy(), entropy());
    purchase.productId = product.id;
    purchase.payload = std::move(payload);
    if (product.periodSeconds > 0) {
        // WasEverBought and SecondsLeft must see only earlier purchases, so this comes before
        // push_back. With a period of 100 and a trial of 30, a first purchase at 1000 ends its
        // trial at 1030 and expires at 1130. A second at 1100 has no trial and keeps the 30
        // seconds left: 1100 + 30 + 100 = 1230.
        purchase.periodSeconds = product.periodSeconds;
        purchase.trialEndsAt = now + (WasEverBought(product.id) ? 0 : product.trialSeconds);
        purchase.expiresAt = purchase.trialEndsAt + SecondsLeft(product.id) + product.periodSeconds;
    }

    _purchases.push_back(purchase);
    if (WriteLedger()) return purchase;
    // A purchase that the ledger lacks must not stay in memory, where it would count as bought
    // until the next start.
    _purchases.pop_back();
    return std::nullopt;
}

void Billing::Finish(std::string_view token) {
    const auto purchase = std::ranges::find(_purchases, token, &Purchase::token);
    if (purchase == _purchases.end()) return;
    // Set before the write so that the file holds it; if the write fails, the purchase is
    // unfinished again.
    purchase->finished = true;
    purchase->finished = WriteLedger();
}

bool Billing::WriteLedger() const {
    try {
        AtomicFile file(_ledgerFile);
        file.Write(ToJsonText(_purchases));
        file.Commit();
        return true;
    } catch (const std::system_error& error) {
        EngineLog::Error(fmt::format("The purchase ledger cannot be written: {}", error.what()));
        return false;
    }
}

std::vector<Billing::Purchase> Billing::RenewDue() {
    std::vector<Purchase> renewals;
    if (_paymentTrouble) return renewals;
    const double now = Time::UnixTime();
    const std::vector<Purchase> before = _purchases;
    for (Purchase& purchase : _purchases) {
        if (purchase.periodSeconds <= 0 || !purchase.renewing || purchase.expiresAt > now) continue;
        // Only the newest purchase renews: time left on an older one was added to it when it was
        // recorded, so renewing both would charge twice.
        if (&purchase != Latest(purchase.productId)) continue;
        // Catches up on periods missed while the game was closed. With an expiry of 100, a period
        // of 30 and now at 165, it answers three renewals, expiring at 130, 160 and 190.
        while (purchase.expiresAt <= now) {
            purchase.expiresAt += purchase.periodSeconds;
            renewals.push_back(purchase);
        }
    }
    // A renewal that the ledger cannot keep (a full disk, say) is not charged: it is tried again later.
    if (!renewals.empty() && !WriteLedger()) {
        _purchases = before;
        renewals.clear();
    }
    return renewals;
}

void Billing::CancelRenewal(std::string_view productId) {
    for (Purchase& purchase : _purchases | std::views::reverse) {
        if (purchase.productId != productId) continue;
        purchase.renewing = false;
        WriteLedger();
        return;
    }
}

const Billing::Purchase* Billing::Latest(std::string_view productId) const {
    for (const Purchase& purchase : _purchases | std::views::reverse) {
        if (purchase.productId == productId) return &purchase;
    }
    return nullptr;
}

double Billing::SecondsLeft(std::string_view productId) const {
    const Purchase* purchase = Latest(productId);
    return purchase ? std::max(0.0, purchase->expiresAt - Time::UnixTime()) : 0;
}

Billing::Standing Billing::StandingOf(std::string_view productId) const {
    if (SecondsLeft(productId) <= 0) return Standing::None;
    // Time left means that Latest found a purchase, so it is not null here. Payment trouble, when
    // set, replaces both Trial and Paid. A one-time purchase expires at 0 and has already left as
    // None.
    return _paymentTrouble.value_or(Time::UnixTime() < Latest(productId)->trialEndsAt ? Standing::Trial
                                                                                      : Standing::Paid);
}
