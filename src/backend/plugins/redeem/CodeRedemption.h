#pragma once

#include <string>
#include <vector>

// What the service paid for one code: each reward as JSON text, with how many of it. The attempt names this taking of
// the code; the service answers a repeat of it with the same rewards, so a game that did not keep them can ask again.
struct CodeRedemption {
    struct Reward {
        std::string reward;
        int quantity = 1;
    };
    std::string attempt;
    std::vector<Reward> rewards;
};
