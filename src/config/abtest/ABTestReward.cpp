/*
 * Turns a claimed reward into a forced A/B group, or into the release of one, through the A/B test
 * system.
 */
#include "config/abtest/ABTestReward.h"

#include "config/abtest/AAbTestSystem.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "ui/localization/Localize.h"

DESCRIBE(ABTestReward) { type.Base<EntitlementReward>(); }

std::shared_ptr<ABTestReward> ABTestReward::CreateReward(int group, std::string_view id) {
    auto reward = std::make_shared<ABTestReward>();
    reward->AbTestGroup = group;
    if (const std::optional<AbTest::AbTestType> type = Enum::Parse<AbTest::AbTestType>(id)) reward->AbTestType = *type;
    return reward;
}

void ABTestReward::ClaimReward(const ClaimVisuals&, GainType) {
    const Ref<IAbTestSystem> tests = Systems::Get<IAbTestSystem>();
    // NoGroup is -1, so a reward left at its default group releases the test, while group 0 is a
    // real group and forces the player into it.
    if (AbTestGroup < 0) {
        tests->RemoveForceAbTests(AbTestType);
    } else {
        tests->AddForceAbTests(AbTestType, AbTestGroup);
    }
}

std::string ABTestReward::Name() const { return Localize::Text("ab_test"); }
