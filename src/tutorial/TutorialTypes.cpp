/*
 * Enters the tutorial's reflected types in the registry that is passed in, and one of them among
 * the system types too.
 */
#include "tutorial/TutorialTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "framework/systems/Systems.h"
#include "tutorial/TutorialSettings.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/overlay/IdleLurvanTutorialMessagePosition.h"
#include "tutorial/overlay/TutorialArrow.h"
#include "tutorial/overlay/TutorialMessage.h"
#include "tutorial/overlay/TutorialMessageTopHudPosition.h"
#include "tutorial/overlay/TutorialNewLurvanPopup.h"
#include "tutorial/overlay/TutorialShadow.h"
#include "tutorial/overlay/TutorialWindow.h"
#include "tutorial/steps/IdleLurvanOpenRankWindowStep.h"

// A new reflected type of the tutorial needs its own line here.
void RegisterTutorialTypes(TypeRegistry& types) {
    types.Add<IdleLurvanStepsFactory>();
    types.Add<IdleLurvanTutorialMessagePosition>();
    types.Add<TutorialArrow>();
    types.Add<TutorialMessage>();
    types.Add<TutorialMessageTopHudPosition>();
    types.Add<TutorialNewLurvanPopup>();
    types.Add<TutorialSettings>();
    types.Add<TutorialShadow>();
    types.Add<TutorialSystem>();
    types.Add<TutorialWindow>();
    // Being in the type registry does not make a type a system type; that takes this second
    // registration.
    Systems::RegisterSystemType<IdleLurvanStepsFactory>();
}
