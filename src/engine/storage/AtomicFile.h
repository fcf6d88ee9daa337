#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A file that is written beside its destination and takes its place only once it is complete and on disk.
// Without Commit it leaves no trace. Everything here throws std::system_error.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path destination);
    AtomicFile(const AtomicFile&) = delete;
    ~AtomicFile();

    void Write(std::string_view bytes);
    void Commit();

    // Deletes what a process killed during a write left of the destination's drafts, and nothing else. Call it before
    // anything is written to the destination.
    static void RemoveDrafts(const std::filesystem::path& destination);

private:
    void Check(bool succeeded) const;

    std::filesystem::path _destination;
    std::string _draft;
    int _descriptor;
};
