#pragma once

#include "platform/playfab/PlayFabModels.h"

namespace PlayFab {

// A failure of the way there rather than the service's word on the request: no answer, one cut short, one that is no
// JSON, the service's own breakdown, or a login it no longer knows (it lost its database). A phone meets these every
// day; the game logs them as warnings and tries again later.
inline bool IsServiceTrouble(const PlayFabError& error) {
    return error.Error == PlayFabErrorCode::ConnectionError || error.Error == PlayFabErrorCode::JsonParseError ||
           error.Error == PlayFabErrorCode::InvalidSessionTicket ||
           (error.Error == PlayFabErrorCode::Unknown && (error.HttpCode == 0 || error.HttpCode >= 500));
}

}  // namespace PlayFab
