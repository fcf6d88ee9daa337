#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

class CurrencyContractBase;
class Image;
class Sprite;

// One flying currency icon. On landing it pays its contract, unless another has, and returns to its pool.
class ResourceContractObject : public Component {
    REFLECTED(ResourceContractObject);

    // From a random point of one screen rectangle to a random point of the other.
    void InitObject(Rect initPos, Rect endPos, std::shared_ptr<CurrencyContractBase> contract,
                    Template<ResourceContractObject> prefab, const Sprite& icon, float delay,
                    std::function<void()> onCompleted);
    // Without waiting for the landing.
    void Pay();

private:
    Ref<Image> _iconImage;

    std::shared_ptr<CurrencyContractBase> _contract;
    Template<ResourceContractObject> _prefab;
};
