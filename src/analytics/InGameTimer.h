#pragma once

#include <string>

#include "engine/core/DateTime.h"

namespace Analytics {

// Play time that pauses and resumes, on the device's clock. It is saved as its sum and starts afresh when read back,
// so the time while the game is closed is not counted; nor is a clock set backwards.
class InGameTimer {
public:
    explicit InGameTimer(bool isPaused = true);

    // Brings the sum up to date first.
    TimeSpan GetTimeSpan();
    void SetTimeSpan(TimeSpan sum) { _timeSpan = sum; }
    void UpdateTimeSpan();
    void Pause();
    void Resume();
    void Reset();
    bool IsPaused() const { return _isPaused; }

    // {"isPaused", "sum", "IsPaused"}; a reader takes any order, and a missing sum is zero.
    std::string ToJson();
    // Throws for text that is no timer.
    static InGameTimer FromJson(std::string_view text);

private:
    TimeSpan _timeSpan;
    DateTime _startDateTime;
    bool _isPaused;
};

// The span's "c" text, and a lenient reader of it: an unreadable one is zero, with an error line.
std::string TimeSpanToText(TimeSpan span);
TimeSpan TimeSpanFromText(std::string_view text);

}  // namespace Analytics
