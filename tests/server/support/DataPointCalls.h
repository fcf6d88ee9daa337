#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "server/support/ServiceFixture.h"

// The data-point calls of the game's cloud save, as a copy of the game sends them to the real service.
class DataPointCalls : public ServiceFixture {
protected:
    static constexpr const char* AppId = "lurvan-nights";

    // The envelope of a data-point call in the session, with the game's app id as the last field.
    nlohmann::json Call(const std::string& name, const std::string& session, Fields fields) {
        fields.emplace_back("sessid", session);
        fields.emplace_back("AppID", AppId);
        return Api(name, Signed(fields));
    }

    std::string NewPoint(const std::string& session) {
        return Call("GetDatapoint", session, {}).at("Data").at("DataPoint").get<std::string>();
    }

    // A whole document written over the one on the service; without a token as a data point without an alias is.
    nlohmann::json Write(const std::string& session, const std::string& id, const nlohmann::json& contents,
                         const std::string& token = "", std::int64_t stamp = 1000) {
        Fields fields{
            {"DataPoint", id}, {"UpdateMode", "full"}, {"RetMode", "signatures"}, {"TimeStamp", std::to_string(stamp)}};
        if (!token.empty()) fields.emplace_back("AccessToken", token);
        fields.emplace_back("Contents", contents.dump());
        return Call("UpdateDatapoint", session, fields);
    }

    nlohmann::json Aliases(const std::string& session, const std::string& mode, const nlohmann::json& records,
                           bool clearSession = false) {
        Fields fields;
        if (clearSession) fields.emplace_back("ClearSession", "true");
        fields.emplace_back("DataPointsInfo", records.dump());
        fields.emplace_back("UpdateMode", mode);
        return Call("ManageDatapointsAliases", session, fields);
    }
};
