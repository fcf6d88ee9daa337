#pragma once

#include <string>

#include "engine/core/DateTime.h"

// One run of a recurring event: a week's event company, a season.
// Instances are made on demand; two with the same id describe the same run.
class TimedEventInstance {
public:
    virtual ~TimedEventInstance() = default;

    // The game's clock.
    static DateTime Now();
    // "2d 5h", "3h 20m" or "45m 10s".
    static std::string FormatTime(TimeSpan span);

    int Id() const { return _id; }
    DateTime Start() const { return _start; }
    DateTime End() const { return _end; }

    // At the very moment of its end a run is neither.
    bool IsActive() const;
    bool IsFinished() const { return Now() > _end; }
    // A moment that has passed is taken a week later.
    TimeSpan RemainingTimeToStart() const;
    TimeSpan RemainingTimeToEnd() const;

protected:
    TimedEventInstance(int id, DateTime start, DateTime end) : _id(id), _start(start), _end(end) {}

private:
    int _id;
    DateTime _start;
    DateTime _end;
};
