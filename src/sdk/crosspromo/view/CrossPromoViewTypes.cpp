/*
 * Registers the cross-promotion's windows and components with the engine's type registry, then
 * tells the shared plug-in table how to make controllers, ads, the filter, the click target and
 * the tracking events. The makers are functions that run later, when an ad is asked for, so
 * nothing is shown or loaded here.
 */
#include "sdk/crosspromo/view/CrossPromoViewTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/crosspromo/view/AdCards.h"
#include "sdk/crosspromo/view/AndroidSide.h"
#include "sdk/crosspromo/view/CrossPromoTesterGUIFoldout.h"
#include "sdk/crosspromo/view/EmbeddedSquare.h"
#include "sdk/crosspromo/view/IconScreens.h"
#include "sdk/crosspromo/view/InteractiveIcon.h"
#include "sdk/crosspromo/view/MoreGames.h"
#include "sdk/crosspromo/view/RewardedAd.h"
#include "sdk/crosspromo/view/Samples.h"
#include "sdk/tester/FoldoutRegistry.h"

void RegisterCrossPromoViewTypes(TypeRegistry& types) {
    using namespace Helvanta;
    using namespace Helvanta::CrossPromo;
    types.Add<CrossPromoBannerWindow>();
    types.Add<CrossPromoPageWindow>();
    types.Add<InteractiveIconsUiOverlay>();
    types.Add<InteractiveIconsUiSingleDisplay>();
    types.Add<IconContainer>();
    types.Add<SafeArea>();
    types.Add<Samples::NativeAdVideoPlayer>();
    types.Add<MockUI::FullScreenHideMoreGamesMock>();

    CrossPromoPlugins& plugins = CrossPromoPlugins::Current();
    // Controllers and ad makers are separate entries under the same ad unit. Rewarded gets both,
    // while MoreGames gets only a controller here.
    plugins.SetController(AdUnit::Rewarded, [] { return std::make_shared<RewardedController>(); });
    plugins.SetController(AdUnit::MoreGames, [] { return std::make_shared<MoreGamesController>(); });
    plugins.SetAdMaker(AdUnit::EmbeddedSquare,
                       [](AdBuild build) { return std::make_shared<EmbeddedSquare>(std::move(build)); });
    plugins.SetAdMaker(AdUnit::Banner, [](AdBuild build) { return std::make_shared<Banner>(std::move(build)); });
    plugins.SetAdMaker(AdUnit::Interstitial,
                       [](AdBuild build) { return std::make_shared<Interstitial>(std::move(build)); });
    plugins.SetAdMaker(AdUnit::Rewarded, [](AdBuild build) { return std::make_shared<Rewarded>(std::move(build)); });
    // Unlike the other ads, this one takes single fields of the build. The cast yields null when
    // the build's controller is missing or of another type, so InteractiveIcon can be given a null
    // controller.
    plugins.SetAdMaker(AdUnit::InteractiveIcon, [](AdBuild build) {
        return std::make_shared<InteractiveIcon>(build.identifier, build.localContentAssetUrl, build.record,
                                                 dynamic_cast<InteractiveIconsController*>(build.controller));
    });
    // The platform's pieces: this build's stand-in device plays the phone.
    plugins.SetAdFilter<Android::AdFilterAndroid>();
    plugins.AddClickTarget<ClickTargetAndroid>();
    // Takes a function rather than an object, since tracking events are tied to the data of one
    // ad.
    plugins.SetTrackingEvents(
        [](AdDataPtr adData) { return std::make_shared<TrackingEventsAndroid>(std::move(adData)); });

    TesterGUI::FoldoutRegistry::Current().Add<CrossPromoTesterGUIFoldout>();
}
