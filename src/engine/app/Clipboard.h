#pragma once

#include <string>

// The system's clipboard. Without a window (tests, playtest) the text is kept here, so it can still be read back.
class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string Text();
};
