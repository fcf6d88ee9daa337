/*
 * Stores players' files and moves their bytes over addresses that work without a login. Three
 * tables carry the state: finished files, uploads under way, and the digests of addresses handed
 * out. Initiating adds an upload row without contents, the PUT fills it, and finalizing copies it
 * over the finished file and removes it; downloads read finished files alone. Limits are checked
 * after the rows are written, inside the same transaction, so that exceeding one throws and undoes
 * the whole step.
 */
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/codec/Hash.h"
#include "server/ServiceModule.h"
#include "server/api/Sessions.h"
#include "server/playfab/PlayFabCall.h"

namespace {

using Accounts::Refusal;
using nlohmann::json;
using PlayFabCall::Call;
using PlayFabCall::Field;
using PlayFabCall::Invalid;
using PlayFabCall::OwnEntity;

constexpr int EntityFileOperationPending = 1350;
constexpr int FileNotFound = 1336;
// The message in FileNames spells this number out, so the two change together.
constexpr std::size_t MaxFilesPerCall = 10;
constexpr std::int64_t AddressLifetimeSeconds = 600;

// Keeps repeated names. Named twice in one call, a file makes the initiation fail as pending,
// because the first turn has just added its row, and makes the finalization fail because the first
// turn has removed it; aborting and deleting do not mind.
std::vector<std::string> FileNames(const Call& call) {
    const json& names = Field(call.body, "FileNames", json::value_t::array);
    if (names.empty() || names.size() > MaxFilesPerCall) throw Invalid("A call names 1 to 10 files.");
    std::vector<std::string> list;
    for (const json& name : names) {
        // The type is tested first, since get_ref throws an error of its own on a value that is no
        // string.
        if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
            name.get_ref<const std::string&>().size() > 100)
            throw Invalid("A file name is a text of 1 to 100 characters.");
        list.push_back(name.get<std::string>());
    }
    return list;
}

// An address that stands for one file of one player for ten minutes; only its digest is kept. Those that are past
// their time go as new ones are made: nothing would ever read them again, and every listing makes one a file.
std::string Address(Call& call, const std::string& kind, const std::string& entity, const std::string& name) {
    // The bound matches Redeem's: an address made at 1000 expires at 1600, is good at 1599 and is
    // gone at 1600.
    call.transaction.Execute("DELETE FROM pf_file_addresses WHERE expires <= ?", {call.now});
    const std::string token = Sessions::NewId();
    // The kind is stored with the digest, so that an address for reading a file cannot be used to
    // write it.
    call.transaction.Execute(
        "INSERT INTO pf_file_addresses (digest, kind, account, name, expires) VALUES (?, ?, ?, ?, ?)",
        {Hash::Sha256(token), kind, entity, name, call.now + AddressLifetimeSeconds});
    // A path of this service's own: the game sends it to the address that it reached the service at.
    return "/playfab/files/" + kind + "/" + token;
}

// The player and file of an address that is still good; the address of an upload is spent by it.
std::optional<std::pair<std::string, std::string>> Redeem(Storage::Transaction& transaction, const std::string& kind,
                                                          const std::string& token, std::int64_t now) {
    const std::string digest = Hash::Sha256(token);
    // An upload's address is spent by the statement that finds it, so that two uploads to one address never both
    // find it.
    const auto rows = transaction.Query(
        kind == "up"
            ? "DELETE FROM pf_file_addresses WHERE digest = ? AND kind = ? AND expires > ? RETURNING account, name"
            : "SELECT account, name FROM pf_file_addresses WHERE digest = ? AND kind = ? AND expires > ?",
        {digest, kind, now});
    // An unknown token, one of the other kind and an expired one all look the same to the caller,
    // which answers 404 for each.
    if (rows.empty()) return std::nullopt;
    return std::pair(Storage::AsText(rows[0][0]), Storage::AsText(rows[0][1]));
}

// The bytes of the player's files and of their uploads under way.
std::int64_t KeptBytes(Storage::Transaction& transaction, const std::string& account) {
    // SUM over no rows is null, and null plus a number is null, so each half needs a COALESCE of
    // its own. Uploads without contents yet add nothing. While a file of 40 bytes is being
    // replaced by one of 50, both count, which makes 90; after finalizing it is 50.
    return Storage::AsInteger(
        transaction
            .QueryValue("SELECT COALESCE((SELECT SUM(LENGTH(contents)) FROM pf_files WHERE account = ?), 0) + "
                        "COALESCE((SELECT SUM(LENGTH(contents)) FROM pf_file_uploads WHERE account = ?), 0)",
                        {account, account})
            .value());
}

// The entity files of the account service: each player's files by name, written in three steps (initiate, upload to
// the address given, finalize) so that a file is replaced whole or not at all. "/playfab/files/down/<token>" and
// "/playfab/files/up/<token>" are the addresses that the listing and the initiation hand out.
class EntityFilesModule final : public ServiceModule {
public:
    explicit EntityFilesModule(ServiceContext& context) : _context(context) {}

    void CreateTables(Storage::Transaction& transaction) override {
        transaction.Execute(
            "CREATE TABLE IF NOT EXISTS pf_files (account TEXT NOT NULL, name TEXT NOT NULL, contents BYTEA NOT NULL, "
            "PRIMARY KEY (account, name))");
        // Contents may be null here, unlike in pf_files: null marks an upload that was initiated
        // but has not arrived. The key allows one pending upload a file.
        transaction.Execute(
            "CREATE TABLE IF NOT EXISTS pf_file_uploads (account TEXT NOT NULL, name TEXT NOT NULL, contents BYTEA, "
            "PRIMARY KEY (account, name))");
        transaction.Execute(
            "CREATE TABLE IF NOT EXISTS pf_file_addresses (digest TEXT PRIMARY KEY, kind TEXT NOT NULL, account TEXT "
            "NOT NULL, name TEXT NOT NULL, expires BIGINT NOT NULL)");
    }

    void AddRoutes(Routes& routes) override {
        // Writes although it only lists: each file gets a fresh download address, and expired ones
        // are deleted on the way.
        Add(routes, "GetFiles", [](Call& call) {
            const std::string entity = OwnEntity(call);
            json metadata = json::object();
            for (const auto& row :
                 call.transaction.Query("SELECT name, length(contents) FROM pf_files WHERE account = ?", {entity})) {
                const std::string name = Storage::AsText(row[0]);
                metadata[name] = {{"FileName", name},
                                  {"Size", Storage::AsInteger(row[1])},
                                  {"DownloadUrl", Address(call, "down", entity, name)}};
            }
            return json{{"Entity", call.body["Entity"]}, {"Metadata", std::move(metadata)}};
        });
        Add(routes, "InitiateFileUploads", [](Call& call) {
            const std::string entity = OwnEntity(call);
            // Taken before the inserts and the count that ends this operation, since the count is
            // worth nothing if another call of the same player can add rows in between.
            Accounts::HoldForCount(call.transaction, entity);
            json details = json::array();
            for (const std::string& name : FileNames(call)) {
                // The row outlasts its address. Finalizing or aborting removes it, so a game whose
                // address ran out aborts before it initiates the same file again.
                if (call.transaction.QueryValue("SELECT 1 FROM pf_file_uploads WHERE account = ? AND name = ?",
                                                {entity, name}))
                    throw Refusal(400, EntityFileOperationPending, "EntityFileOperationPending",
                                  "An upload of this file is pending.");
                call.transaction.Execute("INSERT INTO pf_file_uploads (account, name, contents) VALUES (?, ?, NULL)",
                                         {entity, name});
                details.push_back({{"FileName", name}, {"UploadUrl", Address(call, "up", entity, name)}});
            }
            // Counts after the inserts, so the new names are included. UNION drops duplicates, so
            // replacing a file costs no extra place: files a and b with uploads b and c make 3.
            // Exactly the limit is still allowed.
            const std::int64_t most = call.context.limits->storage.files;
            if (Storage::AsInteger(call.transaction
                                       .QueryValue("SELECT COUNT(*) FROM (SELECT name FROM pf_files WHERE account = ? "
                                                   "UNION SELECT name FROM pf_file_uploads WHERE account = ?) names",
                                                   {entity, entity})
                                       .value()) > most)
                throw Accounts::TooMuch(fmt::format("A player keeps at most {} files.", most));
            return json{{"UploadDetails", std::move(details)}};
        });
        Add(routes, "FinalizeFileUploads", [](Call& call) {
            const std::string entity = OwnEntity(call);
            Accounts::HoldForCount(call.transaction, entity);
            for (const std::string& name : FileNames(call)) {
                // A row with null contents was initiated but never filled, and counts as nothing
                // uploaded. The refusal covers the whole call, so files earlier in the list are
                // not replaced either.
                const auto uploaded = call.transaction.QueryValue(
                    "SELECT contents FROM pf_file_uploads WHERE account = ? AND name = ? AND contents IS NOT NULL",
                    {entity, name});
                if (!uploaded) throw Refusal(400, FileNotFound, "FileNotFound", "Nothing was uploaded for the file.");
                call.transaction.Execute(
                    "INSERT INTO pf_files (account, name, contents) VALUES (?, ?, ?) ON CONFLICT (account, name) DO "
                    "UPDATE SET contents = excluded.contents",
                    {entity, name, *uploaded});
                // Frees the name for the next initiation, and keeps the bytes just copied from
                // being counted twice below.
                call.transaction.Execute("DELETE FROM pf_file_uploads WHERE account = ? AND name = ?", {entity, name});
            }
            // Checked after the loop, when the replaced contents are gone and the total is what
            // the player really keeps.
            if (KeptBytes(call.transaction, entity) > call.context.limits->storage.fileBytes)
                throw Accounts::TooMuch(
                    fmt::format("A player keeps at most {} bytes of files.", call.context.limits->storage.fileBytes));
            return json::object();
        });
        Add(routes, "AbortFileUploads", [](Call& call) {
            const std::string entity = OwnEntity(call);
            // A name without a pending upload is no error, so a game may repeat the call. Finished
            // files stay untouched.
            for (const std::string& name : FileNames(call))
                call.transaction.Execute("DELETE FROM pf_file_uploads WHERE account = ? AND name = ?", {entity, name});
            return json::object();
        });
        Add(routes, "DeleteFiles", [](Call& call) {
            const std::string entity = OwnEntity(call);
            // Leaves pending uploads alone: finalizing one afterwards brings the file back.
            // Download addresses given out earlier then lead to a 404, because Download finds no
            // file.
            for (const std::string& name : FileNames(call))
                call.transaction.Execute("DELETE FROM pf_files WHERE account = ? AND name = ?", {entity, name});
            return json::object();
        });

        // The two address routes do not go through PlayFabCall: the token at the end of the path
        // takes the place of a login.
        routes.Add("GET", "/playfab/files/down/*", [this](const Request& request) { return Download(request); });
        // A file may take all that its player may keep.
        routes.Add(
            "PUT", "/playfab/files/up/*", [this](const Request& request) { return Upload(request); },
            {.bodyGroup = "upload",
             .bodyBytes = static_cast<std::size_t>(std::max<std::int64_t>(_context.limits->storage.fileBytes, 0)),
             .writes = true,
             .admits = [this](const Request& head) { return AdmitUpload(head); }});
        // Whoever reads an address may fetch or replace the player's file with it.
        routes.KeepOutOfLog("/playfab/files/down/");
        routes.KeepOutOfLog("/playfab/files/up/");
    }

private:
    void Add(Routes& routes, const std::string& operation, PlayFabCall::Handler handler) {
        PlayFabCall::Add(routes, _context, operation, true, std::move(handler));
    }

    // An upload to an address that names nothing, or no longer does, is answered before its file is read.
    std::optional<Reply> AdmitUpload(const Request& head) {
        const std::string digest = Hash::Sha256(head.path.substr(head.path.rfind('/') + 1));
        const std::int64_t now = std::chrono::system_clock::to_time_t(_context.clock.Now());
        bool known = false;
        // Looks without spending the address, unlike Redeem. Upload redeems it again once the body
        // is in, since the address may have expired or been used in the meantime.
        _context.database.Read([&](Storage::Transaction& transaction) {
            known = transaction
                        .QueryValue("SELECT 1 FROM pf_file_addresses WHERE digest = ? AND kind = 'up' AND expires > ?",
                                    {digest, now})
                        .has_value();
        });
        // No reply here means that the upload goes ahead and its body is read.
        if (known) return std::nullopt;
        return Reply::Text(404, "No such address.");
    }

    // A file's bytes, paced by what its address and its player were sent lately; its size is known before its bytes
    // are read, so that a HEAD, or a download past the pace, reads none of them.
    Reply Download(const Request& request) {
        const std::string token = request.path.substr(request.path.rfind('/') + 1);
        const std::int64_t now = std::chrono::system_clock::to_time_t(_context.clock.Now());
        Reply reply;
        _context.database.Read([&](Storage::Transaction& transaction) {
            // Set first, so that each bare return below leaves a 404 behind: for an address that
            // is not good, and for a file deleted since its address was made.
            reply = Reply::Text(404, "No such address.");
            const auto file = Redeem(transaction, "down", token, now);
            if (!file) return;
            const auto& [account, name] = *file;
            const auto size = transaction.QueryValue(
                "SELECT length(contents) FROM pf_files WHERE account = ? AND name = ?", {account, name});
            if (!size) return;
            const auto bytes = static_cast<std::size_t>(Storage::AsInteger(*size));
            // A HEAD is answered without touching the pace. The body is empty, so headLength
            // carries the file's size.
            if (request.headOnly) {
                reply = Reply::Text(200, "");
                reply.headLength = bytes;
            } else if (const auto wait = _context.limits->TakeAnswer(request.peer, account, bytes)) {
                reply = Reply::Text(429, "Too many downloads: try again later.");
                reply.headers.emplace_back("Retry-After", std::to_string(wait->seconds));
                // Leaves before the content type is changed, as this reply is a text and not the
                // file.
                return;
            } else {
                const auto contents = transaction.QueryValue(
                    "SELECT contents FROM pf_files WHERE account = ? AND name = ?", {account, name});
                if (!contents) return;
                reply = Reply::Text(200, Storage::AsText(*contents));
            }
            reply.contentType = "application/octet-stream";
            reply.account = account;
        });
        return reply;
    }

    Reply Upload(const Request& request) {
        const std::string token = request.path.substr(request.path.rfind('/') + 1);
        const std::int64_t now = std::chrono::system_clock::to_time_t(_context.clock.Now());
        // The account is left empty because it is known only once the address is redeemed, so the
        // pace here is the peer's. Asking before Write keeps the address unspent: a game told to
        // wait can send the file to the same one later.
        if (const auto wait = _context.limits->TakeWrite(request.peer, {}, request.body.size())) {
            Reply refused = Reply::Text(429, "Too many uploads: try again later.");
            refused.headers.emplace_back("Retry-After", std::to_string(wait->seconds));
            return refused;
        }
        Reply reply;
        // An upload past the player's room is undone whole.
        struct Full {};
        try {
            // Full is local to this method, so Write cannot name it and gets a callback that
            // throws it. The exception leaves the transaction and undoes it, the spending of the
            // address included, so a smaller file may still use that address.
            Write(request, token, now, reply, [] { throw Full{}; });
        } catch (const Full&) {
            reply = Reply::Text(413, "The player's files hold all they may.");
        } catch (const Storage::Unwritable&) {
            // Replaces whatever reply Write had set before it failed.
            reply = Reply::Text(503, "The service cannot keep anything now.");
            reply.headers.emplace_back("Retry-After", "30");
        }
        return reply;
    }

    void Write(const Request& request, const std::string& token, std::int64_t now, Reply& reply,
               const std::function<void()>& full) {
        _context.database.Write([&](Storage::Transaction& transaction) {
            reply = Reply::Text(404, "No such address.");
            // Comes first because it yields the account that the lock, the update and the count
            // need. It also deletes the address, which lasts only if the transaction does.
            const auto file = Redeem(transaction, "up", token, now);
            if (!file) return;
            const auto& [account, name] = *file;
            Accounts::HoldForCount(transaction, account);
            // Fills the row that the initiation made; the finished file stays as it is until
            // FinalizeFileUploads.
            transaction.Execute("UPDATE pf_file_uploads SET contents = ? WHERE account = ? AND name = ?",
                                {Storage::Bytes{request.body}, account, name});
            // Measured after the update, so the new body counts. With a limit of 1000, a finished
            // file of 700 and an upload of 400 make 1100 and are refused, even if the upload would
            // replace that file. `full` must throw: if it returned, the lines below would report
            // success and the bytes would stay.
            if (KeptBytes(transaction, account) > _context.limits->storage.fileBytes) full();
            reply = Reply::Text(200, "");
            reply.account = account;
        });
    }

    // Borrowed, not owned. The route handlers reach it through `this`, so the module and the
    // context must both outlive the routes.
    ServiceContext& _context;
};

// Nothing refers to this object: its constructor does the work as the program starts, handing over
// the name and the function that builds the module.
const ServiceModules::Registration registration("playfab-files", [](ServiceContext& context) {
    return std::make_unique<EntityFilesModule>(context);
});

}  // namespace
