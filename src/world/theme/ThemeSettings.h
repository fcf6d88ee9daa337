#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection/Enum.h"
#include "framework/settings/ASetting.h"

enum class ThemeType { Default = 0, Christmas = 1, Halloween = 2, Easter = 3 };
DESCRIBE_ENUM(ThemeType, Default, Christmas, Halloween, Easter);

// What one season's look replaces.
struct GameTheme {
    REFLECTED_RECORD(GameTheme);

    // A replacement is given by a folder, by a key or by the path of an asset; the others are empty.
    struct Item {
        REFLECTED_RECORD(Item);

        std::string directory, key, scriptable;
    };

    ThemeType theme = ThemeType::Default;
    std::vector<Item> items;
};

// The seasonal looks, and which one is on.
class ThemeSettings : public ASetting {
    REFLECTED(ThemeSettings);

    ThemeType currentTheme = ThemeType::Default;
    std::vector<GameTheme> gameThemes;
};
