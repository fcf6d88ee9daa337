#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Catches what ends the game badly, fatal signals and exceptions that nobody catches, and writes the stack, with the
// functions' names, files and lines, to a report in the data folder. The next launch hands the report on.
class CrashStack {
public:
    static constexpr const char* ReportName = "crash-report.txt";

    // The report goes into that folder. Installing again moves it.
    static void Install(const std::filesystem::path& folder);
    static void Uninstall();

    // The caller's stack, a frame a line, below the frames skipped.
    static std::string Describe(int skip = 0);
    // The report an earlier run left, which this removes; none after a run that ended well.
    static std::optional<std::string> TakeReport(const std::filesystem::path& folder);
};
