/*
 * Adds the reflected types of the ads folder to the registry it is given: cheats, settings,
 * systems, billboards and banners. Only this function needs to include all their headers.
 */
#include "ads/AdsTypes.h"

#include "ads/AdCheats.h"
#include "ads/GadsmeSettings.h"
#include "ads/HouseAdsSettings.h"
#include "ads/InterstitialSettings.h"
#include "ads/InterstitialsSystem.h"
#include "ads/banners/BannerStrip.h"
#include "ads/billboards/GadsmeAD.h"
#include "ads/billboards/GadsmeAdsSystem.h"
#include "engine/core/reflection/TypeRegistry.h"

void RegisterAdsTypes(TypeRegistry& types) {
    types.Add<AdCheats>();
    types.Add<GadsmeSettings>();
    types.Add<HouseAdsSettings>();
    types.Add<InterstitialSettings>();
    types.Add<InterstitialsSystem>();
    types.Add<GadsmeAD>();
    types.Add<GadsmeAdsSystem>();
    types.Add<BannerStrip>();
}
