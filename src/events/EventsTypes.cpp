/*
 * Adds the company event and season pass classes to the registry it is handed, which it changes in
 * place.
 */
#include "events/EventsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "events/company/EventCompanySettings.h"
#include "events/company/TimedEventCompanySettings.h"
#include "events/company/TimedEventCompanySystem.h"
#include "events/season/MedalsBasedRewardContainer.h"
#include "events/season/PremiumPassInApp.h"
#include "events/season/PremiumSeasonPassReward.h"
#include "events/season/SeasonPassConflictResolveSystem.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "events/season/SeasonPassVersionSystem.h"

// Nothing here finds classes by itself: a new one needs its header above and its own line below.
void RegisterEventsTypes(TypeRegistry& types) {
    types.Add<EventCompanySettings>();
    types.Add<TimedEventCompanySettings>();
    types.Add<TimedEventCompanySystem>();

    types.Add<SeasonPassSettings>();
    types.Add<MedalsBasedRewardContainer>();
    types.Add<SeasonPassSystem>();
    types.Add<SeasonPassVersionSystem>();
    // No include bears this name; the class comes in through another season header, so keep that
    // in mind when trimming them.
    types.Add<SeasonPassVariant>();
    types.Add<SeasonPassConflictResolveSystem>();
    types.Add<PremiumSeasonPassReward>();
    types.Add<PremiumPassInApp>();
}
