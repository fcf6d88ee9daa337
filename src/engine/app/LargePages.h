#pragma once

#include <optional>
#include <string>
#include <string_view>

// Puts the heap on 2 MB pages where the system leaves that to each program. A frame reads a little of thousands of
// objects spread over tens of megabytes; on 4 KB pages most of those reads first miss the cache of address
// translations, which costs far more than the reading, and most of all on a virtual machine.
namespace LargePages {

// Starts this program again with the C library asked to put its heap on large pages, unless that is asked already
// (also when asked not to), the system gives them to every program anyway or to none, or the library cannot. Call it
// first in main, before a thread starts or a file opens. It returns only if the program goes on as it is.
void RelaunchForHeap(char** argv);

// The C library's settings to start again with, or none to go on as it is. `settings` is their variable now (none if
// unset), `systemChoice` the kernel's line on large pages ("always [madvise] never"), `libraryVersion` the C library's.
std::optional<std::string> SettingsToRelaunchWith(const char* settings, std::string_view systemChoice,
                                                  std::string_view libraryVersion);

}  // namespace LargePages
