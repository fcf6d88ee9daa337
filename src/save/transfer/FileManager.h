#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Whole files in and out. Bytes are held in strings. A write that fails throws std::runtime_error.
namespace FileManager {

// By any path; ReadAll throws when there is no such file.
std::string ReadAll(const std::filesystem::path& file);
void WriteAll(std::string_view bytes, const std::filesystem::path& file);

// Text files by any path. Both writers end with a line break; a missing file reads as empty.
void WriteStringToTextFile(std::string_view text, const std::filesystem::path& file);
void AppendNewLineToTextFile(std::string_view line, const std::filesystem::path& file);
std::string ReadStringFromTextFile(const std::filesystem::path& file);
// Lines are numbered from 0.
std::string ReadStringFromTextFileIgnoreLines(const std::filesystem::path& file, std::span<const int> ignoredLines);

// Files in the app's persistent data folder.
void WriteStringToBinaryFile(std::string_view text, const std::string& relativePath);
std::string ReadStringFromBinaryFile(const std::string& relativePath);
std::optional<std::string> ReadBytesFromFile(const std::string& relativePath);
void DeleteFile(const std::string& relativePath);

// The name follows the folder directly, so a folder ends in "/". An empty one means the persistent data folder.
void SaveBytesToFile(std::string_view bytes, const std::string& fileName, const std::string& folder = {});
bool FileExists(const std::string& fileName, const std::string& folder = {});
void CheckAndCreateDirectory(const std::string& folder);

}  // namespace FileManager
