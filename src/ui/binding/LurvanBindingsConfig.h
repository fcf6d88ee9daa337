#pragma once

#include "ui/binding/BindingSettings.h"

// Binds the night club's world views, and its versions of common windows, to their mediators.
class LurvanBindingsConfig : public AbstractBindingsConfig {
    REFLECTED(LurvanBindingsConfig);

    void Bootstrap(MediationBinder& binder) const override;
    const EnumType& ProductionCategoryVisualsEnumType() const override;
    // This version has nothing to make up for.
    std::vector<std::shared_ptr<ICompensation>> Compensations() const override { return {}; }
};
