/*
 * Names the kinds of objective and the two points a count can start from, and describes both enums
 * to reflection. Kinds come from the balance by number, so a new one belongs at the end.
 */
#pragma once

#include "engine/core/reflection/Enum.h"

// The kinds of objective. Configured by number.
enum class ObjectiveTypeEnum {
    // ObjectivesCollection throws for a mission of this type.
    None,
    Collection,
    UpgradeAssemblyElement,
    UpgradeManager,
    ReachProduction,
    BuildAssemblyElement,
    BuildAssemblyGroupCollection,
    ReachEventCompanyLevel,
    ReachProductionBoost,
};
DESCRIBE_ENUM(ObjectiveTypeEnum, None, Collection, UpgradeAssemblyElement, UpgradeManager, ReachProduction,
              BuildAssemblyElement, BuildAssemblyGroupCollection, ReachEventCompanyLevel, ReachProductionBoost);

// Where a collection objective starts counting.
enum class CollectionInitialValueType { ValueOnObjectiveStart, Zero };
DESCRIBE_ENUM(CollectionInitialValueType, ValueOnObjectiveStart, Zero);
