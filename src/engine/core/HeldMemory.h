#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Subscription.h"

// Some holders keep a bounded number of things whose size varies, such as the latest lines of the log: once full they
// stay full, yet their bytes rise and fall with what they hold, and for a while after a launch they mostly rise. Each
// tells here what it takes now, so that whoever watches the heap over time can set those bytes aside and see only
// what grows without a bound.
namespace HeldMemory {

// Until the subscription ends, `count` tells the heap bytes that the holder takes now. On the main thread.
Subscription Report(std::string holder, std::function<std::size_t()> count);
// What each holder takes now, by its name; the bytes of holders of the same name are added up.
std::map<std::string, std::size_t> Holdings();

// What the text takes on the heap: nothing while it is short enough to be kept inside the string itself.
std::size_t HeapBytes(const std::string& text);

}  // namespace HeldMemory
