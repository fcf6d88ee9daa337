#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "sdk/datapoints/AliasParameters.h"
#include "sdk/gamehost/GameHostResponse.h"

namespace Helvanta::DataPoints {

// The codes of data-point replies: the backend's (800 to 814) and the providers' own.
enum DataPointError : int {
    NoInternet = 11,
    WrontDataPointIdStructure = 800,
    DataPointWithAliasNotFound = 801,
    DataPointNotFound = 802,
    WrongManageAliasRequest = 803,
    DataPointAccessCodeUsed = 810,
    InvalidDataPointAppId = 811,
    UpdateBlockedByServer = 812,
    AuthorizationFailed = 813,
    InvalidAccessToken = 814,
    DataPointNotInitialized = 900,
    RequiredContainerNotInitialized = 50001,
    FailedToApplyData = 50002,
    DataPointServiceNotFound = 50003,
    // The document could not be written out for the service.
    DocumentNotWritten = 50004,
};
inline constexpr int DataPointAlreadyUpdated = 700;

std::optional<std::string> GetMessage(int code);

// What a data-point reply carries in "Data". The contents never hold the signature, which has a field of its own.
struct DataPointResponseData {
    static constexpr const char* SignatureKey = "_sig";

    std::string dataPointId;
    std::string signature;
    std::int64_t lastUpdateTimestamp = 0;
    bool requiresAuthorization = false;
    std::map<std::string, std::string> accessTokens;
    nlohmann::json contents = nlohmann::json::object();
    // Whether the reply carried the contents at all: the service shows a data point with an alias only to whoever
    // holds one of its tokens, and tells the others its aliases, so that they can ask for one.
    bool hasContents = false;
    std::vector<DataPointAliasParameters> aliasParameters;
    // None until a reply lists them, or the aliasing keeps a list for it.
    std::optional<std::vector<AliasParameters>> aliases;
};

class DataPointResponse final : public GameHost::GameHostResponse {
public:
    // A reply of our own that nothing was sent for.
    static std::shared_ptr<DataPointResponse> Failure(int code, std::optional<std::string> message = {});

    std::string accessCode;
    std::shared_ptr<DataPointResponseData> data = std::make_shared<DataPointResponseData>();
    // An update's answer: the contents that went, as they were written out.
    std::shared_ptr<const std::string> sentContents;
    // The same text once more, made beside it on the worker that wrote it out, for the device to keep without a copy
    // on the main thread. Whoever keeps it takes it; null when there is none.
    std::shared_ptr<std::string> sentCopy;

protected:
    void DeserializeFromPropertyTree(const PropertyTree& tree) override;
};

}  // namespace Helvanta::DataPoints
