/*
 * Finds WAV files by name, checks their headers and reads pieces of their samples on demand.
 * LoadAsset keeps just the path and the format, so a clip costs little memory; ReadSamples opens
 * the file anew for each call. Names that Find cannot resolve gather in a set held by the engine.
 */
#include "engine/audio/AudioClip.h"

#include <bit>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"

namespace {

static_assert(std::endian::native == std::endian::little, "WAV files are read as they lie on the disk");

// Laid over the first 44 bytes of the file. The fields need no padding, and their order and sizes
// must stay as they are. Samples follow at once, so a file with another chunk before "data" is
// refused.
struct WavHeader {
    char riff[4];
    std::uint32_t fileSize;
    char waveFormat[8];
    std::uint32_t formatSize;
    std::uint16_t encoding;
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint32_t bytesPerSecond;
    std::uint16_t bytesPerFrame;
    std::uint16_t bitsPerSample;
    char data[4];
    std::uint32_t dataSize;

    // Encoding 1 is plain PCM. Length divides by the channels and the sample rate, so neither may
    // be 0.
    bool IsPlayable() const {
        return std::string_view(waveFormat, 8) == "WAVEfmt " && std::string_view(data, 4) == "data" && encoding == 1 &&
               bitsPerSample == 16 && (channels == 1 || channels == 2) && sampleRate > 0 && dataSize > 0;
    }
};

struct MissingSounds {
    std::set<std::string> names;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Find(const std::string& name) {
    const std::string path = "sounds/" + name + ".wav";
    if (Content::Exists(path)) return Content::Load<AudioClip>(path);
    ReportMissing(name);
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->_file = Content::Find(path).value_or("");
    WavHeader header{};
    std::ifstream stream(clip->_file, std::ios::binary);
    if (!stream.read(reinterpret_cast<char*>(&header), sizeof header) || !header.IsPlayable() ||
        std::filesystem::file_size(clip->_file) < sizeof header + header.dataSize)
        throw DataError(path + ": not a complete 16-bit WAV file");

    clip->_name = clip->_file.stem();
    clip->_channels = header.channels;
    clip->_sampleRate = static_cast<int>(header.sampleRate);
    clip->_sampleCount = header.dataSize / sizeof(std::int16_t);
    return clip;
}

void AudioClip::ReportMissing(const std::string& name) { Engine::Get<MissingSounds>().names.insert(name); }
const std::set<std::string>& AudioClip::Missing() { return Engine::Get<MissingSounds>().names; }

// 88200 stereo samples at 44100 Hz are 44100 frames, which is 1 second.
float AudioClip::Length() const {
    return static_cast<float>(_sampleCount / _channels) / static_cast<float>(_sampleRate);
}

// `first` must not exceed SampleCount(), or the unsigned subtraction wraps round. Sample 1000 lies
// at byte 44 + 2000.
std::vector<std::int16_t> AudioClip::ReadSamples(std::size_t first, std::size_t count) const {
    std::vector<std::int16_t> samples(std::min(count, _sampleCount - first));
    std::ifstream stream(_file, std::ios::binary);
    stream.seekg(static_cast<std::streamoff>(sizeof(WavHeader) + first * sizeof(std::int16_t)));
    stream.read(reinterpret_cast<char*>(samples.data()), std::ssize(samples) * std::streamsize{sizeof(std::int16_t)});
    return samples;
}
