#pragma once

#include <optional>
#include <string>

#include "sdk/core/json/JsonMarkers.h"

namespace Helvanta::GameHost {

// The codes of failures that the client finds itself (1 to 70, 10500), and of those the backend reports in "Err".
enum GameHostRequestError : int {
    InvalidGameHostClientState = 1,
    WebRequestError = 50,
    EstablishingSessionError = 60,
    InvalidResponseFormat = 70,
    InvalidRequestParameters = 100,
    MissingRequestParameters = 102,
    InvalidSession = 105,
    UnableToStartSession = 10500,
};

// The message of a known code; none for any other.
std::optional<std::string> GetMessage(int code);

// The envelope of every reply of the backend: {"Ss", "Err", "Info", "Data"}. A subclass reads its endpoint's data.
class GameHostResponse : public ICustomJsonSerialization {
public:
    // A reply of the client's own: unsuccessful, with the code and its message.
    static void Fail(GameHostResponse& response, int code, std::optional<std::string> message);

    // Replies are only read.
    std::shared_ptr<PropertyTree> Serialize() const final;
    void Deserialize(const PropertyTree& tree) final { DeserializeFromPropertyTree(tree); }

    // These store a text, and log it; none changes nothing.
    void UpdateErrorMessage(std::optional<std::string> text);
    void UpdateInfoMessage(std::optional<std::string> text);

    bool isSuccessful = false;
    int error = 0;
    std::optional<std::string> errorMessage;
    int info = 0;
    std::optional<std::string> infoMessage;

protected:
    virtual void DeserializeFromPropertyTree(const PropertyTree& tree);
};

class StartSessionResponse : public GameHostResponse {
public:
    std::string sessionId;

protected:
    void DeserializeFromPropertyTree(const PropertyTree& tree) override;
};

class ValidateSessionResponse : public GameHostResponse {
public:
    bool isSessionActive = false;

protected:
    void DeserializeFromPropertyTree(const PropertyTree& tree) override;
};

// What the last failed call went through.
struct WebResponseData {
    bool isHttpError = false;
    bool isNetworkError = false;
    std::int64_t responseCode = 0;
    std::string error;
    std::string responseText;
};

// Reading a reply's values, which are all taken as text.
namespace ReplyValues {
// True for a text that is "true" in any case.
bool IsTrue(const PropertyTree& tree, std::string_view key);
// 0 for an absent value, or one that is not an integer.
int Integer(const PropertyTree& tree, std::string_view key);
std::string Text(const PropertyTree& tree, std::string_view key);
}  // namespace ReplyValues

}  // namespace Helvanta::GameHost
