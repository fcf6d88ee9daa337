/*
 * Decides which captured log messages the console lists, and how each listed one is worded and
 * coloured. The filter answers yes or no per message, while the line handler turns a message into
 * text and a colour from the shared settings and writes both to a label. Settings are read afresh
 * on each call, so a changed option shows as soon as a line is bound again.
 */
#include "tools/tester/output/ConsoleLineHandler.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "tools/tester/TesterGUIConfigNode.h"
#include "tools/tester/UIStyles.h"

namespace Helvanta::TesterGUI {

std::string ToLower(std::string text) {
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void ConsoleMessageFilter::SetFilters(std::vector<std::string> filters, bool invertMatch) {
    filterStrings = std::move(filters);
    invert = invertMatch;
}

bool ConsoleMessageFilter::ShouldDisplayMessage(const ConsoleMessage& message) const {
    const std::string text = ignoreCase ? ToLower(message.message) : message.message;
    // Only the message is lowered here, so with ignoreCase the filter strings must already be
    // lower case. Empty strings match nothing, so an empty set hides everything, or with invert
    // shows everything.
    const bool matches = std::ranges::any_of(filterStrings, [&](const std::string& filter) {
        return !filter.empty() && text.find(filter) != std::string::npos;
    });
    return matches != invert;
}

std::string ConsoleLineHandler::LineText(const ConsoleMessage& message) const {
    const std::string& text = message.message;
    std::string shown;
    if (_settings->useMessageZoom) {
        // Clamping the start to the text's size keeps substr from throwing. With start 20 and
        // length 200, a text of 50 characters shows its last 30, and one of 10 shows empty
        // brackets.
        const std::size_t start = std::min<std::size_t>(std::max(_settings->zoomStart, 0), text.size());
        const std::size_t length = std::min<std::size_t>(text.size() - start, std::max(_settings->zoomLength, 0));
        shown = "〖  " + text.substr(start, length) + " 〗";
    } else if (_settings->maxMessageLen >= 0 && text.size() > static_cast<std::size_t>(_settings->maxMessageLen)) {
        // A negative maxMessageLen turns trimming off.
        shown = text.substr(0, static_cast<std::size_t>(_settings->maxMessageLen)) + " (log trimmed)";
    } else {
        shown = text;
    }
    if (_settings->lineNumbers) shown = std::to_string(message.sequenceNumber) + " " + shown;
    return shown;
}

Color ConsoleLineHandler::LineColor(const ConsoleMessage& message) const {
    if (_settings->enableColorFiltering) {
        const bool lower = _settings->caseInsensitive;
        const std::string text = lower ? ToLower(message.message) : message.message;
        if (_settings->settings) {
            // The first enabled rule that matches wins, so the order of the rules matters. Message
            // types have no say in the colour here.
            for (const ColorFilterConfiguration& rule : _settings->settings->colorFilters) {
                if (!rule.enabled) continue;
                const std::string filter = lower ? ToLower(rule.filterString) : rule.filterString;
                if (text.find(filter) != std::string::npos) return rule.color;
            }
        }
        return UIStyles::dimColor;
    }
    switch (message.type) {
        case ConsoleMessageType::Warning: return UIStyles::warningColor;
        case ConsoleMessageType::Error: return UIStyles::errorColor;
        case ConsoleMessageType::Exception: return UIStyles::exceptionColor;
        default: return UIStyles::normalColor;
    }
}

void ConsoleLineHandler::BindItem(Text& item, int index) const {
    const int count = _buffer ? _buffer->Count() : 0;
    // The list view's count can lag behind a buffer that was just cleared, so the index is
    // checked; on a miss the label keeps what it had.
    if (index >= count || index < 0) {
        EngineLog::Error(fmt::format("requested index {} is larger than {}", index, count));
        return;
    }
    const ConsoleMessage& message = _buffer->list[static_cast<std::size_t>(index)];
    item.SetText(LineText(message));
    item.SetColor(LineColor(message));
}

}  // namespace Helvanta::TesterGUI
