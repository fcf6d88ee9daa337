#pragma once

#include <atomic>
#include <stop_token>

#include "engine/net/Http.h"

// The blocking half of Http::Send.
namespace HttpTransfer {

bool IsHttpUrl(const std::string& url);
// Returns promptly once a stop is requested.
HttpResponse Run(const HttpRequest& request, const std::stop_token& stop, std::atomic<float>& progress);

}  // namespace HttpTransfer
