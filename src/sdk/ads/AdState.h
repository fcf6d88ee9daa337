#pragma once

#include <string>

#include "engine/core/reflection/Enum.h"
#include "engine/core/rx/Event.h"

namespace Helvanta::Advertisements {

// Where an ad unit or one of its providers stands.
enum class AdState {
    PreInitialization = 0,
    Preparing = 1,
    PrepareFailed = 2,
    Ready = 3,
    WillShow = 4,
    Showing = 5,
    ShowFailed = 6,
    Clicked = 7,
    Hidden = 8,
    Finished = 9,
    Default = 10,
};
DESCRIBE_ENUM(AdState, PreInitialization, Preparing, PrepareFailed, Ready, WillShow, Showing, ShowFailed, Clicked,
              Hidden, Finished, Default);

// Something with an ad state that announces its changes.
class IAdState {
public:
    virtual ~IAdState() = default;

    virtual AdState State() const = 0;
    virtual const Event<AdState>& StateChanged() const = 0;
};

}  // namespace Helvanta::Advertisements
