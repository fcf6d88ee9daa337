/*
 * Resolves a directory and a relative path to one place on disk, then reads or changes it there. A
 * change passes two gates: StreamingAssets is refused with an error in the log, and a
 * std::system_error thrown by the change itself becomes a log line and false. Whole-file writes
 * meet in Replace, on the calling thread or on a worker. Reads ask FileExists first and give an
 * empty optional on failure, with nothing logged.
 */
#include "sdk/core/system/FileUtility.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/async/Worker.h"
#include "engine/storage/AtomicFile.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ApplicationPaths.h"

namespace fs = std::filesystem;

namespace Helvanta::Utility::FileUtility {
namespace {

constexpr std::string_view CannotWrite = "You can't write to Streaming assets in runtime!";
constexpr std::string_view CannotModify = "You can't modify Streaming Assets in runtime!";

// Catches std::system_error, the base of the std::filesystem errors; other exceptions pass through
// to the caller. The path logged is the one given to the change, which for a move is the target.
bool Attempt(const fs::path& path, const std::function<void(const fs::path&)>& change) {
    try {
        change(path);
        return true;
    } catch (const std::system_error& error) {
        Log::ErrorFormat("Could not change '{0}': {1}", path.string(), error.code().message());
        return false;
    }
}

// Logs as well as answers, so a refused operation should ask only once.
bool IsWritable(TargetDirectory directory, std::string_view refusal) {
    if (directory == TargetDirectory::StreamingAssets) Log::Error(refusal);
    return directory != TargetDirectory::StreamingAssets;
}

// The && stops a refused directory before its path is resolved or the change is run.
bool Modify(std::string_view path, TargetDirectory directory, const std::function<void(const fs::path&)>& change) {
    return IsWritable(directory, CannotModify) && Attempt(GetGlobalPathToFile(path, directory), change);
}

// A bare name such as "save.dat" has no parent path, and so no folder to make.
void CreateParentOf(const fs::path& path) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
}

// Commit comes last: if anything throws before it, the old file stays in place. The lambda holds
// only a view of the bytes, which is enough because Attempt runs it before returning.
bool Replace(const fs::path& path, std::string_view bytes) {
    return Attempt(path, [bytes](const fs::path& target) {
        CreateParentOf(target);
        AtomicFile file(target);
        file.Write(bytes);
        file.Commit();
    });
}

}  // namespace

fs::path GetGlobalPathToFile(std::string_view relativePath, TargetDirectory directory) {
    // Returned before the lookup of ApplicationPaths, so a Global path does not need them.
    if (directory == TargetDirectory::Global) return relativePath;

    const ApplicationPaths& paths = Engine::Get<ApplicationPaths>();
    switch (directory) {
        case TargetDirectory::DataPath: return paths.DataPath() / relativePath;
        case TargetDirectory::PersistentDataPath: return paths.PersistentDataPath() / relativePath;
        case TargetDirectory::Cache: return paths.TemporaryCachePath() / relativePath;
        case TargetDirectory::StreamingAssets:
            // What Content finds comes first. The fallback path need not exist; FileExists then
            // answers false for it.
            return Content::Find(relativePath).value_or(paths.StreamingAssetsPath() / relativePath);
        // Reached by a value outside the enumeration. Paths are resolved before Attempt is
        // entered, so this exception reaches the caller and is not turned into false.
        default: throw std::out_of_range("targetDirectory");
    }
}

std::string CombinePath(std::initializer_list<std::string_view> parts) {
    std::string path;
    for (const std::string_view part : parts) {
        // A slash goes in only between two texts that need one: "a", "", "b/", "c" become "a",
        // "a", "a/b/" and at last "a/b/c".
        if (!part.empty() && !path.empty() && !path.ends_with('/')) path += '/';
        path += part;
    }
    return path;
}

std::string FixPathFileProtocol(std::string_view path) {
    return fmt::format("{}{}", Strings::Contains(path, "://") ? "" : "file://", path);
}

bool FileExists(std::string_view path, TargetDirectory directory) {
    const fs::path file = GetGlobalPathToFile(path, directory);
    // With an error code the status query does not throw; a path that cannot be examined counts as
    // no file.
    std::error_code ignored;
    // An empty asset counts as missing.
    return fs::is_regular_file(file, ignored) &&
           (directory != TargetDirectory::StreamingAssets || !fs::is_empty(file, ignored));
}

bool DirectoryExists(std::string_view path, TargetDirectory directory) {
    std::error_code ignored;
    return fs::is_directory(GetGlobalPathToFile(path, directory), ignored);
}

std::optional<std::string> ReadBinaryFile(std::string_view path, TargetDirectory directory) {
    if (!FileExists(path, directory)) return {};
    // Opened at its end, so that tellg gives the size. If the open fails, tellg gives -1, the
    // buffer gets size 0, and the read below fails on the bad stream and returns nothing. An empty
    // file outside StreamingAssets gives an empty string, not an empty optional.
    std::ifstream file(GetGlobalPathToFile(path, directory), std::ios::binary | std::ios::ate);
    std::string bytes(std::max<std::streamoff>(file.tellg(), 0), '\0');
    if (!file.seekg(0).read(bytes.data(), std::ssize(bytes))) return {};
    return bytes;
}

std::optional<std::string> ReadTextFile(std::string_view path, TargetDirectory directory) {
    std::optional<std::string> text = ReadBinaryFile(path, directory);
    // The mark U+FEFF takes three bytes in UTF-8, hence the 3.
    if (text && text->starts_with("\uFEFF")) text->erase(0, 3);
    return text;
}

bool WriteBinaryFile(std::string_view path, std::string_view bytes, TargetDirectory directory) {
    return IsWritable(directory, CannotWrite) && Replace(GetGlobalPathToFile(path, directory), bytes);
}

Task<bool> WriteBinaryFileAsync(std::string_view path, std::string bytes, TargetDirectory directory) {
    // A refusal is logged on the calling thread and comes back as a finished task; no worker is
    // involved.
    if (!IsWritable(directory, CannotWrite)) return Task<bool>::FromResult(false);
    return RunOnWorker(
        [file = GetGlobalPathToFile(path, directory), bytes = std::move(bytes)] { return Replace(file, bytes); });
}

bool CreateDirectory(std::string_view path, TargetDirectory directory) {
    return Modify(path, directory, [](const fs::path& folder) { fs::create_directories(folder); });
}

bool DeleteFile(std::string_view path, TargetDirectory directory) {
    // fs::remove also takes an empty directory, but fails on one with content.
    return Modify(path, directory, [](const fs::path& file) { fs::remove(file); });
}

bool DeleteDirectory(std::string_view path, TargetDirectory directory) {
    return Modify(path, directory, [](const fs::path& folder) { fs::remove_all(folder); });
}

bool MoveFile(std::string_view oldPath, std::string_view newPath, TargetDirectory directory) {
    // Writability is asked first, so a refused directory is logged once and its files are not
    // looked at. A missing source gives false without a log line.
    if (!IsWritable(directory, CannotModify) || !FileExists(oldPath, directory)) return false;
    // Needed because fs::rename replaces an existing file.
    if (FileExists(newPath, directory)) {
        Log::Error("Cannot move file to the occupied path.");
        return false;
    }
    return Modify(newPath, directory, [&](const fs::path& target) {
        CreateParentOf(target);
        fs::rename(GetGlobalPathToFile(oldPath, directory), target);
    });
}

}  // namespace Helvanta::Utility::FileUtility
