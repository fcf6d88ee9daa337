#include "ads/AdsTypes.h"

#include "ads/GadsmeSettings.h"
#include "ads/InterstitialSettings.h"
#include "ads/InterstitialsSystem.h"
#include "engine/core/reflection/TypeRegistry.h"

void RegisterAdsTypes(TypeRegistry& types) {
    types.Add<GadsmeSettings>();
    types.Add<InterstitialSettings>();
    types.Add<InterstitialsSystem>();
}
