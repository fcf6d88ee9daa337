#pragma once

#include "engine/core/Spline.h"
#include "engine/scene/Template.h"
#include "world/biome/ProductionTypeVisualSettings.h"
#include "world/region/AssemblyLineSlot.h"

class MeshRenderer;

// What the content of an outdoor site tells the views of its fields. None of it acts by itself.

enum class MarrokProductionCategoryVisualsEnum {
    None = 0,
    Grassland = 2,
    Savannah = 4,
    Tropical = 8,
    Orient = 16,
    Mars = 32,
    All = 2147483647
};
DESCRIBE_ENUM(MarrokProductionCategoryVisualsEnum, None, Grassland, Savannah, Tropical, Orient, Mars, All);

class MarrokBackgroundEnvironment : public Component {
    REFLECTED(MarrokBackgroundEnvironment);

    MarrokProductionCategoryVisualsEnum productionTypeCategory = MarrokProductionCategoryVisualsEnum::None;
};

class MarrokLineSlot : public AssemblyLineSlot {
    REFLECTED(MarrokLineSlot);

    Ref<SceneObject> dirtCover;
};

class PlantsVisuals : public Component {
    REFLECTED(PlantsVisuals);

    Spline harvesterPathOverride;
};

class PlantView : public Component {
    REFLECTED(PlantView);

    float growStartY = 0;
    float growEndY = 0;
    Ref<MeshRenderer> plantMeshFilter, shadowMeshFilter, fruitMeshFilter;
    // Where, and heading which way, the harvester passes it.
    float normalizedDistanceAlongCurve = 0;
    Vector3 harvesterDirection;
};

class MarrokProductionTypeVisuals : public AProductionTypeVisuals {
    REFLECTED(MarrokProductionTypeVisuals);

    Template<PlantsVisuals> plantsVisuals;
    Template<SceneObject> harvester;
    bool rightVariant = false;
};
