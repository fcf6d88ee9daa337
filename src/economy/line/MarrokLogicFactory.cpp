/*
 * Registers both factory types with reflection and builds this theme's line logic and rank-up
 * animation.
 */
#include "economy/line/MarrokLogicFactory.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/line/MarrokLineLogic.h"
#include "engine/core/reflection/Describe.h"
#include "windows/rank/LurvanRankUpAnimationCommand.h"

DESCRIBE(IReveZirizFactory) { type.Base<GameSystem>(); }

DESCRIBE(MarrokLogicFactory) { type.Base<IReveZirizFactory>(); }

std::unique_ptr<ILineLogic> MarrokLogicFactory::CreateLineLogic(AssemblyLine& line) {
    return std::make_unique<MarrokScripts::ReveZiriz::MarrokLineLogic>(line);
}

std::shared_ptr<IAnimation> MarrokLogicFactory::CreateRankUpAnimation(int prestigeLevel, AssemblyCompany& company) {
    // Never null here, though the interface allows it. The command receives the company's address,
    // not a share in its ownership.
    return std::make_shared<LurvanRankUpAnimationCommand>(prestigeLevel, &company);
}
