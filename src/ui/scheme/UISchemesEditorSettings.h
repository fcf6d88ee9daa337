#pragma once

#include <string>
#include <vector>

#include "framework/settings/ASetting.h"

// Names the slots of the companies' schemes, for whoever writes one. The game does not read it; a test holds every
// event company to it.
class UISchemesEditorSettings : public ASetting {
    REFLECTED(UISchemesEditorSettings);

    struct EntryDefinition {
        REFLECTED_RECORD(EntryDefinition);

        std::string Name;
        int Id = -1;
    };

    std::vector<EntryDefinition> ColorPalette, TmpSpriteAssets, Sprites, Materials, Actives;
};
