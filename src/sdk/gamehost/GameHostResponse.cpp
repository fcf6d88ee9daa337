/*
 * Turns the property tree of a backend reply into a typed response. The public Deserialize goes to
 * the virtual DeserializeFromPropertyTree, where a subclass first runs the base step for the
 * envelope and then takes its own value from the "Data" subtree. A value that is absent or
 * malformed comes out as false, 0 or an empty string, so a bad reply reads as an unsuccessful one
 * and does not throw here.
 */
#include "sdk/gamehost/GameHostResponse.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/Strings.h"
#include "sdk/core/json/PropertyTree.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::GameHost {

std::optional<std::string> GetMessage(int code) {
    switch (code) {
        case InvalidGameHostClientState: return "Invalid Game Host Client State. Cannot send requests at this time.";
        case WebRequestError: return "Web Request Error";
        case EstablishingSessionError: return "Session is being established. Cannot send requests.";
        case InvalidResponseFormat: return "Invalid Response Format";
        case InvalidRequestParameters: return "Invalid Request Parameters";
        case MissingRequestParameters: return "Missing Request Parameters";
        case InvalidSession: return "Invalid session";
        case UnableToStartSession: return "Unable to start session";
        default: return std::nullopt;
    }
}

// Replaces the message even with none and logs nothing, unlike UpdateErrorMessage. The info fields
// keep what they held.
void GameHostResponse::Fail(GameHostResponse& response, int code, std::optional<std::string> message) {
    response.isSuccessful = false;
    response.error = code;
    response.errorMessage = std::move(message);
}

std::shared_ptr<PropertyTree> GameHostResponse::Serialize() const {
    throw std::logic_error("A reply of the backend is not written");
}

void GameHostResponse::UpdateErrorMessage(std::optional<std::string> text) {
    if (!text) return;
    errorMessage = std::move(text);
    // The text has been moved from by now, so the log has to read the member.
    Log::Error(*errorMessage);
}

void GameHostResponse::UpdateInfoMessage(std::optional<std::string> text) {
    if (!text) return;
    infoMessage = std::move(text);
    Log::Info(*infoMessage);
}

void GameHostResponse::DeserializeFromPropertyTree(const PropertyTree& tree) {
    isSuccessful = ReplyValues::IsTrue(tree, "Ss");
    error = ReplyValues::Integer(tree, "Err");
    // A code that GetMessage does not know, 0 among them, gives no message: nothing is logged and
    // errorMessage stays as it was. An "Err" of 105 stores and logs "Invalid session".
    UpdateErrorMessage(GetMessage(error));
    info = ReplyValues::Integer(tree, "Info");
}

void StartSessionResponse::DeserializeFromPropertyTree(const PropertyTree& tree) {
    GameHostResponse::DeserializeFromPropertyTree(tree);
    // Without "Data" the id keeps its value, which is empty in a new response; "Data" without
    // "sessid" sets it to empty.
    if (const auto data = tree.FindPropertyTree("Data")) sessionId = ReplyValues::Text(*data, "sessid");
}

void ValidateSessionResponse::DeserializeFromPropertyTree(const PropertyTree& tree) {
    GameHostResponse::DeserializeFromPropertyTree(tree);
    if (const auto data = tree.FindPropertyTree("Data")) isSessionActive = ReplyValues::IsTrue(*data, "active");
}

bool ReplyValues::IsTrue(const PropertyTree& tree, std::string_view key) {
    return Strings::EqualsIgnoreCase(Text(tree, key), "true");
}

int ReplyValues::Integer(const PropertyTree& tree, std::string_view key) {
    const std::string text = Text(tree, key);
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number. For "12a" the parse gives 12 but ends before the "a", so
    // the result is 0, as it is for empty text, a leading space or plus sign, and a number too
    // large for int.
    return fault == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string ReplyValues::Text(const PropertyTree& tree, std::string_view key) {
    const auto property = tree.GetProperty(key);
    return property ? property->Value() : std::string();
}

}  // namespace Helvanta::GameHost
