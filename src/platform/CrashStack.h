#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Catches what ends the game badly, fatal signals and exceptions that nobody catches, and leaves a report in the data
// folder. A dying process can trust almost nothing, least of all the allocator, so the crash itself only writes the
// raw frame addresses and the process's module map into a file opened at install; the next launch turns them into
// function names, files and lines when it takes the report.
class CrashStack {
public:
    static constexpr const char* ReportName = "crash-report.txt";
    // Opened at install, written only by a crash, and renamed to the report then.
    static constexpr const char* PendingName = "crash-report.pending";

    // The report goes into that folder. Installing again moves it.
    static void Install(const std::filesystem::path& folder);
    static void Uninstall();

    // The caller's stack, a frame a line, below the frames skipped.
    static std::string Describe(int skip = 0);
    // The report an earlier run left, with the names of its functions, which this removes; none after a run that
    // ended well.
    static std::optional<std::string> TakeReport(const std::filesystem::path& folder);
};
