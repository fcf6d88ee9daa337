#include "ui/binding/LurvanBindingsConfig.h"

#include "engine/core/reflection/Describe.h"
#include "ui/binding/MediationBinder.h"

DESCRIBE(LurvanBindingsConfig) { type.Base<AbstractBindingsConfig>(); }

void LurvanBindingsConfig::Bootstrap(MediationBinder& binder) const {
    // A view is matched by its exact class, so each themed one has a row even where its base has.
}
