#pragma once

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

    // As a build of the game with that configuration would have it.
    void ShipConfig(std::string_view json) {
        WriteContent("Core/config.json", json);
        WriteContent("Core/config.md5", Hash::Md5(json));
    }

    bool StartCore() {
        const auto result = std::make_shared<std::optional<bool>>();
        Core::Initialize([result](bool succeeded) { *result = succeeded; });
        EXPECT_TRUE(RunUntil([&] { return result->has_value(); }));
        return result->value_or(false);
    }
};
