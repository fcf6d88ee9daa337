/*
 * Wraps each backend call in the same steps: limits, form, signature, session, the endpoint's work
 * in a transaction, and the envelope around its answer. Refusals before the transaction return an
 * answer directly; inside it they are thrown as Refusal, so that the transaction rolls back, and
 * are turned into an answer outside. CheckSignature, SignedText and Envelope need neither request
 * nor database.
 */
#include "server/api/ApiEndpoint.h"

#include <fmt/format.h>
#include <openssl/crypto.h>

#include <chrono>

#include "engine/core/codec/Hash.h"
#include "server/api/Sessions.h"

namespace Api {

namespace {

// Rolls the transaction of a failed call back.
struct Refusal {
    // What the caller is told once the transaction is undone.
    Answer answer;
};

}  // namespace

// Goes through the format once, so braces inside the secret or nonce are copied as they are and
// not replaced again. Doubled braces stand for one: format "{1}-{{{0}}}" with secret "s" and nonce
// "7" gives "7-{s}".
std::string SignedText(std::string_view format, std::string_view secret, std::string_view nonce) {
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::string_view rest = format.substr(i);
        if (rest.starts_with("{0}") || rest.starts_with("{1}")) {
            text += rest[1] == '0' ? secret : nonce;
            i += 2;
        } else if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += rest[0];
            ++i;
        } else {
            text += rest[0];
        }
    }
    return text;
}

// Looks at the last pair, so after a retry that appended its own, "r=1&auth=x&r=2&auth=y" is
// checked with nonce 2 and digest y. The session is only checked for presence here; whether it
// exists is found out in the transaction.
std::optional<Answer> CheckSignature(const Form& form, const Signature& signature, const EndpointOptions& options) {
    const std::string* nonce = form.Last("r");
    const std::string* auth = form.Last("auth");
    if (!nonce || !auth || nonce->empty()) return Answer::Failure(MissingRequestParameters);
    // The pair must be the form's last two fields, as the game signs them.
    const auto& fields = form.Fields();
    if (fields.size() < 2 || fields.back().first != "auth" || fields[fields.size() - 2].first != "r")
        return Answer::Failure(InvalidRequestParameters);
    const std::string expected = Hash::Md5(SignedText(signature.format, signature.secret, *nonce));
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both.
    // Its time does not depend on where they differ.
    if (auth->size() != expected.size() || CRYPTO_memcmp(auth->data(), expected.data(), expected.size()) != 0)
        return Answer::Failure(InvalidRequestParameters);
    // AddEndpoint dereferences "sessid" later without looking again, and relies on this check.
    if (options.needsSession && !form.First("sessid")) return Answer::Failure(MissingRequestParameters);
    if (options.checksAppId) {
        // Behind the caller's fields; "sessid", the custom fields and each signature come after it.
        const std::string* appId = form.Last("AppID");
        if (!appId || *appId != signature.appId) return Answer::Failure(WrongAppId);
    }
    return std::nullopt;
}

// Failure(105) gives {"Data":{},"Err":105,"Info":0,"Ss":false}. The doubled braces in the format
// are fmt's way to write a single one.
std::string Envelope(const Answer& answer) {
    // Written out as a JSON object of these four writes them, in the order of their names, without copying the data
    // into an object first.
    return fmt::format(R"({{"Data":{},"Err":{},"Info":{},"Ss":{}}})", answer.data.dump(), answer.error, answer.info,
                       answer.success);
}

void AddEndpoint(Routes& routes, ServiceContext& context, const std::string& name, EndpointOptions options,
                 Endpoint endpoint) {
    // Read once, when the route is added: a missing setting throws during the start and not at a
    // player's call.
    const Signature signature{context.settings.Text("authenticationStringFormat"),
                              context.settings.Text("authenticationSecretKey"), context.settings.Text("appId")};
    // A cloud document's save is the largest body: the game's envelope of up to 275,000 characters, form-encoded at
    // up to three bytes a character.
    const RouteOptions route{.bodyGroup = "api", .bodyBytes = 1 << 20, .writes = options.writes};
    routes.Add(
        "POST", "/api/" + name,
        [&context, signature, options, endpoint](const Request& request) {
            Reply reply = Reply::Json({});
            // Fills the one reply that the whole call shares, so a Retry-After header added before
            // goes out with it.
            const auto answer = [&reply](const Answer& answer) {
                reply.code = answer.error;
                reply.body = Envelope(answer);
                return reply;
            };
            const auto tooFast = [&](const Limits::Wait& wait) {
                reply.headers.emplace_back("Retry-After", std::to_string(wait.seconds));
                return answer(Answer::Failure(TooManyRequests));
            };
            Limits::ServiceLimits& limits = *context.limits;
            // Writes are counted twice: here against the address, before the body is parsed, and
            // again in the transaction against the session, which is not known yet.
            if (options.writes)
                if (const auto wait = limits.TakeWrite(request.peer, {}, request.body.size())) return tooFast(*wait);
            const std::optional<Form> form = Form::Parse(request.body);
            if (!form) return answer(Answer::Failure(InvalidRequestParameters));
            if (std::optional<Answer> refused = CheckSignature(*form, signature, options)) return answer(*refused);
            // Calls without a session count against the number of sessions that an address may
            // start. This comes after the signature check, so calls refused there use none of it
            // up.
            if (!options.needsSession && !request.peer.empty())
                if (const auto wait = limits.sessions.Take(Limits::ByAddress(request.peer), 1, limits.addressSessions))
                    return tooFast(*wait);

            Answer result;
            bool stale = false;
            std::optional<Limits::Wait> waitFor;
            const std::int64_t now = std::chrono::system_clock::to_time_t(context.clock.Now());
            // Runs inside the transaction. Results leave through the captured variables, refusals
            // through an exception, because returning normally would commit what was written.
            const auto work = [&](Storage::Transaction& transaction) {
                Call call{.form = *form, .transaction = transaction, .limits = context.limits.get()};
                if (options.needsSession) {
                    // A reading call cannot record that its session was seen; `stale` reports that
                    // this is due, and the write after the transaction does it.
                    const std::optional<std::int64_t> session = Sessions::Find(
                        transaction, *form->First("sessid"), now, limits.sessionIdleSeconds, options.writes, &stale);
                    if (!session) throw Refusal{Answer::Failure(InvalidSession)};
                    call.session = *session;
                    if (options.writes) {
                        waitFor = limits.TakeWrite({}, "session " + std::to_string(call.session), request.body.size());
                        if (waitFor) throw Refusal{Answer::Failure(TooManyRequests)};
                    }
                }
                result = endpoint(call);
                // Read after the endpoint ran, since the call that starts a session sets the
                // number itself.
                if (call.session) reply.account = "session " + std::to_string(call.session);
                // An endpoint's own failure is thrown as well, to undo its writes; the catch below
                // still sends its answer.
                if (!result.success) throw Refusal{result};
            };
            try {
                options.writes ? context.database.Write(work) : context.database.Read(work);
            } catch (const Refusal& refusal) {
                // Set only when the session's write limit refused the call, which then needs the
                // Retry-After header as well.
                if (waitFor) return tooFast(*waitFor);
                return answer(refusal.answer);
            } catch (const Storage::Unstorable&) {
                return answer(Answer::Failure(InvalidRequestParameters));
            } catch (const Storage::Unwritable&) {
                reply.headers.emplace_back("Retry-After", "30");
                return answer(Answer::Failure(ServiceUnavailable));
            }
            // A session that only reading calls named is seen all the same, once in a while.
            if (stale) {
                try {
                    // A transaction of its own, as the call's is over. The answer is settled by
                    // now, so a session that is gone in the meantime changes nothing.
                    context.database.Write([&](Storage::Transaction& transaction) {
                        if (const std::optional<std::int64_t> session = Sessions::Find(
                                transaction, *form->First("sessid"), now, limits.sessionIdleSeconds, true, nullptr))
                            (void)session;
                    });
                } catch (const Storage::Unwritable&) {
                    // Seen again at its next call that the disk takes.
                }
            }
            return answer(result);
        },
        route);
}

}  // namespace Api
