/*
 * Plays clips through OpenAL, on the real output or into memory. Open and OpenLoopback both end in
 * Adopt, which takes over the device and its context; voices can be made after that. A short
 * clip's samples go into one buffer that voices of the same clip name share, while a long one is
 * streamed by its own voice. Each voice needs an Update per frame, since that is also what refills
 * a stream. Voices must be gone before the device is.
 */
#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

constexpr float LongestUnstreamedSeconds = 10;

void Fill(ALuint buffer, const AudioClip& clip, std::span<const std::int16_t> samples) {
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), clip.SampleRate());
}

ALint Query(ALuint source, ALenum parameter) {
    ALint value = 0;
    alGetSourcei(source, parameter, &value);
    return value;
}

}  // namespace

// Feeds a source from the clip's file, a second at a time and a few seconds ahead.
class AudioDevice::Voice::Stream {
public:
    // The stream has its own copy of the clip, which holds a path and a format but no samples.
    explicit Stream(AudioClip clip) : _clip(std::move(clip)) {
        alGenBuffers(BufferCount, _buffers.data());
        _idle.assign(_buffers.begin(), _buffers.end());
    }
    Stream(const Stream&) = delete;
    ~Stream() { alDeleteBuffers(BufferCount, _buffers.data()); }

    // Takes back the buffers that have been played, refills them with the next pieces and queues
    // them again. With four buffers of a second each, up to about 4 seconds are queued, so a
    // shorter hitch in the frames is not heard.
    void Feed(ALuint source, bool loop) {
        // Before the first pieces, and after a frame so long that they ran out.
        const bool idle = Query(source, AL_SOURCE_STATE) != AL_PLAYING;
        for (ALint played = Query(source, AL_BUFFERS_PROCESSED); played > 0; --played)
            alSourceUnqueueBuffers(source, 1, &_idle.emplace_back());

        // A buffer leaves the idle list only after it has been queued. Without looping, the
        // refilling ends with the clip, and the remaining buffers stay idle.
        for (; !_idle.empty() && (loop || !IsRead()); _idle.pop_back()) {
            if (IsRead()) _position = 0;
            const auto samples = _clip.ReadSamples(_position, std::size_t{1} * _clip.SampleRate() * _clip.Channels());
            _position += samples.size();
            Fill(_idle.back(), _clip, samples);
            alSourceQueueBuffers(source, 1, &_idle.back());
        }
        // A source that ran dry has stopped and must be started again. If nothing was queued the
        // clip is over, and it stays stopped.
        if (idle && _idle.size() < BufferCount) alSourcePlay(source);
    }

    // Reading to the end is not enough: the last pieces may still be playing until all the buffers
    // are back.
    bool IsOver() const { return IsRead() && _idle.size() == BufferCount; }

private:
    static constexpr int BufferCount = 4;

    bool IsRead() const { return _position == _clip.SampleCount(); }

    AudioClip _clip;
    std::array<ALuint, BufferCount> _buffers{};
    std::vector<ALuint> _idle;
    std::size_t _position = 0;
};

struct AudioDevice::Native {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    // A context must not be current when it is destroyed, and a device closes only after its
    // contexts are gone. Either pointer may be null after a failed opening.
    ~Native() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

AudioDevice::AudioDevice() = default;

// This runs before _native is destroyed, so the context that the buffers belong to still exists.
AudioDevice::~AudioDevice() {
    for (const auto& [name, buffer] : _buffers) alDeleteBuffers(1, &buffer);
}

// The game sends no source through effects, and the library keeps room for each send in every one of its voices.
bool AudioDevice::Open() {
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    return IsOpen() || Adopt(std::make_unique<Native>(alcOpenDevice(nullptr)), attributes);
}

bool AudioDevice::OpenLoopback() {
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             LoopbackSampleRate,
                             ALC_MAX_AUXILIARY_SENDS,
                             0,
                             0};
    // Unlike Open, this answers false if a device is open already, since that one may not be a
    // loopback.
    return !IsOpen() && Adopt(std::make_unique<Native>(alcLoopbackOpenDeviceSOFT(nullptr)), format);
}

// If this fails, `native` goes out of scope and closes whatever was opened. The event comes last,
// so that its listeners find the device open.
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

// Half a second is 22050 frames, so 44100 floats. Without a device they are all 0.
std::vector<float> AudioDevice::Listen(double seconds) {
    const int frames = Math::RoundToInt(seconds * LoopbackSampleRate);
    std::vector<float> samples(2 * static_cast<std::size_t>(frames));
    if (IsOpen()) alcRenderSamplesSOFT(_native->device, samples.data(), frames);
    return samples;
}

// The key is the clip's name, so two clips of one name share the samples of whichever came first.
// A buffer stays until the device is destroyed.
unsigned AudioDevice::BufferOf(const AudioClip& clip) {
    auto [entry, isNew] = _buffers.try_emplace(clip.Name());
    if (isNew) {
        alGenBuffers(1, &entry->second);
        Fill(entry->second, clip, clip.ReadSamples());
    }
    return entry->second;
}

AudioDevice::Voice::Voice(AudioDevice& device, const AudioClip& clip) {
    alGenSources(1, &_source);
    if (clip.Length() > LongestUnstreamedSeconds)
        _stream = std::make_unique<Stream>(clip);
    else
        alSourcei(_source, AL_BUFFER, static_cast<ALint>(device.BufferOf(clip)));
    alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
    // OpenAL limits gain to 1 by default, which would cut off groups set above 0 dB; 4 allows
    // about 12 dB.
    alSourcef(_source, AL_MAX_GAIN, 4);
    // Music is mixed for two ears already.
    alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, clip.Channels() == 2);
}

// The source goes first, and the stream's buffers after it as a member: OpenAL refuses to delete
// buffers that are still attached to a source.
AudioDevice::Voice::~Voice() { alDeleteSources(1, &_source); }

void AudioDevice::Voice::Update(float gain, float pitch, bool loop, Vector3 direction) {
    alSourcef(_source, AL_GAIN, gain);
    alSourcef(_source, AL_PITCH, pitch);
    // OpenAL looks along negative z, the game along positive z.
    alSource3f(_source, AL_POSITION, direction.x, direction.y, -direction.z);
    if (_stream) return _stream->Feed(_source, loop);

    alSourcei(_source, AL_LOOPING, loop);
    // Starts the source once only; otherwise a clip that has ended would begin again at the next
    // Update.
    if (!std::exchange(_begun, true)) alSourcePlay(_source);
}

// A source that was never started is in the initial state, not the stopped one, so a new voice
// does not count as over.
bool AudioDevice::Voice::IsOver() const {
    return _stream ? _stream->IsOver() : Query(_source, AL_SOURCE_STATE) == AL_STOPPED;
}
