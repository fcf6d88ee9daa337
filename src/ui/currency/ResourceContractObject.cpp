/*
 * Flies one pooled icon and settles its contract on landing. InitObject sets contract, prefab,
 * sprite and position anew, as a pooled object may still carry those of an earlier flight. The
 * tween then drives the rest: it shows and moves the icon, and at its end plays the callback, pays
 * and recycles.
 */
#include "ui/currency/ResourceContractObject.h"

#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "framework/values/CurrencyContract.h"

namespace {

constexpr float FlightSeconds = 1;

Vector3 PointIn(Rect area) {
    const float x = Random::Range(area.x, area.Max().x);
    return {x, Random::Range(area.y, area.Max().y), 0};
}

}  // namespace

DESCRIBE(ResourceContractObject) { type.Base<Component>().Field("_iconImage", &ResourceContractObject::_iconImage); }

void ResourceContractObject::InitObject(Rect initPos, Rect endPos, std::shared_ptr<CurrencyContractBase> contract,
                                        Template<ResourceContractObject> prefab, const Sprite& icon, float delay,
                                        std::function<void()> onCompleted) {
    _contract = std::move(contract);
    _prefab = std::move(prefab);
    _iconImage->SetSprite(icon);
    // Hidden until the tween first calls fly, which shows and places it together, so it is not
    // seen waiting at an old position.
    Node().SetActive(false);

    const Vector3 start = PointIn(initPos);
    const auto fly = [this](Vector3 position) {
        Node().SetActive(true);
        Node().SetPosition(position);
    };
    Tweens::Value(*this, start, PointIn(endPos), FlightSeconds, fly)
        .SetDelay(delay)
        .SetEase(Ease::InOutCubic)
        .OnComplete([this, onCompleted = std::move(onCompleted)] {
            if (onCompleted) onCompleted();
            Pay();
            // Last, as the pool may hand the object to another flight from here on.
            ExtensionMethodsPoolManager::Recycle(this, _prefab);
        });
}

void ResourceContractObject::Pay() {
    // The field is emptied before the call, so a second Pay on this icon does nothing. Other icons
    // keep their own pointers to the same contract.
    if (const auto contract = std::exchange(_contract, nullptr)) contract->Dispose();
}
