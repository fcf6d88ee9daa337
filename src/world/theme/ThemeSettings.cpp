/*
 * Registers the theme settings and their nested records with the reflection system, item first,
 * then theme, then the settings on top of ASetting's own fields.
 */
#include "world/theme/ThemeSettings.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(GameTheme::Item) {
    type.Field("directory", &Item::directory).Field("key", &Item::key).Field("scriptable", &Item::scriptable);
}

DESCRIBE(GameTheme) { type.Field("theme", &GameTheme::theme).Field("items", &GameTheme::items); }

DESCRIBE(ThemeSettings) {
    type.Base<ASetting>()
        .Field("currentTheme", &ThemeSettings::currentTheme)
        .Field("gameThemes", &ThemeSettings::gameThemes);
}
