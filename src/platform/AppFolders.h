#pragma once

#include <filesystem>

// Where the app may write. Both folders exist once they have been asked for.
namespace AppFolders {

// The engine's data folder; for an engine without one, a folder that is removed with it.
std::filesystem::path PersistentData();
// For files that may be lost at any time.
std::filesystem::path TemporaryCache();

}  // namespace AppFolders
