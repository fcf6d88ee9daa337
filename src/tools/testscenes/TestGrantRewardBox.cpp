/*
 * Plays the chest dialog for a configured box by queueing a chest animation command.
 */
#include "tools/testscenes/TestGrantRewardBox.h"

#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "windows/chest/ChestAnimationCommand.h"

DESCRIBE(TestGrantRewardBox) { type.Base<Object>().Field("box", &TestGrantRewardBox::box); }

void TestGrantRewardBox::GrantRewardBoxWithDialog() const {
    // Rewards() returns a new list at each call, so both iterators must come from this one copy.
    const RewardList rewards = Rewards();
    Systems::Get<AnimationSystem>()->Animate(std::make_shared<ChestAnimationCommand>(
        RewardDisplayList(rewards.begin(), rewards.end()), ChestAnimationData(box.BoxTypeId(), box.Rarity()), false));
}
