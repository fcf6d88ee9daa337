#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/leaderboards/EventRuns.h"
#include "server/leaderboards/Rivals.h"
#include "server/storage/Storage.h"

class ServiceSettings;

// The players' statistics as boards. Every statistic is an event's board: a value belongs to the run it was posted in,
// and a board shows one run, its players and its rivals, best first. Positions are zero-based.
class EventBoards {
public:
    struct Row {
        std::string id;
        std::string displayName;
        std::string avatarUrl;
        std::int64_t value = 0;
    };
    // How a new value meets the one the player has on the board.
    enum class Aggregation { Last, Minimum, Maximum, Sum };

    // From the settings' "eventBoards".
    explicit EventBoards(const ServiceSettings& settings);

    // Writes the player's value on the run of that time; gives the value that stands then.
    std::int64_t Write(Storage::Transaction& transaction, const std::string& name, const std::string& account,
                       std::int64_t value, std::int64_t now, Aggregation aggregation = Aggregation::Last) const;
    // The run that the top of a board shows: the last one posted in, or the running one when nobody has posted.
    EventRun Latest(Storage::Transaction& transaction, const std::string& name, std::int64_t now) const;
    // The run the player last posted in, also after it ended; none when they never posted.
    std::optional<EventRun> Own(Storage::Transaction& transaction, const std::string& name,
                                const std::string& player) const;
    EventRun At(std::int64_t now) const { return _runs.At(now); }

    // Some rows of the board of that run at that time, best first (ties by id): positions from `first` on.
    struct Page {
        std::vector<Row> rows;
        std::int64_t first = 0;
        // Everyone on the board.
        std::int64_t size = 0;
    };
    // Positions [start, start + count). The board's order is kept in an index, so a page costs what it shows plus the
    // positions before it, never a sort of the board.
    Page Read(Storage::Transaction& transaction, const std::string& name, const EventRun& run, std::int64_t now,
              std::int64_t start, std::int64_t count) const;
    // `count` rows that hold the player as near their middle as the board allows; from the top when they are absent.
    Page Around(Storage::Transaction& transaction, const std::string& name, const EventRun& run, std::int64_t now,
                const std::string& player, std::int64_t count) const;
    // Where the player stands, zero-based; the board's size when absent. It costs a count of the value bands above
    // the player and of those tied with them, never a count of the board's rows.
    std::int64_t Standing(Storage::Transaction& transaction, const std::string& name, const EventRun& run,
                          std::int64_t now, const std::string& player) const;

    // The tables of the boards' values and of the counts that standings are read from; those counts made afresh from
    // the values (after a damaged database was rebuilt, or when a service before them left values only).
    static void CreateTables(Storage::Transaction& transaction);
    static void CountAgain(Storage::Transaction& transaction);

private:
    std::vector<Rivals::Entry> RivalsOn(const std::string& name, const EventRun& run, std::int64_t now) const;

    EventRuns _runs;
    Rivals _rivals;
};
