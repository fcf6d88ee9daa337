#pragma once

#include <memory>
#include <vector>

#include "framework/settings/ASetting.h"

class EnumType;
class ICompensation;
class MediationBinder;

// What a theme adds to the common game.
class AbstractBindingsConfig : public Object {
    REFLECTED(AbstractBindingsConfig);

    virtual void Bootstrap(MediationBinder& binder) const = 0;
    // The enum that names its looks.
    virtual const EnumType& ProductionCategoryVisualsEnumType() const = 0;
    virtual std::vector<std::shared_ptr<ICompensation>> Compensations() const = 0;
};

// Holds the game's binding table, which is filled on first use: the theme's rows, then the common ones.
class BindingSettings : public ASetting {
    REFLECTED(BindingSettings);

    BindingSettings();
    ~BindingSettings() override;

    MediationBinder& MediatorBinder();
    const AbstractBindingsConfig& BindingConfig() const;

private:
    static void BindCommonViews(MediationBinder& binder);

    std::shared_ptr<AbstractBindingsConfig> _bindingConfig;
    std::unique_ptr<MediationBinder> _mediatorBinder;
};
