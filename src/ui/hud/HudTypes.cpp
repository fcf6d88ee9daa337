/*
 * Adds the HUD's component classes to the type registry it is given, one Add for each class. It
 * keeps no state of its own, so the caller decides when the classes become known. Some headers
 * bring in more than one class, so an added class need not have an include of its own name.
 */
#include "ui/hud/HudTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/hud/BarBackdrop.h"
#include "ui/hud/ClickReminder.h"
#include "ui/hud/LockedHint.h"
#include "ui/hud/NotificationBadge.h"
#include "ui/hud/bottom/BoosterButtonTooltip.h"
#include "ui/hud/bottom/LurvanAssemblySiteButton.h"
#include "ui/hud/bottom/LurvanBottomHud.h"
#include "ui/hud/side/AdditionalButtonReferral.h"
#include "ui/hud/side/AdditionalButtonSeasonPass.h"
#include "ui/hud/side/AdditionalButtonSpecialOffers.h"
#include "ui/hud/side/AdditionalButtonTimeWarp.h"
#include "ui/hud/side/AdditionalButtonWheelOfFortune.h"
#include "ui/hud/top/RankupParticlesEmitter.h"
#include "ui/hud/top/TopHudView.h"

void RegisterHudTypes(TypeRegistry& types) {
    types.Add<BarBackdrop>();
    types.Add<ClickReminder>();
    types.Add<LockedHint>();
    types.Add<NotificationBadge>();
    // NotificationBadge.h declares this one too. The base class of both badges has pure virtual
    // methods, so no object of it can exist, and it is not in the list.
    types.Add<LurvanNotificationBadge>();
    types.Add<AdditionalButtonSeasonPass>();
    types.Add<AdditionalButtonGifts>();
    types.Add<AdditionalButtonMissions>();
    types.Add<AdditionalButtonRewards>();
    types.Add<AdditionalButtonSpecialOffers>();
    types.Add<AdditionalButtonTimeWarp>();
    types.Add<AdditionalButtonWheelOfFortune>();
    types.Add<AdditionalButtonReferral>();
    types.Add<RankUpParticle>();
    types.Add<RankupParticlesEmitter>();
    types.Add<TopHudObjectiveElement>();
    types.Add<LurvanTopHudObjectiveElement>();
    types.Add<TopHudView>();

    types.Add<AssemblySiteButtonTooltip>();
    types.Add<BoosterButtonTooltip>();
    types.Add<BottomHud>();
    types.Add<LurvanAssemblySiteButton>();
    types.Add<LurvanBottomHud>();
    types.Add<LurvanStorePulse>();
    types.Add<QuenlockAssemblySiteButton>();
}
