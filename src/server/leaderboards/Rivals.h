#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "server/leaderboards/EventRuns.h"

// The other players on an event's board, so that one who plays alone still has a standing. They are made, not stored:
// the same board and run give the same rivals, who join over the first days of the run and whose trophies grow until
// its end. Their final counts spread around a median (what a steady player reaches) on a log-normal curve, so the
// median player stands halfway down and only the best reach the first places.
class Rivals {
public:
    struct Entry {
        std::string id;
        std::string displayName;
        std::int64_t value = 0;
    };

    // From the settings' "rivals" (how many), "medianTrophies", "spread", "growth" (the share of the final count
    // reached at the end of each day of the run) and "names".
    explicit Rivals(const nlohmann::json& settings);

    // Those on the board at that time, with their counts then; in no particular order.
    std::vector<Entry> On(const std::string& statistic, const EventRun& run, std::int64_t now) const;

private:
    int _count = 0;
    double _median = 0;
    double _spread = 0;
    std::vector<double> _growth;
    // Of the standard normal distribution, at each rival's share of the crowd.
    std::vector<double> _quantiles;
    std::vector<std::string> _names;
};
