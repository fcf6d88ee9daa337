#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "sdk/effects/EffectData.h"

namespace Helvanta::Effects {

// The error of a record that is not of the effector's own kind.
void ReportWrongData(std::string_view dataName);

// A working part of an effect: it turns the eased progress of the effect into a change of its object. Effects make
// their effectors from their records; nobody places one by hand.
class Effector : public Component {
    REFLECTED(Effector);

    // False when the record is missing or of another kind; the effector then works with defaults.
    virtual bool AssignData(std::shared_ptr<Internal::EffectorData> data);
    void Process(const Curve& mainCurve, const Internal::EffectBehaviour& behaviour, bool transition);
    virtual void ProcessPlayForward(float t, bool transition) = 0;
    virtual void ProcessPlayReversed(float t, bool transition) = 0;
    // Back to the start pose.
    virtual void Reset() = 0;

protected:
    // Keeps a record of the effector's own kind as its typed data, or a default one.
    template <class Data>
    bool AssignTyped(const std::shared_ptr<Internal::EffectorData>& data, std::shared_ptr<Data>& typed,
                     std::string_view dataName);

    std::shared_ptr<Internal::EffectorData> internalData;
};

template <class Data>
bool Effector::AssignTyped(const std::shared_ptr<Internal::EffectorData>& data, std::shared_ptr<Data>& typed,
                           std::string_view dataName) {
    if (!Effector::AssignData(data)) {
        typed = std::make_shared<Data>();
        return false;
    }
    if ((typed = std::dynamic_pointer_cast<Data>(data))) return true;
    ReportWrongData(dataName);
    typed = std::make_shared<Data>();
    return false;
}

}  // namespace Helvanta::Effects
