#pragma once

#include <string>

#include "engine/scene/Component.h"

// Pins the prop below it to a part of the figure below it.
class PropsHolder : public Component {
    REFLECTED(PropsHolder);

private:
    void Start() override;

    std::string _boneToAttach = "RightHand";
};
