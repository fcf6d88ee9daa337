/*
 * Describes the slot lists and their entries to the reflection system.
 */
#include "ui/scheme/UISchemesEditorSettings.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(UISchemesEditorSettings::EntryDefinition) {
    type.Field("Name", &EntryDefinition::Name).Field("Id", &EntryDefinition::Id);
}

DESCRIBE(UISchemesEditorSettings) {
    using Settings = UISchemesEditorSettings;
    // The described names differ from the members' own, so renaming a member does not change the
    // name its data goes by.
    type.Base<ASetting>()
        .Field("_colorPalette", &Settings::ColorPalette)
        .Field("_tmpSpriteAssets", &Settings::TmpSpriteAssets)
        .Field("_sprites", &Settings::Sprites)
        .Field("_materials", &Settings::Materials)
        .Field("_actives", &Settings::Actives);
}
