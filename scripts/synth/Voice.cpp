/*
 * Synthesizes one note sample by sample. Each detuned copy runs an oscillator, whose phase a
 * second one can modulate, through an optional filter, a loudness curve and a soft distortion. The
 * copies are then spread across the stereo field and summed. One random generator, seeded with the
 * key, serves all copies in turn, so a note comes out the same each time and the copies still
 * differ.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Noise.h"

namespace {
constexpr double Pi = std::numbers::pi;

// Falls from 1 to about 1 % in `time`.
double Fall(double t, double time) { return std::exp(-4.6 * t / std::max(time, 1e-4)); }

double Cycle(double rate, double t) { return std::sin(2 * Pi * rate * t); }

// Rounds the jump of a saw or square over two samples, which keeps high notes
// free of aliasing.
double EdgeCorrection(double phase, double increment) {
    // The jump sits at phase 0. The correction nears 1 just before it and is -1 at it, so a saw
    // passes through 0 there instead of leaping from 1 to -1.
    if (phase < increment) return -std::pow(1 - phase / increment, 2);
    if (phase > 1 - increment) return std::pow(1 + (phase - 1) / increment, 2);
    return 0;
}

double Oscillate(Wave wave, double phase, double increment, Noise& noise) {
    // Modulation can push the phase below 0 or past 1, and the shapes below expect [0, 1).
    phase -= std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(2 * Pi * phase);
        case Wave::Triangle: return 1 - 4 * std::abs(phase - 0.5);
        case Wave::Saw: return 2 * phase - 1 - EdgeCorrection(phase, increment);
        // A square jumps twice per cycle. Shifting the phase by half a cycle moves the falling
        // edge to 0, where the same correction fits.
        case Wave::Square:
            return (phase < 0.5 ? 1 : -1) + EdgeCorrection(phase, increment) -
                   EdgeCorrection(std::fmod(phase + 0.5, 1), increment);
        case Wave::Noise: return noise.Signed();
    }
    return 0;
}

// A two-pole filter that stays stable while its cutoff moves.
class StateVariableFilter {
public:
    double Process(double input, Filter kind, double cutoff, double resonance) {
        // The clamp keeps the tangent finite, since it grows without bound towards half the sample
        // rate.
        const double g = std::tan(Pi * std::clamp(cutoff, 20.0, 18000.0) / SampleRate);
        const double damping = 1 / resonance;
        const double band = (_bandState + g * (input - _lowState)) / (1 + g * (g + damping));
        const double low = _lowState + g * band;
        // The states carry the filter from one sample to the next, so each voice needs a filter of
        // its own.
        _bandState = 2 * band - _bandState;
        _lowState = 2 * low - _lowState;
        if (kind == Filter::LowPass) return low;
        return kind == Filter::BandPass ? damping * band : input - damping * band - low;
    }

private:
    double _bandState = 0;
    double _lowState = 0;
};

double Loudness(const Instrument& instrument, double t, double held) {
    // The lower limit of 0.0001 s keeps an attack of 0 from dividing by zero.
    const double rise = std::sin(Pi / 2 * std::min(t / std::max(instrument.attack, 1e-4), 1.0));
    const double decay = Fall(std::max(t - instrument.attack, 0.0), instrument.decay);
    const double release = std::cos(Pi / 2 * std::clamp((t - held) / std::max(instrument.release, 1e-4), 0.0, 1.0));
    const double tremolo = 1 - instrument.tremolo * (0.5 + 0.5 * Cycle(instrument.tremoloRate, t));
    // The level falls from 1 to the sustain level once the attack is over. As the parts are
    // multiplied, a note released during its attack fades from where it is, without a jump.
    return rise * std::lerp(instrument.sustain, 1.0, decay) * release * tremolo;
}

// `place` runs from -1 to 1 across the detuned copies of a note.
Track RenderVoice(const Instrument& instrument, double key, double held, double place, Noise& noise) {
    // The release curve reaches 0 exactly here, so the voice ends in silence.
    const double total = held + instrument.release;
    Track track;
    track.Resize(ToSamples(total));
    StateVariableFilter filter;
    // Detuned copies start at random phases, so they do not all peak together at the start. The
    // centre copy starts at 0.
    double phase = place == 0 ? 0 : noise.Unit();
    double modulatorPhase = 0;
    for (size_t i = 0; i < track.Size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The bend starts in full and dies away, while the slide starts at 0 and is complete at
        // the end of the voice.
        const double pitch = key + place * instrument.detune + instrument.bend * Fall(t, instrument.bendTime) +
                             instrument.slide * t / total + instrument.vibrato * Cycle(instrument.vibratoRate, t);
        // Cycles per sample: key 69 gives 440 / 44100, about 0.01. The phase is summed up from
        // these steps, so it stays continuous while the pitch moves.
        const double increment = 440 * std::exp2((pitch - 69) / 12) / SampleRate;
        const double modulation = instrument.fmDepth * Fall(t, instrument.fmDecay) * Cycle(1, modulatorPhase);
        double sample = Oscillate(instrument.wave, phase + modulation / (2 * Pi), increment, noise);
        phase += increment;
        modulatorPhase += increment * instrument.fmRatio;

        if (instrument.filter != Filter::None) {
            const double octaves =
                instrument.sweep * Fall(t, instrument.sweepTime) + instrument.cutoffSlide * t / total;
            sample =
                filter.Process(sample, instrument.filter, instrument.cutoff * std::exp2(octaves), instrument.resonance);
        }
        sample *= Loudness(instrument, t, held);
        // Coming after the loudness curve, the distortion is strongest where the note is loud. The
        // division keeps a sample of 1 at 1.
        if (instrument.drive > 0) sample = std::tanh(sample * instrument.drive) / std::tanh(instrument.drive);
        track.channels[0][i] = track.channels[1][i] = static_cast<float>(sample);
    }
    return track;
}
}  // namespace

Track RenderNote(const Instrument& instrument, int key, double length) {
    const int voices = std::max(1, static_cast<int>(instrument.voices));
    Noise noise(key);
    Track note;
    for (int voice = 0; voice < voices; ++voice) {
        // Three copies get -1, 0 and 1. A single one is handled apart, as the formula would divide
        // by zero.
        const double place = voices == 1 ? 0 : 2.0 * voice / (voices - 1) - 1;
        // Copies with unrelated phases add up in power, so the square root keeps the loudness
        // about the same for any number of them.
        note.Add(RenderVoice(instrument, key + instrument.transpose, length * instrument.gate, place, noise), 0,
                 1 / std::sqrt(voices), 0.8 * place);
    }
    return note;
}
