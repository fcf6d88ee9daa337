#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What a client sent, made fit for a log line: every control character and every byte past ASCII is written as \xNN
// (and a backslash as \\), so that no text can end a line, start a forged one or steer a terminal; and past `most`
// characters it is cut, ending in "...".
std::string LogText(std::string_view text, std::size_t most = 200);
