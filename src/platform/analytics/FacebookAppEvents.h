#pragma once

#include <string_view>

// Stands in for the social network's app events on a phone: each goes to the journal under the outlet "facebook".
// Engine::Get<FacebookAppEvents>().
class FacebookAppEvents {
public:
    void LogAppEvent(std::string_view name);
};
