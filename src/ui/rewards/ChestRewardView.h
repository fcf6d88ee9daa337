#pragma once

#include "engine/scene/Component.h"
#include "rewards/IRewardDisplayData.h"
#include "ui/rewards/ChestContentElement.h"
#include "ui/widgets/ModelBindedList.h"

class IRewardWithContent;

// Lists what a chest may hold.
class ChestRewardViewBase : public Component {
    REFLECTED(ChestRewardViewBase);

    virtual void SetReward(IRewardWithContent&) {}
};

// In three panels: what it holds, the cards it has a chance for, and those it holds at least.
class ChestRewardView : public ChestRewardViewBase {
    REFLECTED(ChestRewardView);

    void SetReward(IRewardWithContent& reward) override;

private:
    using Rows = ModelBindedList<std::shared_ptr<IRewardDisplayData>, ChestContentElement>;

    void Awake() override;

    std::string _randomRewardElement;
    Ref<SceneObject> _subRewardsPanel, _chanceForPanel, _atLeastPanel;
    Ref<SceneObject> _subRewardsParent, _chanceForElementsParent, _atLeastElementsParent;

    Template<> _randomRewardPrefab;
    Template<SubReward> _subRewardPrefab;
    Rows _subRewards, _chanceFor, _atLeast;
};

// In one fixed set of rows, the best last. The kit's <chestcontents> is one.
class LurvanChestRewardView : public ChestRewardViewBase {
    REFLECTED(LurvanChestRewardView);

    void SetReward(IRewardWithContent& reward) override;

private:
    std::vector<Ref<ChestContentElement>> _elements;
};
