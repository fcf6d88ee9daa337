/*
 * Bounds how fast addresses and accounts write, receive large answers and guess at secrets.
 * `ServiceLimits` reads the bounds over their defaults and charges token buckets, which refill
 * only when they are looked at. `FailedTries` counts failures and tries under way by key, and
 * `Try` pairs each begin with one end across several keys. Each set of buckets or records has its
 * own mutex, taken in the public methods; the private helpers that touch the maps rely on it being
 * held. Waits run on the steady clock, so changing the system time does not move them.
 */
#include "server/limits/Limits.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace Limits {

namespace {

// Rounds up and gives at least 1, so that nobody is told to come back too early: 0.2 becomes 1 and
// 2.1 becomes 3.
std::int64_t Seconds(double seconds) {
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(seconds)));
}

// A missing name leaves the default in `into`. The number is checked as a double, then converted
// to the field's type, so 2.5 for a whole-number field is stored as 2.
template <class T>
void Read(const nlohmann::json& object, const char* name, T& into) {
    const auto found = object.find(name);
    if (found == object.end()) return;
    if (!found->is_number() || found->get<double>() < 0)
        throw std::runtime_error(fmt::format("The service's limit \"{}\" is no number of zero or more", name));
    into = found->get<T>();
}

// Either half may be left out and then keeps its default.
void ReadRate(const nlohmann::json& object, const char* name, Rate& into) {
    const auto found = object.find(name);
    if (found == object.end()) return;
    if (!found->is_object()) throw std::runtime_error(fmt::format("The service's limit \"{}\" is no object", name));
    Read(*found, "perHour", into.perHour);
    Read(*found, "burst", into.burst);
}

}  // namespace

// Text without a colon, as IPv4 has it, or that does not parse as IPv6 is used whole as the key.
std::string ByAddress(const std::string& address) {
    if (address.empty()) return "";
    in6_addr network{};
    if (address.find(':') == std::string::npos || ::inet_pton(AF_INET6, address.c_str(), &network) != 1)
        return "address " + address;
    // Clears the last 8 of the 16 bytes, which leaves the network half. Printing it from the bytes
    // also gives one key for different spellings of the same network.
    std::memset(network.s6_addr + 8, 0, 8);
    char text[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET6, &network, text, sizeof text);
    return fmt::format("address {}/64", text);
}

// Call with the mutex held, and use the pointer only while it is: another thread's sweep may erase
// the bucket.
Buckets::Bucket* Buckets::Refilled(const std::string& key, const Rate& rate, bool make) {
    const Clock::time_point now = Clock::now();
    auto found = _buckets.find(key);
    if (found == _buckets.end()) {
        if (!make) return nullptr;
        // The size is tested again because the sweep may free nothing. A new key starts with a
        // full burst.
        if (_buckets.size() >= _most) Forget(now, rate);
        if (_buckets.size() >= _most) return nullptr;
        found = _buckets.emplace(key, Bucket{rate.burst, now}).first;
    }
    Bucket& bucket = found->second;
    // At 36,000 an hour a bucket gains 10 a second: with a burst of 1,200, one at 1,195 is full
    // after a second, not at 1,205. A debt, being a negative count, is paid off the same way.
    bucket.tokens = std::min(
        rate.burst, bucket.tokens + rate.perHour / 3600.0 * std::chrono::duration<double>(now - bucket.at).count());
    // Must move along with the tokens, or the same time would be credited again at the next look.
    bucket.at = now;
    return &bucket;
}

// Takes the whole cost or nothing, so a refused call leaves the tokens as they were and a bucket
// never goes into debt here.
std::optional<Wait> Buckets::Take(const std::string& key, double cost, const Rate& rate) {
    const std::lock_guard lock(_mutex);
    Bucket* bucket = Refilled(key, rate, true);
    if (!bucket) return Wait{60};
    if (bucket->tokens >= cost) {
        bucket->tokens -= cost;
        return std::nullopt;
    }
    // A cost past the burst never fits: it waits as long as a whole burst takes.
    return Until(std::min(cost, rate.burst) - bucket->tokens, rate);
}

// Any amount above zero is enough to go ahead: with 1 token left, a cost of 100 passes and leaves
// -99. Asking with a cost of zero makes no bucket for an unknown key.
std::optional<Wait> Buckets::Spend(const std::string& key, double cost, const Rate& rate) {
    const std::lock_guard lock(_mutex);
    Bucket* bucket = Refilled(key, rate, cost != 0);
    // A key that has spent nothing yet owes nothing.
    if (!bucket) return cost == 0 ? std::nullopt : std::optional(Wait{60});
    // Waits for one whole token, as a bucket at exactly zero still refuses. From -99 that is 100
    // tokens, or 10 seconds at 10 a second.
    if (bucket->tokens <= 0) return Until(1 - bucket->tokens, rate);
    bucket->tokens -= cost;
    return std::nullopt;
}

// A rate of zero never refills, so a fixed hour is given instead of dividing by zero.
Wait Buckets::Until(double missing, const Rate& rate) {
    const double perSecond = rate.perHour / 3600.0;
    return Wait{perSecond > 0 ? Seconds(missing / perSecond) : 3600};
}

// Stored counts are as old as each bucket's last use, so the refill since then is added before
// comparing with the burst. Call with the mutex held.
void Buckets::Forget(Clock::time_point now, const Rate& rate) {
    const double perSecond = rate.perHour / 3600.0;
    std::erase_if(_buckets, [&](const auto& entry) {
        return entry.second.tokens + perSecond * std::chrono::duration<double>(now - entry.second.at).count() >=
               rate.burst;
    });
}

std::optional<Wait> FailedTries::Begin(const std::string& key) {
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(_mutex);
    // Only a key without a record sets off the sweep, before the lookup below adds one.
    if (_records.size() >= 100'000 && !_records.contains(key)) Forget(now);
    Record& record = _records[key];
    // A record with tries under way is not reset, since its count of them must last until they
    // end.
    if (record.failures > 0 && record.underWay == 0 && now - record.last > std::chrono::seconds(_policy.forgetSeconds))
        record = {};
    if (record.until > now) return Wait{Seconds(std::chrono::duration<double>(record.until - now).count())};
    // Past the free tries one goes at a time, as one after another would.
    if (record.underWay > 0 && record.failures + record.underWay >= _policy.free)
        return Wait{std::max<std::int64_t>(_policy.firstDelaySeconds, 1)};
    // Counted only when the try goes ahead, so `End` is due just for a `Begin` that gave no wait.
    // With 10 free tries and 8 failures, two tries may run at once and a third waits; with 12
    // failures, one runs alone once the delay is over.
    ++record.underWay;
    return std::nullopt;
}

// `Neither` only takes the try off those under way; failures and any delay stay.
void FailedTries::End(const std::string& key, Outcome outcome) {
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(_mutex);
    const auto found = _records.find(key);
    if (found == _records.end()) return;
    Record& record = found->second;
    record.underWay = std::max(record.underWay - 1, 0);
    if (outcome == Outcome::Succeeded) {
        record.failures = 0;
        record.until = {};
    }
    if (outcome == Outcome::Failed) {
        // Old failures are dropped here too, because `Begin` leaves them while another try is
        // under way.
        if (record.failures > 0 && now - record.last > std::chrono::seconds(_policy.forgetSeconds)) record.failures = 0;
        record.last = now;
        if (++record.failures > _policy.free) {
            // With 10 free tries, a first delay of 2 s and a ceiling of 900 s, the 11th failure
            // gives 2 s, the 12th 4 s, the 19th 512 s, and the 20th 900 s instead of 1,024. The
            // bound of 30 keeps the shift within 64 bits however many failures follow.
            const int past = std::min(record.failures - _policy.free - 1, 30);
            const std::int64_t delay = std::min(_policy.mostDelaySeconds, _policy.firstDelaySeconds << past);
            record.until = now + std::chrono::seconds(delay);
            // One line as the burst begins; the rest of it only adds to the delay.
            if (record.failures == _policy.free + 1)
                EngineLog::Warning(
                    fmt::format("[service] {} failed {} times from {}: each further try waits longer, up to "
                                "{} s",
                                _what, _policy.free + 1, key, _policy.mostDelaySeconds));
        }
    }
    // Such a record says no more than a new one would. `record` refers into the map, so it must
    // not be used after this.
    if (record.failures == 0 && record.underWay == 0) _records.erase(found);
}

// Keeps keys that have a try under way, are still held off or failed lately. Call with the mutex
// held.
void FailedTries::Forget(Clock::time_point now) {
    std::erase_if(_records, [&](const auto& entry) {
        return entry.second.underWay == 0 && entry.second.until <= now &&
               now - entry.second.last > std::chrono::seconds(_policy.forgetSeconds);
    });
}

// A key joins `_keys` only once its try has begun. If the second key is held off, the first one's
// try is ended again as neither, and the wait is that of the key that refused.
Try::Try(FailedTries& tries, std::initializer_list<std::string> keys) : _tries(tries) {
    for (const std::string& key : keys) {
        if (key.empty()) continue;
        _wait = tries.Begin(key);
        if (_wait) {
            End(FailedTries::Outcome::Neither);
            return;
        }
        _keys.push_back(key);
    }
}

// Covers early returns and exceptions. After `Failed` or `Succeeded` the list is empty and this
// does nothing.
Try::~Try() { End(FailedTries::Outcome::Neither); }

void Try::Failed() { End(FailedTries::Outcome::Failed); }

// A key that is not among those begun clears nothing; every begun key is still ended.
void Try::Succeeded(const std::string& key) { End(FailedTries::Outcome::Neither, key); }

void Try::End(FailedTries::Outcome outcome, const std::string& succeeded) {
    for (const std::string& key : _keys)
        _tries.End(key, !succeeded.empty() && key == succeeded ? FailedTries::Outcome::Succeeded : outcome);
    // Makes the end happen once: a second call finds no keys, so no failure is counted twice.
    _keys.clear();
}

// The members already hold their defaults here, so settings need to name only what they change.
ServiceLimits::ServiceLimits(const nlohmann::json& settings) {
    if (!settings.is_object()) throw std::runtime_error("The service's setting \"limits\" is no object");
    if (const auto found = settings.find("storage"); found != settings.end()) {
        Read(*found, "userDataKeys", storage.userDataKeys);
        Read(*found, "userDataValueCharacters", storage.userDataValueCharacters);
        Read(*found, "userDataCharacters", storage.userDataCharacters);
        Read(*found, "objects", storage.objects);
        Read(*found, "files", storage.files);
        Read(*found, "fileBytes", storage.fileBytes);
        Read(*found, "statistics", storage.statistics);
        Read(*found, "documents", storage.documents);
    }
    ReadRate(settings, "addressWrites", addressWrites);
    ReadRate(settings, "accountWrites", accountWrites);
    ReadRate(settings, "addressAccounts", addressAccounts);
    ReadRate(settings, "addressSessions", addressSessions);
    ReadRate(settings, "addressAnswerBytes", addressAnswerBytes);
    ReadRate(settings, "accountAnswerBytes", accountAnswerBytes);
    Read(settings, "sessionIdleSeconds", sessionIdleSeconds);
    Read(settings, "ticketIdleSeconds", ticketIdleSeconds);
    // The three `FailedTries` hold a reference to `guesses`, so values read now, after they were
    // constructed, still reach them.
    if (const auto found = settings.find("failedTries"); found != settings.end()) {
        Read(*found, "free", guesses.free);
        Read(*found, "firstDelaySeconds", guesses.firstDelaySeconds);
        Read(*found, "mostDelaySeconds", guesses.mostDelaySeconds);
        Read(*found, "forgetSeconds", guesses.forgetSeconds);
    }
}

std::optional<Wait> ServiceLimits::TakeWrite(const std::string& address, const std::string& account,
                                             std::size_t bytes) {
    // The division is in whole numbers: 16,383 bytes cost 1, 16,384 cost 2 and 40,000 cost 3.
    const double cost = 1.0 + static_cast<double>(bytes / (16 * 1024));
    // The address pays first, and its tokens stay spent when the account then refuses.
    if (!address.empty())
        if (auto wait = writes.Take(ByAddress(address), cost, addressWrites)) return wait;
    if (!account.empty())
        if (auto wait = writes.Take(ByPlayer(account), cost, accountWrites)) return wait;
    return std::nullopt;
}

std::optional<Wait> ServiceLimits::TakeAnswer(const std::string& address, const std::string& account,
                                              std::size_t bytes) {
    if (bytes <= FreeAnswerBytes) return std::nullopt;
    // Asks both before charging either, so that an account already in debt does not cost the
    // address anything.
    if (auto wait = AnswersOwed(address, account)) return wait;
    const auto size = static_cast<double>(bytes);
    if (!address.empty())
        if (auto wait = answers.Spend(ByAddress(address), size, addressAnswerBytes)) return wait;
    if (!account.empty())
        if (auto wait = answers.Spend(ByPlayer(account), size, accountAnswerBytes)) return wait;
    return std::nullopt;
}

// Spends zero, which takes no tokens and makes no buckets, so it may be asked any number of times.
std::optional<Wait> ServiceLimits::AnswersOwed(const std::string& address, const std::string& account) {
    if (!address.empty())
        if (auto wait = answers.Spend(ByAddress(address), 0, addressAnswerBytes)) return wait;
    if (!account.empty())
        if (auto wait = answers.Spend(ByPlayer(account), 0, accountAnswerBytes)) return wait;
    return std::nullopt;
}

}  // namespace Limits
