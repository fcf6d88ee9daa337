#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/async/Task.h"

namespace Helvanta::Utility {

// What a path is relative to. Global takes it as given; StreamingAssets is the game's content, and read-only.
enum class TargetDirectory { Global, DataPath, PersistentDataPath, Cache, StreamingAssets };

// Files by directory and relative path. No storage error is thrown: a read gives nothing, and a change is logged and
// gives false. Bytes are held in strings.
namespace FileUtility {

std::filesystem::path GetGlobalPathToFile(std::string_view relativePath, TargetDirectory directory);
// Joins the parts that are not empty with single slashes.
std::string CombinePath(std::initializer_list<std::string_view> parts);
// Puts "file://" before a path that names no protocol.
std::string FixPathFileProtocol(std::string_view path);

bool FileExists(std::string_view path, TargetDirectory directory);
bool DirectoryExists(std::string_view path, TargetDirectory directory);
std::optional<std::string> ReadBinaryFile(std::string_view path, TargetDirectory directory);
// Without a byte-order mark.
std::optional<std::string> ReadTextFile(std::string_view path, TargetDirectory directory);

// A write makes the folders it needs and replaces the file as a whole: after a failure the old one is still there.
bool WriteBinaryFile(std::string_view path, std::string_view bytes, TargetDirectory directory);
Task<bool> WriteBinaryFileAsync(std::string_view path, std::string bytes, TargetDirectory directory);
inline constexpr auto& WriteTextFile = WriteBinaryFile;
inline constexpr auto& WriteTextFileAsync = WriteBinaryFileAsync;

bool CreateDirectory(std::string_view path, TargetDirectory directory);
// Deleting what is not there succeeds.
bool DeleteFile(std::string_view path, TargetDirectory directory);
bool DeleteDirectory(std::string_view path, TargetDirectory directory);
// Never overwrites.
bool MoveFile(std::string_view oldPath, std::string_view newPath, TargetDirectory directory);

}  // namespace FileUtility
}  // namespace Helvanta::Utility
