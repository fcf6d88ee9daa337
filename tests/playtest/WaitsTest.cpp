/*
 * Feeds scripted stretches of play to the diary's Waits and compares two figures: the longest wait
 * in played time, and the longest that began in the opening, where absences count too. The test
 * turns each stretch into an absence, if it has one, and then half-second glances. In these cases
 * a wait runs from the last glance with an errand to the next, half a second more than the idle
 * time between.
 */
#include <gmock/gmock.h>

#include "playtest/bot/Diary.h"

namespace {

// A stretch of a rank as the diary sees it, glancing every half second: with an errand or without; or an absence.
struct Stretch {
    double seconds;
    bool occupied = false;
    // Comes before the stretch's glances and does not move the played time on; zero means none.
    double away = 0;
};

struct Case {
    const char* what;
    std::vector<Stretch> stretches;
    double longest;
    double longestInOpening;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class WaitsTest : public testing::TestWithParam<Case> {};

TEST_P(WaitsTest, MeasuresTheLongestStretchWithNothingToDo) {
    constexpr double Glance = 0.5;
    Waits waits;
    double played = 0;
    waits.Note(played, true);
    for (const Stretch& stretch : GetParam().stretches) {
        if (stretch.away > 0) waits.NoteAbsence(played, stretch.away);
        // With {60, Errand}, {1}, {1, Errand} the glances at 60 and 61.5 bound a wait of 1.5. A
        // stretch of zero seconds adds no glance, so absences can follow one another within one
        // wait.
        for (double end = played + stretch.seconds; played < end;) waits.Note(played += Glance, stretch.occupied);
    }
    EXPECT_DOUBLE_EQ(waits.Longest(), GetParam().longest);
    EXPECT_DOUBLE_EQ(waits.LongestInOpening(), GetParam().longestInOpening);
}

constexpr double Opening = Waits::Opening;
constexpr bool Errand = true;

INSTANTIATE_TEST_SUITE_P(
    Diary, WaitsTest,
    testing::Values(
        Case{"an errand of a minute is play", {{60, Errand}, {1}, {1, Errand}}, 1.5, 1.5},
        Case{"a minute and a half with nothing the plan would do", {{10, Errand}, {90}, {1, Errand}}, 90.5, 90.5},
        Case{"a wait that began in the opening counts whole",
             {{Opening - 10, Errand}, {120}, {1, Errand}},
             120.5,
             120.5},
        Case{"one that began after it counts for the rank only",
             {{Opening + 1, Errand}, {200}, {1, Errand}},
             200.5,
             0.5},
        Case{"an early absence is part of the wait it ends",
             {{100, Errand}, {5}, {.seconds = 5, .away = 3000}, {1, Errand}},
             10.5,
             3010.5},
        Case{"absences add up within one wait",
             {{5, Errand}, {.seconds = 0, .away = 400}, {.seconds = 0, .away = 600}, {1, Errand}},
             0.5,
             1000.5},
        Case{"the next errand ends it",
             {{5, Errand}, {.seconds = 1, .occupied = Errand, .away = 400}, {20}, {1, Errand}},
             20.5,
             400.5},
        Case{"a later absence is left to the time away",
             {{Opening + 50, Errand}, {.seconds = 10, .away = 3000}, {1, Errand}},
             10.5,
             0.5}),
    [](const testing::TestParamInfo<Case>& info) {
        std::string name;
        // GoogleTest refuses spaces and punctuation in names, and duplicates, so cases must still
        // differ once those are dropped.
        for (const char c : std::string_view(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });

}  // namespace
