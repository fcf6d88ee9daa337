/*
 * Runs the rank-up show as one entry of the animation queue. Animate gathers what the new rank
 * brings, takes a show from the pool, plays it and waits for its finishing event. That event leads
 * to Dispose, which returns the show to the pool, and then to the caller's callback. The command
 * must stay alive while the show plays, because the handler uses it.
 */
#include "windows/rank/LurvanRankUpAnimationCommand.h"

#include <algorithm>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/ManagersViewDataSystem.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "ui/window/UIWindowContainer.h"
#include "windows/managers/ManagerViewData.h"
#include "windows/objectives/LurvanAvatar.h"
#include "windows/rank/LurvanRankUpAnimation.h"
#include "windows/rank/RankUnlocks.h"
#include "world/biome/ProductionTypeVisualSettings.h"

LurvanRankUpAnimationCommand::LurvanRankUpAnimationCommand(int newRank, Ref<AssemblyCompany> company)
    : _newRank(newRank), _company(std::move(company)) {}

void LurvanRankUpAnimationCommand::Animate(std::function<void()> animationEndedCallback) {
    // Gathered when the show starts, not in the constructor, so a manager hired in the meantime is
    // left out.
    const RankUpAnimationData data = CollectData();
    _prefab = UIWindowContainer::Current().GetPrefab<LurvanRankUpAnimation>();
    _animationObject = ExtensionMethodsPoolManager::GetPoolObject(_prefab);
    _animationObject->Node().SetParent({});
    _animationObject->Play(data);
    _finished = _animationObject->AnimationFinished.Subscribe([this, animationEndedCallback] {
        // Disposing ends this subscription, and with it what it has captured.
        const std::function<void()> onEnded = animationEndedCallback;
        Dispose();
        // Comes last, so the show is already back in the pool when the caller goes on. An empty
        // callback is allowed.
        if (onEnded) onEnded();
    });
}

void LurvanRankUpAnimationCommand::Dispose() {
    // The reference is emptied before the object is recycled, so a second Dispose, or one before
    // Animate, recycles nothing.
    if (_animationObject) ExtensionMethodsPoolManager::Recycle(std::exchange(_animationObject, {}), _prefab);
    _finished.Dispose();
}

RankUpAnimationData LurvanRankUpAnimationCommand::CollectData() const {
    RankUpAnimationData data{.Rank = _newRank};
    if (const ObjectivesCollection* ranks = _company->GameObjectives())
        data.MaxRank = ranks->MaxRankWithObjectives() + 1;

    // Without a new line the avatar stays empty, which the show takes to mean that there is no
    // stage to present.
    if (const AssemblyLine* line = RankUnlocks::FirstLine(*_company, _newRank)) {
        const auto* visuals =
            GameSettings::GetSetting<ProductionTypeVisualSettings>()->GetVisuals<LurvanProductionTypeVisuals>(
                line->ProductionTypeUniqueId);
        // The large avatar is preferred; missing visuals and visuals without one both fall back to
        // the sprite for the line's ID.
        data.Avatar =
            visuals && visuals->AvatarBig ? visuals->AvatarBig : LurvanAvatar::GetSprite(line->ManageableID());
        if (visuals) data.Background = visuals->Background;
        data.StageName = line->ManageableID().GetLocalizedDesc();
    }
    std::ranges::copy_if(Systems::Get<ManagersViewDataSystem>()->GetCompanyManagers(*_company),
                         std::back_inserter(data.UnlockedManagers), [this](const ManagerViewDataPtr& manager) {
                             // The rank must match exactly: at new rank 4, an unhired manager who
                             // required rank 3 is not announced again.
                             return manager->Level == 0 && manager->RequiredRank == _newRank;
                         });
    return data;
}
