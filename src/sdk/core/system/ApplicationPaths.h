#pragma once

#include <filesystem>

namespace Helvanta {

// Where the application's files lie: Engine::Get<ApplicationPaths>().
// An engine that keeps its save in memory gets a temporary data folder, which goes with it.
class ApplicationPaths {
public:
    ApplicationPaths();
    ApplicationPaths(const ApplicationPaths&) = delete;
    ~ApplicationPaths();

    // The installed game.
    const std::filesystem::path& DataPath() const { return _dataPath; }
    std::filesystem::path StreamingAssetsPath() const { return _dataPath / "content"; }
    const std::filesystem::path& PersistentDataPath() const { return _persistentDataPath; }
    std::filesystem::path TemporaryCachePath() const { return _persistentDataPath / "cache"; }

private:
    std::filesystem::path _dataPath;
    std::filesystem::path _persistentDataPath;
    bool _isTemporary;
};

}  // namespace Helvanta
