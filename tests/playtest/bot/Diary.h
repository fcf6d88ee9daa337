#pragma once

#include <nlohmann/json.hpp>

#include "playtest/Playtest.h"

class AssemblyCompany;

// Follows the bot's progress: measures the pace, and notices when there is none. Times leave out absences.
class Diary {
public:
    explicit Diary(const Playtest& game) : _game(game) {}

    // While the main game is being played: once a turn, and every moment or so during the turn's errands, so that
    // the time a scroll or a window takes is not taken for a wait.
    void Note(const AssemblyCompany& company);
    void NoteAbsence(double seconds) { _away += seconds; }

    double SecondsPlayed() const { return _game.Seconds() - _start - _away; }
    double SecondsSinceClaim() const { return SecondsPlayed() - _lastClaim; }
    // Throws PlaytestFailure, with what is on the screen, when nothing has moved for too long.
    void CheckForProgress() const;

    const Playtest::Answer& Ranks() const { return _ranks; }

private:
    void CloseRank();

    const Playtest& _game;
    double _start = _game.Seconds();
    double _away = 0;

    int _rank = 0;
    double _rankStart = 0;
    double _awayAtRankStart = 0;
    double _longestWait = 0;
    // The same, in the first ten minutes played of the rank.
    double _longestOpeningWait = 0;
    Playtest::Answer _ranks = Playtest::Answer::array();

    int _claimed = 0;
    int _levels = 0;
    double _lastClaim = 0;
    double _awayAtLastClaim = 0;
    double _lastChange = 0;
    // When there was last something to buy or claim.
    double _lastChance = 0;
};
