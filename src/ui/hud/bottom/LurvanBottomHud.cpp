/*
 * Extends the bottom HUD's store badge with the stacked items of the store, and pulses an object's
 * scale. The chest count arrives from outside and is kept, while the stacks are polled once a
 * second; both paths end in SetNotificationBadge, which computes the total afresh.
 */
#include "ui/hud/bottom/LurvanBottomHud.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "framework/systems/Systems.h"
#include "rewards/fees/RewardFees.h"
#include "store/IStoreItemWithStack.h"
#include "store/StoreItemSettings.h"

DESCRIBE(LurvanBottomHud) { type.Base<BottomHud>(); }

DESCRIBE(LurvanStorePulse) {
    type.Base<Component>()
        .Field("pulseScale", &LurvanStorePulse::_pulseScale)
        .Field("pulseDuration", &LurvanStorePulse::_pulseDuration)
        .Field("pulseEase", &LurvanStorePulse::_pulseEase);
}

void LurvanBottomHud::SetNumFreeChestAvailable(int count) {
    _freeChests = count;
    SetNotificationBadge();
}

void LurvanBottomHud::AddListeners() {
    BottomHud::AddListeners();
    // The stacks tell nobody when they change.
    _disposables += Observables::Interval(1).Subscribe([this] { SetNotificationBadge(); });
}

// With 2 free chests and stacks of 3 and 1 items the badge gets 6. If the system, company or store
// settings are missing, the chests alone count.
void LurvanBottomHud::SetNotificationBadge() {
    int total = _freeChests;
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    if (company && company->Settings()->StoreItemsSettings) {
        for (const auto& item : company->Settings()->StoreItemsSettings->ItemsOf<IStoreItemWithStack>())
            total += item->GetRewardFeeWithStack().NumItems();
    }
    // The base version is named on purpose: this class's override would store the total as the
    // chest count and call back here without end.
    BottomHud::SetNumFreeChestAvailable(total);
}

// Scale goes back to 1 first, so a restart in mid-pulse does not take a swollen size as its lower
// end.
void LurvanStorePulse::Restart() {
    Node().SetLocalScale(Vector3(1));
    _pulse = ObjectTweens::Scale(Node(), _pulseScale, _pulseDuration)
                 .SetEase(_pulseEase)
                 .SetLoops(Tween::Forever, LoopType::Yoyo)
                 .AsSubscription();
}
