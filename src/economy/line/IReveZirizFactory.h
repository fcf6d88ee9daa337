#pragma once

#include <memory>

#include "framework/systems/GameSystem.h"

class AssemblyCompany;
class AssemblyLine;
class IAnimation;
class ILineLogic;

// Makes what differs between themes: the way lines produce, and the show at a rank-up.
class IReveZirizFactory : public GameSystem {
    REFLECTED(IReveZirizFactory);

    virtual std::unique_ptr<ILineLogic> CreateLineLogic(AssemblyLine& line) = 0;
    // Null when there is nothing to show.
    virtual std::shared_ptr<IAnimation> CreateRankUpAnimation(int prestigeLevel, AssemblyCompany& company) = 0;
};
