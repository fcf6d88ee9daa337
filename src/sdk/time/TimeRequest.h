#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/rx/Event.h"

namespace Helvanta::ServerTime {

inline constexpr std::string_view LogPrefix = "[ServerDateTime]";

// One attempt to learn the time. The service creates it by class name, sends it, and reads it once it has completed.
class ITimeRequest {
public:
    virtual ~ITimeRequest() = default;

    // False if it could not be started. It may complete inside this call.
    virtual bool Send() = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool Success() const = 0;
    // In UTC; the smallest date if there is none. Throws if the answer is not a date.
    virtual DateTime ReceivedDate() const = 0;

    Event<> Completed;
};

// A request that knows its date, or that it has none, when it completes.
class TimeRequest : public Object, public ITimeRequest {
public:
    bool IsCompleted() const override { return _isCompleted; }
    bool Success() const override { return _date.has_value(); }
    DateTime ReceivedDate() const override { return _date.value_or(DateTime::MinValue()); }

protected:
    void Complete(std::optional<DateTime> date);

private:
    bool _isCompleted = false;
    std::optional<DateTime> _date;
};

// Answers at once from the device's clock, so that the game starts without a network.
class SystemClockTimeRequest final : public TimeRequest {
    REFLECTED(SystemClockTimeRequest);
    bool Send() override;
};

}  // namespace Helvanta::ServerTime
