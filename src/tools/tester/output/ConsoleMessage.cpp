/*
 * Turns raw log text into console messages, either one at a time from the live log or in bulk from
 * the lines of a file, and estimates the memory a list of them holds.
 */
#include "tools/tester/output/ConsoleMessage.h"

#include "engine/core/HeldMemory.h"

namespace Helvanta::TesterGUI {

ConsoleMessage::ConsoleMessage(const std::string& text, const std::string& stackTrace, ConsoleMessageType type)
    : message(type == ConsoleMessageType::Exception && !stackTrace.empty() ? text + "\n" + stackTrace : text),
      type(type) {}

ConsoleMessageType ConsoleMessage::TypeOf(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return ConsoleMessageType::Error;
        case LogLevel::Warning: return ConsoleMessageType::Warning;
        // Every level other than error and warning is shown as a plain log line.
        default: return ConsoleMessageType::Log;
    }
}

MessageList::MessageList(const std::vector<std::string>& lines) : LimitedList(0, 0) {
    int number = 0;
    for (const std::string& line : lines) {
        ConsoleMessage message(line, "", ConsoleMessageType::Log);
        message.sequenceNumber = ++number;
        Add(std::move(message));
    }
}

std::size_t MessageList::HeapBytes() const {
    // Capacity is counted instead of size, because reserved but unused slots take memory too.
    std::size_t bytes = list.capacity() * sizeof(ConsoleMessage);
    for (const ConsoleMessage& message : list) bytes += HeldMemory::HeapBytes(message.message);
    return bytes;
}

}  // namespace Helvanta::TesterGUI
