#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/IconsSettings.h"

// The pictures and the colour of a reward. Any of the sprites may be missing.
struct RewardLook {
    // Nothing to show, for a missing entry.
    static RewardLook Of(const IconsSettings::ResourceIconEntry* entry);
    static Sprite IconOf(const IconsSettings& icons, ResourceType resource, IconType type);

    Sprite Portrait, Icon, Background, NormalFrame, StatsFrame;
    ::Color Color{0, 0, 0, 0};
};

// What a card, a button or a popup shows of a reward, or of something that a chest may hold.
class IRewardDisplayData {
public:
    using IconType = ::IconType;

    virtual ~IRewardDisplayData() = default;

    virtual std::string Name() const = 0;
    virtual std::string Quantity() const = 0;
    virtual bool HasQuantity() const = 0;
    virtual RewardLook Look() const = 0;
    virtual Sprite TryGetSpecificIcon(IconType) const { return Icon(); }

    Sprite Portrait() const { return Look().Portrait; }
    Sprite Icon() const { return Look().Icon; }
    Color GetColor() const { return Look().Color; }
    Sprite Background() const { return Look().Background; }
    Sprite NormalFrame() const { return Look().NormalFrame; }
    Sprite StatsFrame() const { return Look().StatsFrame; }
};

using RewardDisplayList = std::vector<std::shared_ptr<IRewardDisplayData>>;

// Manager cards, real or promised.
class IRewardWithRarity {
public:
    virtual ~IRewardWithRarity() = default;

    virtual ManagerRarity Rarity() const = 0;
    virtual int QuantityOfRarity() const = 0;
    virtual Color RarityColor() const = 0;
};

class IRewardWithLongName {
public:
    virtual ~IRewardWithLongName() = default;

    virtual std::string LongName() const = 0;
};

// A reward that a row of the season pass labels in its own way.
class ISeasonPassReward {
public:
    virtual ~ISeasonPassReward() = default;

    virtual std::string SeasonPassQuantityText() const = 0;
    virtual Color SeasonPassQuantityColor() const = 0;
};
