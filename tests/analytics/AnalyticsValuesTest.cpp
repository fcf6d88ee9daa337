/*
 * Pins the values that analytics report and keep: interval labels, version numbers, running time
 * and the saved text of parts. The label and version tests run tables of inputs through pure
 * functions, while the time tests run the fixture's clock forward and set the wall clock back
 * between readings. The saving tests add parts to a new SavedParts beside the last good one, with
 * writers that throw, and then read both the kept text and the logged errors.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "analytics/InGameTimer.h"
#include "analytics/SavedParts.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/groups/CompanyKindStretch.h"
#include "analytics/groups/LaunchEventsGroups.h"
#include "analytics/groups/LoginEventsGroups.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Analytics;
using namespace Analytics::SimplifiedAnalyticsUtils;

namespace {

using AnalyticsValuesTest = EngineFixture;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(AnalyticsValuesTest, BucketsKeepTheirLabelsAtTheEdges) {
    // A span on a boundary belongs to the bucket that starts there: 60 s gives 1min-3min, while
    // 3594 s, or 59.9 minutes, is still under the hour. A negative span lands in the first bucket.
    const std::pair<double, const char*> spans[] = {
        {30, "0-1 min"},      {60, "1min-3min"},     {180, "4min-6min"}, {894, "13min-15min"},
        {900, "16min-30min"}, {3594, "46min-60min"}, {3600, "1h-3h"},    {10800, "4h-6h"},
        {86400, "25h-48h"},   {518400, "144h+"},     {-5, "0-1 min"},
    };
    for (const auto& [seconds, label] : spans)
        EXPECT_EQ(TimeSpanToInterval(TimeSpan::FromSeconds(seconds)), label) << seconds;
    // A count on a boundary moves up: 19 gives 11-20 but 20 gives 21-30. Where the step widens,
    // neighbours share a start and differ in their end, as 50 gives 51-60 and 51 gives 51-75.
    const std::pair<int, const char*> counts[] = {
        {0, "0"},         {-1, "1-2"},      {19, "11-20"},    {20, "21-30"},       {50, "51-60"},
        {51, "51-75"},    {100, "101-125"}, {101, "101-150"}, {1000, "1001-1250"}, {10000, "10001-12500"},
        {10001, "10000+"}};
    for (const auto& [count, label] : counts) EXPECT_EQ(CounterToInterval(count), label) << count;
    const std::pair<int, const char*> amounts[] = {
        {0, "0-10"}, {50, "0-60"}, {51, "51-75"}, {-15, "0-0"}, {75, "76-100"}};
    for (const auto& [amount, label] : amounts) EXPECT_EQ(ResourceToInterval(amount), label) << amount;
    // Loading times close at the upper edge, unlike the spans above: 3 s is still 2s-3s, and 60 s
    // is not yet 60s+.
    const std::pair<double, const char*> loads[] = {{3, "2s-3s"}, {3.5, "2s-5s"}, {60, "45s-60s"}, {60.5, "60s+"}};
    for (const auto& [seconds, label] : loads) EXPECT_EQ(LoadingTimeToInternal(TimeSpan::FromSeconds(seconds)), label);
}

TEST_F(AnalyticsValuesTest, VersionsBecomeIntegersOrNothing) {
    // Each further part multiplies what came before by 1000, so 1.2.3 gives 1002003 and the
    // two-part 1.10 gives 1010, with no third part filled in. An empty middle part counts as zero;
    // a letter, a fourth part or an empty text makes the whole result 0.
    const std::pair<const char*, int> versions[] = {
        {"1.2.3", 1002003}, {"2.0.15", 2000015}, {"1.10", 1010}, {"1..2", 1000002},
        {"1.2.3b", 0},      {"3.0.0.0", 0},      {"", 0}};
    for (const auto& [text, value] : versions) EXPECT_EQ(GetVersionInt(text), value) << text;
}

TEST_F(AnalyticsValuesTest, PlayTimeGrowsOnlyWhileRunningAndNeverBackwards) {
    InGameTimer timer(true);
    timer.Resume();
    RunSeconds(10);
    timer.Pause();
    // A second pause must not add the stretch again, nor may the 60 s that follow it count.
    timer.Pause();
    RunSeconds(60);
    EXPECT_NEAR(timer.GetTimeSpan().TotalSeconds(), 10, 0.1);

    timer.Resume();
    // A clock set back an hour takes nothing away.
    Time::ShiftWallClock(-3600);
    // The second that spans the set-back is lost, so the reading stays at 10. Counting goes on
    // from there, which makes the next reading 15 and not 16.
    RunSeconds(1);
    EXPECT_NEAR(timer.GetTimeSpan().TotalSeconds(), 10, 0.1);
    RunSeconds(5);
    EXPECT_NEAR(timer.GetTimeSpan().TotalSeconds(), 15, 0.2);

    // The sum reads as one day and two hours, thus 26 hours. Being paused, the timer adds nothing,
    // so the comparison can be exact.
    const InGameTimer read = InGameTimer::FromJson(R"({"isPaused": true, "sum": "1.02:00:00"})");
    EXPECT_EQ(InGameTimer(read).GetTimeSpan(), TimeSpan::FromHours(26));

    // So do the rank groups' stretches in a club of their kind.
    CompanyKindStretch stretch(false);
    ASSERT_TRUE(stretch.Enter(false, false, [](double) {}));
    RunSeconds(4);
    Time::ShiftWallClock(-3600);
    // The whole stretch with the set-back in it yields 0, its four good seconds included. Taking
    // also starts a new stretch, so the next result is 2 and not 6.
    EXPECT_EQ(stretch.Take(), 0);
    RunSeconds(2);
    EXPECT_NEAR(stretch.Take(), 2, 0.1);
}

TEST_F(AnalyticsValuesTest, AnUnreadablePlatformVersionIsNoUpdatedPlatform) {
    // The threshold itself, 14.5, counts as updated. A high enough version on another platform
    // does not, nor does 14 without a minor part.
    EXPECT_TRUE(IDFAEventsGroup::IsUpdated("MacOSX", "14.5"));
    EXPECT_TRUE(IDFAEventsGroup::IsUpdated("MacOSX", "15.0.1"));
    EXPECT_FALSE(IDFAEventsGroup::IsUpdated("MacOSX", "14.4"));
    EXPECT_FALSE(IDFAEventsGroup::IsUpdated("Linux", "14.5"));
    EXPECT_FALSE(IDFAEventsGroup::IsUpdated("MacOSX", "Darwin Kernel"));
    EXPECT_FALSE(IDFAEventsGroup::IsUpdated("MacOSX", "14"));
}

// Returns a string in its signature so that it can be passed as a part's writer.
[[noreturn]] std::string Fails() { throw std::runtime_error("the disk is full"); }

TEST_F(AnalyticsValuesTest, APartThatFailsToSaveKeepsItsLastTextAndCostsTheOthersNothing) {
    const SavedParts last({{"Sessions", R"({"count":1})"}, {"Ranks", R"({"rank":1})"}, {"Tutorial", R"(["intro"])"}});
    SavedParts next;
    // Add tells whether the new save holds a text for the part, be it fresh or carried over from
    // the last one. Ranks fails but has an old text; Wheel fails with none.
    EXPECT_TRUE(next.Add("Sessions", [] { return std::string(R"({"count":2})"); }, last));
    EXPECT_TRUE(next.Add("Ranks", Fails, last));
    EXPECT_FALSE(next.Add("Wheel", Fails, last)) << "nothing saved before";
    EXPECT_TRUE(next.Add("Tutorial", [] { return std::string(R"(["intro","bar"])"); }, last));
    // An empty text counts as nothing to save: the part is left out, and no error is logged for
    // it.
    EXPECT_FALSE(next.Add("Drones", [] { return std::string(); }, last));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Ranks could not be saved (the disk is full)"),
                                          HasSubstr("Wheel could not be saved")));
    // Compared as parsed JSON, so the order of the parts doesn't matter. The value of a part is
    // its text as a string, not a nested object.
    EXPECT_EQ(nlohmann::json::parse(next.ToText()),
              nlohmann::json(
                  {{"Sessions", R"({"count":2})"}, {"Ranks", R"({"rank":1})"}, {"Tutorial", R"(["intro","bar"])"}}));
    EXPECT_EQ(nlohmann::json::parse(SavedParts::FromText(next.ToText()).ToText()),
              nlohmann::json::parse(next.ToText()));
}

// The rank-up group with a record that cannot be written, as often as a test asks.
class RankUpGroupThatFailsToSave : public PlayerRankUpEventsGroupV2 {
public:
    RankUpGroupThatFailsToSave() : PlayerRankUpEventsGroupV2(false) {}
    // Counts down in the const ToJson, hence mutable; at zero the real record is written again.
    mutable int failures = 0;

protected:
    std::string ToJson() const override {
        if (failures == 0) return PlayerRankUpEventsGroupV2::ToJson();
        --failures;
        return Fails();
    }
};

TEST_F(AnalyticsValuesTest, ARankUpRecordThatFailsToSaveStaysAsItWasInTheSaveAndInMemory) {
    RankUpGroupThatFailsToSave group;
    group.Deserialize(R"({"RankNumber": 3, "TransportUpgradesInRank": 7, "ManagersUpgradesInRank": 2,
        "ProductionUpgradesInRank": 5, "NumberOfAdsInRank": 4, "OnlineTimeInRank": 600, "NumberOfSessionsInRank": 3})");
    // Taken before any failure is set, so this is the good text to fall back on.
    const SavedParts last({{std::string(group.Name()), group.Serialize()}});
    group.failures = 1;
    SavedParts next;
    ASSERT_TRUE(next.Add(group.Name(), [&group] { return group.Serialize(); }, last));
    EXPECT_EQ(*next.Find(group.Name()), *last.Find(group.Name())) << "the last good text, with no failure markers";
    EXPECT_EQ(TakeErrors().size(), 1u);

    // The one failure is used up, so this writes what the group holds in memory after it.
    const nlohmann::json record = nlohmann::json::parse(group.Serialize());
    for (const char* counter : {"RankNumber", "TransportUpgradesInRank", "ManagersUpgradesInRank",
                                "ProductionUpgradesInRank", "NumberOfAdsInRank", "NumberOfSessionsInRank"})
        EXPECT_EQ(record[counter], nlohmann::json::parse(*last.Find(group.Name()))[counter]) << counter;
    // Online time may have grown since the record was read, so it is just held to no less than
    // 600.
    EXPECT_GE(record["OnlineTimeInRank"].get<double>(), 600);
}

}  // namespace
