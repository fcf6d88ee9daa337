#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "server/ServiceModule.h"
#include "server/playfab/PlayFabCall.h"

namespace {

using nlohmann::json;
using PlayFabCall::Call;

// How a refused code is told apart; the game shows the number with its own words.
enum class Refusal { AlreadyUsed = 1, TooLate = 2, UnknownCode = 4, OwnCode = 6 };
constexpr int FunctionRefused = 1404;
constexpr std::size_t MaxCode = 64;

// A player's code is their account id, less its first two characters, under a Vigenere cipher of the Latin letters
// whose key the game shares; other characters stand as they are. This is the way back.
std::string Decipher(const std::string& code, const std::string& key) {
    std::string plain;
    std::size_t letters = 0;
    for (const char c : code) {
        const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z';
        if (!upper && !lower) {
            plain += c;
            continue;
        }
        const char base = upper ? 'A' : 'a';
        const char keyLetter = key[letters++ % key.size()];
        const int shift = (upper ? keyLetter : keyLetter - 'A' + 'a') - base;
        plain += static_cast<char>(base + ((c - base - shift) % 26 + 26) % 26);
    }
    return plain;
}

// A friend reads a code off a screen and types it: the digit 0 and the letter O, or 1 and I, are easily taken one for
// the other, and then the code names no one. An account id holds only digits and A to F, so of the readings that swap
// them only those whose letters decipher to A to F can be anyone's code. A code with more doubtful characters than a
// typed one ever has is read as it stands.
constexpr int MostDoubtful = 8;

char DecipherCapital(char c, char keyLetter) { return static_cast<char>('A' + ((c - keyLetter) % 26 + 26) % 26); }

void Readings(const std::string& code, const std::string& key, std::size_t at, std::size_t letters, std::string& plain,
              std::vector<std::string>& found) {
    if (at == code.size()) {
        found.push_back(plain);
        return;
    }
    const auto next = [&](char c, std::size_t lettersAfter) {
        plain += c;
        Readings(code, key, at + 1, lettersAfter, plain, found);
        plain.pop_back();
    };
    const auto digit = [&](char c) { next(c, letters); };
    const auto letter = [&](char c) {
        const char deciphered = DecipherCapital(c, key[letters % key.size()]);
        if (deciphered >= 'A' && deciphered <= 'F') next(deciphered, letters + 1);
    };
    const char c = code[at];
    if (c == '0' || c == 'O') {
        digit('0');
        letter('O');
    } else if (c == '1' || c == 'I') {
        digit('1');
        letter('I');
    } else if (c >= '0' && c <= '9') {
        digit(c);
    } else if (c >= 'A' && c <= 'Z') {
        letter(c);
    }
}

// The accounts a code in capitals may stand for: the one it names as typed, or else those of its other readings.
std::vector<Storage::Row> OwnersOf(Storage::Transaction& transaction, const std::string& code, const std::string& key) {
    const std::string lookup = "SELECT id FROM pf_accounts WHERE length(id) = ? AND substr(id, 3) ";
    const auto length = static_cast<std::int64_t>(code.size() + 2);
    std::vector<Storage::Row> owners = transaction.Query(lookup + "= ?", {length, Decipher(code, key)});
    const auto doubtful = std::ranges::count_if(code, [](char c) { return std::strchr("0O1I", c) != nullptr; });
    if (!owners.empty() || doubtful > MostDoubtful) return owners;
    std::vector<std::string> readings;
    std::string plain;
    Readings(code, key, 0, 0, plain, readings);
    if (readings.empty()) return owners;
    std::vector<Storage::Value> values{length};
    std::string places;
    for (const std::string& reading : readings) {
        places += places.empty() ? "?" : ", ?";
        values.emplace_back(reading);
    }
    return transaction.Query(lookup + "IN (" + places + ")", values);
}

// The friend's user data "ReferralCodes" lists the accounts that used their code.
void Count(Storage::Transaction& transaction, const std::string& referrer, const std::string& sender) {
    transaction.Execute(
        "INSERT INTO pf_user_data (account, key, value) VALUES (?, 'ReferralCodes', ?) ON CONFLICT (account, key) DO "
        "UPDATE SET value = CASE WHEN pf_user_data.value = '' THEN excluded.value ELSE pf_user_data.value || ',' || "
        "excluded.value END",
        {referrer, sender});
}

[[noreturn]] void Refuse(Refusal reason) {
    throw Accounts::Refusal(400, FunctionRefused, "FunctionRefused",
                            fmt::format("The code was refused: {{\"responseCode\":{}}}", static_cast<int>(reason)));
}

// "ReferralCodeUsage": the caller (the login's account, whatever the request says) takes a friend's code, once, within
// the time after their account was made; the friend's account counts the use in its user data "ReferralCodes". A game
// may name its taking of the code ("Attempt"): a repeat of the attempt that took it succeeds again, and changes
// nothing, so that a game ended before it kept the reward gets it when it asks again.
json UseCode(Call& call, const json& parameter) {
    if (!parameter.is_object()) throw PlayFabCall::Invalid("The function takes an object.");
    // Ids are capitals and digits, so a code typed in small letters is the same code.
    const std::string code = Strings::ToUpper(PlayFabCall::Text(parameter, "Code", MaxCode));
    const std::string attempt = PlayFabCall::Text(parameter, "Attempt", MaxCode, false);
    const json& settings = call.context.settings.Object("referrals");

    if (call.transaction.QueryValue("SELECT 1 FROM ref_uses WHERE sender = ?", {call.account})) {
        if (!attempt.empty() &&
            call.transaction.QueryValue("SELECT 1 FROM ref_attempts WHERE sender = ? AND attempt = ?",
                                        {call.account, attempt}))
            return {{"success", true}};
        Refuse(Refusal::AlreadyUsed);
    }
    if (call.now >
        Accounts::CreatedAt(call.transaction, call.account) + settings.at("claimSeconds").get<std::int64_t>())
        Refuse(Refusal::TooLate);
    // A guesser of codes is held off, by account and by address, longer with each miss.
    Limits::ServiceLimits& limits = *call.context.limits;
    const std::string byAccount = Limits::ByPlayer(call.account), byAddress = Limits::ByAddress(call.peer);
    Limits::Try guess(limits.referralCodes, {byAccount, byAddress});
    if (const auto& wait = guess.HeldOff()) throw Accounts::TooFast(wait->seconds);
    const std::string key = settings.at("cipherKey").get<std::string>();
    const auto owners = OwnersOf(call.transaction, code, key);
    if (owners.size() != 1) {
        guess.Failed();
        Refuse(Refusal::UnknownCode);
    }
    guess.Succeeded(byAccount);
    const std::string referrer = Storage::AsText(owners[0][0]);
    if (referrer == call.account) Refuse(Refusal::OwnCode);

    call.transaction.Execute("INSERT INTO ref_uses (sender, referrer, at) VALUES (?, ?, ?)",
                             {call.account, referrer, call.now});
    if (!attempt.empty())
        call.transaction.Execute("INSERT INTO ref_attempts (sender, attempt) VALUES (?, ?)", {call.account, attempt});
    Count(call.transaction, referrer, call.account);
    return {{"success", true}};
}

const PlayFabCall::Function function("ReferralCodeUsage", UseCode);
// The count pays the friend rewards and, after a damaged database, restores who used a code: the game only reads it.
const PlayFabCall::ServiceOwnedUserData referralCodes("ReferralCodes");

// Who took whose code.
class ReferralsModule final : public ServiceModule {
public:
    void CreateTables(Storage::Transaction& transaction) override {
        transaction.Execute(
            "CREATE TABLE IF NOT EXISTS ref_uses (sender TEXT PRIMARY KEY, referrer TEXT NOT NULL, at BIGINT NOT "
            "NULL)");
        transaction.Execute("CREATE TABLE IF NOT EXISTS ref_attempts (sender TEXT PRIMARY KEY, attempt TEXT NOT NULL)");
    }

    // A use of a friend's code shows three times: as the sender's use, in the friend's "ReferralCodes", and in the
    // attempt that took it, if the game named one. Whatever a damage left of any of them stands for the use, so the
    // sender cannot use a code again and the friend keeps the count.
    void Salvaged(Storage::Transaction& transaction, const Storage::Salvage& salvage) override {
        for (const Storage::Row& row :
             transaction.Query("SELECT account, value FROM pf_user_data WHERE key = 'ReferralCodes'")) {
            for (const std::string& sender : Strings::Split(Storage::AsText(row.at(1)), ',')) {
                if (sender.empty()) continue;
                transaction.Execute(
                    "INSERT INTO ref_uses (sender, referrer, at) VALUES (?, ?, 0) ON CONFLICT DO NOTHING",
                    {sender, Storage::AsText(row.at(0))});
            }
        }
        // Whose code it was is lost with the use; an empty referrer is no one's.
        transaction.Execute(
            "INSERT INTO ref_uses (sender, referrer, at) SELECT sender, '', 0 FROM ref_attempts WHERE true ON CONFLICT "
            "DO NOTHING");
        for (const Storage::Row& row : transaction.Query(
                 "SELECT u.sender, u.referrer, d.value FROM ref_uses u LEFT JOIN pf_user_data d ON d.account = "
                 "u.referrer AND d.key = 'ReferralCodes' WHERE u.referrer != ''")) {
            const std::string sender = Storage::AsText(row.at(0));
            const std::vector<std::string> counted = Strings::Split(Storage::AsText(row.at(2)), ',');
            if (std::ranges::find(counted, sender) == counted.end())
                Count(transaction, Storage::AsText(row.at(1)), sender);
        }
        if (!salvage.Whole("ref_uses") && !salvage.Whole("pf_user_data"))
            EngineLog::Warning(
                "[service] Not every friend's code used before the damage could be read back: a player may use one "
                "once more");
    }
    void AddRoutes(Routes&) override {}
};

const ServiceModules::Registration registration("referrals",
                                                [](ServiceContext&) { return std::make_unique<ReferralsModule>(); });

}  // namespace
