#include "sdk/core/system/ApplicationPaths.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/storage/TemporaryFolder.h"

namespace Helvanta {

ApplicationPaths::ApplicationPaths()
    : _dataPath(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path()),
      _persistentDataPath(Engine::Options().dataFolder),
      _isTemporary(_persistentDataPath.empty()) {
    if (!_isTemporary) return;
    std::string name = TemporaryFolder() / "lurvan-data-XXXXXX";
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    _persistentDataPath = name;
}

ApplicationPaths::~ApplicationPaths() {
    std::error_code ignored;
    if (_isTemporary) std::filesystem::remove_all(_persistentDataPath, ignored);
}

}  // namespace Helvanta
