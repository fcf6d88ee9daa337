#pragma once

#include <string>

namespace Helvanta::UI {

// Told of each click on a button that carries a tracking id.
class IButtonWasClickedMethodHandler {
public:
    virtual ~IButtonWasClickedMethodHandler() = default;
    virtual void ButtonWasClicked(const std::string& trackingId) = 0;
};

}  // namespace Helvanta::UI
