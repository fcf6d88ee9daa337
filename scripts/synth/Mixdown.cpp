/*
 * Turns a recipe into finished samples and writes them as a 16-bit WAV file. Each layer is
 * rendered and ducked on its own, then added to the dry mix and, by its own amounts, to two sends
 * that feed one shared echo and one shared reverb. The sum is cleaned of rumble, folded to mono if
 * asked, looped or trimmed, and only then brought to its level, because the earlier steps change
 * the peak.
 */
#include "Mixdown.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "Effects.h"
#include "Voice.h"

namespace {
Track RenderLayer(const Layer& layer, double beat) {
    // A song plays the same few notes hundreds of times.
    std::map<std::pair<int, double>, Track> rendered;
    Track track;
    for (const Note& note : layer.notes) {
        // Key and length are enough to tell renderings apart, as the instrument is fixed within a
        // layer. Velocity and pan are applied when the copy is added.
        auto [entry, isNew] = rendered.try_emplace({note.key, note.length});
        if (isNew) entry->second = RenderNote(layer.instrument, note.key, note.length);
        track.Add(entry->second, ToSamples(note.start), layer.instrument.gain * note.velocity,
                  layer.instrument.pan + note.pan);
    }
    Duck(track, beat, layer.instrument.duck);
    return track;
}

// What rings on past the end is heard at the beginning, so the loop has no
// seam.
void WrapAround(Track& track, size_t length) {
    // The modulo lets a tail longer than the loop go round several times: with a length of 100,
    // sample 250 lands on 50.
    for (auto& channel : track.channels)
        for (size_t i = length; i < channel.size(); ++i) channel[i % length] += channel[i];
    track.Resize(length);
}

// A sound occupies one of the game's few voices until its last sample, so the
// inaudible tail goes.
void TrimTail(Track& track) {
    const float silence = track.Peak() * 0.004f;
    size_t size = track.Size();
    // In a silent track the threshold is 0 and nothing is below it, so the loop ends at once and
    // SetLevel reports the error.
    while (size > 0 && std::abs(track.channels[0][size - 1]) + std::abs(track.channels[1][size - 1]) < 2 * silence)
        --size;
    const size_t fade = ToSamples(0.01);
    // The fade runs over 441 samples after the cut, which are quiet tail or added silence, and its
    // last factor is 0, so the sound ends without a click.
    track.Resize(size + fade);
    for (auto& channel : track.channels)
        for (size_t i = 0; i < fade; ++i) channel[size + i] *= 1 - static_cast<float>(i + 1) / static_cast<float>(fade);
}

void FoldToMono(Track& track) {
    for (size_t i = 0; i < track.Size(); ++i)
        track.channels[0][i] = track.channels[1][i] = (track.channels[0][i] + track.channels[1][i]) / 2;
}

void SetLevel(Track& track, const Recipe& recipe) {
    const float peak = track.Peak();
    // Zero would be a divisor below, and an infinite peak would turn the samples into zeros or
    // NaN.
    if (!(peak > 0) || !std::isfinite(peak)) throw std::runtime_error(recipe.name + ": the recipe gives no sound");
    // Decibels to a factor: -9 gives 10^-0.45, about 0.35. Dividing by tanh(squeeze) keeps the
    // loudest sample at exactly this level while quieter ones come up.
    const auto level = static_cast<float>(std::pow(10, recipe.peakDecibels / 20));
    const auto squeeze = static_cast<float>(recipe.squeeze);
    for (auto& channel : track.channels)
        for (float& sample : channel)
            sample = level * (squeeze > 0 ? std::tanh(squeeze * sample / peak) / std::tanh(squeeze) : sample / peak);
}

void AppendLittleEndian(std::string& bytes, size_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}
}  // namespace

Track MixDown(const Recipe& recipe) {
    Track mix, reverbSend, echoSend;
    for (const Layer& layer : recipe.layers) {
        const Track track = RenderLayer(layer, recipe.beat);
        mix.Add(track, 0, 1);
        // A send of 0 adds nothing, so without any reverb or echo the send stays empty and its
        // effect returns an empty track.
        reverbSend.Add(track, 0, layer.instrument.reverb);
        echoSend.Add(track, 0, layer.instrument.echo);
    }
    // Three quarters of a beat are three pattern steps.
    mix.Add(Echo(echoSend, 0.75 * recipe.beat), 0, 1);
    mix.Add(Reverberate(std::move(reverbSend)), 0, 1);
    RemoveRumble(mix);

    if (!recipe.stereo) FoldToMono(mix);
    if (recipe.loop > 0)
        WrapAround(mix, ToSamples(recipe.loop));
    else
        TrimTail(mix);
    SetLevel(mix, recipe);
    return mix;
}

void WriteWav(const std::filesystem::path& file, const Track& track, bool stereo) {
    const size_t channels = stereo ? 2 : 1;
    const size_t dataSize = 2 * channels * track.Size();
    std::string bytes = "RIFF";
    // The size counts what follows this field: 36 bytes of header, then the samples.
    AppendLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    AppendLittleEndian(bytes, 16, 4);
    AppendLittleEndian(bytes, 1, 2);  // Plain integer samples.
    AppendLittleEndian(bytes, channels, 2);
    AppendLittleEndian(bytes, SampleRate, 4);
    AppendLittleEndian(bytes, 2 * channels * SampleRate, 4);
    AppendLittleEndian(bytes, 2 * channels, 2);
    AppendLittleEndian(bytes, 16, 2);
    bytes += "data";
    AppendLittleEndian(bytes, dataSize, 4);
    // Both channels are equal after the fold to mono, so writing the first one alone loses
    // nothing.
    for (size_t i = 0; i < track.Size(); ++i)
        for (size_t side = 0; side < channels; ++side)
            AppendLittleEndian(bytes, static_cast<uint16_t>(std::lrint(track.channels[side][i] * INT16_MAX)), 2);

    std::ofstream stream(file, std::ios::binary);
    // Without the flush, a full disk might show only when the stream closes, where no error is
    // thrown.
    if (!stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush())
        throw std::runtime_error("cannot write " + file.string());
}
