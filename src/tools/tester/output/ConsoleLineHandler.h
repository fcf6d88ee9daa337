#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tools/tester/output/ConsoleMessage.h"

class Text;

namespace Helvanta::TesterGUI {

struct ConsoleConfiguration;

// The console's line and filter options, shared by the output panel, its lines and the console's settings.
struct ConsoleLineHandlerConfiguration {
    ConsoleConfiguration* settings = nullptr;
    bool enableColorFiltering = false;
    bool lineNumbers = false;
    bool caseInsensitive = false;
    bool invertFilter = false;
    int maxMessageLen = 300;
    bool useMessageZoom = false;
    int zoomStart = 20;
    int zoomLength = 200;
};

// Which messages the console lists: those that contain any of the strings, or with `invert` those that contain none.
class ConsoleMessageFilter {
public:
    void SetFilters(std::vector<std::string> filters, bool invert);
    bool ShouldDisplayMessage(const ConsoleMessage& message) const;

    std::vector<std::string> filterStrings;
    bool ignoreCase = false;
    bool invert = false;
};

// Fills one line of the console's list.
class ConsoleLineHandler {
public:
    explicit ConsoleLineHandler(ConsoleLineHandlerConfiguration& settings) : _settings(&settings) {}

    void SetBuffer(const MessageList* buffer) { _buffer = buffer; }
    void BindItem(Text& item, int index) const;

    // The text and colour that a message is shown with.
    std::string LineText(const ConsoleMessage& message) const;
    Color LineColor(const ConsoleMessage& message) const;

private:
    ConsoleLineHandlerConfiguration* _settings;
    const MessageList* _buffer = nullptr;
};

std::string ToLower(std::string text);

}  // namespace Helvanta::TesterGUI
