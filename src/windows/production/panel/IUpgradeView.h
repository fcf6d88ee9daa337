#pragma once

#include <string>
#include <vector>

#include "economy/calculators/UpgradeSteps.h"
#include "engine/core/rx/Event.h"
#include "framework/values/BigValue.h"
#include "rewards/ResourceType.h"
#include "ui/window/IResourceBound.h"
#include "ui/window/ITutorialMessagePosition.h"

class ManagerBonuses;

class IBonusView {
public:
    virtual ~IBonusView() = default;

    virtual void SetTotalBonus(const ManagerBonuses& bonuses) = 0;
};

// The panel with which a stage, the bar or the vault is levelled up.
class IUpgradeView : public IBonusView, public IResourceBound, public ITutorialMessagePosition {
public:
    virtual void Init() = 0;
    virtual std::string GetViewName() const = 0;

    virtual void SetLevel(int level) = 0;
    virtual void SetUpgradeAmountSteps(std::vector<UpgradeSteps::Step> steps) = 0;
    virtual void SetUpgradePickerAmount(int step) = 0;
    virtual void SetUpgradeValidLevels(int validUpgradeLevels) = 0;
    virtual void SetUpgradeCost(BigValue upgradeCost, bool affordable) = 0;
    // The way to the next milestone, now and after buying. Its reward and level are 0 when there is none.
    virtual void SetRewardProgress(float progress, float progressAfterUpgrade, int nextReward, int nextRewardLevel) = 0;

    Event<> BuyUpgrade;
    Event<int> PickUpgradeStep;
};
