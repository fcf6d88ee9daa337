#pragma once

#include "economy/systems/ASceneBuildingSystem.h"

// Stands in for the builder of the club, whose models are made for the shipped companies.
class NoWorld : public ASceneBuildingSystem {
    REFLECTED(NoWorld);

    void BuildSiteInternal(AssemblyCompany&, AssemblySite&, const std::string&, SceneObject&, int, bool) override {}
    void SpawnLines(AssemblyCompany&, int, SceneObject&, bool) override {}
};
