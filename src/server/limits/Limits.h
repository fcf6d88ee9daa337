#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// What the service lets one player store, and how fast one address or account may write, make accounts and fail at
// guessing. Every bound comes from the settings' "limits", so that an operator changes it in the data folder's
// settings.json; the shipped values are far past what a player meets in years of play.
namespace Limits {

// The keys of an address and of a player in the buckets and the tries; empty (bounded by nothing) for a request that
// came from no address, as the service's own tests make them. An IPv6 host takes any of its network's 2^64 addresses
// at will, so the addresses of one /64 share a key, as the devices behind one IPv4 router share theirs.
std::string ByAddress(const std::string& address);
inline std::string ByPlayer(const std::string& player) { return player.empty() ? "" : "player " + player; }

// The seconds to wait before the next try, when a bound refuses one.
struct Wait {
    std::int64_t seconds;
};

// How much one player may keep.
struct Storage {
    // Records of player data, each value at most this many characters, and all values together.
    std::int64_t userDataKeys = 64;
    std::int64_t userDataValueCharacters = 275'000;
    std::int64_t userDataCharacters = 4'000'000;
    // Entity objects, and entity files with all their bytes.
    std::int64_t objects = 32;
    std::int64_t files = 16;
    std::int64_t fileBytes = 8'000'000;
    // Boards that one player posts on.
    std::int64_t statistics = 100;
    // Cloud documents that one session of the backend (and those that take its place) makes: a game makes two or
    // three on its first launch and keeps their ids.
    std::int64_t documents = 16;
};

// A bucket's refill: `perHour` tokens an hour, up to `burst` at once.
struct Rate {
    double perHour = 0;
    double burst = 0;
};

// Token buckets by key (an address, an account), safe from any thread. Each costs a few dozen bytes; past `most`
// buckets, those that are full again are forgotten, and when none is, the surplus key is refused at once, so that a
// crowd of keys costs bounded memory.
class Buckets {
public:
    explicit Buckets(std::size_t most = 200'000) : _most(most) {}
    // Takes `cost` from the key's bucket; the wait until it holds that much when it does not.
    std::optional<Wait> Take(const std::string& key, double cost, const Rate& rate);
    // Takes `cost` while the key's bucket holds anything, into debt if need be; the wait until the debt is paid off
    // when it holds nothing. A cost of zero only asks.
    std::optional<Wait> Spend(const std::string& key, double cost, const Rate& rate);

private:
    using Clock = std::chrono::steady_clock;
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    // The key's bucket, refilled to now; none when the key is new and `make` is false, or no room is left for it.
    Bucket* Refilled(const std::string& key, const Rate& rate, bool make);
    // The wait until a bucket holds `missing` more.
    static Wait Until(double missing, const Rate& rate);
    void Forget(Clock::time_point now, const Rate& rate);

    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
    std::size_t _most;
};

// Failed tries of a secret (a code, a login) by key: the first few are free, and each one after them holds the key off
// for twice as long as the one before, up to a ceiling. A success clears the key. A burst is logged once, as it
// begins. A try counts from its start: tries made at once that would pass the free ones wait for each other, so that a
// crowd of tries at once gets no further than the same tries one after another.
class FailedTries {
public:
    struct Policy {
        int free = 10;
        std::int64_t firstDelaySeconds = 2;
        std::int64_t mostDelaySeconds = 15 * 60;
        // After this long without a failure a key starts afresh.
        std::int64_t forgetSeconds = 60 * 60;
    };
    FailedTries(std::string what, const Policy& policy) : _what(std::move(what)), _policy(policy) {}

    // Starts a try, or gives the wait while the key is held off (or while tries under way use its last free ones).
    std::optional<Wait> Begin(const std::string& key);
    enum class Outcome { Failed, Succeeded, Neither };
    // Ends a try that began.
    void End(const std::string& key, Outcome outcome);

private:
    using Clock = std::chrono::steady_clock;
    struct Record {
        int failures = 0;
        int underWay = 0;
        Clock::time_point last;
        Clock::time_point until;
    };
    void Forget(Clock::time_point now);

    std::string _what;
    const Policy& _policy;
    std::mutex _mutex;
    std::unordered_map<std::string, Record> _records;
};

// Every bound of one service, as its settings give them.
struct ServiceLimits {
    ServiceLimits() = default;
    explicit ServiceLimits(const nlohmann::json& settings);

    Storage storage;
    // Writes, by address and by account; each write costs one, and one more for every 16 KB it sends.
    Rate addressWrites{.perHour = 36'000, .burst = 1'200};
    Rate accountWrites{.perHour = 18'000, .burst = 600};
    // New accounts and new backend sessions, by address.
    Rate addressAccounts{.perHour = 60, .burst = 120};
    Rate addressSessions{.perHour = 600, .burst = 600};
    // Bytes of large answers (file downloads, a player's records) sent to one address and for one account. A device
    // that fetches everything a player may keep (8 MB of files, 4 MB of records) does so five times at once and about
    // forty times an hour before either bound.
    Rate addressAnswerBytes{.perHour = 1024.0 * 1024 * 1024, .burst = 96.0 * 1024 * 1024};
    Rate accountAnswerBytes{.perHour = 512.0 * 1024 * 1024, .burst = 64.0 * 1024 * 1024};
    // A backend session, and a login's ticket, not seen for this long is no longer good. A game starts a new session
    // by itself; a ticket it takes anew only at its next launch, so that one lasts longer.
    std::int64_t sessionIdleSeconds = 24 * 60 * 60;
    std::int64_t ticketIdleSeconds = 30 * 24 * 60 * 60;
    FailedTries::Policy guesses;

    // Shared by the modules: one set of buckets for every write of the service.
    Buckets writes;
    Buckets accounts;
    Buckets sessions;
    Buckets answers;
    // Failed guesses, by address and by player.
    FailedTries redeemCodes{"Redeem codes", guesses};
    FailedTries referralCodes{"Friends' codes", guesses};
    FailedTries logins{"Logins", guesses};

    // Charges a write of `bytes` to the address and the account (either may be empty); the wait when one refuses.
    std::optional<Wait> TakeWrite(const std::string& address, const std::string& account, std::size_t bytes);
    // Charges an answer of `bytes` to the address and the account, refused once either has spent all it may for now;
    // answers up to `FreeAnswerBytes` cost nothing. The last answer of a burst may go past what is left, so that no
    // answer is too big ever to go out.
    std::optional<Wait> TakeAnswer(const std::string& address, const std::string& account, std::size_t bytes);
    // The wait while the address or the account has spent all it may, asked before a large answer is built.
    std::optional<Wait> AnswersOwed(const std::string& address, const std::string& account);
    static constexpr std::size_t FreeAnswerBytes = 64 * 1024;
};

// One try at a secret under way for a few keys (an empty one is left out), from its start to its end: a failure, a
// success for one of the keys, or, when neither is told (the call failed otherwise), neither.
class Try {
public:
    Try(FailedTries& tries, std::initializer_list<std::string> keys);
    Try(const Try&) = delete;
    ~Try();
    // When the try may not go ahead: how long to wait. Nothing is under way then.
    const std::optional<Wait>& HeldOff() const { return _wait; }
    void Failed();
    // The key's failures are forgotten; the other keys' stay.
    void Succeeded(const std::string& key);

private:
    void End(FailedTries::Outcome outcome, const std::string& succeeded = {});
    FailedTries& _tries;
    std::vector<std::string> _keys;
    std::optional<Wait> _wait;
};

}  // namespace Limits
