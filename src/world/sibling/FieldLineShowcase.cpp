/*
 * Runs a field line from the clock alone. Start sets up the harvester and gives the buildings
 * their levels, then Update turns elapsed time into a progress that loops over the harvester's
 * pass.
 */
#include "world/sibling/FieldLineShowcase.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "world/buildings/FactoryBuildingVisuals.h"
#include "world/sibling/BuildingVisualsAnimation.h"
#include "world/sibling/HarvesterView.h"

namespace MarrokScripts::View {

DESCRIBE(FieldLineShowcase) {
    using F = FieldLineShowcase;
    type.Base<Component>()
        .Field("harvester", &F::harvester)
        .Field("crops", &F::crops)
        .Field("buildings", &F::buildings)
        .Field("passSeconds", &F::passSeconds)
        .Field("startProgress", &F::startProgress);
}

void FieldLineShowcase::Start() {
    _progress = startProgress;
    // The crops serve both as the root searched for plants and as the content that setup
    // activates.
    if (harvester && crops) harvester->Setup(crops, crops, {});
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        if (!buildings[i]) continue;
        if (buildings[i]->buildingVisuals) buildings[i]->buildingVisuals->SetVariant(true);
        // The level follows the place in the list, so an empty entry leaves a gap: the third
        // building gets level 3 even if the second is missing.
        buildings[i]->SetLevel(static_cast<int>(i) + 1);
    }
}

void FieldLineShowcase::Update() {
    // The remainder carries the overshoot into the next pass: at 12 s a pass, a frame of 0.6 s
    // adds 0.05 and takes 0.98 to 0.03. The pass time must be above zero.
    _progress = std::fmod(_progress + Time::DeltaTime() / passSeconds, 1.0f);
    if (harvester) harvester->SetProgress(_progress);
}

}  // namespace MarrokScripts::View
