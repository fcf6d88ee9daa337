#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"

// What a floater shows, and where in the world it starts.
struct FloaterEmission {
    Vector3 position;
    BigValue amount;
    bool highlighted = false;
};

class Text;

// A pooled "+amount" that rises from a sale or a delivery, and hands itself back when it is done.
class CurrencyFloater : public Component {
    REFLECTED(CurrencyFloater);

    virtual void Emit(const FloaterEmission& emission) = 0;
    // Ends it now.
    void Dispose();

    // Set by the emitter.
    std::function<void(CurrencyFloater&)> Recycle;

protected:
    // Places, words and colours it.
    void Show(const FloaterEmission& emission);

    float _maxOffset = 10;
    Ref<Text> _label;
    // Rises along its z axis.
    Ref<SceneObject> _labelTransform;
    Subscription _animation;
};
