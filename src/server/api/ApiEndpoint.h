#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/ServiceModule.h"
#include "server/api/Form.h"

// The backend API: `POST /api/<Name>` with a signed URL-encoded form, answered with HTTP 200 and the JSON envelope
// {"Ss","Err","Info","Data"}, also for errors. Every endpoint goes through the same checks, in this order: the form
// parses; its last "r"/"auth" pair is signed with the shared secret (a retried call appends a new pair); "sessid"
// names a session, on every endpoint but the one that starts sessions; and, where the endpoint asks for it, the last
// field is "AppID" with the game's id. Then the endpoint's own work runs in one transaction.
namespace Api {

// The codes of "Err" that the checks give.
enum Error : int {
    None = 0,
    InvalidRequestParameters = 100,
    MissingRequestParameters = 102,
    InvalidSession = 105,
    WrongAppId = 811,
    // The service's own, beside the game's table: too many calls for now (the reply says when to try again in its
    // Retry-After header), and a database that takes no write now.
    TooManyRequests = 429,
    ServiceUnavailable = 503,
};

// What an endpoint answers.
struct Answer {
    bool success = true;
    int error = None;
    int info = 0;
    nlohmann::json data = nlohmann::json::object();

    static Answer Failure(int error) { return {.success = false, .error = error}; }
};

// One call that passed the checks.
struct Call {
    const Form& form;
    Storage::Transaction& transaction;
    // The number of the caller's session; the call that starts one sets it.
    std::int64_t session = 0;
    const Limits::ServiceLimits* limits = nullptr;
};

struct EndpointOptions {
    // False only for the call that makes a session.
    bool needsSession = true;
    // The last field must be "AppID" with the game's id.
    bool checksAppId = false;
    // The work changes what is stored, in a writing transaction.
    bool writes = false;
};

using Endpoint = std::function<Answer(Call&)>;

// Adds `POST /api/<name>` with the checks above around the endpoint. An answer that is no success leaves nothing of
// the endpoint's work behind.
void AddEndpoint(Routes& routes, ServiceContext& context, const std::string& name, EndpointOptions options,
                 Endpoint endpoint);

// The checks before the session and the envelope, without HTTP or storage: what a test or a fuzzer feeds directly.
// Nothing when the form passes.
struct Signature {
    std::string format;
    std::string secret;
    std::string appId;
};
std::optional<Answer> CheckSignature(const Form& form, const Signature& signature, const EndpointOptions& options);
std::string Envelope(const Answer& answer);
// The text that "auth" is the MD5 digest of: the format with "{0}" as the secret and "{1}" as the nonce.
std::string SignedText(std::string_view format, std::string_view secret, std::string_view nonce);

}  // namespace Api
