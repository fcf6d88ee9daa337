#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/codec/Hash.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/SdkTypes.h"
#include "sdk/core/Core.h"
#include "support/EngineFixture.h"

// An engine with the SDK's types and a data folder that outlasts a relaunch. The core is not started.
class SdkFixture : public EngineFixture {
protected:
    SdkFixture() {
        options.dataFolder = Scratch() / "data";
        Relaunch();
    }

    void Relaunch() {
        Restart();
        RegisterSdkTypes(TypeRegistry::Current());
    }

    // As a build of the game with that configuration would have it. Every build has the consent node, which the
    // consent service needs: a configuration that leaves it out gets an empty one, with no consent views, unless
    // told otherwise.
    void ShipConfig(std::string_view json, bool withConsentNode = true) {
        std::string shipped(json);
        if (withConsentNode && nlohmann::ordered_json::accept(json)) {
            nlohmann::ordered_json config = nlohmann::ordered_json::parse(json);
            if (config.is_object() && !config.contains("consent")) {
                config["consent"] = nlohmann::ordered_json::object();
                shipped = config.dump(4);
            }
        }
        WriteContent("Core/config.json", shipped);
        WriteContent("Core/config.md5", Hash::Md5(shipped));
    }

    bool StartCore() {
        const auto result = std::make_shared<std::optional<bool>>();
        Core::Initialize([result](bool succeeded) { *result = succeeded; });
        EXPECT_TRUE(RunUntil([&] { return result->has_value(); }));
        return result->value_or(false);
    }
};
