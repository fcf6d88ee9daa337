#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/codec/Hash.h"
#include "server/ServiceModule.h"

namespace {

using nlohmann::json;

constexpr std::int64_t SecondsPerHour = 3600;
// The game signs with its device's local hour, which may lie this far from ours on either side.
constexpr std::int64_t MostHoursApart = 14;
constexpr std::size_t MaxCode = 64;
constexpr std::size_t MaxUser = 128;

// "2024-3-5-7": the year, month, day and hour, as hours since 1970; none when it is no such time.
std::optional<std::int64_t> HourOf(const std::string& bucket) {
    int year = 0;
    unsigned month = 0, day = 0, hour = 0;
    char end = 0;
    if (bucket.size() > 16 || std::sscanf(bucket.c_str(), "%4d-%2u-%2u-%2u%c", &year, &month, &day, &hour, &end) != 4)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    if (!date.ok() || hour > 23) return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count() * 24 + hour;
}

// The redeem codes that players type in: "GET /redeem_codes/controller/redeem_code?code=&t=&r=&user=", signed with
// the key that the game shares (r: the MD5 of key, code and t, joined by "_"), t the device's hour. Each code pays
// its rewards once to each player; the codes and their rewards ship with the service's content. A game may name its
// taking of a code (`attempt`): a repeat of the attempt that took it is answered as the first time, so that a game
// ended before it kept the rewards gets them when it asks again, and no other attempt does. The player is the install
// id that the game sends and the key ships in every game, so this holds for the game as it ships: the game grants the
// rewards itself, and a changed one could do so without asking.
class RedeemCodesModule final : public ServiceModule {
public:
    explicit RedeemCodesModule(ServiceContext& context) : _context(context) {
        std::ifstream file(context.settings.Content() / "server/redeem-codes.json");
        const json codes = json::parse(file, nullptr, true, true);
        for (const json& code : codes.at("codes")) {
            json data = json::array();
            for (const json& reward : code.at("rewards"))
                data.push_back({{"variable_name", reward.at("reward").dump()}, {"count", reward.at("count")}});
            _codes[Strings::ToUpper(code.at("code").get<std::string>())] = std::move(data);
        }
    }

    void CreateTables(Storage::Transaction& transaction) override {
        transaction.Execute(
            "CREATE TABLE IF NOT EXISTS rc_redeemed (code TEXT NOT NULL, \"user\" TEXT NOT NULL, at BIGINT NOT NULL, "
            "PRIMARY KEY (code, \"user\"))");
        transaction.Execute(
            "CREATE TABLE IF NOT EXISTS rc_attempts (code TEXT NOT NULL, \"user\" TEXT NOT NULL, attempt TEXT NOT "
            "NULL, "
            "PRIMARY KEY (code, \"user\"))");
    }

    // A kept attempt is a code that its player took, also where the row that says so was lost. Codes taken without
    // one, whose rows were lost, pay once more: nothing else tells of them.
    void Salvaged(Storage::Transaction& transaction, const Storage::Salvage& salvage) override {
        transaction.Execute(
            "INSERT INTO rc_redeemed (code, \"user\", at) SELECT code, \"user\", 0 FROM rc_attempts WHERE true "
            "ON CONFLICT DO NOTHING");
        if (!salvage.Whole("rc_redeemed"))
            EngineLog::Warning(
                "[service] Not every redeem code taken before the damage could be read back: a player may take such a "
                "code once more");
    }

    void AddRoutes(Routes& routes) override {
        const auto handler = [this](const Request& request) { return Redeem(request); };
        routes.Add("GET", "/redeem_codes/controller/redeem_code", handler, {.writes = true});
        // The game's base address ends with "/", so its path starts with two.
        routes.Add("GET", "//redeem_codes/controller/redeem_code", handler, {.writes = true});
    }

private:
    static Reply Refused(const std::string& error, const std::string& message, int code) {
        Reply reply = Reply::Json(json{{"success", false}, {"data", message}, {"error", error}}.dump());
        reply.code = code;
        return reply;
    }

    static std::string Field(const Request& request, const char* name) {
        const auto found = request.query.find(name);
        return found == request.query.end() ? std::string() : found->second;
    }

    Reply Redeem(const Request& request) {
        const std::string code = Field(request, "code"), bucket = Field(request, "t"), signature = Field(request, "r"),
                          user = Field(request, "user"), attempt = Field(request, "attempt");
        // A NUL is no part of any id that a game sends, and no database text can hold one.
        const auto holdsNul = [](const std::string& text) { return text.find('\0') != std::string::npos; };
        if (code.empty() || code.size() > MaxCode || user.empty() || user.size() > MaxUser || signature.size() != 32 ||
            attempt.size() > MaxCode || holdsNul(user) || holdsNul(attempt))
            return Refused("BAD_REQUEST", "This code cannot be read.", 1);
        const std::string expected =
            Hash::Md5(fmt::format("{}_{}_{}", _context.settings.Text("redeemCodeKey"), code, bucket));
        if (signature != expected) return Refused("BAD_SIGNATURE", "This code cannot be read.", 2);
        const std::int64_t now = std::chrono::system_clock::to_time_t(_context.clock.Now()) / SecondsPerHour;
        const std::optional<std::int64_t> hour = HourOf(bucket);
        if (!hour || *hour < now - MostHoursApart || *hour > now + MostHoursApart)
            return Refused("BAD_TIME", "Please check the date and time of your device.", 3);

        // A guesser of codes is held off, by player and by address, longer with each miss.
        Limits::ServiceLimits& limits = *_context.limits;
        const std::string byUser = Limits::ByPlayer(user), byAddress = Limits::ByAddress(request.peer);
        Limits::Try guess(limits.redeemCodes, {byUser, byAddress});
        if (const auto& wait = guess.HeldOff()) {
            Reply reply = Refused("TOO_MANY_TRIES", "Too many codes were tried: please wait a while.", 6);
            reply.status = 429;
            reply.headers.emplace_back("Retry-After", std::to_string(wait->seconds));
            return reply;
        }
        const std::string key = Strings::ToUpper(code);
        const auto found = _codes.find(key);
        if (found == _codes.end()) {
            guess.Failed();
            return Refused("UNKNOWN_CODE", "This code does not exist.", 4);
        }
        guess.Succeeded(byUser);
        if (const auto wait = limits.TakeWrite(request.peer, {}, 0)) {
            Reply reply = Refused("TOO_MANY_TRIES", "Too many codes were tried: please wait a while.", 6);
            reply.status = 429;
            reply.headers.emplace_back("Retry-After", std::to_string(wait->seconds));
            return reply;
        }
        bool pays = false;
        try {
            _context.database.Write([&](Storage::Transaction& transaction) {
                pays =
                    !transaction.QueryValue("SELECT 1 FROM rc_redeemed WHERE code = ? AND \"user\" = ?", {key, user});
                if (pays) {
                    transaction.Execute("INSERT INTO rc_redeemed (code, \"user\", at) VALUES (?, ?, ?)",
                                        {key, user, now * SecondsPerHour});
                    if (!attempt.empty())
                        transaction.Execute("INSERT INTO rc_attempts (code, \"user\", attempt) VALUES (?, ?, ?)",
                                            {key, user, attempt});
                } else if (!attempt.empty()) {
                    pays = transaction
                               .QueryValue("SELECT 1 FROM rc_attempts WHERE code = ? AND \"user\" = ? AND attempt = ?",
                                           {key, user, attempt})
                               .has_value();
                }
            });
        } catch (const Storage::Unwritable&) {
            // A full disk: the game tries a code that was not answered again later, and nothing of it was kept.
            Reply reply = Refused("UNAVAILABLE", "The codes cannot be taken now: please try again later.", 7);
            reply.status = 503;
            reply.headers.emplace_back("Retry-After", "30");
            return reply;
        }
        if (!pays) return Refused("ALREADY_USED", "You have already used this code.", 5);
        return Reply::Json(json{{"success", true}, {"data", found->second}}.dump());
    }

    ServiceContext& _context;
    std::map<std::string, json> _codes;
};

const ServiceModules::Registration registration("redeem-codes", [](ServiceContext& context) {
    return std::make_unique<RedeemCodesModule>(context);
});

}  // namespace
