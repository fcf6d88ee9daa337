#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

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
    Rect _targetBounds;
    int _quantity = 0;
    std::string _soundName;
    DisposableGroup _tweens;
};
