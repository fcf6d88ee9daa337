/*
 * Checks TMPDIR with stat and access, falling back to P_tmpdir when it is unset, empty, unusable
 * or withheld from setuid processes.
 */
#include "engine/storage/TemporaryFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

std::filesystem::path TemporaryFolder() {
    const char* named = secure_getenv("TMPDIR");
    struct stat status{};
    if (named && *named && ::stat(named, &status) == 0 && S_ISDIR(status.st_mode) && ::access(named, W_OK | X_OK) == 0)
        return named;
    return P_tmpdir;
}
