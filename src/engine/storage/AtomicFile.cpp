/*
 * Bytes go to a uniquely named draft in the destination's own folder, so that the final rename
 * stays within one file system and replaces the old file in one step. Write may be called
 * repeatedly before Commit. The destructor unlinks a draft that was not renamed, and RemoveDrafts
 * finds leftovers by the same name pattern.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace {

constexpr std::string_view DraftMark = ".draft-";
// What mkostemp puts in the place of the Xs.
constexpr std::size_t DraftSuffixLength = 6;

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path destination)
    : _destination(std::move(destination)),
      _draft(_destination.string() + std::string(DraftMark) + std::string(DraftSuffixLength, 'X')),
      _descriptor(mkostemp(_draft.data(), O_CLOEXEC)) {
    // On a throw here the destructor does not run, and there is neither a descriptor nor a draft
    // to clean up.
    Check(_descriptor >= 0);
}

AtomicFile::~AtomicFile() {
    close(_descriptor);
    if (!_draft.empty()) unlink(_draft.c_str());
}

void AtomicFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(_descriptor, bytes.data(), bytes.size());
        // A signal may interrupt the call before it writes anything; the same bytes are then tried
        // again. After a partial write, say 300 of 1000 bytes, the loop goes on with the other
        // 700.
        Check(written >= 0 || errno == EINTR);
        if (written > 0) bytes.remove_prefix(written);
    }
}

void AtomicFile::Commit() {
    // Synced before the rename, so that the destination's name does not come to stand for contents
    // that a power cut could still lose.
    Check(fsync(_descriptor) == 0);
    std::filesystem::rename(_draft, _destination);
    // An empty name tells the destructor that nothing is left to unlink; if the rename throws, the
    // name stays and the draft goes.
    _draft.clear();
}

void AtomicFile::RemoveDrafts(const std::filesystem::path& destination) {
    const std::string prefix = destination.filename().string() + std::string(DraftMark);
    // A folder that cannot be read has no drafts to remove, and a start must not fail over one.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(destination.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code ignored;
        // For "save.db" the prefix has 14 characters, so only names of exactly 20 match.
        if (name.size() == prefix.size() + DraftSuffixLength && name.starts_with(prefix) &&
            entry->is_regular_file(ignored))
            std::filesystem::remove(entry->path(), ignored);
    }
}

void AtomicFile::Check(bool succeeded) const {
    if (!succeeded) throw std::system_error(errno, std::generic_category(), _destination.string());
}
