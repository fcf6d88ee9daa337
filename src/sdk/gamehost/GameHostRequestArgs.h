#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/net/Http.h"
#include "sdk/gamehost/GameHostClientConfigNode.h"

namespace Helvanta::GameHost {

// A URL-encoded form: its fields in order, where a name may come more than once.
class RequestForm {
public:
    static constexpr std::string_view ContentType = "application/x-www-form-urlencoded";

    // A short value that is made only where the form is written out, once: a call's signature, whose digest costs
    // the frame more than the rest of a form that the net worker packs.
    class Later {
    public:
        explicit Later(std::function<std::string()> make) : _make(std::move(make)) {}
        const std::string& Value() const {
            std::call_once(_made, [this] { _value = std::exchange(_make, nullptr)(); });
            return _value;
        }

    private:
        mutable std::once_flag _made;
        mutable std::function<std::string()> _make;
        mutable std::string _value;
    };

    // A value of its own, one shared with its owner and never changed (a save's document is not copied into the form,
    // nor into the retries that send the form again), or one made later.
    struct Field {
        std::string name;
        std::variant<std::string, std::shared_ptr<const std::string>, std::shared_ptr<const Later>> value;
        std::string_view Value() const {
            if (const auto* later = std::get_if<std::shared_ptr<const Later>>(&value)) return (*later)->Value();
            if (const auto* shared = std::get_if<std::shared_ptr<const std::string>>(&value)) return **shared;
            return std::get<std::string>(value);
        }
        // Without making a value that is made later, which is short.
        std::size_t KnownLength() const {
            return std::holds_alternative<std::shared_ptr<const Later>>(value) ? 0 : Value().size();
        }
    };

    void Add(std::string name, std::string value) {
        Reserve();
        _fields.push_back({std::move(name), std::move(value)});
    }
    void Add(std::string name, std::shared_ptr<const std::string> value) {
        Reserve();
        _fields.push_back({std::move(name), std::move(value)});
    }
    void Add(std::string name, std::shared_ptr<const Later> value) {
        Reserve();
        _fields.push_back({std::move(name), std::move(value)});
    }
    const std::vector<Field>& Fields() const { return _fields; }
    // Empty for a form without fields.
    std::string Encoded() const;
    HttpHeaders Headers() const { return {{"Content-Type", std::string(ContentType)}}; }

private:
    // A call's form has about a dozen fields, with the session's and the signature's: room for them at the first, so
    // that the form is not moved four times on its way there. The room stays under the allocator's large pieces
    // (1 KB), whose every request first merges all the small pieces freed since, on the frame that sends the call.
    static constexpr std::size_t UsualFields = 12;
    static_assert(UsualFields * sizeof(Field) < 1000);
    void Reserve() {
        if (_fields.empty()) _fields.reserve(UsualFields);
    }

    std::vector<Field> _fields;
};

// One call to the backend, as the caller builds it. A retry sends the same arguments again.
struct GameHostRequestArgs {
    const std::string& EndpointName() const { return endpointConfiguration.endpointName; }
    int Timeout() const { return endpointConfiguration.timeoutSeconds; }
    std::string CreateRequestUrl() const;

    EndpointConfiguration endpointConfiguration;
    // Set by the client just before sending; "{0}" stands for the endpoint's name.
    std::string requestApiUrlFormat;
    std::optional<RequestForm> parameters = RequestForm();
    bool acceptCompressedResponse = false;
    bool compressRequest = false;
    // The form is written out and packed on the main thread, however long, and sent in this frame, and the answer is
    // read there in the frame it comes: for a call that the start waits for, when a frame is worth more than the work.
    bool packAtOnce = false;
    // The answer is read on a worker however short it is, and the frame only hands the read reply to the caller: for
    // a call whose caller can wait a frame more, as an upload of the save can.
    bool readAnswerOnWorker = false;
    // The call runs in a session of its own.
    bool useSeparateSession = false;
    // A failed transfer is tried again as the endpoint's settings say. A call whose caller is waiting on the player's
    // behalf goes once: its failure is what the player must hear of, not three attempts later.
    bool retryOnFailure = true;
};

// Appends the field, and logs it with a credential's value masked.
void AddParameter(RequestForm& form, std::string name, std::string value);
void AddParameter(RequestForm& form, std::string name, std::shared_ptr<const std::string> value);
// A credential whose value is made where the form is written out.
void AddCredential(RequestForm& form, std::string name, std::function<std::string()> make);

// Whether a field or reply member of this name holds a credential, which no log line may show.
bool IsCredential(std::string_view name);
// A JSON or form text with the values of its credentials masked.
std::string MaskCredentials(std::string_view text);

}  // namespace Helvanta::GameHost
