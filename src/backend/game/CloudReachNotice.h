#pragma once

#include <memory>

#include "engine/core/Subscription.h"

namespace Helvanta::DataPoints {
class CachedDataPointDataProvider;
}  // namespace Helvanta::DataPoints

// Tells the player once, when an upload of progress first fails to reach the service, that the progress is kept on
// this device and goes up once the service is back. The retries that follow say nothing, and neither does the upload
// that gets through: the notice comes again only after the cloud has been reached once more. A game played offline
// by choice, or on a device without a network, hears nothing: the player knows.
class CloudReachNotice {
public:
    // Follows that copy's uploads from now on, in place of any copy before it.
    void Follow(Helvanta::DataPoints::CachedDataPointDataProvider& copy);
    void Stop();

private:
    void UploadMissed();

    bool _told = false;
    DisposableGroup _uploads;
};
