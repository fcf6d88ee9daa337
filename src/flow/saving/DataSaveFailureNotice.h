#pragma once

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

// Tells the player when the SDK's own data could not be written to disk, as the game's saves do: "could not save". It
// follows every data service that the core starts.
class DataSaveFailureNotice : public Object {
public:
    DataSaveFailureNotice();

private:
    void Attach();
    void Tell();

    Subscription _coreStarts;
    DisposableGroup _failures;
    double _toldAt = -1;
};
