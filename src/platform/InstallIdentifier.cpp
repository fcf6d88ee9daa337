/*
 * Gives out one random id per file name, looked up first in the engine's map, then on disk, and
 * made and written only when both fail.
 */
#include "platform/InstallIdentifier.h"

#include <fstream>
#include <map>
#include <random>

#include "engine/core/Engine.h"

namespace {

namespace fs = std::filesystem;

// 32 hex digits and 4 dashes.
constexpr std::size_t IdLength = 36;

struct Known {
    std::map<std::string, std::string> ids;
};

std::string MakeId() {
    std::random_device entropy;
    std::uniform_int_distribution<unsigned> hex(0, 15);
    std::string id;
    for (const int length : {8, 4, 4, 4, 12}) {
        if (!id.empty()) id += '-';
        for (int i = 0; i < length; ++i) id += "0123456789abcdef"[hex(entropy)];
    }
    return id;
}

}  // namespace

std::string InstallIdentifier::Read(const std::string& file) {
    // A reference into the map: whatever is read or made below is remembered at once.
    std::string& id = Engine::Get<Known>().ids[file];
    if (!id.empty()) return id;
    const fs::path& folder = Engine::Options().dataFolder;
    const fs::path path = folder.empty() ? fs::path() : folder / file;
    if (!path.empty()) std::ifstream(path) >> id;
    // A missing file leaves the id empty, so it fails this test too.
    if (id.size() == IdLength) return id;
    id = MakeId();
    if (!path.empty()) std::ofstream(path) << id << '\n';
    return id;
}
