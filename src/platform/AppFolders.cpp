/*
 * Resolves the app's writable folders and creates them on request, with a temporary one standing
 * in when the engine has no data folder.
 */
#include "platform/AppFolders.h"

#include <cstdlib>

#include "engine/core/Engine.h"

namespace {

struct ThrowawayFolder {
    ThrowawayFolder() {
        // mkdtemp replaces the X's in place, so the path is taken from the pattern only
        // afterwards.
        std::string pattern = std::filesystem::temp_directory_path() / "lurvan-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("Could not create " + pattern);
        path = pattern;
    }
    ~ThrowawayFolder() {
        // The overload with an error code keeps remove_all from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path path;
};

std::filesystem::path Created(std::filesystem::path folder) {
    // An existing folder is no error, so this can run on each call.
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

std::filesystem::path AppFolders::PersistentData() {
    const std::filesystem::path& folder = Engine::Options().dataFolder;
    return folder.empty() ? Engine::Get<ThrowawayFolder>().path : Created(folder);
}

std::filesystem::path AppFolders::TemporaryCache() { return Created(PersistentData() / "cache"); }
