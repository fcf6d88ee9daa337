#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/ServiceModule.h"
#include "server/playfab/Accounts.h"

// One call of the account service, "POST /playfab/<Operation>", as every module that answers such calls sees it: the
// body, the account that the ticket names, one transaction, the time. Modules of other folders add operations with
// PlayFabCall::Answer and cloud functions with a PlayFabCall::Function, from their own sources.
namespace PlayFabCall {

struct Call {
    ServiceContext& context;
    const nlohmann::json& body;
    Storage::Transaction& transaction;
    // The caller, from the ticket; never a field of the request. Empty for the logins.
    std::string account;
    std::int64_t now;
    // The client's address, for what is bounded per address.
    std::string peer;
    // The call runs in a reading transaction, since the database takes no write now (a full disk): a login of an
    // account that exists then hands out a ticket that needs no row.
    bool readOnly = false;
};

using Handler = std::function<nlohmann::json(Call&)>;

inline constexpr int InvalidParams = 1000;
inline constexpr std::string_view EntityType = "title_player_account";

Accounts::Refusal Invalid(const std::string& message);
// The id of the request's "Entity", refused (1403) unless it is the caller's own.
std::string OwnEntity(const Call& call);

// The field of that type; a refusal when it is missing (and required) or of another type. Null when absent.
const nlohmann::json& Field(const nlohmann::json& body, const char* name, nlohmann::json::value_t type,
                            bool required = true);
// A text of at most maxLength bytes, without control characters; a required one is not empty.
std::string Text(const nlohmann::json& body, const char* name, std::size_t maxLength, bool required = true);
// A name that other players are shown: a text as above, also without the characters that would turn, hide or break
// the text around it on their screens (direction overrides, invisible spaces, line separators, other controls).
std::string ShownName(const nlohmann::json& body, const char* name, std::size_t maxLength, bool required = true);
bool Flag(const nlohmann::json& body, const char* name);
// An integer field within [low, high]; `fallback` when it is absent and not required.
std::int64_t Integer(const nlohmann::json& body, const char* name, std::int64_t low, std::int64_t high,
                     std::optional<std::int64_t> fallback = std::nullopt);

// Runs the handler in one transaction and turns its result or refusal into the reply: a refusal or a fault leaves
// nothing of the call behind but what the refusal keeps. A reading call's transaction only reads, so that it never
// makes a writer give way.
// Every writing call is charged to the client's address and account first (refused with 1199 and a Retry-After past
// their pace); one that meets a database that takes no write is answered 503 with 1123, unless `unwritable` can
// answer it in a reading transaction instead.
Reply Answer(ServiceContext& context, const Request& request, bool needsTicket, const Handler& handler,
             bool writes = true, const Handler& unwritable = {});
// Adds "POST /playfab/<operation>".
void Add(Routes& routes, ServiceContext& context, const std::string& operation, bool needsTicket, Handler handler,
         Handler unwritable = {});
// Adds an operation that needs a login's ticket and writes nothing (a board read).
void AddReading(Routes& routes, ServiceContext& context, const std::string& operation, Handler handler);

// A cloud function of "ExecuteFunction": its argument is the request's FunctionParameter (null when absent), its result
// the reply's FunctionResult. Registered from its own source; a function's refusal fails the whole call.
using FunctionHandler = std::function<nlohmann::json(Call&, const nlohmann::json& parameter)>;
struct Function {
    Function(std::string name, FunctionHandler handler);
};
// Null when no function has that name.
const FunctionHandler* FindFunction(const std::string& name);

// A key of the players' user data that only the service writes (a count that pays, say): "UpdateUserData" refuses a
// game's write or removal of it (1406), while the login and "GetUserData" still show it. Registered, like a function,
// from the source of the module that keeps it.
struct ServiceOwnedUserData {
    explicit ServiceOwnedUserData(std::string key);
};
bool IsServiceOwnedUserData(const std::string& key);

}  // namespace PlayFabCall
