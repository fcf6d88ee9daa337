#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/core/rx/Event.h"

class AudioClip;

// The sound card: Engine::Get<AudioDevice>(). Until it is opened the game is silent, and sounds still take their time.
// It falls silent while the app is paused.
class AudioDevice {
public:
    static constexpr int LoopbackSampleRate = 44100;

    // One clip on its way to the speakers. It begins with the first Update and stops when it is destroyed.
    class Voice {
    public:
        Voice(AudioDevice& device, const AudioClip& clip);
        Voice(const Voice&) = delete;
        ~Voice();

        // The direction is seen from the listener (x right, z ahead); zero is inside the head.
        void Update(float gain, float pitch, bool loop, Vector3 direction);
        bool IsOver() const;

    private:
        class Stream;

        unsigned _source = 0;
        // Only for a clip that is too long to keep in memory.
        std::unique_ptr<Stream> _stream;
        bool _begun = false;
    };

    AudioDevice();
    ~AudioDevice();

    // False, with a note in the log, when the machine has no sound.
    bool Open();
    bool IsOpen() const { return _native != nullptr; }
    // Raised when the output changes, as it does when the device is opened.
    const Event<>& ConfigurationChanged() const { return _configurationChanged; }

    // For tests: plays into memory, and only as far as Listen asks. It answers interleaved stereo.
    bool OpenLoopback();
    std::vector<float> Listen(double seconds);

private:
    struct Native;

    bool Adopt(std::unique_ptr<Native> native, const int* attributes);
    unsigned BufferOf(const AudioClip& clip);

    std::unique_ptr<Native> _native;
    std::map<std::string, unsigned> _buffers;
    Event<> _configurationChanged;
    Subscription _onPause;
};
