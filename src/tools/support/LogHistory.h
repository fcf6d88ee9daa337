#pragma once

#include <deque>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/rx/Event.h"

// The latest lines of the log, for the developer console and for support. Engine::Get<LogHistory>() starts it.
class LogHistory {
public:
    static constexpr std::size_t Capacity = 2000;

    struct Line {
        LogLevel level;
        std::string text;
    };

    LogHistory();

    const std::deque<Line>& Lines() const { return _lines; }
    void Clear() { _lines.clear(); }
    Event<Line> OnLine;

    // A page with the lines and, where there is a screen, a picture of it. Throws if it cannot be written.
    void ExportHtml(const std::filesystem::path& file) const;

private:
    std::deque<Line> _lines;
    Subscription _listener;
    Subscription _heldReport;
};
