/*
 * Reads dotted version texts into lists of numbers, compares them part by part and writes them
 * back.
 */
#include "config/Version.h"

#include <algorithm>

#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"
#include "framework/log/BridgeLog.h"

Version Version::Parse(std::string_view text) {
    if (text.empty()) return {};
    std::vector<int> parts;
    for (const std::string& part : Strings::Split(Strings::Replace(text, ",", "."), ".")) {
        const std::optional<int> number = NumberFormat::TryParseInt(part);
        if (!number)
            BridgeLog::Log("Couldn't parse version to number: " + std::string(text), LogMessageType::FILELOADING);
        // A bad part still takes its place, so "2.x.1" becomes 2.0.1 and later parts do not move
        // up.
        parts.push_back(number.value_or(0));
    }
    return Version(std::move(parts));
}

int Version::CompareByValidHigher(const Version& a, const Version& b) {
    std::vector<int> left = a._version;
    std::vector<int> right = b._version;
    // The shorter list is filled with zeros, which makes 2.1 equal to 2.1.0. An empty list is not
    // filled, so it stays below even 0.0.
    if (!left.empty() && !right.empty()) {
        left.resize(std::max(left.size(), right.size()));
        right.resize(left.size());
    }
    return (left > right) - (left < right);
}

std::string Version::ToString() const {
    std::string text;
    for (const int part : _version) text += (text.empty() ? "" : ".") + std::to_string(part);
    return text;
}
