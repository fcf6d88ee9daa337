/*
 * Reads the one-line notation of a pattern into notes counted in steps, then lays them out in
 * seconds. Parsing guarantees at least one note and thus one step, and both ways of laying out
 * rely on that. They append to the caller's list, so several patterns can build up one layer.
 */
#include "Pattern.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "Noise.h"

namespace {
constexpr double SoftVelocity = 0.5;

int ParseKey(const std::string& name) {
    // The position of a letter is its distance from C in semitones, and the blanks stand for the
    // black keys. "A4" gives 12 * 5 + 9 = 69, and "Bb3" gives 48 + 11 - 1 = 58.
    static const std::string scale = "C D EF G A B";
    const size_t letter = name.empty() ? std::string::npos : scale.find(name.front());
    const int accidental = name.size() != 3 ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    if (letter == std::string::npos || name.size() != (accidental == 0 ? 2u : 3u) || !std::isdigit(name.back()))
        throw std::runtime_error("\"" + name + "\" is not a note");
    return 12 * (name.back() - '0' + 1) + static_cast<int>(letter) + accidental;
}

std::vector<Note> ParseChord(std::string word, int step) {
    Note note{.start = static_cast<double>(step), .length = 1};
    // The mark at the end softens the whole chord. For "o" nothing remains after it is removed, so
    // it becomes a soft "x" at the default key.
    if (word == "o" || word.back() == '\'') {
        note.velocity = SoftVelocity;
        word.pop_back();
    }
    if (word.empty() || word == "x") return {note};

    std::vector<Note> chord;
    std::istringstream names(word);
    for (std::string name; std::getline(names, name, '+');) {
        note.key = ParseKey(name);
        chord.push_back(note);
    }
    return chord;
}
}  // namespace

Pattern Pattern::Parse(const std::string& text) {
    Pattern pattern;
    size_t firstSounding = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word == "|") continue;
        if (word == "-") {
            // Holds all notes of the latest chord one step longer. After a "." there is no such
            // note, so the "-" is just another silent step.
            for (size_t i = firstSounding; i < pattern.notes.size(); ++i) ++pattern.notes[i].length;
        } else {
            firstSounding = pattern.notes.size();
            if (word != ".")
                for (const Note& note : ParseChord(word, pattern.steps)) pattern.notes.push_back(note);
        }
        ++pattern.steps;
    }
    if (pattern.notes.empty()) throw std::runtime_error("\"" + text + "\" has no note");
    return pattern;
}

void Pattern::Place(std::vector<Note>& out, double start, double step, int fillSteps, double swing) const {
    if (fillSteps % steps != 0)
        throw std::runtime_error("a pattern of " + std::to_string(steps) + " steps does not fill " +
                                 std::to_string(fillSteps));
    for (int offset = 0; offset < fillSteps; offset += steps)
        for (Note note : notes) {
            // The position counts through the repeats. With a swing of 0.2, step 3 sounds at 3.2
            // and step 4 stays at 4.
            const double position = offset + note.start;
            note.start = start + (position + std::fmod(position, 2) * swing) * step;
            note.length *= step;
            out.push_back(note);
        }
}

void Pattern::Scatter(std::vector<Note>& out, double start, double step, double span, int count) const {
    // The seed comes from the recipe alone, so the same recipe scatters the same way. The order of
    // the draws below is part of the result too.
    Noise chance(count * 31 + notes.front().key);
    for (int i = 0; i < count; ++i) {
        Note note = notes[static_cast<size_t>(chance.Unit() * static_cast<double>(notes.size()))];
        // Each note falls at random within its own share of the span: note 1 of 4 over 2 seconds
        // starts between 0.5 and 1.
        note.start = start + (i + chance.Unit()) / count * span;
        note.length *= step;
        note.velocity *= 0.5 + 0.5 * chance.Unit();
        note.pan = 0.7 * chance.Signed();
        out.push_back(note);
    }
}
