/*
 * Adds the shared UI components to a type registry, one call for each type. The caller owns the
 * registry, and nothing is kept here between calls. The function's own header only
 * forward-declares TypeRegistry, so callers do not pull in all the widget headers listed below.
 */
#include "ui/widgets/SharedWidgetTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/animation/DisableOnChestAnimation.h"
#include "ui/currency/AnimatedCurrencyContainer.h"
#include "ui/currency/AnimatedCurrencySystem.h"
#include "ui/currency/ChestRewardAnimationTargets.h"
#include "ui/currency/ResourceContractObject.h"
#include "ui/effects/AlphaAnimation.h"
#include "ui/effects/ConstRotation.h"
#include "ui/effects/FaceCamera.h"
#include "ui/effects/InteractionEffect.h"
#include "ui/rewards/CardReward.h"
#include "ui/rewards/ChestContentElement.h"
#include "ui/rewards/ChestRewardView.h"
#include "ui/rewards/ChestRewardViewWithInfoButton.h"
#include "ui/rewards/RewardPanel.h"
#include "ui/screen/ButtonsAutoScaler.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "ui/screen/ShrinkToFit.h"
#include "ui/screen/UICullingSystem.h"
#include "ui/tooltips/InfoButton.h"
#include "ui/tooltips/TooltipObject.h"
#include "ui/widgets/AssemblyButton.h"
#include "ui/widgets/AssemblyHoldButton.h"
#include "ui/widgets/AutoSizeImage.h"
#include "ui/widgets/ButtonSound.h"
#include "ui/widgets/CurrencyPanel.h"
#include "ui/widgets/Markers.h"
#include "ui/widgets/MovingText.h"
#include "ui/widgets/OutlinedSprite.h"
#include "ui/widgets/ScrollbarHandleSizeFixer.h"
#include "ui/widgets/StretchToScreen.h"
#include "ui/widgets/TiledSlider.h"
#include "ui/widgets/TutorialMessagePosition.h"
#include "ui/widgets/WindowAnimationSound.h"

// A new component needs two changes here: its header among the includes and its own Add line,
// since the types are named at compile time and are not discovered.
void RegisterSharedWidgetTypes(TypeRegistry& types) {
    // The lines follow the folders of the includes: animation, currency, effects, rewards, screen,
    // tooltips and widgets.
    types.Add<AnimationSystem>();
    types.Add<DisableOnChestAnimation>();
    types.Add<AnimatedCurrencyContainer>();
    types.Add<AnimatedCurrencySystem>();
    types.Add<ChestRewardAnimationTargets>();
    types.Add<ResourceContractObject>();
    types.Add<AlphaAnimation>();
    types.Add<ConstRotation>();
    types.Add<FaceCamera>();
    types.Add<SoundInteractionEffect>();
    types.Add<TapInteractionEffect>();
    types.Add<CardReward>();
    types.Add<LurvanCardReward>();
    types.Add<ChestContentElement>();
    types.Add<SubReward>();
    types.Add<LurvanSubReward>();
    types.Add<LurvanChestContentElement>();
    types.Add<ChestRewardView>();
    types.Add<LurvanChestRewardView>();
    types.Add<ChestRewardViewWithInfoButton>();
    types.Add<RewardPanel>();
    types.Add<ButtonsAutoScaler>();
    types.Add<SafeAreaPortrait>();
    types.Add<ScreenAreaCover>();
    types.Add<ScreenAreaPivot>();
    types.Add<ScreenAreaSystem>();
    types.Add<ScreenAreaTest>();
    types.Add<ShrinkToFit>();
    types.Add<UICullingComponent>();
    types.Add<UICullingSystem>();
    types.Add<InfoButton>();
    types.Add<TooltipObject>();
    types.Add<TooltipObjectChest>();
    types.Add<AssemblyButton>();
    types.Add<AssemblyHoldButton>();
    // Its base, the engine's Image, is not added here, and its ResizeType is described by
    // DESCRIBE_ENUM in its own header.
    types.Add<AutoSizeImage>();
    types.Add<ButtonSound>();
    types.Add<CurrencyPanel>();
    // Markers.h declares this and the next three, and one include serves them all. Each still
    // needs its own line, even the two without fields.
    types.Add<CoinSpriteMarker>();
    types.Add<TextMeshCoinsSpriteMarker>();
    types.Add<RaycastTargetMarker>();
    types.Add<AutoSizeFontMarker>();
    types.Add<MovingText>();
    types.Add<OutlinedSprite>();
    types.Add<ScrollbarHandleSizeFixer>();
    types.Add<StretchToScreen>();
    // The ModelBindedList inside it has no line, as it is a plain template member and not a
    // component.
    types.Add<TiledSlider>();
    // This and TutorialMessageVariant share a header but are separate components, so both are
    // added.
    types.Add<TutorialMessagePositionComponent>();
    types.Add<TutorialMessageVariant>();
    types.Add<WindowAnimationSound>();
}
