/*
 * Turns a backend reply into typed response data, and the data points' own codes into messages.
 * The base class reads the reply first; then the codes get their texts, and the "Data" part is
 * converted to JSON and read field by field. Without a usable "Data" part the response keeps a
 * data object with its defaults. Failure builds a response from a code alone, with the same
 * messages.
 */
#include "sdk/datapoints/DataPointResponse.h"

#include <charconv>

#include "sdk/core/json/Json.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::DataPoints {

// A missing key gives an empty string. The record must be an object and a key that is present must
// hold a string, since value() throws otherwise.
AliasParameters AliasParameters::FromJson(const nlohmann::json& record) {
    return {record.value("DataPointXType", ""), record.value("DataPointXId", "")};
}

nlohmann::json DataPointAliasParameters::ToJson() const {
    nlohmann::json record = AliasParameters::ToJson();
    record["DataPoint"] = dataPointId;
    record["AccessToken"] = accessToken;
    return record;
}

// The cast makes the assignment fill the base part alone; the two fields of this type follow from
// the same flat record.
DataPointAliasParameters DataPointAliasParameters::FromJson(const nlohmann::json& record) {
    DataPointAliasParameters parameters;
    static_cast<AliasParameters&>(parameters) = AliasParameters::FromJson(record);
    parameters.dataPointId = record.value("DataPoint", "");
    parameters.accessToken = record.value("AccessToken", "");
    return parameters;
}

// An empty optional means that the code is not one of these, and DeserializeFromPropertyTree then
// leaves the error message as it was.
std::optional<std::string> GetMessage(int code) {
    switch (code) {
        case NoInternet: return "Internet connection unavailable.";
        case WrontDataPointIdStructure: return "Wrong Data Point id structure";
        case DataPointWithAliasNotFound: return "Data Point with alias not found";
        case DataPointNotFound: return "Data Point not found";
        case WrongManageAliasRequest: return "Wrong manage alias request";
        case DataPointAccessCodeUsed: return "Data Point access code already used";
        case InvalidDataPointAppId: return "Data Point AppID invalid.";
        case UpdateBlockedByServer: return "Data Point update blocked by server.";
        case AuthorizationFailed: return "Authorization failed.";
        case InvalidAccessToken: return "Invalid access token.";
        case DataPointNotInitialized: return "Data Point is not initialized";
        case RequiredContainerNotInitialized: return "Data Container required by Data Point is not initialized.";
        case FailedToApplyData: return "Data Container failed to apply downloaded data.";
        case DataPointServiceNotFound: return "Data Point Service not found.";
        case DocumentNotWritten: return "The document could not be written out.";
        default: return std::nullopt;
    }
}

// A given message wins even if it is empty, as the test is whether the optional holds a value. An
// unlisted code without a message passes an empty optional to Fail.
std::shared_ptr<DataPointResponse> DataPointResponse::Failure(int code, std::optional<std::string> message) {
    auto response = std::make_shared<DataPointResponse>();
    Fail(*response, code, message ? message : GetMessage(code));
    return response;
}

namespace {

// The last argument turns parse exceptions off. Text that cannot be parsed becomes a JSON null,
// which the caller's is_object test then rejects.
nlohmann::json JsonOf(const PropertyTree& tree) {
    nlohmann::json parsed = nlohmann::json::parse(Json::GetJsonFromPropertyTree(tree), nullptr, false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

}  // namespace

void DataPointResponse::DeserializeFromPropertyTree(const PropertyTree& tree) {
    GameHostResponse::DeserializeFromPropertyTree(tree);
    // A blocked write or a stale token is part of the protocol, which its caller handles: no error of the game.
    if (std::optional<std::string> message = GetMessage(error)) {
        Log::Warning(*message);
        errorMessage = std::move(message);
    }
    if (info == DataPointAlreadyUpdated) UpdateInfoMessage("Data Point already updated");
    // Made before the early returns, so that data is not null after this call even if the reply
    // brought none.
    data = std::make_shared<DataPointResponseData>();
    const std::shared_ptr<PropertyTree> reply = tree.FindPropertyTree("Data");
    if (!reply) return;
    const nlohmann::json json = JsonOf(*reply);
    if (!json.is_object()) return;
    // Gives strings bare and other values as JSON text, so 42 and "42" both read as 42. A missing
    // key reads as empty.
    const auto text = [&json](const char* key) {
        const auto found = json.find(key);
        if (found == json.end()) return std::string();
        return found->is_string() ? found->get<std::string>() : found->dump();
    };
    data->dataPointId = text("DataPoint");
    accessCode = text("AccessCode");
    const std::string stamp = text("DataPointLastSave");
    // The whole text must be a number: "1500x" stops at the x, short of the end, so the 1500
    // already stored is set back to 0.
    if (std::from_chars(stamp.data(), stamp.data() + stamp.size(), data->lastUpdateTimestamp).ptr !=
        stamp.data() + stamp.size())
        data->lastUpdateTimestamp = 0;
    std::string verification = text("TokenVerificationEnabled");
    // Lets "True" and a JSON true count alike. The unsigned char matters, as tolower is undefined
    // for most negative values.
    std::ranges::transform(verification, verification.begin(), [](unsigned char c) { return std::tolower(c); });
    data->requiresAuthorization = verification == "true";
    if (const auto tokens = json.find("AccessTokens"); tokens != json.end() && tokens->is_object())
        for (const auto& [id, token] : tokens->items())
            if (token.is_string()) data->accessTokens[id] = token.get<std::string>();
    if (const auto contents = json.find("Contents"); contents != json.end() && contents->is_object()) {
        data->contents = *contents;
        // Set for an empty object too, which tells "Contents" sent as {} from "Contents" not sent.
        data->hasContents = true;
        // The signature arrives among the contents. It is copied out first and then erased, since
        // erasing invalidates the iterator, and the contents are left without it.
        if (const auto signature = data->contents.find(DataPointResponseData::SignatureKey);
            signature != data->contents.end()) {
            data->signature = signature->is_string() ? signature->get<std::string>() : signature->dump();
            data->contents.erase(DataPointResponseData::SignatureKey);
        }
    }
    // Skipping entries that are not objects keeps value() in FromJson from throwing on them.
    if (const auto info = json.find("DataPointsInfo"); info != json.end() && info->is_array())
        for (const nlohmann::json& record : *info)
            if (record.is_object()) data->aliasParameters.push_back(DataPointAliasParameters::FromJson(record));
    if (const auto aliases = json.find("Aliases"); aliases != json.end() && aliases->is_array()) {
        // Creates the list before reading entries, so [] gives an empty list while a missing key
        // creates none.
        data->aliases.emplace();
        for (const nlohmann::json& record : *aliases)
            if (record.is_object()) data->aliases->push_back(AliasParameters::FromJson(record));
    }
}

}  // namespace Helvanta::DataPoints
