/*
 * Builds the binding table on the first call to MediatorBinder and returns the same one
 * afterwards; a missing theme config is an error, not an empty theme.
 */
#include "ui/binding/BindingSettings.h"

#include "engine/core/reflection/Describe.h"
#include "ui/binding/MediationBinder.h"

DESCRIBE(AbstractBindingsConfig) { type.Base<Object>(); }
DESCRIBE(BindingSettings) { type.Base<ASetting>().Field("bindingConfig", &BindingSettings::_bindingConfig); }

// Defined here, where MediationBinder is a complete type, because the unique_ptr to it can't be
// destroyed from the header's forward declaration.
BindingSettings::BindingSettings() = default;
BindingSettings::~BindingSettings() = default;

MediationBinder& BindingSettings::MediatorBinder() {
    if (!_mediatorBinder) {
        _mediatorBinder = std::make_unique<MediationBinder>();
        BindingConfig().Bootstrap(*_mediatorBinder);
        BindCommonViews(*_mediatorBinder);
    }
    return *_mediatorBinder;
}

const AbstractBindingsConfig& BindingSettings::BindingConfig() const {
    if (!_bindingConfig) throw DataError("BindingSettings has no bindingConfig");
    return *_bindingConfig;
}
