#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Helvanta::DataPoints {

// One alias: the claim that an identity of an identity provider leads to a data point. Equal by type and id.
struct AliasParameters {
    std::string aliasType;
    std::string aliasId;

    bool operator==(const AliasParameters& other) const {
        return aliasType == other.aliasType && aliasId == other.aliasId;
    }
    nlohmann::json ToJson() const { return {{"DataPointXType", aliasType}, {"DataPointXId", aliasId}}; }
    static AliasParameters FromJson(const nlohmann::json& record);
};

// An alias with the data point that holds, or shall hold, it; equal by alias and data point, whatever the token.
struct DataPointAliasParameters : AliasParameters {
    std::string dataPointId;
    std::string accessToken;

    bool operator==(const DataPointAliasParameters& other) const {
        return AliasParameters::operator==(other) && dataPointId == other.dataPointId;
    }
    nlohmann::json ToJson() const;
    static DataPointAliasParameters FromJson(const nlohmann::json& record);
};

template <class T>
nlohmann::json ToJsonArray(const std::vector<T>& records) {
    nlohmann::json array = nlohmann::json::array();
    for (const T& record : records) array.push_back(record.ToJson());
    return array;
}

namespace ManageAliasUpdateMode {
inline constexpr const char* Add = "Add";
inline constexpr const char* Remove = "Remove";
inline constexpr const char* Replace = "Replace";
}  // namespace ManageAliasUpdateMode

}  // namespace Helvanta::DataPoints
