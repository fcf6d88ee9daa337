#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

AtomicFile::AtomicFile(std::filesystem::path destination)
    : _destination(std::move(destination)),
      _draft(_destination.string() + ".draft-XXXXXX"),
      _descriptor(mkostemp(_draft.data(), O_CLOEXEC)) {
    Check(_descriptor >= 0);
}

AtomicFile::~AtomicFile() {
    close(_descriptor);
    if (!_draft.empty()) unlink(_draft.c_str());
}

void AtomicFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(_descriptor, bytes.data(), bytes.size());
        Check(written >= 0 || errno == EINTR);
        if (written > 0) bytes.remove_prefix(written);
    }
}

void AtomicFile::Commit() {
    Check(fsync(_descriptor) == 0);
    std::filesystem::rename(_draft, _destination);
    _draft.clear();
}

void AtomicFile::Check(bool succeeded) const {
    if (!succeeded) throw std::system_error(errno, std::generic_category(), _destination.string());
}
