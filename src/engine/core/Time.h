#pragma once

#include <cstdint>

// The engine's clocks. With EngineOptions::simulatedClock they all follow the frames, so that a run can be repeated.
class Time {
public:
    static constexpr float MaximumDeltaTime = 1.0f / 3;

    Time();

    // The frame's length, capped at MaximumDeltaTime, with and without the time scale.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // The sums of those since the start.
    static double GameTime();
    static double UnscaledTime();
    static std::int64_t FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);

    // Seconds since the start, uncapped; it keeps counting while the game is paused and while the machine sleeps.
    static double RealTime();
    // The wall clock, in seconds since 1970 (UTC).
    static double UnixTime();

    // Lets real time and the wall clock pass without a frame, as an absence does.
    static void Skip(double seconds);
    // Moves the wall clock alone, as a player changing the device's date does.
    static void ShiftWallClock(double seconds);

private:
    friend class Engine;
    void BeginFrame(double simulatedSeconds);

    bool _simulated;
    double _bootTimeAtStart;
    double _simulatedStart;
    double _skipped = 0;
    double _wallShift = 0;
    double _lastFrameAt = 0;
    float _scale = 1;
    float _delta = 0;
    float _unscaledDelta = 0;
    double _gameTime = 0;
    double _unscaledTime = 0;
    std::int64_t _frame = 0;
};
