/*
 * Keeps accounts, the identities that lead to them and their login tickets in SQL tables, and
 * reports what it will not do by throwing a Refusal. One table maps a kind and an identity to an
 * account, and linking, unlinking and both lookups share it. Tickets come in two forms: random
 * ones, of which pf_sessions holds a digest, and signed ones, which no table holds and which the
 * key in pf_keys vouches for. StartSession makes either form and AccountOfTicket tells them apart
 * by their dashes. CreateTables has to run first, since it also makes that key.
 */
#include "server/playfab/Accounts.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>

#include "engine/core/codec/Hash.h"

namespace Accounts {
namespace {

constexpr int AccountNotLinked = 1014;
constexpr int InvalidSessionTicket = 1074;
constexpr int AccountAlreadyLinked = 1011;

}  // namespace

// The wait is given twice: in the message for a reader, and in retryAfter for code that needs the
// number.
Refusal TooFast(std::int64_t seconds) {
    Refusal refusal(429, RateLimitExceeded, "APIClientRequestRateLimitExceeded",
                    fmt::format("Too many calls: try again in {} s.", seconds));
    refusal.retryAfter = seconds;
    return refusal;
}

Refusal TooMuch(const std::string& message) { return Refusal(400, OverLimit, "OverLimit", message); }

// Can run again on a database that has the tables: each statement then leaves what is there as it
// is.
void CreateTables(Storage::Transaction& transaction) {
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS pf_accounts (id TEXT PRIMARY KEY, created BIGINT NOT NULL, display_name TEXT, "
        "avatar_url TEXT, contact_email TEXT)");
    // The primary key lets an identity lead to one account at most. The index below serves the
    // opposite question, which IdentityOf asks.
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS pf_identities (kind TEXT NOT NULL, identity TEXT NOT NULL, account TEXT NOT NULL, "
        "PRIMARY KEY (kind, identity))");
    transaction.Execute("CREATE INDEX IF NOT EXISTS pf_identities_account ON pf_identities (account, kind)");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS pf_sessions (digest TEXT PRIMARY KEY, account TEXT NOT NULL, started BIGINT NOT "
        "NULL, seen BIGINT)");
    // Tickets of a service before tickets expired count as seen when they began.
    if (!transaction.HasColumn("pf_sessions", "seen"))
        transaction.Execute("ALTER TABLE pf_sessions ADD COLUMN seen BIGINT");
    transaction.Execute("UPDATE pf_sessions SET seen = started WHERE seen IS NULL");
    // The key that signs the tickets handed out while nothing can be written; made once, with the tables.
    transaction.Execute("CREATE TABLE IF NOT EXISTS pf_keys (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
    // A new secret is drawn on each run but dropped when the row exists. Replacing the key would
    // make the signed tickets still in players' hands unknown.
    transaction.Execute("INSERT INTO pf_keys (name, value) VALUES ('tickets', ?) ON CONFLICT DO NOTHING",
                        {NewSecret(32)});
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS pf_user_data (account TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
        "PRIMARY KEY (account, key))");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS pf_objects (account TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, "
        "PRIMARY KEY (account, name))");
    // The key over both columns is what AllowMerge's ON CONFLICT relies on to renew a proof
    // instead of adding a second one.
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS pf_merge_proofs (account TEXT NOT NULL, holder TEXT NOT NULL, until BIGINT NOT "
        "NULL, PRIMARY KEY (account, holder))");
}

// Two hex digits a byte, so 8 bytes give 16 characters. The text never holds a dash, which
// SignedAccount counts on. Throws when OpenSSL has no randomness, rather than return a secret that
// could be guessed.
std::string NewSecret(std::size_t bytes) {
    std::string random(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(random.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("No randomness for a secret");
    std::string text;
    // The cast matters where char is signed: the byte 0xFF would otherwise be formatted as a
    // negative number instead of "FF".
    for (const char byte : random) text += fmt::format("{:02X}", static_cast<unsigned char>(byte));
    return text;
}

std::string OwnerOf(Storage::Transaction& transaction, std::string_view kind, const std::string& identity) {
    const auto owner = transaction.QueryValue("SELECT account FROM pf_identities WHERE kind = ? AND identity = ?",
                                              {std::string(kind), identity});
    return owner ? Storage::AsText(*owner) : std::string();
}

// An account may hold several devices; the ordering makes the answer the same one each time.
std::string IdentityOf(Storage::Transaction& transaction, const std::string& account, std::string_view kind) {
    const auto identity = transaction.QueryValue(
        "SELECT identity FROM pf_identities WHERE account = ? AND kind = ? ORDER BY identity LIMIT 1",
        {account, std::string(kind)});
    return identity ? Storage::AsText(*identity) : std::string();
}

std::string Create(Storage::Transaction& transaction, std::int64_t now) {
    // Sixteen hex digits, as the game shows them.
    std::string id = NewSecret(8);
    // Should an id ever come up twice, the primary key makes the insert fail instead of letting
    // two players share an account.
    transaction.Execute("INSERT INTO pf_accounts (id, created) VALUES (?, ?)", {id, now});
    return id;
}

bool Exists(Storage::Transaction& transaction, const std::string& account) {
    return transaction.QueryValue("SELECT 1 FROM pf_accounts WHERE id = ?", {account}).has_value();
}

void HoldForCount(Storage::Transaction& transaction, const std::string& account) {
    // Sets the column to its own value: no data changes, but the database takes the lock of a
    // write. An account that does not exist has no row to hold.
    transaction.Execute("UPDATE pf_accounts SET created = created WHERE id = ?", {account});
}

std::int64_t CreatedAt(Storage::Transaction& transaction, const std::string& account) {
    const auto created = transaction.QueryValue("SELECT created FROM pf_accounts WHERE id = ?", {account});
    // An unknown account gives 0, the same as one created at time 0.
    return created ? Storage::AsInteger(*created) : 0;
}

void Link(Storage::Transaction& transaction, const std::string& account, std::string_view kind,
          const std::string& identity, bool force, int claimedCode) {
    const std::string owner = OwnerOf(transaction, kind, identity);
    // Has to come before the checks below, or linking the same Google identity again would be
    // refused because the account already holds one of that kind.
    if (owner == account) return;
    // The caller's code picks the name as well: 1184 goes with LinkedIdentifierAlreadyClaimed,
    // other codes with LinkedAccountAlreadyClaimed.
    if (!owner.empty() && !force)
        throw Refusal(409, claimedCode,
                      claimedCode == 1184 ? "LinkedIdentifierAlreadyClaimed" : "LinkedAccountAlreadyClaimed",
                      "Another account owns this identity.");
    // Holds even with `force`, which takes an identity from another account but never swaps the
    // one this account has.
    if (kind != Device && !IdentityOf(transaction, account, kind).empty())
        throw Refusal(409, AccountAlreadyLinked, "AccountAlreadyLinked",
                      "The account holds another identity of this kind.");
    // Clears the former owner's row first, since the insert would otherwise break the primary key.
    // Without an owner it deletes nothing.
    transaction.Execute("DELETE FROM pf_identities WHERE kind = ? AND identity = ?", {std::string(kind), identity});
    transaction.Execute("INSERT INTO pf_identities (kind, identity, account) VALUES (?, ?, ?)",
                        {std::string(kind), identity, account});
}

void Unlink(Storage::Transaction& transaction, const std::string& account, std::string_view kind,
            const std::optional<std::string>& identity) {
    // A given identity counts only if this account owns it, so that nobody unlinks another's.
    // Without one, IdentityOf picks, which for devices removes just the first in order.
    const std::string held = identity ? (OwnerOf(transaction, kind, *identity) == account ? *identity : std::string())
                                      : IdentityOf(transaction, account, kind);
    if (held.empty()) throw Refusal(400, AccountNotLinked, "AccountNotLinked", "The account holds no such identity.");
    transaction.Execute("DELETE FROM pf_identities WHERE kind = ? AND identity = ?", {std::string(kind), held});
}

void AllowMerge(Storage::Transaction& transaction, const std::string& account, const std::string& holder,
                std::int64_t now) {
    // A proof made at 1000 lasts until 1600 and still holds in that second: the cleanup deletes
    // those below `now`, and MayMergeInto accepts those at or above it. The cleanup covers all
    // accounts, not just this one.
    const std::int64_t until = now + MergeProofSeconds;
    transaction.Execute("DELETE FROM pf_merge_proofs WHERE until < ?", {now});
    transaction.Execute(
        "INSERT INTO pf_merge_proofs (account, holder, until) VALUES (?, ?, ?) ON CONFLICT (account, holder) DO UPDATE "
        "SET until = excluded.until",
        {account, holder, until});
}

bool MayMergeInto(Storage::Transaction& transaction, const std::string& account, const std::string& holder,
                  std::int64_t now) {
    return transaction
        .QueryValue("SELECT 1 FROM pf_merge_proofs WHERE account = ? AND holder = ? AND until >= ?",
                    {account, holder, now})
        .has_value();
}

// The account may stand on either side of a proof, as the one that gives itself away or as the one
// that receives.
void ForgetMerges(Storage::Transaction& transaction, const std::string& account) {
    transaction.Execute("DELETE FROM pf_merge_proofs WHERE account = ? OR holder = ?", {account, account});
}

namespace {

// How often, at most, a ticket's last sight is written down: far finer than the time it lasts unseen.
constexpr std::int64_t SeenEverySeconds = 10 * 60;

std::string TicketKey(Storage::Transaction& transaction) {
    const auto key = transaction.QueryValue("SELECT value FROM pf_keys WHERE name = 'tickets'");
    if (!key) throw std::runtime_error("The service has no key for its tickets");
    return Storage::AsText(*key);
}

// Covers the account and the time of issue together, so that changing either one breaks the
// signature. The key's hex text is used as it is, not decoded. SHA-256 gives 32 bytes, thus 64
// digits.
std::string Signature(const std::string& key, const std::string& account, std::int64_t issued) {
    const std::string text = fmt::format("{}|{}", account, issued);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02X}", digest[i]);
    return hex;
}

Refusal UnknownTicket(const char* why) { return Refusal(401, InvalidSessionTicket, "InvalidSessionTicket", why); }

// "ACCOUNT-ISSUED-SIGNATURE": a ticket that the service signed rather than kept.
std::optional<std::string> SignedAccount(Storage::Transaction& transaction, std::string_view ticket, std::int64_t now,
                                         std::int64_t idleSeconds) {
    // In "AB12-1000-SIG" the dashes are at 4 and 9, which gives the account "AB12" and the time
    // "1000". With fewer than two dashes it is no signed ticket, and the caller looks for a kept
    // one; with two, any fault is final.
    const std::size_t first = ticket.find('-');
    const std::size_t second = first == std::string_view::npos ? first : ticket.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string account(ticket.substr(0, first));
    const std::string issuedText(ticket.substr(first + 1, second - first - 1));
    std::int64_t issued = 0;
    // The number must fill the whole part: "1000x" and an empty text are both refused.
    const auto [end, error] = std::from_chars(issuedText.data(), issuedText.data() + issuedText.size(), issued);
    if (error != std::errc() || end != issuedText.data() + issuedText.size())
        throw UnknownTicket("The ticket is unknown.");
    const std::string expected = Signature(TicketKey(transaction), account, issued);
    const std::string_view given = ticket.substr(second + 1);
    // The lengths are compared first because CRYPTO_memcmp reads the same count from both sides.
    // Its time does not depend on where they differ, so it tells nothing about how much of a guess
    // was right.
    if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0)
        throw UnknownTicket("The ticket is unknown.");
    // Nothing records when a signed ticket was last seen, so its time runs from its issue and use
    // does not prolong it.
    if (issued + idleSeconds < now) throw UnknownTicket("The ticket has expired: log in again.");
    return account;
}

}  // namespace

std::string StartSession(Storage::Transaction& transaction, const std::string& account, std::int64_t now,
                         bool readOnly) {
    // With a 16-digit id and a 10-digit time this makes 16 + 1 + 10 + 1 + 64 = 92 characters,
    // within the 128 that AccountOfTicket accepts.
    if (readOnly) return fmt::format("{}-{}-{}", account, now, Signature(TicketKey(transaction), account, now));
    std::string ticket = NewSecret(24);
    transaction.Execute("INSERT INTO pf_sessions (digest, account, started, seen) VALUES (?, ?, ?, ?)",
                        {Hash::Sha256(ticket), account, now, now});
    return ticket;
}

std::string AccountOfTicket(Storage::Transaction& transaction, std::string_view ticket, std::int64_t now,
                            std::int64_t idleSeconds, bool writes, bool* seen) {
    // Bounds the text before any of it is parsed or hashed.
    if (ticket.empty() || ticket.size() > 128) throw UnknownTicket("The call needs the ticket of a login.");
    // A signed ticket has no row to mark, so `seen` stays as it was.
    if (std::optional<std::string> account = SignedAccount(transaction, ticket, now, idleSeconds)) return *account;
    const auto rows =
        transaction.Query("SELECT account, seen FROM pf_sessions WHERE digest = ?", {Hash::Sha256(ticket)});
    if (rows.empty()) throw UnknownTicket("The ticket is unknown.");
    const std::int64_t last = std::holds_alternative<std::int64_t>(rows[0][1]) ? Storage::AsInteger(rows[0][1]) : now;
    if (last + idleSeconds < now) throw UnknownTicket("The ticket has expired: log in again.");
    // Spares a write on each call. With an idle time of 3600 s the mark is renewed after min(600,
    // 900) = 600 s, with 1200 s after 300 s, so a short idle time does not run out between two
    // marks of a busy player.
    if (now - last >= std::min(SeenEverySeconds, idleSeconds / 4)) {
        // `seen` is set to true but never to false, so the caller initialises it. A caller that
        // finds it true then calls SeeTicket in a writing transaction.
        if (writes)
            SeeTicket(transaction, ticket, now);
        else if (seen)
            *seen = true;
    }
    return Storage::AsText(rows[0][0]);
}

void SeeTicket(Storage::Transaction& transaction, std::string_view ticket, std::int64_t now) {
    transaction.Execute("UPDATE pf_sessions SET seen = ? WHERE digest = ?", {now, Hash::Sha256(std::string(ticket))});
}

}  // namespace Accounts
