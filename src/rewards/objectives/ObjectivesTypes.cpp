/*
 * Adds the classes of the objectives system, its ranks, its settings and each kind of objective to
 * the type registry. ObjectivesConfig makes objectives through that registry by class name, so a
 * new kind has to be added here as well as listed in the settings.
 */
#include "rewards/objectives/ObjectivesTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "rewards/objectives/ObjectivesConfig.h"
#include "rewards/objectives/kinds/BuildProductionCategoryObjective.h"
#include "rewards/objectives/kinds/BuildProductionTypeAssemblyObjective.h"
#include "rewards/objectives/kinds/CollectionObjective.h"
#include "rewards/objectives/kinds/ReachEventCompanyLevelObjective.h"
#include "rewards/objectives/kinds/ReachProductionBoostObjective.h"
#include "rewards/objectives/kinds/ReachProductionPerSecondObjective.h"
#include "rewards/objectives/kinds/UpgradeAssemblyElementObjective.h"
#include "rewards/objectives/kinds/UpgradeAssemblyManagerObjective.h"

void RegisterObjectivesTypes(TypeRegistry& types) {
    types.Add<ObjectiveSystem>();
    types.Add<ObjectivesCollection>();
    types.Add<ObjectivesRankCollection>();
    types.Add<ObjectivesConfig>();
    // A collection objective is added once for each type of value it can count, matching the three
    // classes that ObjectivesCollection chooses between.
    types.Add<BigValueCollectionObjective>();
    types.Add<IntValueCollectionObjective>();
    types.Add<FloatValueCollectionObjective>();
    types.Add<BuildProductionCategoryObjective>();
    types.Add<BuildProductionTypeAssemblyObjective>();
    types.Add<ReachEventCompanyLevelObjective>();
    types.Add<ReachProductionBoostObjective>();
    types.Add<ReachProductionPerSecondObjective>();
    types.Add<UpgradeAssemblyElementObjective>();
    types.Add<UpgradeAssemblyManagerObjective>();
}
