#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/tester/output/Buffer.h"

namespace Helvanta::TesterGUI {

enum class ConsoleMessageType { Error, Assert, Warning, Log, Exception };

// One captured log line.
struct ConsoleMessage {
    ConsoleMessage() = default;
    // An exception's stack trace, when there is one, follows its message on the next line.
    ConsoleMessage(const std::string& text, const std::string& stackTrace, ConsoleMessageType type);

    static ConsoleMessageType TypeOf(LogLevel level);

    std::string message;
    ConsoleMessageType type = ConsoleMessageType::Log;
    int sequenceNumber = 0;
};

class MessageList : public Output::LimitedList<ConsoleMessage> {
public:
    MessageList(int capacity, int removeOverlap) : LimitedList(capacity, removeOverlap) {}
    // Unbounded: one log message per line, numbered from 1.
    explicit MessageList(const std::vector<std::string>& lines);

    // The list's room and its messages' texts.
    std::size_t HeapBytes() const;
};

}  // namespace Helvanta::TesterGUI
