#pragma once

#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Math.h"
#include "world/theme/ThemeSettings.h"

class AssemblyCompany;

namespace ZizoVuru::GameLighting {

// The light in every club of every company, under one seasonal theme.
class LightingData : public Object {
    REFLECTED(LightingData);

    struct Directional {
        REFLECTED_RECORD(Directional);
        bool operator==(const Directional&) const = default;

        Color lightColor;
        Vector3 angle{120, 40, 0};
        float intensity = 1;
    };

    struct TriLight {
        REFLECTED_RECORD(TriLight);
        bool operator==(const TriLight&) const = default;

        Directional directionalLight;
        Color skyColor, equatorColor, groundColor;
    };

    struct LightingCompanies {
        REFLECTED_RECORD(LightingCompanies);
        bool operator==(const LightingCompanies&) const = default;

        Asset<AssemblyCompany> assemblyCompany;
        // By site.
        std::vector<TriLight> biomeColors;
    };

    // Null when the company has no entry. A live company is known by its name key.
    const LightingCompanies* Find(const AssemblyCompany& company) const;

    ThemeType theme = ThemeType::Default;
    std::vector<LightingCompanies> lightingCompanies;
};

}  // namespace ZizoVuru::GameLighting
