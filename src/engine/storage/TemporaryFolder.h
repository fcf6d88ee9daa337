#pragma once

#include <filesystem>

// The folder for files that go with the process: TMPDIR when it names a folder that can be written in, otherwise the
// system's own, as the C library's temporary files do. Unlike std::filesystem::temp_directory_path it never throws,
// so a TMPDIR that is gone or mistyped costs nothing that writes there.
std::filesystem::path TemporaryFolder();
