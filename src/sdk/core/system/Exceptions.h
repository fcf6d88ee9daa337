#pragma once

#include <exception>

#include "engine/core/rx/Event.h"

namespace Helvanta {

class PropertyTree;

// The SDK's error policy: as configured, a misuse is either thrown or only reported. It is reported until Initialize.
class Exceptions {
public:
    // Follows the tree's "throwExceptions" leaf from now on; without one, errors are thrown.
    static void Initialize(const PropertyTree* diagnosticsConfig);
    static void Deinitialize();

    // May return, so the caller must be able to go on.
    template <class Error>
    static void Throw(Error error) {
        Raise(std::make_exception_ptr(std::move(error)));
    }
    // Hears of every error that was not thrown.
    static const Event<std::exception_ptr>& WouldThrow();

private:
    static void Raise(const std::exception_ptr& error);
};

}  // namespace Helvanta
