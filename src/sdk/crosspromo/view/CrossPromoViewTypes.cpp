#include "sdk/crosspromo/view/CrossPromoViewTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/crosspromo/view/AdCards.h"

void RegisterCrossPromoViewTypes(TypeRegistry& types) {
    using namespace Helvanta::CrossPromo;
    types.Add<CrossPromoBannerWindow>();
    types.Add<CrossPromoPageWindow>();
}
