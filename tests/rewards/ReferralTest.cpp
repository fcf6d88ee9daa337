#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "framework/systems/Systems.h"
#include "platform/playfab/PlayFabClient.h"
#include "rewards/referrals/ReferralSystem.h"
#include "support/game/LaunchFixture.h"
#include "ui/window/CanvasUISystem.h"

namespace {

// The referral system of the game, over the service that runs inside it.
class ReferralTest : public LaunchFixture {
protected:
    ReferralTest() {
        LaunchToReady();
        game->Wait(2);
        // The profile has no game-services account to link, which the start-up waits for; this starts it at once.
        const Task<> started = Referrals().ReferralSystem::Initialize();
        game->Until("the referral system", [&] { return started.IsCompleted(); }, 20);
    }

    static ReferralSystem& Referrals() { return *Systems::Get<ReferralSystem>(); }

    void SetFriends(const std::string& list, bool refresh = true) {
        bool stored = false;
        Engine::Get<PlayFab::PlayFabClient>().UpdateUserData(
            {.Data = {{"ReferralCodes", list}}, .KeysToRemove = {}}, [&](const PlayFab::Empty&) { stored = true; },
            [](const PlayFab::PlayFabError&) {});
        game->Until("the friends", [&] { return stored; }, 10);
        if (!refresh) return;
        Referrals().RefreshProfileData().Forget();
        game->Wait(2);
    }
};

TEST(ReferralCodes, ACodeDeciphersBackAndKeepsTheDigitsOfTheId) {
    const std::string key = "LURVANX";
    for (const std::string id : {"A1B2C3D4E5F60718", "ffee0011ABCDxyzQ", "0000000000000000"}) {
        const std::string code = ReferralSystem::Encipher(id.substr(2), key);
        EXPECT_EQ(code.size(), id.size() - 2);
        EXPECT_EQ(ReferralSystem::Decipher(code, key), id.substr(2));
        for (std::size_t i = 0; i < code.size(); ++i)
            if (std::isdigit(static_cast<unsigned char>(id[i + 2]))) EXPECT_EQ(code[i], id[i + 2]);
    }
    EXPECT_EQ(ReferralSystem::Encipher("", key), "");
    EXPECT_EQ(ReferralSystem::Encipher("AAA", "BCD"), "BCD");
    EXPECT_EQ(ReferralSystem::Encipher("a-a", "BC"), "b-c") << "a blank does not move the key";
}

TEST_F(ReferralTest, FriendsAreCountedOnceEachAndTheWaitingPrizesFollowTheClaims) {
    ASSERT_TRUE(Referrals().IsInitialized());
    int lastBadge = -1;
    const Subscription badge = Referrals().RewardsToClaimChanged().Subscribe([&](int waiting) { lastBadge = waiting; });

    SetFriends("FRIENDA,FRIENDB,FRIENDA,,");
    EXPECT_EQ(Referrals().NumberReferrals().Value(), 2) << "a repeat and empty pieces count no friend";
    EXPECT_EQ(Referrals().RewardsToClaim(), 2);

    const int gold = State()["gold"];
    EXPECT_TRUE(Referrals().TryClaimReferralGainedReward());
    EXPECT_EQ(lastBadge, 1) << "a claim alone moves the badge";
    EXPECT_TRUE(Referrals().TryClaimReferralGainedReward());
    EXPECT_FALSE(Referrals().TryClaimReferralGainedReward()) << "no more prizes than friends";
    EXPECT_EQ(lastBadge, 0);
    game->Wait(3);
    EXPECT_GT(State()["gold"], gold);
}

TEST_F(ReferralTest, ComingBackToTheGameCountsNewFriendsButNotMoreOftenThanTwiceAMinute) {
    SetFriends("FRIENDA", false);
    game->Run("away 40");
    game->Wait(2);
    EXPECT_EQ(Referrals().NumberReferrals().Value(), 1);
    SetFriends("FRIENDA,FRIENDB", false);
    game->Run("away 5");
    game->Wait(2);
    EXPECT_EQ(Referrals().NumberReferrals().Value(), 1) << "five seconds after the last count";
    game->Wait(30);
    game->Run("away 1");
    game->Wait(2);
    EXPECT_EQ(Referrals().NumberReferrals().Value(), 2);
}

TEST_F(ReferralTest, OnesOwnCodeIsRefusedWithItsReasonAndTheEntryStaysOpen) {
    EXPECT_EQ(Referrals().GetCodeReceiveState().Value(), ReferralSystem::CodeReceiveState::Active);
    Referrals().TryConsumeReferralCode(Referrals().OwnReferralCode()).Forget();
    game->Until(
        "the refusal",
        [&] { return static_cast<bool>(Systems::Get<CanvasUISystem>()->GetWindowInstance("GeneralInfoWindow")); }, 10);
    EXPECT_EQ(Referrals().GetCodeReceiveState().Value(), ReferralSystem::CodeReceiveState::Active);
    EXPECT_EQ(State()["gold"], 0);
}

}  // namespace
