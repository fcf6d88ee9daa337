#include "sdk/SdkTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/CoreTypes.h"
#include "sdk/effects/EffectsTypes.h"
#include "sdk/localization/LocalizationService.h"
#include "sdk/time/TimeTypes.h"
#include "sdk/ui/UITypes.h"

void RegisterSdkTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
    RegisterSdkCoreTypes(types);
    Helvanta::Localization::LocalizationService::Register();
    RegisterServerTimeTypes(types);
    RegisterSdkUiTypes(types);
    RegisterSdkEffectsTypes(types);
}
