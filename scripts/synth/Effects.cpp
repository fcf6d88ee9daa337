/*
 * Works on whole tracks in memory. Reverb and echo build a separate wet track for the mix to add,
 * while ducking and rumble removal change the samples in place. The reverb sums parallel feedback
 * delays per ear, then smears that sum through shorter delays in series.
 */
#include "Effects.h"

#include <cmath>

namespace {
constexpr double ReverbSeconds = 1.5;

// Adds the repeats of a delay line whose highs die away first.
void AddComb(const std::vector<float>& input, std::vector<float>& output, size_t delay, float gain) {
    // Chosen so that the repeats have dropped to a thousandth after ReverbSeconds, whatever the
    // delay. A delay of 1103 samples is 0.025 s, which gives a feedback of about 0.89.
    const auto feedback = static_cast<float>(std::pow(0.001, static_cast<double>(delay) / SampleRate / ReverbSeconds));
    std::vector<float> line(delay);
    float damped = 0;
    for (size_t i = 0, slot = 0; i < input.size(); ++i, slot = slot + 1 == delay ? 0 : slot + 1) {
        output[i] += gain * line[slot];
        damped += 0.6f * (line[slot] - damped);
        // The tiny offset keeps long silences out of denormal numbers, which are
        // slow.
        line[slot] = input[i] + feedback * damped + 1e-18f;
    }
}

// An all-pass delay: it spreads each sample over time but leaves the balance of the frequencies
// alone.
void Diffuse(std::vector<float>& samples, size_t delay) {
    std::vector<float> line(delay);
    for (size_t i = 0, slot = 0; i < samples.size(); ++i, slot = slot + 1 == delay ? 0 : slot + 1) {
        const float delayed = line[slot];
        line[slot] = samples[i] + 0.6f * delayed;
        samples[i] = delayed - 0.6f * line[slot];
    }
}
}  // namespace

Track Reverberate(Track dry) {
    if (dry.Size() == 0) return dry;
    // The added silence gives the combs time to ring out, since they stop where their input ends.
    dry.Resize(dry.Size() + ToSamples(ReverbSeconds));
    Track wet;
    wet.Resize(dry.Size());
    for (size_t side = 0; side < 2; ++side) {
        // Prime lengths, a little different for each ear, never line up into a
        // tone.
        for (const size_t delay : {1103u, 1213u, 1301u, 1409u, 1523u, 1619u, 1741u, 1867u})
            AddComb(dry.channels[side], wet.channels[side], delay + 30 * side, 0.22f);
        for (const size_t delay : {569u, 431u, 311u, 199u}) Diffuse(wet.channels[side], delay + 12 * side);
    }
    return wet;
}

Track Echo(const Track& dry, double seconds) {
    Track wet;
    // An empty track is skipped because Add would still lengthen the result up to the offset.
    for (int repeat = 1; repeat <= 5 && dry.Size() > 0; ++repeat)
        wet.Add(dry, ToSamples(repeat * seconds), std::pow(0.42, repeat - 1), repeat % 2 == 0 ? 0.7 : -0.7);
    return wet;
}

void Duck(Track& track, double beatSeconds, double depth) {
    if (depth == 0) return;
    constexpr double Dip = 0.02, Swell = 0.6;
    for (size_t i = 0; i < track.Size(); ++i) {
        // The shift by Dip puts the lowest gain exactly on the beat: sample 0 has phase 0.02 and
        // gain 1 - depth. The fall towards it fills the last 2 % of the beat before.
        const double beats = static_cast<double>(i) / SampleRate / beatSeconds + Dip;
        const double phase = beats - std::floor(beats);
        const double recovery = std::fmax(0, 1 - (phase - Dip) / Swell);
        const auto gain = static_cast<float>(1 - depth * (phase < Dip ? phase / Dip : recovery * recovery));
        for (auto& channel : track.channels) channel[i] *= gain;
    }
}

void RemoveRumble(Track& track) {
    for (auto& channel : track.channels) {
        double low = 0;
        for (float& sample : channel) {
            // A slow running average follows only the lowest frequencies, up to about 20 Hz, and
            // is then subtracted.
            low += 0.003 * (sample - low);
            sample -= static_cast<float>(low);
        }
    }
}
