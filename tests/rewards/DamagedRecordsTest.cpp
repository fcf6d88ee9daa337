#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "events/season/SeasonPassSystem.h"
#include "flow/GameFlowSystem.h"
#include "rewards/compensation/CompensationSystem.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "save/SaveSystem.h"
#include "support/game/RewardsFixture.h"

namespace {

Ref<RecurringReward> FreeBox() {
    return Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(RecurringRewardType::FreeChest);
}

const SeasonTierPtr& FirstTier() { return Systems::Get<SeasonPassSystem>()->CurrentInstance()->Rewards().at(0); }

}  // namespace

// Each record, damaged on the disk, is kept aside and named once in the log; its feature starts over from nothing
// that the damage could have given, and the game plays on. Stamps that read as JSON but were not written whole are
// damage too: a missing number would have been taken from the year 2000.
TEST_F(RewardsFixture, ADamagedTimerOrRecordIsSetAsideAndItsFeatureStartsOver) {
    using enum PrefsKeysEnum;
    const struct {
        PrefsKeysEnum key;
        std::string damage;
        // Leaves progress in the record before it is damaged, and checks after the relaunch that it started over.
        std::function<void()> play, startedOver;
    } cases[] = {
        {FreeBoxTimeStamp, R"({"day": 4, "month": 1})", [] { FreeBox()->Claim(); },
         [] {
             EXPECT_EQ(FreeBox()->NumberOfRewards().Value(), FreeBox()->MaxStackedAmount() - 1) << "no box for it";
             EXPECT_NEAR(FreeBox()->TimeToNextReward().value().TotalSeconds(), FreeBox()->RefreshRewardTimeInSeconds(),
                         5);
         }},
        {GiftsForAdsTimeStamp, "null",
         [] {
             Systems::Get<SaveSystem>()->SaveInt(GifsForAdsTotalAdsWatched, PrefsTypeEnum::SeasonPass, 4);
             Systems::Get<GiftsForAdsSystem>()->ResetProgress(true);
             Systems::Get<SaveSystem>()->SaveInt(GifsForAdsTotalAdsWatched, PrefsTypeEnum::SeasonPass, 4);
         },
         [] {
             const Ref<GiftsForAdsSystem> gifts = Systems::Get<GiftsForAdsSystem>();
             EXPECT_EQ(gifts->CurrentNumOfAdsWatched(), 0);
             EXPECT_NEAR(gifts->NextRewardRemainingTime().TotalSeconds(), gifts->RefreshRewardTimeInSeconds(), 5);
         }},
        {SeasonPassRewardsData, R"([{"IsFreeRewardClaimed": tr)",
         [] {
             FirstTier()->Load({.IsFreeRewardClaimed = true});
             Systems::Get<SeasonPassSystem>()->SaveData().Forget();
         },
         [] { EXPECT_FALSE(FirstTier()->IsFreeRewardClaimed()); }},
        {CompensationsData, R"({"existingCompensations": "outage"})", [] {},
         [] {
             ::CompensationsData record;
             EXPECT_TRUE(Systems::Get<SaveSystem>()->Load(PrefsKeysEnum::CompensationsData, record))
                 << "an empty record in its place";
             EXPECT_TRUE(record.existingCompensations.empty());
         }},
    };
    for (const auto& [key, damage, play, startedOver] : cases) {
        SCOPED_TRACE(Enum::Name(key));
        play();
        game->Wait(1.5);
        const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
        saves->SaveSerialized(key, PrefsKeys::OnlineData(key).value().KeyType, damage);
        saves->SaveToPersistentLocation();

        Launch();
        std::vector<std::string> errors;
        const Subscription listener = EngineLog::Listen([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error && !EngineLog::IsOfflineError(line)) errors.emplace_back(line);
        });
        game->Run("until ready");
        game->Wait(1.5);
        EXPECT_EQ(Engine::Get<KeyValueStore>().GetString(Systems::Get<SaveSystem>()->UnreadableCopyKey(key)), damage);
        EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("Cannot read the saved " + Enum::Name(key))));
        startedOver();
        EXPECT_NE(Systems::Get<SaveSystem>()->GetString(key), damage) << "a readable record in its place";
    }
    expectedErrors = 1;
}
