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
    // Everyone on the board of that run at that time, best first (ties by id).
    std::vector<Row> Rows(Storage::Transaction& transaction, const std::string& name, const EventRun& run,
                          std::int64_t now) const;

    // The first of `count` rows that hold the player as near their middle as the board allows; 0 when absent.
    static std::int64_t AroundStart(const std::vector<Row>& rows, const std::string& player, std::int64_t count);
    static std::int64_t PositionOf(const std::vector<Row>& rows, const std::string& player);

private:
    EventRuns _runs;
    Rivals _rivals;
};
