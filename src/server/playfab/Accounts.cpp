#include "server/playfab/Accounts.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include "engine/core/codec/Hash.h"

namespace Accounts {
namespace {

constexpr int AccountNotLinked = 1014;
constexpr int InvalidSessionTicket = 1074;
constexpr int AccountAlreadyLinked = 1011;

}  // namespace

void CreateTables(Storage::Transaction& transaction) {
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS pf_accounts (id TEXT PRIMARY KEY, created BIGINT NOT NULL, display_name TEXT, "
        "avatar_url TEXT, contact_email TEXT)");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS pf_identities (kind TEXT NOT NULL, identity TEXT NOT NULL, account TEXT NOT NULL, "
        "PRIMARY KEY (kind, identity))");
    transaction.Execute("CREATE INDEX IF NOT EXISTS pf_identities_account ON pf_identities (account, kind)");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS pf_sessions (digest TEXT PRIMARY KEY, account TEXT NOT NULL, started BIGINT NOT "
        "NULL)");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS pf_user_data (account TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
        "PRIMARY KEY (account, key))");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS pf_objects (account TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, "
        "PRIMARY KEY (account, name))");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS pf_merge_proofs (account TEXT NOT NULL, holder TEXT NOT NULL, until BIGINT NOT "
        "NULL, PRIMARY KEY (account, holder))");
}

std::string NewSecret(std::size_t bytes) {
    std::string random(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(random.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("No randomness for a secret");
    std::string text;
    for (const char byte : random) text += fmt::format("{:02X}", static_cast<unsigned char>(byte));
    return text;
}

std::string OwnerOf(Storage::Transaction& transaction, std::string_view kind, const std::string& identity) {
    const auto owner = transaction.QueryValue("SELECT account FROM pf_identities WHERE kind = ? AND identity = ?",
                                              {std::string(kind), identity});
    return owner ? Storage::AsText(*owner) : std::string();
}

std::string IdentityOf(Storage::Transaction& transaction, const std::string& account, std::string_view kind) {
    const auto identity = transaction.QueryValue(
        "SELECT identity FROM pf_identities WHERE account = ? AND kind = ? ORDER BY identity LIMIT 1",
        {account, std::string(kind)});
    return identity ? Storage::AsText(*identity) : std::string();
}

std::string Create(Storage::Transaction& transaction, std::int64_t now) {
    // Sixteen hex digits, as the game shows them.
    std::string id = NewSecret(8);
    transaction.Execute("INSERT INTO pf_accounts (id, created) VALUES (?, ?)", {id, now});
    return id;
}

bool Exists(Storage::Transaction& transaction, const std::string& account) {
    return transaction.QueryValue("SELECT 1 FROM pf_accounts WHERE id = ?", {account}).has_value();
}

std::int64_t CreatedAt(Storage::Transaction& transaction, const std::string& account) {
    const auto created = transaction.QueryValue("SELECT created FROM pf_accounts WHERE id = ?", {account});
    return created ? Storage::AsInteger(*created) : 0;
}

void Link(Storage::Transaction& transaction, const std::string& account, std::string_view kind,
          const std::string& identity, bool force, int claimedCode) {
    const std::string owner = OwnerOf(transaction, kind, identity);
    if (owner == account) return;
    if (!owner.empty() && !force)
        throw Refusal(409, claimedCode,
                      claimedCode == 1184 ? "LinkedIdentifierAlreadyClaimed" : "LinkedAccountAlreadyClaimed",
                      "Another account owns this identity.");
    if (kind != Device && !IdentityOf(transaction, account, kind).empty())
        throw Refusal(409, AccountAlreadyLinked, "AccountAlreadyLinked",
                      "The account holds another identity of this kind.");
    transaction.Execute("DELETE FROM pf_identities WHERE kind = ? AND identity = ?", {std::string(kind), identity});
    transaction.Execute("INSERT INTO pf_identities (kind, identity, account) VALUES (?, ?, ?)",
                        {std::string(kind), identity, account});
}

void Unlink(Storage::Transaction& transaction, const std::string& account, std::string_view kind,
            const std::optional<std::string>& identity) {
    const std::string held = identity ? (OwnerOf(transaction, kind, *identity) == account ? *identity : std::string())
                                      : IdentityOf(transaction, account, kind);
    if (held.empty()) throw Refusal(400, AccountNotLinked, "AccountNotLinked", "The account holds no such identity.");
    transaction.Execute("DELETE FROM pf_identities WHERE kind = ? AND identity = ?", {std::string(kind), held});
}

void AllowMerge(Storage::Transaction& transaction, const std::string& account, const std::string& holder,
                std::int64_t now) {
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

void ForgetMerges(Storage::Transaction& transaction, const std::string& account) {
    transaction.Execute("DELETE FROM pf_merge_proofs WHERE account = ? OR holder = ?", {account, account});
}

std::string StartSession(Storage::Transaction& transaction, const std::string& account, std::int64_t now) {
    std::string ticket = NewSecret(24);
    transaction.Execute("INSERT INTO pf_sessions (digest, account, started) VALUES (?, ?, ?)",
                        {Hash::Sha256(ticket), account, now});
    return ticket;
}

std::string AccountOfTicket(Storage::Transaction& transaction, std::string_view ticket) {
    if (ticket.empty() || ticket.size() > 128)
        throw Refusal(401, InvalidSessionTicket, "InvalidSessionTicket", "The call needs the ticket of a login.");
    const auto account =
        transaction.QueryValue("SELECT account FROM pf_sessions WHERE digest = ?", {Hash::Sha256(ticket)});
    if (!account) throw Refusal(401, InvalidSessionTicket, "InvalidSessionTicket", "The ticket is unknown.");
    return Storage::AsText(*account);
}

}  // namespace Accounts
