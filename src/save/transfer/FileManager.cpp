/*
 * Reads and writes whole files. Output ends in Write(), which either replaces or appends, and
 * input in ReadAll(). Functions that take a plain name resolve it with Target(), the others use
 * the path as given. A missing file gives an empty or absent result, except in ReadAll(), which
 * throws.
 */
#include "save/transfer/FileManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "sdk/core/system/ApplicationPaths.h"

namespace fs = std::filesystem;

namespace FileManager {
namespace {

// Joins by plain text: "saves/" with "a.bin" gives "saves/a.bin", while "saves" would give
// "savesa.bin".
fs::path Target(const std::string& fileName, const std::string& folder = {}) {
    return (folder.empty() ? Engine::Get<Helvanta::ApplicationPaths>().PersistentDataPath().string() + "/" : folder) +
           fileName;
}

void Write(std::string_view bytes, const fs::path& file, std::ios::openmode mode) {
    std::ofstream stream(file, std::ios::binary | mode);
    stream << bytes;
    // Closing flushes the buffer, so a late failure such as a full disk shows in the state tested
    // next; the destructor would swallow it.
    stream.close();
    if (!stream) throw std::runtime_error("Could not write " + file.string());
}

}  // namespace

std::string ReadAll(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("Could not read " + file.string());
    return {std::istreambuf_iterator<char>(stream), {}};
}

void WriteAll(std::string_view bytes, const fs::path& file) { Write(bytes, file, std::ios::trunc); }

void WriteStringToTextFile(std::string_view text, const fs::path& file) { WriteAll(std::string(text) + '\n', file); }

void AppendNewLineToTextFile(std::string_view line, const fs::path& file) {
    Write(std::string(line) + '\n', file, std::ios::app);
}

std::string ReadStringFromTextFile(const fs::path& file) { return fs::exists(file) ? ReadAll(file) : std::string(); }

std::string ReadStringFromTextFileIgnoreLines(const fs::path& file, std::span<const int> ignoredLines) {
    std::istringstream lines(ReadStringFromTextFile(file));
    std::string kept;
    int number = 0;
    for (std::string line; std::getline(lines, line); ++number) {
        if (std::ranges::count(ignoredLines, number) == 0) kept += line + '\n';
    }
    return kept;
}

void WriteStringToBinaryFile(std::string_view text, const std::string& relativePath) {
    WriteAll(text, Target(relativePath));
}

std::string ReadStringFromBinaryFile(const std::string& relativePath) {
    return ReadBytesFromFile(relativePath).value_or("");
}

std::optional<std::string> ReadBytesFromFile(const std::string& relativePath) {
    // Keeps a missing file, nullopt, apart from an empty one, which gives an empty string.
    if (!FileExists(relativePath)) return std::nullopt;
    return ReadAll(Target(relativePath));
}

void DeleteFile(const std::string& relativePath) {
    // A missing file is no error, and a folder of that name is left alone.
    if (FileExists(relativePath)) fs::remove(Target(relativePath));
}

void SaveBytesToFile(std::string_view bytes, const std::string& fileName, const std::string& folder) {
    // Opening a stream for writing does not create the folder.
    CheckAndCreateDirectory(folder);
    WriteAll(bytes, Target(fileName, folder));
}

bool FileExists(const std::string& fileName, const std::string& folder) {
    return fs::is_regular_file(Target(fileName, folder));
}

void CheckAndCreateDirectory(const std::string& folder) {
    if (!folder.empty()) fs::create_directories(folder);
}

}  // namespace FileManager
