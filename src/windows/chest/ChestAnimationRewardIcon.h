#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/currency/AnimatedCurrencyContainer.h"

class Image;
class IRewardDisplayData;
class RectTransform;
class Text;

// The icons of one reward: they jump out of its card, and fly one by one to its counter.
class ChestAnimationRewardIcon : public Component {
    REFLECTED(ChestAnimationRewardIcon);

    void Reset();
    // The position and the target are on the screen.
    void SetData(std::shared_ptr<IRewardDisplayData> rewardData, Vector3 startPosition, Rect targetBounds,
                 std::string soundName, int quantity, bool doubled);
    void ShowAnimation();

private:
    void Launch(Image& icon, int place);
    void Arrive(int place) const;

    Ref<SceneObject> _glow;
    std::vector<Ref<Image>> _icons;
    Ref<RectTransform> _amount;
    Ref<Text> _amountText;

    std::shared_ptr<IRewardDisplayData> _rewardData;
    // Told as the icons set off: by the time they arrive the player may have left for another company, and a reward
    // that asks the company being played what it is finds none while the next one loads.
    std::optional<AnimatedCurrencyContainer::CurrencyType> _counter;
    Rect _targetBounds;
    int _quantity = 0;
    std::string _soundName;
    DisposableGroup _tweens;
};
