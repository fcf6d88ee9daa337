/*
 * Turns the stored events into a plain-text report. Printing by address or folder opens the
 * database, makes sure the table exists and passes it to the other Print, which copies the rows
 * into memory ordered by time, sorts them into counters in one pass and then writes the sections.
 * The time order carries the retention figures: an install's first session in the list has to be
 * its earliest. The counters are ordered maps, so the sections come out sorted by day, rank or
 * name.
 */
#include "server/collect/CollectReport.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "server/collect/CollectedEvents.h"

namespace {

// Holds copies of the columns, because the rows are used after the read transaction has ended. The
// fields follow the order of the SELECT that fills them by position.
struct Row {
    std::string install;
    std::string outlet;
    std::string name;
    std::string parameters;
    double time;
};

// Days since the Unix epoch, from seconds. Rounding down rather than towards zero keeps days
// equally long on both sides of the epoch: 100000 is day 1, and -1 is day -1, not day 0.
std::int64_t DayOf(double time) { return static_cast<std::int64_t>(std::floor(time / 86400)); }

std::string DateOf(std::int64_t day) {
    return DateTime::FromUnixMilliseconds(day * 86400 * 1000).ToString("yyyy-MM-dd");
}

// How many installs, and how many events in all.
struct Count {
    std::set<std::string> installs;
    int events = 0;

    // Events from installs A, A and B make two installs and three events, since the set keeps A
    // once.
    void Add(const std::string& install) {
        installs.insert(install);
        ++events;
    }
};

// 1 of 3 gives "33%". An empty whole gives "-" instead of a division by zero.
std::string Percent(std::size_t part, std::size_t whole) {
    return whole == 0 ? "-" : fmt::format("{:.0f}%", 100.0 * static_cast<double>(part) / static_cast<double>(whole));
}

bool StartsWith(const std::string& text, std::string_view start) { return text.starts_with(start); }

// Reads the number at the end of the event's name: "rank_completed_12" gives 1, then 1 * 10 + 2 =
// 12. One to four digits are accepted, so the sum stays at or below 9999 and cannot overflow;
// anything else gives no rank. Leading zeros fall away, so "007" and "7" count as the same rank.
std::optional<int> RankOf(const std::string& name) {
    constexpr std::string_view prefix = "rank_completed_";
    if (!StartsWith(name, prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 4) return {};
    int rank = 0;
    for (const char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return {};
        rank = rank * 10 + (c - '0');
    }
    return rank;
}

std::string TextParameter(const std::string& parameters, const char* key) {
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // is no object, so the caller gets an empty text and the report goes on.
    const nlohmann::json object = nlohmann::json::parse(parameters, nullptr, false);
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    if (found == object.end()) return {};
    // A value that is no string is given as its JSON text, so a step sent as 3 and one sent as "3"
    // land in the same row.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::optional<int> NumberParameter(const std::string& parameters, const char* key) {
    const nlohmann::json object = nlohmann::json::parse(parameters, nullptr, false);
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return {};
    const auto value = found->get<std::int64_t>();
    // The range is checked on 64 bits before narrowing to int. 99999 is the largest value let
    // through, and a fraction such as 12.0 or a quoted "12" has already been turned away above.
    return value >= 0 && value < 100000 ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
}

void Table(std::ostream& out, const std::map<std::string, Count>& counts, const char* empty) {
    if (counts.empty()) out << "  " << empty << '\n';
    for (const auto& [name, count] : counts)
        out << fmt::format("  {:<34} {:>8} {:>8}\n", name, count.installs.size(), count.events);
}

}  // namespace

void CollectReport::Print(Storage::Database& database, std::ostream& out) {
    std::vector<Row> rows;
    // The order by time matters to the loop below, which takes the first session it meets for an
    // install as that install's day 0. Install and id only settle ties, so equal data prints the
    // same way each time.
    database.Read([&](Storage::Transaction& transaction) {
        for (const Storage::Row& row : transaction.Query(
                 "SELECT install, outlet, name, parameters, time FROM collected_events ORDER BY time, install, id"))
            rows.push_back({Storage::AsText(row[0]), Storage::AsText(row[1]), Storage::AsText(row[2]),
                            Storage::AsText(row[3]), std::get<double>(row[4])});
    });

    // Sessions are what the game reports at each start; an install's first one is its day 0.
    std::map<std::string, std::int64_t> firstDay;
    std::map<std::int64_t, Count> sessionsByDay;
    std::map<std::int64_t, std::set<std::string>> newByDay;
    std::map<std::int64_t, std::set<std::string>> retained;
    std::map<int, Count> ranks, ranksEnded;
    std::map<std::string, Count> tutorial, ads, purchases, revenueSteps;
    std::set<std::string> installs;
    // Each event is counted by the first branch that matches and by no other, so the order of the
    // branches matters. A "video_ad_revenue_x" from firebase goes to the ads, and the same name
    // from another outlet goes to the revenue steps. Events that match nothing still count in the
    // totals of the first line.
    for (const Row& row : rows) {
        installs.insert(row.install);
        const bool toFirebase = row.outlet == "firebase";
        if (row.name == "session_start" && row.outlet == "devtodev") {
            const std::int64_t day = DayOf(row.time);
            // emplace leaves an existing entry alone, so `first` points at the install's earliest
            // day whether or not this row added it.
            const auto [first, isNew] = firstDay.emplace(row.install, day);
            if (isNew) newByDay[day].insert(row.install);
            sessionsByDay[day].Add(row.install);
            // Sessions at 100000 and 260000 seconds fall on days 1 and 3, so the install enters
            // the sets for 0 and 2. Being a set, it counts an install once however often it played
            // that day.
            retained[day - first->second].insert(row.install);
        } else if (const std::optional<int> rank = RankOf(row.name); rank && toFirebase) {
            ranks[*rank].Add(row.install);
        } else if (row.name == "rank" && row.outlet == "devtodev" && TextParameter(row.parameters, "action") == "end") {
            // The other analytics outlet's view of the same, for players who gave no consent to the first.
            if (const std::optional<int> finished = NumberParameter(row.parameters, "player_rank"))
                ranksEnded[*finished].Add(row.install);
        } else if (row.name == "tutorial_step_finish_event" && toFirebase) {
            // An event without the parameter is counted under an empty name rather than dropped.
            tutorial[TextParameter(row.parameters, "tutorial_step")].Add(row.install);
        } else if (toFirebase && (row.name == "ad_impression" || StartsWith(row.name, "video_ad_"))) {
            ads[row.name].Add(row.install);
        } else if (row.name == "purchase_iap" || row.name == "purchase_item") {
            // The outlet is part of the key, so a purchase reported to two outlets shows as two
            // rows instead of being added up twice in one.
            purchases[fmt::format("{} ({})", row.name, row.outlet)].Add(row.install);
        } else if (row.name.find("_revenue_") != std::string::npos && row.name != "ad_impression") {
            revenueSteps[fmt::format("{} ({})", row.name, row.outlet)].Add(row.install);
        }
    }

    out << fmt::format("Installs: {}   events: {}\n\n", installs.size(), rows.size());
    out << "Sessions by day            new installs  sessions  playing\n";
    if (sessionsByDay.empty()) out << "  none\n";
    // newByDay[day] creates an empty set for a day on which nobody was new, which prints as 0.
    for (const auto& [day, count] : sessionsByDay)
        out << fmt::format("  {:<24} {:>12} {:>9} {:>8}\n", DateOf(day), newByDay[day].size(), count.events,
                           count.installs.size());
    out << "\nRetention: installs that played N days after their first\n";
    if (retained.empty()) out << "  none\n";
    // The share is of all installs that have a session, however recent their first: with 10 of
    // them, 3 seen on day 1 print as 30%.
    for (const auto& [day, players] : retained)
        out << fmt::format("  day {:<20} {:>12} {:>9}\n", day, players.size(),
                           Percent(players.size(), firstDay.size()));
    out << "\nRank funnel                          installs   events\n";
    if (ranks.empty()) out << "  none\n";
    for (const auto& [rank, count] : ranks)
        out << fmt::format("  rank_completed_{:<19} {:>8} {:>8}\n", rank, count.installs.size(), count.events);
    out << "\nRanks ended (rank \"end\")              installs   events\n";
    if (ranksEnded.empty()) out << "  none\n";
    for (const auto& [rank, count] : ranksEnded)
        out << fmt::format("  rank {:<29} {:>8} {:>8}\n", rank, count.installs.size(), count.events);
    out << "\nTutorial steps                       installs   events\n";
    Table(out, tutorial, "none");
    out << "\nAds                                  installs   events\n";
    Table(out, ads, "none");
    out << "\nPurchases                            installs   events\n";
    Table(out, purchases, "none");
    out << "\nRevenue steps reached                installs   events\n";
    Table(out, revenueSteps, "none");
}

void CollectReport::Print(const std::string& where, std::ostream& out) {
    const bool server = Storage::IsServerAddress(where);
    const std::filesystem::path folder = server ? std::filesystem::path() : std::filesystem::path(where);
    // Checked before opening, so that a mistyped folder is reported by name. An address has no
    // file to look for and skips this.
    if (!server && !std::filesystem::exists(folder / "service.db"))
        throw std::runtime_error(fmt::format("There is no {}.", (folder / "service.db").string()));
    // Exactly one of the two arguments carries the place: the address with an empty folder, or an
    // empty address with the folder.
    const std::unique_ptr<Storage::Database> database = Storage::Open(server ? where : std::string(), folder);
    // A service that never collected anything has no table yet; it reads as empty.
    database->Write([](Storage::Transaction& transaction) { CollectedEvents::CreateTable(transaction); });
    Print(*database, out);
}
