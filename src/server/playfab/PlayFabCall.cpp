/*
 * Carries a "POST /playfab/..." request from its route to a handler and back to a reply. Answer is
 * the centre: it charges the limits, parses the body, resolves the ticket inside a transaction,
 * runs the handler there, and maps a result or an exception to JSON with a status. Handlers read
 * their input through Field and the readers built on it, which throw a Refusal that Answer
 * catches, so a handler needs no error path of its own. Two process-wide tables, filled by
 * registration objects, hold the cloud functions and the user-data keys that the service owns.
 */
#include "server/playfab/PlayFabCall.h"

#include <chrono>
#include <map>
#include <set>

#include "server/http/RequestJson.h"

namespace PlayFabCall {
namespace {

using nlohmann::json;

// The table is a static inside a function so that it exists at its first use: registration objects
// in other sources may be constructed before any global of this source would be.
std::map<std::string, FunctionHandler>& Functions() {
    static std::map<std::string, FunctionHandler> functions;
    return functions;
}

// Built at its first use for the same reason as the table of functions.
std::set<std::string>& ServiceOwnedKeys() {
    static std::set<std::string> keys;
    return keys;
}

// The status goes into the HTTP reply, while the code goes both into the JSON body and into the
// Reply. The account may be empty when the refusal came before one was known.
Reply Refused(int status, int code, const std::string& name, const std::string& message, const std::string& account,
              std::optional<std::int64_t> retryAfter = std::nullopt) {
    Reply reply = Reply::Json(json{{"error", code}, {"errorName", name}, {"message", message}}.dump());
    reply.status = status;
    reply.code = code;
    reply.account = account;
    if (retryAfter) reply.headers.emplace_back("Retry-After", std::to_string(*retryAfter));
    return reply;
}

// How long a client waits before it tries a write again on a database that takes none.
constexpr std::int64_t UnwritableRetrySeconds = 30;

// Characters that turn the text around them about, hide themselves, or end a line, on a screen that shows it.
bool Disturbs(char32_t c) {
    // The controls below 0x20 are not tested, since Text has refused them before ShownName asks
    // here.
    return c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x200B || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

Accounts::Refusal Invalid(const std::string& message) {
    return Accounts::Refusal(400, InvalidParams, "InvalidParams", message);
}

// The Id is read before the Type is compared, so a missing Id is a 400. A missing Type reads as an
// empty text, differs from EntityType and gives the 403.
std::string OwnEntity(const Call& call) {
    constexpr int NotOwnEntity = 1403;
    const json& entity = Field(call.body, "Entity", json::value_t::object);
    const std::string id = Text(entity, "Id", 64);
    if (Text(entity, "Type", 64, false) != EntityType || id != call.account)
        throw Accounts::Refusal(403, NotOwnEntity, "NotOwnEntity", "Only the player's own entity can be used.");
    return id;
}

const json& Field(const json& body, const char* name, json::value_t type, bool required) {
    // Callers get a reference, so the null that stands for an absent field has to outlive the
    // call.
    static const json none;
    const auto found = body.find(name);
    // An explicit JSON null counts as absent: {"Entity": null} is treated like {}.
    if (found == body.end() || found->is_null()) {
        if (required) throw Invalid(std::string("The field ") + name + " is missing.");
        return none;
    }
    // The JSON library stores a parsed 5 as number_unsigned and a -5 as number_integer, so
    // comparing types alone would refuse non-negative integers. A 5.0 is a float and stays
    // refused.
    const bool fits = found->type() == type || (type == json::value_t::number_integer && found->is_number_integer());
    if (!fits) throw Invalid(std::string("The field ") + name + " has the wrong type.");
    return *found;
}

std::string Text(const json& body, const char* name, std::size_t maxLength, bool required) {
    const json& value = Field(body, name, json::value_t::string, required);
    if (value.is_null()) return {};
    std::string text = value.get<std::string>();
    // The length is in bytes, not characters. An optional field may be present and empty, which
    // the caller cannot tell from an absent one.
    if ((required && text.empty()) || text.size() > maxLength)
        throw Invalid(std::string("The field ") + name + " is empty or too long.");
    // The bytes are read as unsigned: where char is signed, those of a multi-byte character would
    // be negative and be refused as controls.
    for (const unsigned char c : text)
        if (c < 0x20) throw Invalid(std::string("The field ") + name + " holds a control character.");
    return text;
}

std::string ShownName(const json& body, const char* name, std::size_t maxLength, bool required) {
    std::string text = Text(body, name, maxLength, required);
    // The JSON reader took only well-formed UTF-8.
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte tells the length of the sequence, and the mask below keeps its payload
        // bits. E2 80 AE has length 3: E2 & 0x0F is 2, the next two bytes add 0x00 and 0x2E, and
        // the result is 0x202E, which Disturbs refuses.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
            c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        if (Disturbs(c)) throw Invalid(std::string("The field ") + name + " holds a control character.");
        at += length;
    }
    return text;
}

bool Flag(const json& body, const char* name) {
    // An absent flag is false, but one of another type, such as "true" in quotes, is refused.
    const json& value = Field(body, name, json::value_t::boolean, false);
    return !value.is_null() && value.get<bool>();
}

std::int64_t Integer(const json& body, const char* name, std::int64_t low, std::int64_t high,
                     std::optional<std::int64_t> fallback) {
    // The field is required exactly when there is no fallback, so a null that comes back here
    // implies that the fallback can be dereferenced.
    const json& value = Field(body, name, json::value_t::number_integer, !fallback);
    if (value.is_null()) return *fallback;
    // An unsigned value beyond the signed range is out of bounds as well.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high))
        throw Invalid(std::string("The field ") + name + " is out of bounds.");
    // The check above has to come before this conversion: 9223372036854775808 would turn negative
    // here and could pass as a small number.
    const std::int64_t number = value.get<std::int64_t>();
    if (number < low || number > high) throw Invalid(std::string("The field ") + name + " is out of bounds.");
    return number;
}

// The account lives outside the try block so that the catch clauses can name it in their replies.
// It stays empty until the ticket is resolved or a login's handler has returned.
Reply Answer(ServiceContext& context, const Request& request, bool needsTicket, const Handler& handler, bool writes,
             const Handler& unwritable) {
    std::string account;
    Limits::ServiceLimits& limits = *context.limits;
    try {
        // The address is charged before the body is parsed, so a malformed body costs as much as a
        // good one. The account is charged later, once the ticket has named it.
        if (writes)
            if (const auto wait = limits.TakeWrite(request.peer, {}, request.body.size()))
                throw Accounts::TooFast(wait->seconds);
        // A reading call may answer a player's all: once the address or the player has been sent all they may for
        // now, it is refused before it is built.
        if (!writes)
            if (const auto wait = limits.AnswersOwed(request.peer, {})) throw Accounts::TooFast(wait->seconds);
        const json body = RequestJson::Parse(request.body);
        if (body.is_discarded()) throw Invalid("The body is no JSON that fits.");
        if (!body.is_object()) throw Invalid("The body is a JSON object.");
        json result;
        bool stale = false;
        // Wraps a handler as the body of a transaction. The inner function outlives this call, so
        // readOnly is captured by value; the handler it refers to belongs to Answer's caller and
        // lasts long enough. Each run builds a new Call, so the second try with unwritable takes
        // over no state from the first.
        const auto work = [&](const Handler& run, bool readOnly) {
            return [&, readOnly](Storage::Transaction& transaction) {
                Call call{.context = context,
                          .body = body,
                          .transaction = transaction,
                          .account = {},
                          .now = std::chrono::system_clock::to_time_t(context.clock.Now()),
                          .peer = request.peer,
                          .readOnly = readOnly};
                if (needsTicket) {
                    // Set before the handler runs, so that a refusal thrown by the handler is
                    // still answered with the account.
                    account = call.account =
                        Accounts::AccountOfTicket(transaction, request.Header("x-session-ticket"), call.now,
                                                  limits.ticketIdleSeconds, !readOnly, &stale);
                    const auto wait = writes ? limits.TakeWrite({}, call.account, request.body.size())
                                             : limits.AnswersOwed({}, call.account);
                    if (wait) throw Accounts::TooFast(wait->seconds);
                }
                result = run(call);
                // A login has no ticket: its handler sets call.account, and this line carries it
                // out to the reply.
                account = call.account;
            };
        };
        try {
            writes ? context.database.Write(work(handler, false)) : context.database.Read(work(handler, true));
        } catch (const Storage::Unwritable&) {
            // Without a substitute the exception goes on to the outer catch and becomes the 503. A
            // substitute that throws Unwritable itself ends there too.
            if (!unwritable) throw;
            context.database.Read(work(unwritable, true));
        }
        // A ticket that only reading calls carried is seen all the same, once in a while.
        if (stale) {
            // The ticket is marked in a write of its own, after the reading transaction has ended,
            // so the read never has to become a write.
            const auto now = std::chrono::system_clock::to_time_t(context.clock.Now());
            try {
                context.database.Write([&](Storage::Transaction& transaction) {
                    Accounts::SeeTicket(transaction, request.Header("x-session-ticket"), now);
                });
            } catch (const Storage::Unwritable&) {
                // Seen again at its next call that the disk takes.
            }
        }
        std::string answer = result.dump();
        // The size is known only after the result has been turned into text, so this charge cannot
        // be made together with the earlier checks.
        if (const auto wait = limits.TakeAnswer(request.peer, account, answer.size()))
            throw Accounts::TooFast(wait->seconds);
        Reply reply = Reply::Json(std::move(answer));
        reply.account = account;
        return reply;
    } catch (const Accounts::Refusal& refusal) {
        // The refused transaction keeps nothing, so what should outlast the refusal runs in a new
        // one.
        if (refusal.kept) {
            try {
                context.database.Write(refusal.kept);
            } catch (const Storage::Unwritable&) {
                // What a refusal keeps is a convenience of the player's next call; the refusal stands without it.
            }
        }
        return Refused(refusal.status, refusal.code, refusal.name, refusal.what(), account, refusal.retryAfter);
    } catch (const json::exception&) {
        return Refused(400, InvalidParams, "InvalidParams", "The body is no JSON that fits.", account);
    } catch (const Storage::Unstorable&) {
        return Refused(400, InvalidParams, "InvalidParams", "A text holds a NUL character.", account);
    } catch (const Storage::Unwritable&) {
        return Refused(503, Accounts::ServiceUnavailable, "ServiceUnavailable",
                       "The service cannot keep anything now; what it holds is whole. Try again later.", account,
                       UnwritableRetrySeconds);
    }
}

namespace {

// A large body of a call that needs a login is read only for a ticket that the service knows.
std::optional<Reply> AdmitTicket(ServiceContext& context, const Request& head) {
    // Returns a reply to turn the request away, or nothing to let it in. It sees only the head,
    // and Answer resolves the ticket again in the call's own transaction.
    try {
        context.database.Read([&](Storage::Transaction& transaction) {
            Accounts::AccountOfTicket(transaction, head.Header("x-session-ticket"),
                                      std::chrono::system_clock::to_time_t(context.clock.Now()),
                                      context.limits->ticketIdleSeconds);
        });
    } catch (const Accounts::Refusal& refusal) {
        return Refused(refusal.status, refusal.code, refusal.name, refusal.what(), {}, refusal.retryAfter);
    } catch (const Storage::Unwritable&) {
        // A read that the disk refuses: the call itself says so.
    }
    return std::nullopt;
}

// A save's records are the largest body: several of the game's envelopes of up to 275,000 characters each.
RouteOptions CallOptions(ServiceContext& context, bool writes, bool needsTicket) {
    // 1 << 20 is 1,048,576 bytes: three envelopes of 275,000 one-byte characters (825,000) fit,
    // four (1,100,000) do not.
    RouteOptions options{.bodyGroup = "playfab", .bodyBytes = 1 << 20, .writes = writes};
    // The context is captured by reference, so it must outlive the routes.
    if (needsTicket) options.admits = [&context](const Request& head) { return AdmitTicket(context, head); };
    return options;
}

}  // namespace

// The false for writes is given to both Answer and CallOptions; the two must agree, as one picks
// the transaction and the other describes the route.
void AddReading(Routes& routes, ServiceContext& context, const std::string& operation, Handler handler) {
    routes.Add(
        "POST", "/playfab/" + operation,
        [&context, handler = std::move(handler)](const Request& request) {
            return Answer(context, request, true, handler, false);
        },
        CallOptions(context, false, true));
}

// The route's function owns both handlers. Answer gets references to them that are good for the
// length of a request.
void Add(Routes& routes, ServiceContext& context, const std::string& operation, bool needsTicket, Handler handler,
         Handler unwritable) {
    routes.Add(
        "POST", "/playfab/" + operation,
        [&context, needsTicket, handler = std::move(handler), unwritable = std::move(unwritable)](
            const Request& request) { return Answer(context, request, needsTicket, handler, true, unwritable); },
        CallOptions(context, true, needsTicket));
}

Function::Function(std::string name, FunctionHandler handler) {
    // emplace does not replace an entry, so a second function of the same name is noticed instead
    // of hiding the first. Thrown while a global object is being constructed, the exception ends
    // the program at its start.
    if (!Functions().emplace(name, std::move(handler)).second)
        throw std::logic_error("Two cloud functions are called " + name);
}

// The pointer stays good when more functions are registered, since a std::map does not move its
// entries.
const FunctionHandler* FindFunction(const std::string& name) {
    const auto found = Functions().find(name);
    return found == Functions().end() ? nullptr : &found->second;
}

// Registering the same key twice is harmless, unlike a function's name: the set simply keeps one.
ServiceOwnedUserData::ServiceOwnedUserData(std::string key) { ServiceOwnedKeys().insert(std::move(key)); }

bool IsServiceOwnedUserData(const std::string& key) { return ServiceOwnedKeys().contains(key); }

}  // namespace PlayFabCall
