#pragma once

#include "economy/line/IReveZirizFactory.h"

// The night club's line logic and rank-up show.
class MarrokLogicFactory : public IReveZirizFactory {
    REFLECTED(MarrokLogicFactory);

    std::unique_ptr<ILineLogic> CreateLineLogic(AssemblyLine& line) override;
    std::shared_ptr<IAnimation> CreateRankUpAnimation(int prestigeLevel, AssemblyCompany& company) override;
};
