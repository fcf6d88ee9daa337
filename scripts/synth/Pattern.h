#pragma once

#include "Recipe.h"

// A line of notes such as "C4 - E4+G4 . x o": one word per step.
struct Pattern {
    // Starts and lengths count in steps.
    std::vector<Note> notes;
    int steps = 0;

    static Pattern Parse(const std::string& text);

    // Appends the notes, repeated until `fillSteps` are full. Every second step
    // comes late by `swing` steps.
    void Place(std::vector<Note>& out, double start, double step, int fillSteps, double swing) const;
    // Appends `count` notes picked at random, spread loosely over the span and
    // the stereo field.
    void Scatter(std::vector<Note>& out, double start, double step, double span, int count) const;
};
