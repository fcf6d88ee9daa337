#pragma once

#include <string>

#include "engine/core/async/Cancellation.h"
#include "engine/core/async/Task.h"
#include "sdk/ads/IAdUnitProvider.h"

namespace Helvanta::Advertisements::AdvertisementsExtensions {

// Asks the provider to load an ad and waits until it is ready (the provider), it fails, the token is cancelled or the
// configured time runs out (null). A provider whose Prepare throws fails the task with that exception.
Task<ProviderPtr> PrepareAsync(ProviderPtr provider, std::string placement, CancellationToken token);

// "(time=12.34s)": seconds since the start.
std::string TimeSinceStartup();

}  // namespace Helvanta::Advertisements::AdvertisementsExtensions
