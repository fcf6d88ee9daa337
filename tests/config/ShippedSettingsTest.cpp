#include "app/Game.h"
#include "engine/core/Content.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "support/SystemsFixture.h"

using ShippedSettingsTest = EngineFixture;

// An unregistered setting would load, and then be passed over by a reset of progress.
TEST_F(ShippedSettingsTest, EachFileNamesARegisteredSettingAndFitsIt) {
    Game::RegisterTypes();
    for (const std::filesystem::path file : Content::List("settings", ".json")) {
        if (file.parent_path() != "settings") continue;
        EXPECT_NO_THROW(TypeRegistry::Current().Require(file.stem().string(), typeid(ASetting))) << file;
    }
    GameSettings::ClearAll();
}
