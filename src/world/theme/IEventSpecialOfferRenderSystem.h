#pragma once

#include "engine/core/async/Task.h"

class AssemblyCompany;

// Draws the pictures of a company's offers while it loads, in a theme that needs to.
class IEventSpecialOfferRenderSystem {
public:
    virtual ~IEventSpecialOfferRenderSystem() = default;
    virtual Task<> PrepareEventOfferRenderForAssemblyCompany(Ref<AssemblyCompany> company) = 0;
};
