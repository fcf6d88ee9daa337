#pragma once

#include "config/IconsSettings.h"
#include "economy/inventory/ItemCategory.h"
#include "economy/managers/ManagerConfig.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class Reward;

// One thing that a pass brings. Its texts are translated.
struct CarouselRewardEntry {
    REFLECTED_RECORD(CarouselRewardEntry);

    Sprite icon;
    std::string name;
    std::string description;
    int amount = 0;
    float scale = 1;
    // May be null.
    std::shared_ptr<Reward> rewardDisplayData;
};

struct CarouselRewards {
    std::vector<CarouselRewardEntry> rewards;
};

// What a pass window shows in its carousel or its list. This one has its entries from content, as text keys.
class CarouselParser : public Object {
    REFLECTED(CarouselParser);

    virtual CarouselRewards GetCarouselRewards() const;

private:
    std::vector<CarouselRewardEntry> _rewards;
};

// Fills its slots from the premium rewards of the running season. Without a season it has nothing to show.
class LurvanPremiumPassCarouselParser : public CarouselParser {
    REFLECTED(LurvanPremiumPassCarouselParser);

    struct LurvanPremiumPassCarouselParserEntry {
        REFLECTED_RECORD(LurvanPremiumPassCarouselParserEntry);

        bool Matches(const Reward& reward) const;

        ItemCategory category = ItemCategory::Research;
        std::string boxTypeId;
        ManagerRarity managerRarity = ManagerRarity::Common;
        bool overrideIcon = false;
        Sprite icon;
        bool overrideName = false;
        std::string name;
        float iconScale = 1;
        std::string description;
    };

    CarouselRewards GetCarouselRewards() const override;

private:
    CarouselRewardEntry MakeEntry(const LurvanPremiumPassCarouselParserEntry& slot,
                                  const std::shared_ptr<Reward>& reward, int amount) const;

    IconType _rewardIconType = IconType::Regular;
    std::vector<LurvanPremiumPassCarouselParserEntry> _parserEntries;
};
