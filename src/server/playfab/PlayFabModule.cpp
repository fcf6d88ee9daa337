/*
 * Answers the account operations: logins, links of identities, profiles, user data, objects, cloud
 * functions and the merge of two accounts. AddRoutes binds each operation to a small handler that
 * reads its fields from the call, works on the pf_ tables in the call's transaction and returns
 * JSON. Logins go through Guessed and LoginWith, which find or create an account and set
 * call.account; the other handlers under "/playfab/" take it from the ticket. A refused link
 * leaves behind a permission that a later MergeAccounts asks for, so those two calls belong
 * together. Handlers that check a total do so after their writes and rely on a throw to undo them.
 */
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/ServiceModule.h"
#include "server/playfab/Accounts.h"
#include "server/playfab/PlayFabCall.h"
#include "server/playfab/ServerAuthCodes.h"

namespace {

using Accounts::Refusal;
using nlohmann::json;
using PlayFabCall::Call;
using PlayFabCall::EntityType;
using PlayFabCall::Field;
using PlayFabCall::Flag;
using PlayFabCall::Invalid;
using PlayFabCall::OwnEntity;
using PlayFabCall::ShownName;
using PlayFabCall::Text;

constexpr int AccountNotFound = 1001;
// Used for the game-services links, and for the first link of an account that LoginWith has just
// made.
constexpr int LinkedAccountAlreadyClaimed = 1012;
// Used for a device's link alone. LinkProven compares against whichever code it was given, so the
// code passed in has to be the one that Accounts::Link throws.
constexpr int LinkedIdentifierAlreadyClaimed = 1184;
constexpr int CloudScriptNotFound = 1401;
constexpr int UserDataNotWritable = 1406;
constexpr int InvalidServerAuthCode = 1400;
// This and MaxObjects bound a single call; what a player may keep in all comes from the context's
// storage limits.
constexpr std::size_t MaxUserDataKeys = 20;
constexpr std::size_t MaxObjects = 10;
constexpr std::size_t MaxValueBytes = 64 * 1024;

// The characters of a UTF-8 text, as a save's envelope counts its length.
std::int64_t Characters(const std::string& text) {
    // Counts the bytes that do not continue a character, that is, all but those of the form
    // 10xxxxxx. "é" is C3 A9: C3 & 0xC0 is 0xC0 and counts, A9 & 0xC0 is 0x80 and does not, which
    // makes 1.
    return std::ranges::count_if(text, [](unsigned char c) { return (c & 0xC0) != 0x80; });
}

// The flags choose which columns are shown. A column that is NULL holds no string, so its field is
// left out rather than sent as null; an unknown account gives a profile with its id alone.
json Profile(Storage::Transaction& transaction, const std::string& account, bool name, bool avatar) {
    const auto rows = transaction.Query("SELECT display_name, avatar_url FROM pf_accounts WHERE id = ?", {account});
    json profile = {{"PlayerId", account}};
    if (rows.empty()) return profile;
    if (name && std::holds_alternative<std::string>(rows[0][0])) profile["DisplayName"] = Storage::AsText(rows[0][0]);
    if (avatar && std::holds_alternative<std::string>(rows[0][1])) profile["AvatarUrl"] = Storage::AsText(rows[0][1]);
    return profile;
}

// What a login gives back: the ticket, the account and what the request asked to know of it.
json LoginReply(const Call& call, const std::string& account, bool created) {
    // The session is started in the call's own transaction, so a new account and its first session
    // are stored together or not at all.
    json reply = {{"SessionTicket", Accounts::StartSession(call.transaction, account, call.now, call.readOnly)},
                  {"PlayFabId", account},
                  {"NewlyCreated", created},
                  {"EntityToken", {{"Entity", {{"Id", account}, {"Type", EntityType}}}}}};
    // Without this object the reply has no InfoResultPayload at all; with an empty one it has an
    // empty payload.
    const json& info = Field(call.body, "InfoRequestParameters", json::value_t::object, false);
    if (info.is_null()) return reply;
    json payload = json::object();
    if (Flag(info, "GetUserAccountInfo")) {
        json accountInfo = {{"PlayFabId", account}, {"Created", Accounts::CreatedAt(call.transaction, account)}};
        // An empty identity means that the account has none of that kind, and the section is left
        // out.
        if (const std::string device = Accounts::IdentityOf(call.transaction, account, Accounts::Device);
            !device.empty())
            accountInfo["AndroidDeviceInfo"] = {{"AndroidDeviceId", device}};
        if (const std::string player = Accounts::IdentityOf(call.transaction, account, Accounts::GamesPlayer);
            !player.empty())
            accountInfo["GooglePlayGamesInfo"] = {{"GooglePlayGamesPlayerId", player}};
        payload["AccountInfo"] = std::move(accountInfo);
    }
    if (Flag(info, "GetPlayerProfile")) payload["PlayerProfile"] = Profile(call.transaction, account, true, true);
    if (Flag(info, "GetUserData")) {
        json data = json::object();
        const json& keys = Field(info, "UserDataKeys", json::value_t::array, false);
        for (const auto& row :
             call.transaction.Query("SELECT key, value FROM pf_user_data WHERE account = ?", {account})) {
            const std::string key = Storage::AsText(row[0]);
            // An absent or empty list of keys asks for everything. The key is wrapped in json to
            // be compared with the list's elements, so an element that is no string matches
            // nothing and causes no refusal.
            if (keys.is_array() && !keys.empty() && std::ranges::find(keys, json(key)) == keys.end()) continue;
            data[key] = {{"Value", Storage::AsText(row[1])}};
        }
        payload["UserData"] = std::move(data);
    }
    reply["InfoResultPayload"] = std::move(payload);
    return reply;
}

// A login's proof (a device's id, a code of the game services) tried from an address that failed at it too often is
// held off, longer with each failure.
template <class Work>
auto Guessed(Call& call, Work work) {
    // The attempt is tied to the address alone, since no account is known before the proof has
    // been checked. HeldOff is asked before the work, so an address that is held off does not get
    // its proof looked at.
    Limits::Try attempt(call.context.limits->logins, {Limits::ByAddress(call.peer)});
    if (const auto& wait = attempt.HeldOff()) throw Accounts::TooFast(wait->seconds);
    try {
        return work();
    } catch (const Refusal& refusal) {
        // Only an unknown identity or a bad code counts as a failed guess. A malformed body or a
        // refusal for pace passes through uncounted, and every refusal is thrown on for Answer to
        // turn into the reply.
        if (refusal.code == AccountNotFound || refusal.code == InvalidServerAuthCode) attempt.Failed();
        throw;
    }
}

// The account that an identity reaches, made when the request allows it.
json LoginWith(Call& call, std::string_view kind, const std::string& identity, const std::string& displayName = {}) {
    // An empty owner means that no account holds the identity.
    std::string account = Accounts::OwnerOf(call.transaction, kind, identity);
    const bool created = account.empty();
    if (created) {
        // An absent flag counts as false. The 404 carries AccountNotFound, which Guessed counts as
        // a failure, so trying out device ids without creating accounts slows the address down.
        if (!Flag(call.body, "CreateAccount"))
            throw Refusal(404, AccountNotFound, "AccountNotFound", "No account has this identity.");
        // Nothing can be made while the disk takes no write.
        if (call.readOnly) throw Storage::Unwritable("No account can be made now");
        // The allowance of new accounts is taken here, past the check of the flag, so logins to
        // existing accounts do not use it up. A call without an address is not charged.
        Limits::ServiceLimits& limits = *call.context.limits;
        if (!call.peer.empty())
            if (const auto wait = limits.accounts.Take(Limits::ByAddress(call.peer), 1, limits.addressAccounts))
                throw Accounts::TooFast(wait->seconds);
        account = Accounts::Create(call.transaction, call.now);
        Accounts::Link(call.transaction, account, kind, identity, false, LinkedAccountAlreadyClaimed);
        // The name is given to a new account only; a later login does not overwrite what the
        // player has chosen since.
        if (!displayName.empty())
            call.transaction.Execute("UPDATE pf_accounts SET display_name = ? WHERE id = ?", {displayName, account});
    }
    // A login carries no ticket, so this is where the call gets its account; Answer reads it for
    // the reply and for the charge of the answer's size.
    call.account = account;
    return LoginReply(call, account, created);
}

// Login, link and unlink read the id here, so an id that one of them accepts is not refused by the
// others for its length.
std::string DeviceId(const json& body) { return Text(body, "AndroidDeviceId", 128); }

// Links the identity that the caller proved to the caller's account. When another account holds it, the refusal
// keeps that proof for a while: the player who holds both may then merge this account into the other.
void LinkProven(Call& call, std::string_view kind, const std::string& identity, int claimedCode) {
    try {
        // An absent ForceLink is false.
        Accounts::Link(call.transaction, call.account, kind, identity, Flag(call.body, "ForceLink"), claimedCode);
    } catch (Refusal& refusal) {
        // Any other refusal says nothing about another holder and goes on unchanged.
        if (refusal.code != claimedCode) throw;
        // The refusal is caught by a non-const reference and thrown on with a bare throw, so that
        // this addition travels with it to Answer. The holder is looked up now, and everything is
        // captured by value, because Answer runs the function in a later transaction, when this
        // call no longer exists.
        refusal.kept = [account = call.account, holder = Accounts::OwnerOf(call.transaction, kind, identity),
                        now = call.now](Storage::Transaction& transaction) {
            Accounts::AllowMerge(transaction, account, holder, now);
        };
        throw;
    }
}

// The merge of two accounts: everything of the caller's account goes over to the other one. Only the caller's own
// account can be given away, and only to an account whose identity the caller proved in a refused link a short while
// ago: an account id alone is shown to everyone on the boards. What the service keeps for a player (the uses of their
// referral code, say) stays with the account it was counted for.
json MergeAccounts(Call& call, const json& parameter) {
    // ExecuteFunction passes null when the request has no FunctionParameter, and that ends here
    // too.
    if (!parameter.is_object()) throw Invalid("The merge takes an object.");
    const std::string from = Text(parameter, "AccountFrom", 64);
    const std::string to = Text(parameter, "AccountTo", 64);
    // These two are read for their checks alone: a wrong type, too long a text or a control
    // character refuses the call, and the values are dropped.
    Text(parameter, "GameTitleId", 64, false);
    Text(parameter, "Reason", 256, false);
    // The refusals of the merge itself are ordinary results with success false, not exceptions, so
    // the client gets a normal reply. They all come before the first write, because a returned
    // result commits the transaction.
    if (from != call.account) return {{"success", false}, {"qvErrorCode", "NotOwnAccount"}};
    // The test for equal ids protects the data: with from equal to to, each insert below would
    // conflict with its own row and do nothing, and the delete after it would remove that row.
    if (from == to || !Accounts::Exists(call.transaction, to))
        return {{"success", false}, {"qvErrorCode", "NoSuchAccount"}};
    if (!Accounts::MayMergeInto(call.transaction, from, to, call.now))
        return {{"success", false}, {"qvErrorCode", "AccountNotProven"}};
    // From here on, a login with any of the moved identities reaches the other account.
    call.transaction.Execute("UPDATE pf_identities SET account = ? WHERE account = ?", {to, from});
    for (const auto& row : call.transaction.Query("SELECT key, value FROM pf_user_data WHERE account = ?", {from})) {
        const std::string key = Storage::AsText(row[0]);
        // The row is neither copied nor deleted, so it stays with the account that is given away.
        if (PlayFabCall::IsServiceOwnedUserData(key)) continue;
        // On a conflict the receiving account keeps its own value. If both have a key "save", the
        // caller's one is dropped by the delete that follows; if only the caller has it, it moves.
        call.transaction.Execute(
            "INSERT INTO pf_user_data (account, key, value) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
            {to, key, Storage::AsText(row[1])});
        call.transaction.Execute("DELETE FROM pf_user_data WHERE account = ? AND key = ?", {from, key});
    }
    // Objects have no keys owned by the service, so one statement moves them all, under the same
    // rule: the receiver's object of the same name wins. The first parameter is the account
    // written, the second the one read.
    call.transaction.Execute(
        "INSERT INTO pf_objects (account, name, value) SELECT ?, name, value FROM pf_objects WHERE account = ? "
        "ON CONFLICT DO NOTHING",
        {to, from});
    call.transaction.Execute("DELETE FROM pf_objects WHERE account = ?", {from});
    Accounts::ForgetMerges(call.transaction, from);
    return {{"success", true}};
}

// The account service: "POST /playfab/<Operation>" with JSON, the ticket of a login in "X-Session-Ticket"; and the
// game-services codes that its logins take. docs/service.md holds the wire.
class PlayFabModule final : public ServiceModule {
public:
    explicit PlayFabModule(ServiceContext& context) : _context(context) {}

    void CreateTables(Storage::Transaction& transaction) override {
        Accounts::CreateTables(transaction);
        ServerAuthCodes::CreateTables(transaction);
    }

    // An account whose row was lost while an identity or a session of it came back would still be logged in to, and
    // be no one's for every call that asks for it: its profile, its name, its friend's code. It is made again under
    // its id, made when its earliest session that came back began (its first login), or long ago when none did, so
    // that it gets no new time to take a friend's code.
    void Salvaged(Storage::Transaction& transaction, const Storage::Salvage&) override {
        // UNION names each account once even when it has both identities and sessions, and DO
        // NOTHING leaves the accounts that still have their row. With sessions begun at 500 and
        // 900 an account gets created 500; with identities alone it gets 0. The "WHERE true"
        // separates the SELECT from ON CONFLICT, whose ON a parser such as SQLite's would
        // otherwise take for a join's.
        transaction.Execute(
            "INSERT INTO pf_accounts (id, created) SELECT known.account, COALESCE((SELECT MIN(s.started) FROM "
            "pf_sessions s WHERE s.account = known.account), 0) FROM (SELECT account FROM pf_identities UNION "
            "SELECT account FROM pf_sessions) known WHERE true ON CONFLICT DO NOTHING");
    }

    void AddRoutes(Routes& routes) override {
        // The same login reads alone while the disk takes no write, so that a player whose account exists plays on.
        const auto deviceLogin = [](Call& call) {
            // Read for its checks alone; the login does not use the value.
            Text(call.body, "AndroidDevice", 128, false);
            return Guessed(call, [&] { return LoginWith(call, Accounts::Device, DeviceId(call.body)); });
        };
        // The handler is given twice, the second time as the substitute that runs in a reading
        // transaction. There LoginWith still finds an existing account, and throws Unwritable when
        // it would have to make one.
        Add(routes, "LoginWithAndroidDeviceID", false, deviceLogin, deviceLogin);
        // No substitute is given for this login, so it is answered 503 while the database takes no
        // write.
        Add(routes, "LoginWithGooglePlayGamesServices", false, [](Call& call) {
            Text(call.body, "TitleId", 64, false);
            // The code is redeemed inside Guessed, so that a bad one counts against the address;
            // outside it, codes could be tried without being held off.
            return Guessed(call, [&] {
                const std::string player =
                    ServerAuthCodes::Redeem(call.transaction, Text(call.body, "ServerAuthCode", 128), call.now);
                return LoginWith(call, Accounts::GamesPlayer, player,
                                 ServerAuthCodes::DisplayNameOf(call.transaction, player));
            });
        });
        // Passes no display name, so an account made by this login starts without one.
        Add(routes, "LoginWithGoogleAccount", false, [](Call& call) {
            return Guessed(call, [&] {
                const std::string player =
                    ServerAuthCodes::Redeem(call.transaction, Text(call.body, "ServerAuthCode", 128), call.now);
                return LoginWith(call, Accounts::GoogleAccount, player);
            });
        });
        // A device id is the credential of its device's account, so a refused link of it proves as much as a login.
        Add(routes, "LinkAndroidDeviceID", true, [](Call& call) {
            LinkProven(call, Accounts::Device, DeviceId(call.body), LinkedIdentifierAlreadyClaimed);
            return json::object();
        });
        Add(routes, "UnlinkAndroidDeviceID", true, [](Call& call) {
            // The device to unlink is named by its id, while the two unlinks further down pass the
            // kind alone.
            Accounts::Unlink(call.transaction, call.account, Accounts::Device, DeviceId(call.body));
            return json::object();
        });
        AddServerAuthLink(routes, "LinkGooglePlayGamesServicesAccount", Accounts::GamesPlayer);
        AddServerAuthLink(routes, "LinkGoogleAccount", Accounts::GoogleAccount);
        Add(routes, "UnlinkGooglePlayGamesServicesAccount", true, [](Call& call) {
            Accounts::Unlink(call.transaction, call.account, Accounts::GamesPlayer);
            return json::object();
        });
        Add(routes, "UnlinkGoogleAccount", true, [](Call& call) {
            Accounts::Unlink(call.transaction, call.account, Accounts::GoogleAccount);
            return json::object();
        });
        Add(routes, "GetPlayerProfile", true, [](Call& call) {
            // This may be any account, not just the caller's. Without ProfileConstraints the flags
            // are false and the profile holds nothing but the id.
            const std::string player = Text(call.body, "PlayFabId", 64);
            if (!Accounts::Exists(call.transaction, player))
                throw Refusal(404, AccountNotFound, "AccountNotFound", "No such account.");
            const json& constraints = Field(call.body, "ProfileConstraints", json::value_t::object, false);
            const bool name = constraints.is_object() && Flag(constraints, "ShowDisplayName");
            const bool avatar = constraints.is_object() && Flag(constraints, "ShowAvatarUrl");
            return json{{"PlayerProfile", Profile(call.transaction, player, name, avatar)}};
        });
        Add(routes, "UpdateUserTitleDisplayName", true, [](Call& call) {
            // Characters, not bytes: a name in another script takes two or three bytes a letter.
            const std::string name = ShownName(call.body, "DisplayName", 25 * 4);
            const auto characters = Characters(name);
            if (characters < 3 || characters > 25) throw Invalid("A display name has 3 to 25 characters.");
            call.transaction.Execute("UPDATE pf_accounts SET display_name = ? WHERE id = ?", {name, call.account});
            return json{{"DisplayName", name}};
        });
        Add(routes, "UpdateAvatarUrl", true, [](Call& call) {
            const std::string url = Text(call.body, "ImageUrl", 1024);
            if (!url.starts_with("https://")) throw Invalid("A picture's address is https.");
            call.transaction.Execute("UPDATE pf_accounts SET avatar_url = ? WHERE id = ?", {url, call.account});
            return json::object();
        });
        Add(routes, "AddOrUpdateContactEmail", true, [](Call& call) {
            const std::string mail = Text(call.body, "EmailAddress", 254);
            const auto at = mail.find('@');
            if (at == std::string::npos || at == 0 || mail.find('.', at) == std::string::npos ||
                mail.find(' ') != std::string::npos)
                throw Invalid("That is no mail address.");
            call.transaction.Execute("UPDATE pf_accounts SET contact_email = ? WHERE id = ?", {mail, call.account});
            return json::object();
        });
        Add(routes, "UpdateUserData", true, [](Call& call) {
            const Limits::Storage& limits = call.context.limits->storage;
            Accounts::HoldForCount(call.transaction, call.account);
            const json& data = Field(call.body, "Data", json::value_t::object, false);
            const json& removed = Field(call.body, "KeysToRemove", json::value_t::array, false);
            // An absent field is null, whose size is 0, so either may be missing. 15 keys to write
            // and 5 to remove make 20 and pass; one more is refused.
            if (data.size() + removed.size() > MaxUserDataKeys) throw Invalid("Too many keys in one call.");
            // The keys the service keeps for the player are checked before anything is written, so that a refused
            // call leaves even its other keys as they were.
            const auto refuseOwned = [](const std::string& key) {
                if (PlayFabCall::IsServiceOwnedUserData(key))
                    throw Refusal(403, UserDataNotWritable, "UserDataNotWritable",
                                  "The service keeps the key " + key + "; a game only reads it.");
            };
            if (data.is_object())
                for (const auto& [key, value] : data.items()) refuseOwned(key);
            // Elements that are no strings are passed over here; the removing loop refuses them,
            // and its throw undoes the writes made before it.
            if (removed.is_array())
                for (const json& key : removed)
                    if (key.is_string()) refuseOwned(key.get<std::string>());
            if (data.is_object()) {
                for (const auto& [key, value] : data.items()) {
                    if (key.empty() || key.size() > 64) throw Invalid("A key has 1 to 64 characters.");
                    if (!value.is_string()) throw Invalid("A value is a text.");
                    // Measured in characters, as the limit is. get_ref looks at the text in place,
                    // which spares a copy of a value that may be large.
                    if (Characters(value.get_ref<const std::string&>()) > limits.userDataValueCharacters)
                        throw Accounts::TooMuch(
                            fmt::format("A value holds at most {} characters.", limits.userDataValueCharacters));
                    call.transaction.Execute(
                        "INSERT INTO pf_user_data (account, key, value) VALUES (?, ?, ?) ON CONFLICT (account, key) DO "
                        "UPDATE SET value = excluded.value",
                        {call.account, key, value.get<std::string>()});
                }
            }
            // Removal comes after the writes, so a key named in both lists ends up removed.
            // Removing a key that does not exist is no error.
            if (removed.is_array()) {
                for (const json& key : removed) {
                    if (!key.is_string()) throw Invalid("A key to remove is a text.");
                    call.transaction.Execute("DELETE FROM pf_user_data WHERE account = ? AND key = ?",
                                             {call.account, key.get<std::string>()});
                }
            }
            // What the player keeps in all, with this call's changes: past a bound, none of them stays.
            const Storage::Row kept =
                call.transaction
                    .Query("SELECT COUNT(*), COALESCE(SUM(LENGTH(value)), 0) FROM pf_user_data WHERE account = ?",
                           {call.account})
                    .at(0);
            // Counting after the changes lets overwritten and removed keys count correctly. With a
            // limit of 100 and 100 records kept, a new value for an old key passes, a new key
            // makes 101 and is refused, and a new key together with a removal passes again.
            if (Storage::AsInteger(kept[0]) > limits.userDataKeys)
                throw Accounts::TooMuch(fmt::format("A player keeps at most {} records.", limits.userDataKeys));
            if (Storage::AsInteger(kept[1]) > limits.userDataCharacters)
                throw Accounts::TooMuch(
                    fmt::format("A player keeps at most {} characters in all records.", limits.userDataCharacters));
            return json::object();
        });
        Add(routes, "GetAccountInfo", true, [](Call& call) {
            const std::int64_t created = Accounts::CreatedAt(call.transaction, call.account);
            // The service keeps one time for an account, which answers both fields.
            json title = {{"Created", created}, {"FirstLogin", created}};
            if (const json profile = Profile(call.transaction, call.account, true, false);
                profile.contains("DisplayName"))
                title["DisplayName"] = profile["DisplayName"];
            return json{{"AccountInfo", {{"PlayFabId", call.account}, {"Created", created}, {"TitleInfo", title}}}};
        });
        // The caller's own data; the keys asked for, or all.
        PlayFabCall::AddReading(routes, _context, "GetUserData", [](Call& call) {
            // The keys work as in a login's payload: none given, or an empty list, means all. Only
            // the caller's rows are read, and the request has no field to name another account.
            const json& keys = Field(call.body, "Keys", json::value_t::array, false);
            json data = json::object();
            for (const auto& row :
                 call.transaction.Query("SELECT key, value FROM pf_user_data WHERE account = ?", {call.account})) {
                const std::string key = Storage::AsText(row[0]);
                if (keys.is_array() && !keys.empty() && std::ranges::find(keys, json(key)) == keys.end()) continue;
                data[key] = {{"Value", Storage::AsText(row[1])}};
            }
            return json{{"Data", std::move(data)}};
        });
        Add(routes, "ExecuteFunction", true, [](Call& call) {
            const std::string name = Text(call.body, "FunctionName", 64);
            // Looked up directly rather than through Field, because a parameter may be of any JSON
            // type and Field accepts just one.
            const auto parameter = call.body.find("FunctionParameter");
            const json argument = parameter == call.body.end() ? json() : *parameter;
            // Compared before the registered functions are searched, so a function registered
            // under this name would not be reached.
            if (name == "MasterAccountsMergeTitle")
                return json{{"FunctionName", name}, {"FunctionResult", MergeAccounts(call, argument)}};
            // The function runs in this call's transaction, so its writes and the reply stand or
            // fall together.
            if (const PlayFabCall::FunctionHandler* function = PlayFabCall::FindFunction(name))
                return json{{"FunctionName", name}, {"FunctionResult", (*function)(call, argument)}};
            throw Refusal(404, CloudScriptNotFound, "CloudScriptNotFound", "No such function.");
        });
        Add(routes, "GetProfile", true, [](Call& call) {
            const json& entity = Field(call.body, "Entity", json::value_t::object);
            const std::string id = Text(entity, "Id", 64);
            if (!Accounts::Exists(call.transaction, id))
                throw Refusal(404, AccountNotFound, "AccountNotFound", "No such entity.");
            // An account is its own master account here, so both ids are the same.
            return json{
                {"Profile",
                 {{"Entity", {{"Id", id}, {"Type", EntityType}}}, {"Lineage", {{"MasterPlayerAccountId", id}}}}}};
        });
        Add(routes, "SetObjects", true, [](Call& call) {
            // The entity equals call.account from here on, so the statements below touch the
            // caller's rows alone.
            const std::string entity = OwnEntity(call);
            Accounts::HoldForCount(call.transaction, entity);
            const json& objects = Field(call.body, "Objects", json::value_t::array);
            if (objects.size() > MaxObjects) throw Invalid("Too many objects in one call.");
            for (const json& object : objects) {
                if (!object.is_object()) throw Invalid("An object is a JSON object.");
                const std::string name = Text(object, "ObjectName", 64);
                // Deletion is looked at before the data, so an entry that deletes needs no
                // DataObject, and one that it carries is ignored.
                if (Flag(object, "DeleteObject")) {
                    call.transaction.Execute("DELETE FROM pf_objects WHERE account = ? AND name = ?", {entity, name});
                    continue;
                }
                // Searched for directly so that an explicit null counts as data: it is stored as
                // the text null, whereas a missing field is refused.
                const auto data = object.find("DataObject");
                if (data == object.end()) throw Invalid("An object needs its data or DeleteObject.");
                // The limit applies to the JSON text, not to the value inside: a string's two
                // quotes count, so 65,534 plain ASCII characters just fit into the 65,536 bytes.
                std::string value = data->dump();
                if (value.size() > MaxValueBytes) throw Invalid("An object holds at most 64 KB.");
                call.transaction.Execute(
                    "INSERT INTO pf_objects (account, name, value) VALUES (?, ?, ?) ON CONFLICT (account, name) DO "
                    "UPDATE SET value = excluded.value",
                    {entity, name, std::move(value)});
            }
            // Counted after the whole list has been applied, so an object deleted in the same call
            // makes room for a new one, whatever their order.
            const std::int64_t most = call.context.limits->storage.objects;
            if (Storage::AsInteger(
                    call.transaction.QueryValue("SELECT COUNT(*) FROM pf_objects WHERE account = ?", {entity})
                        .value()) > most)
                throw Accounts::TooMuch(fmt::format("A player keeps at most {} objects.", most));
            return json::object();
        });
        PlayFabCall::AddReading(routes, _context, "GetObjects", [](Call& call) {
            // Reading is held to the caller's own entity just as SetObjects is.
            const std::string entity = OwnEntity(call);
            json objects = json::object();
            for (const auto& row :
                 call.transaction.Query("SELECT name, value FROM pf_objects WHERE account = ?", {entity})) {
                const std::string name = Storage::AsText(row[0]);
                // The stored text is parsed back so that the client gets the value it sent; passed
                // on as it is, it would arrive as a string with JSON inside.
                objects[name] = {{"ObjectName", name}, {"DataObject", json::parse(Storage::AsText(row[1]))}};
            }
            return json{{"Objects", std::move(objects)}};
        });

        // Registered without the helper because the path lies outside "/playfab/" and the call
        // carries no ticket. It still runs through Answer, so it gets the same transaction, limits
        // and form of refusal.
        routes.Add("POST", "/gameservices/ServerAuthCode",
                   [this](const Request& request) {
                       return PlayFabCall::Answer(_context, request, false, [](Call& call) {
                           const std::string code = ServerAuthCodes::Mint(
                               call.transaction, Text(call.body, "PlayerId", 40),
                               ShownName(call.body, "DisplayName", 64, false), Text(call.body, "Secret", 64), call.now);
                           return json{{"ServerAuthCode", code}};
                       });
                   },
                   {.writes = true});
    }

private:
    // Supplies the module's context, so that the handlers above can be listed without it.
    void Add(Routes& routes, const std::string& operation, bool needsTicket, PlayFabCall::Handler handler,
             PlayFabCall::Handler unwritable = {}) {
        PlayFabCall::Add(routes, _context, operation, needsTicket, std::move(handler), std::move(unwritable));
    }

    // One handler serves both game-services links, which differ only in the kind. The kind is kept
    // as a view for as long as the route exists, so it has to point at a text that lasts, such as
    // the constants passed above.
    void AddServerAuthLink(Routes& routes, const std::string& operation, std::string_view kind) {
        Add(routes, operation, true, [kind](Call& call) {
            const std::string player =
                ServerAuthCodes::Redeem(call.transaction, Text(call.body, "ServerAuthCode", 128), call.now);
            LinkProven(call, kind, player, LinkedAccountAlreadyClaimed);
            return json::object();
        });
    }

    ServiceContext& _context;
};

// Constructing this object at program start registers the module's name with a function that
// builds it; the module itself is made when that function is called with a context.
const ServiceModules::Registration registration("playfab", [](ServiceContext& context) {
    return std::make_unique<PlayFabModule>(context);
});

}  // namespace
