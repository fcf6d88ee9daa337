#pragma once

#include <filesystem>

#include "framework/systems/GameSystem.h"

// A copy of the save's cloud keys, one small file per key in the folder "backup" of the persistent data folder, read
// from the cloud container. A new backup is written beside the last one and takes its place only when it is whole, so
// a failed backup leaves the last good one and its flag as they were.
class SaveBackupSystem : public GameSystem {
    REFLECTED(SaveBackupSystem);

    void AwakeSystem() override;

    // Whether a whole backup has been written.
    bool HasBackup() const;
    // Throws when the backup could not be written; the last good one is then kept.
    void SaveData();
    // Puts the backup into the local store and the cloud copy. A damaged file throws, and nothing is kept or sent.
    void LoadData();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
