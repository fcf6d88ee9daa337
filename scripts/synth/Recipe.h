#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// What the files in content/sounds describe. docs/sounds.md explains every
// field.

constexpr int SampleRate = 44100;

enum class Wave { Sine, Triangle, Saw, Square, Noise };

enum class Filter { None, LowPass, HighPass, BandPass };

// How one note sounds. Times are seconds, pitches semitones, filter movements
// octaves.
struct Instrument {
    Wave wave = Wave::Sine;
    double voices = 1, detune = 0, transpose = 0;
    double attack = 0.003, decay = 0.2, sustain = 0, release = 0.05, gate = 1;
    double bend = 0, bendTime = 0.03, slide = 0;
    double fmRatio = 1, fmDepth = 0, fmDecay = 0.2;
    double vibrato = 0, vibratoRate = 5.5, tremolo = 0, tremoloRate = 6;
    Filter filter = Filter::None;
    double cutoff = 2000, resonance = 0.7, sweep = 0, sweepTime = 0.1, cutoffSlide = 0;
    double drive = 0;
    double gain = 1, pan = 0, reverb = 0, echo = 0, duck = 0;
};

struct Note {
    double start = 0;
    double length = 0;
    // Semitones; 69 is the A at 440 Hz.
    int key = 69;
    double velocity = 1;
    double pan = 0;
};

struct Layer {
    Instrument instrument;
    std::vector<Note> notes;
};

struct Recipe {
    std::string name;
    std::vector<Layer> layers;
    // The length of a seamless loop, or 0 for a sound that ends when it has died
    // away.
    double loop = 0;
    double beat = 0.25;
    double peakDecibels = -9;
    double squeeze = 0;
    bool stereo = false;
};

using Instruments = std::map<std::string, Instrument>;

// Both throw an error that names the file, the entry and the field.
Instruments ReadInstruments(const std::filesystem::path& file);
std::vector<Recipe> ReadRecipes(const std::filesystem::path& file, const Instruments& instruments);
