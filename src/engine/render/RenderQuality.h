#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/rx/Event.h"

// The engine's quality levels, from content/render/quality.xml, and the one in use.
class RenderQuality {
    REFLECTED_RECORD(RenderQuality);

    struct Tier {
        REFLECTED_RECORD(Tier);
        // Pixels of the world per pixel of the screen, along each side. Labels and the interface are always sharp.
        float resolution = 1;
        bool smoothEdges = true;
        bool shadows = true;
        // The share of its particles that an effect emits.
        float particles = 1;
    };

    static const Tier& Current();
    static int Level();
    static int LevelCount();
    // Clamped to the levels there are.
    static void SetLevel(int level);
    // With the old and the new level.
    static const Event<int, int>& LevelChanged();

    // A further factor on the tier's resolution, up to 1, for when frames are slow.
    static float RenderScale();
    static void SetRenderScale(float scale);

private:
    static RenderQuality& Loaded();

    std::vector<Tier> _tiers;
    int _level = 0;
    float _renderScale = 1;
    Event<int, int> _levelChanged;
};
