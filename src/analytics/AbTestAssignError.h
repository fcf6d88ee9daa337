#pragma once

#include <string>
#include <string_view>

#include "framework/events/GameEvent.h"

namespace Analytics {

// A test that could not be given to the player, as the A/B tests tell it.
struct AbTestAssignError : GameEvent {
    static constexpr std::string_view OLD_USER = "old_user";
    static constexpr std::string_view FORCED_TESTS = "forced_tests";

    std::string assign_error_value;
    // The test's number in the A/B tests' list.
    int test_id = 0;
};

}  // namespace Analytics
