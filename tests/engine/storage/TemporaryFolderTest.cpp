#include <fstream>
#include <optional>

#include "engine/storage/TemporaryFolder.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

using TemporaryFolderTest = EngineFixture;

// TMPDIR is taken only when it names a folder; anything else falls back to the system's folder instead of failing.
TEST_F(TemporaryFolderTest, IsTmpdirOnlyWhenItIsAFolder) {
    const fs::path folder = Scratch() / "temporary";
    fs::create_directories(folder);
    std::ofstream(Scratch() / "a-file") << "not a folder";
    const struct {
        std::optional<std::string> tmpdir;
        fs::path expected;
    } cases[] = {
        {folder, folder},
        {std::nullopt, "/tmp"},
        {"", "/tmp"},
        {Scratch() / "missing", "/tmp"},
        {Scratch() / "a-file", "/tmp"},
    };
    for (const auto& [tmpdir, expected] : cases) {
        SetEnvironment("TMPDIR", tmpdir ? tmpdir->c_str() : nullptr);
        EXPECT_EQ(TemporaryFolder(), expected) << tmpdir.value_or("(unset)");
    }
}
