/*
 * Adds up device-clock time while a timer runs, and turns the sum to and from JSON. The sum grows
 * in UpdateTimeSpan, which adds the stretch since the last mark and moves the mark to now, so no
 * stretch counts twice.
 */
#include "analytics/InGameTimer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "framework/log/BridgeLog.h"

namespace Analytics {

InGameTimer::InGameTimer(bool isPaused) : _startDateTime(DateTime::Now()), _isPaused(isPaused) {}

TimeSpan InGameTimer::GetTimeSpan() {
    UpdateTimeSpan();
    return _timeSpan;
}

void InGameTimer::UpdateTimeSpan() {
    const DateTime now = DateTime::Now();
    // A clock set backwards would take time away.
    if (!_isPaused && now > _startDateTime) _timeSpan += now - _startDateTime;
    // The mark moves even when nothing was added, so a paused stretch or a clock jump backwards
    // never enters a later difference.
    _startDateTime = now;
}

void InGameTimer::Pause() {
    if (_isPaused) return;
    // Has to come before the flag is set: once paused, UpdateTimeSpan adds nothing and the last
    // running stretch would be lost.
    UpdateTimeSpan();
    _isPaused = true;
}

void InGameTimer::Resume() {
    if (!_isPaused) return;
    _startDateTime = DateTime::Now();
    _isPaused = false;
}

void InGameTimer::Reset() {
    _timeSpan = TimeSpan::Zero();
    _startDateTime = DateTime::Now();
}

std::string InGameTimer::ToJson() {
    const std::string sum = TimeSpanToText(GetTimeSpan());
    return Json{{"isPaused", _isPaused}, {"sum", sum}, {"IsPaused", _isPaused}}.dump();
}

InGameTimer InGameTimer::FromJson(std::string_view text) {
    const Json json = ParseJson(text);
    // A missing flag gives a running timer, unlike the constructor's default.
    InGameTimer timer(json.value("isPaused", false));
    if (const auto sum = json.find("sum"); sum != json.end()) {
        if (!sum->is_string() && !sum->is_null())
            throw nlohmann::json::type_error::create(302, "sum is no text", nullptr);
        timer._timeSpan = TimeSpanFromText(sum->is_string() ? sum->get<std::string>() : std::string());
    }
    return timer;
}

std::string TimeSpanToText(TimeSpan span) { return span.ToString("c"); }

TimeSpan TimeSpanFromText(std::string_view text) {
    if (const std::optional<TimeSpan> span = TimeSpan::TryParse(text)) return *span;
    BridgeLog::LogError(std::string("Error reading time span ") + std::string(text), LogMessageType::FILELOADING);
    return TimeSpan::Zero();
}

}  // namespace Analytics
