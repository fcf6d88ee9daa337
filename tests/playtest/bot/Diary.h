#pragma once

#include <nlohmann/json.hpp>

#include "playtest/Playtest.h"

class AssemblyCompany;

// The longest stretches of a rank in which the player had nothing to do, in seconds played since the rank began.
class Waits {
public:
    // The opening of a rank, in which a player decides whether to stay.
    static constexpr double Opening = 10 * 60;

    // `occupied`: on an errand, or with one at hand. Returns the length of the stretch that this ends, or 0.
    double Note(double played, bool occupied);
    // An absence that begins in the opening is part of the wait it ends; later ones are left out, as the time away
    // is counted apart.
    void NoteAbsence(double played, double seconds);

    double Longest() const { return _longest; }
    // Of the stretches that began in the opening, absences included.
    double LongestInOpening() const { return _longestInOpening; }

private:
    double _since = 0;
    double _awayInStretch = 0;
    double _longest = 0;
    double _longestInOpening = 0;
};

// Follows the bot's progress: measures the pace, and notices when there is none. Times leave out absences.
class Diary {
public:
    explicit Diary(const Playtest& game) : _game(game) {}

    // While the main game is being played: once a turn, and every moment or so during the turn's errands.
    // `occupied`: the bot is on an errand, or its plan has one that it can do now. Returns the length of the wait that
    // this ends, or 0.
    double Note(const AssemblyCompany& company, bool occupied);
    // Once the player is back.
    void NoteAbsence(double seconds);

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
    Waits _waits;
    Playtest::Answer _ranks = Playtest::Answer::array();

    int _claimed = 0;
    int _levels = 0;
    double _lastClaim = 0;
    double _awayAtLastClaim = 0;
    double _lastChange = 0;
};
