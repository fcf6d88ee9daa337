#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

// One sound file, "sounds/<name>.wav", as the synthesiser writes it: 16 bits, mono or stereo.
// Its samples are read only when there is a device to play them.
class AudioClip {
public:
    // Null, and reported as missing, if there is no such file. Throws DataError for a damaged one.
    static std::shared_ptr<AudioClip> Find(const std::string& name);
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& path);

    // The sounds that were asked for but do not exist, for test drivers to object to.
    static void ReportMissing(const std::string& name);
    static const std::set<std::string>& Missing();

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    float Length() const;
    // Samples are counted over all channels, which are interleaved. Reading stops at the clip's end.
    std::size_t SampleCount() const { return _sampleCount; }
    std::vector<std::int16_t> ReadSamples(std::size_t first = 0, std::size_t count = SIZE_MAX) const;

private:
    std::string _name;
    std::filesystem::path _file;
    int _channels = 1;
    int _sampleRate = 1;
    std::size_t _sampleCount = 0;
};
