#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

struct AudioDevice::Native {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    ~Native() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() {
    for (const auto& [name, buffer] : _buffers) alDeleteBuffers(1, &buffer);
}

bool AudioDevice::Open() { return IsOpen() || Adopt(std::make_unique<Native>(alcOpenDevice(nullptr)), nullptr); }

bool AudioDevice::OpenLoopback() {
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             LoopbackSampleRate,
                             0};
    return !IsOpen() && Adopt(std::make_unique<Native>(alcLoopbackOpenDeviceSOFT(nullptr)), format);
}

bool AudioDevice::Adopt(std::unique_ptr<Native> native, const int* attributes) {
    if (native->device) native->context = alcCreateContext(native->device, attributes);
    if (!native->context || !alcMakeContextCurrent(native->context)) {
        EngineLog::Info("There is no sound device, so the game stays silent");
        return false;
    }
    _native = std::move(native);
    // Sources work out their own loudness from their distance.
    alDistanceModel(AL_NONE);
    _onPause = Application::OnPause(
        [this](bool paused) { (paused ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(_native->device); });
    _configurationChanged();
    return true;
}

std::vector<float> AudioDevice::Listen(double seconds) {
    const int frames = Math::RoundToInt(seconds * LoopbackSampleRate);
    std::vector<float> samples(2 * static_cast<std::size_t>(frames));
    if (IsOpen()) alcRenderSamplesSOFT(_native->device, samples.data(), frames);
    return samples;
}

unsigned AudioDevice::BufferOf(const AudioClip& clip) {
    auto [entry, isNew] = _buffers.try_emplace(clip.Name());
    if (isNew) {
        const std::vector<std::int16_t> samples = clip.ReadSamples();
        alGenBuffers(1, &entry->second);
        alBufferData(entry->second, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(std::span(samples).size_bytes()), clip.SampleRate());
    }
    return entry->second;
}

AudioDevice::Voice::Voice(AudioDevice& device, const AudioClip& clip) {
    alGenSources(1, &_source);
    alSourcei(_source, AL_BUFFER, static_cast<ALint>(device.BufferOf(clip)));
    alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(_source, AL_MAX_GAIN, 4);
    // Music is mixed for two ears already.
    alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, clip.Channels() == 2);
}

AudioDevice::Voice::~Voice() { alDeleteSources(1, &_source); }

void AudioDevice::Voice::Update(float gain, float pitch, bool loop, Vector3 direction) {
    alSourcef(_source, AL_GAIN, gain);
    alSourcef(_source, AL_PITCH, pitch);
    alSourcei(_source, AL_LOOPING, loop);
    alSource3f(_source, AL_POSITION, direction.x, direction.y, -direction.z);
    if (!std::exchange(_begun, true)) alSourcePlay(_source);
}

bool AudioDevice::Voice::IsOver() const {
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}
