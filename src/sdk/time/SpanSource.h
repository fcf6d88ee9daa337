#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace Helvanta::ServerTime {

// Counts the seconds since it was created, whatever happens to the device's date meanwhile.
class ISpanSource {
public:
    virtual ~ISpanSource() = default;
    virtual double SecondsSinceReceived() const = 0;
};

// Counts the engine's real time.
class EngineTimeSpanSource final : public Object, public ISpanSource {
    REFLECTED(EngineTimeSpanSource);
    EngineTimeSpanSource();
    double SecondsSinceReceived() const override;

private:
    double _start;
};

// Counts the system's milliseconds.
class TickCount final : public Object, public ISpanSource {
    REFLECTED(TickCount);
    TickCount();
    double SecondsSinceReceived() const override;

private:
    std::int64_t _start;
};

}  // namespace Helvanta::ServerTime
