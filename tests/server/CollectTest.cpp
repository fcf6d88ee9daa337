/*
 * Posts batches of events to the collector over HTTP and checks what was kept through the printed
 * report. Event and Batch build the request bodies, and Report prints the database at Where() into
 * a string. The tests cover resent batches, refused batches, and the figures that the report
 * derives from a small made-up history of two installs.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "server/collect/CollectReport.h"
#include "server/support/ServiceFixture.h"

namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::Not;
using CollectTest = ServiceFixture;

// 2027-01-04 12:00 UTC and the days after it.
constexpr double Monday = 1799064000;

// The time is in seconds since 1970, so a test moves an event to another day by adding multiples
// of 86400. Nothing is checked here, which lets the refusal test build bad events too.
json Event(std::int64_t id, const std::string& name, json parameters = json::object(), double time = Monday) {
    return {{"id", id}, {"name", name}, {"parameters", std::move(parameters)}, {"time", time}};
}

std::string Batch(const std::string& install, const std::vector<json>& events) {
    return json{{"install", install}, {"events", events}}.dump();
}

// Reads the storage by itself, not through the running service, so it shows what was really
// stored.
std::string Report(const std::string& where) {
    std::ostringstream out;
    CollectReport::Print(where, out);
    return out.str();
}

TEST_F(CollectTest, StoresEachEventOnceHoweverOftenItsBatchComes) {
    const std::string batch = Batch("a1", {Event(1, "rank_completed_1"), Event(2, "rank_completed")});
    auto answer = Client().Post("/collect/firebase", batch, "application/json");
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(json::parse(answer.body), (json{{"added", 2}, {"known", 0}}));

    // A resend, with one new event behind the known ones; and the same ids from another install are other events.
    answer = Client().Post(
        "/collect/firebase",
        Batch("a1", {Event(1, "rank_completed_1"), Event(2, "rank_completed"), Event(3, "rank_completed_2")}),
        "application/json");
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(json::parse(answer.body), (json{{"added", 1}, {"known", 2}}));
    // After a restart the known events can only be recognised from the storage, not from memory.
    Restart();
    answer = Client().Post("/collect/firebase", batch, "application/json");
    EXPECT_EQ(json::parse(answer.body), (json{{"added", 0}, {"known", 2}}));
    answer = Client().Post("/collect/firebase", Batch("b2", {Event(1, "rank_completed_1")}), "application/json");
    EXPECT_EQ(json::parse(answer.body), (json{{"added", 1}, {"known", 0}}));

    const std::string report = Report(Where());
    // Three events of a1 and one of b2; the resends added nothing.
    EXPECT_THAT(report, HasSubstr("Installs: 2   events: 4"));
    // The count of two comes from a1 and b2, which both sent id 1 under this name. The patterns
    // allow one or more spaces between columns, so they don't depend on the column widths.
    EXPECT_THAT(report, testing::ContainsRegex("rank_completed_1 +2 +2\n"));
    EXPECT_THAT(report, testing::ContainsRegex("rank_completed_2 +1 +1\n"));
}

TEST_F(CollectTest, RefusesABatchThatIsNotOneWithoutStoringAnyOfIt) {
    // A valid event that stands ahead of the bad one in several batches. Were events stored one by
    // one until the first bad one, it would remain and the final count would not be 0.
    const json good = Event(7, "ad_impression");
    const struct {
        std::string path;
        std::string body;
        int status;
    } cases[] = {
        {"/collect/firebase", "not json", 400},
        {"/collect/firebase", R"({"events": []})", 400},
        {"/collect/firebase", Batch("a/../b", {good}), 400},
        {"/collect/firebase", Batch("a1", {good, Event(0, "zero id")}), 400},
        {"/collect/firebase", Batch("a1", {good, Event(8, "")}), 400},
        {"/collect/firebase", Batch("a1", {good, Event(8, "line\nbreak")}), 400},
        {"/collect/firebase", Batch("a1", {good, Event(8, "nested", {{"list", json::array({1})}})}), 400},
        {"/collect/firebase", Batch("a1", {good, {{"id", 8}, {"name", "no time"}}}), 400},
        {"/collect/Fire%20base", Batch("a1", {good}), 404},
        {"/collect/", Batch("a1", {good}), 404},
    };
    for (const auto& refused : cases)
        EXPECT_EQ(Client().Post(refused.path, refused.body, "application/json").status, refused.status)
            << refused.path << " " << refused.body;
    // Checked once after all the cases, so a single event kept from any of them fails it.
    EXPECT_THAT(Report(Where()), HasSubstr("Installs: 0   events: 0"));
}

TEST_F(CollectTest, TheReportCountsSessionsRetentionTheFunnelAndTheRest) {
    const double day = 86400;
    // An ASSERT inside the lambda leaves only the lambda: after a failed post the test goes on,
    // and the report's figures fail too.
    const auto post = [&](const std::string& outlet, const std::string& install, const std::vector<json>& events) {
        ASSERT_EQ(Client().Post("/collect/" + outlet, Batch(install, events), "application/json").status, 200);
    };
    // Install a has two sessions a minute apart on the first day and one two days later; b first
    // plays on the day between.
    post("devtodev", "a",
         {Event(1, "session_start"), Event(2, "session_start", json::object(), Monday + 60),
          Event(3, "session_start", json::object(), Monday + 2 * day)});
    post("devtodev", "b", {Event(1, "session_start", json::object(), Monday + day)});
    post("firebase", "a",
         {Event(4, "tutorial_step_finish_event", {{"tutorial_step", "tap_stage"}, {"time_s", 1.5}}),
          Event(5, "ad_impression", {{"value", 0.12}}), Event(6, "ad_revenue_over_0_1"), Event(7, "rank_completed_1"),
          Event(8, "rank_completed")});
    post("facebook", "a", {Event(9, "ad_revenue_0_10_usd")});
    // The ids go on from those that b used for its session: an id used again by the same install
    // could be taken for a resend.
    post("devtodev", "b",
         {Event(2, "rank", {{"action", "end"}, {"player_rank", 1}}), Event(3, "rank", {{"action", "start"}})});
    post("devtodev", "a", {Event(10, "purchase_iap", {{"iap_name", "gold_pack"}})});

    const std::string report = Report(Where());
    // Ten events of a and three of b.
    EXPECT_THAT(report, HasSubstr("Installs: 2   events: 13"));
    // Day by day: new installs, sessions, installs that played.
    EXPECT_THAT(report, testing::ContainsRegex("2027-01-04 +1 +2 +1\n"));
    // On the 5th only b plays, and it is new that day; a is neither new nor playing.
    EXPECT_THAT(report, testing::ContainsRegex("2027-01-05 +1 +1 +1\n"));
    EXPECT_THAT(report, testing::ContainsRegex("day 0 +2 +100%\n"));
    // Days count from each install's own first day. Of the two installs only a came back two days
    // after its first, which makes 50%.
    EXPECT_THAT(report, testing::ContainsRegex("day 2 +1 +50%\n"));
    EXPECT_THAT(report, testing::ContainsRegex("tap_stage +1 +1\n"));
    EXPECT_THAT(report, testing::ContainsRegex("ad_impression +1 +1\n"));
    EXPECT_THAT(report, testing::ContainsRegex("purchase_iap \\(devtodev\\) +1 +1\n"));
    EXPECT_THAT(report, testing::ContainsRegex("ad_revenue_over_0_1 \\(firebase\\) +1 +1\n"));
    EXPECT_THAT(report, testing::ContainsRegex("ad_revenue_0_10_usd \\(facebook\\) +1 +1\n"));
    // The plain rank_completed event has no number behind it, and must not turn up as a numbered
    // name with the number left blank.
    EXPECT_THAT(report, Not(HasSubstr("rank_completed_ ")));
    // Of b's two rank events only the end one carries a player_rank; the start one must not raise
    // this row to two.
    EXPECT_THAT(report, testing::ContainsRegex("rank 1 +1 +1\n"));
}

}  // namespace
