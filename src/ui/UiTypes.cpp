#include "ui/UiTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/effects/CircularText.h"
#include "ui/effects/LurvanWarpText.h"
#include "ui/effects/PulseScaleAnimation.h"
#include "ui/effects/RotateAnimation.h"
#include "ui/effects/RotateFromCurve.h"
#include "ui/effects/UIScrollTexture.h"
#include "ui/effects/WarpText.h"
#include "ui/localization/AdditionalFontsSettings.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/localization/PreloadedLocalizations.h"

void RegisterUiTypes(TypeRegistry& types) {
    types.Add<CircularText>();
    types.Add<LurvanWarpText>();
    types.Add<PulseScaleAnimation>();
    types.Add<RotateAnimation>();
    types.Add<RotateFromCurve>();
    types.Add<UIScrollTexture>();
    types.Add<WarpText>();
    types.Add<AdditionalFontsSettings>();
    types.Add<Localize>();
    types.Add<LocalizedLabel>();
    types.Add<PreloadedLocalizations>();
}
