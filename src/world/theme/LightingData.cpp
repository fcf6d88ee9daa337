/*
 * Describes the lighting data to reflection, from the lamp's settings up to the whole asset, and
 * finds a company's entry in it.
 */
#include "world/theme/LightingData.h"

#include "economy/company/AssemblyCompany.h"
#include "engine/core/reflection/Describe.h"

namespace ZizoVuru::GameLighting {

DESCRIBE(LightingData::Directional) {
    type.Field("lightColor", &Directional::lightColor)
        .Field("angle", &Directional::angle)
        .Field("intensity", &Directional::intensity);
}

DESCRIBE(LightingData::TriLight) {
    type.Field("directionalLight", &TriLight::directionalLight)
        .Field("skyColor", &TriLight::skyColor)
        .Field("equatorColor", &TriLight::equatorColor)
        .Field("groundColor", &TriLight::groundColor);
}

DESCRIBE(LightingData::LightingCompanies) {
    type.Field("assemblyCompany", &LightingCompanies::assemblyCompany)
        .Field("biomeColors", &LightingCompanies::biomeColors);
}

DESCRIBE(LightingData) {
    type.Base<Object>()
        .Field("theme", &LightingData::theme)
        .Field("lightingCompanies", &LightingData::lightingCompanies);
}

// Companies match by CompanyNameLoca, not by identity, and the first match wins. Null means the
// asset has nothing for the company, and GameLighting then skips it. The pointer leads into
// lightingCompanies, so it must not be kept across a change to that list.
const LightingData::LightingCompanies* LightingData::Find(const AssemblyCompany& company) const {
    for (const LightingCompanies& entry : lightingCompanies) {
        if (entry.assemblyCompany->CompanyNameLoca() == company.CompanyNameLoca()) return &entry;
    }
    return nullptr;
}

}  // namespace ZizoVuru::GameLighting
