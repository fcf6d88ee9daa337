#pragma once

#include "config/dto/StoreDto.h"
#include "store/deals/CustomStoreItem.h"

class AssemblyCompany;
struct RemoteConfigDto;

// One kind of deal that a slot may draw.
struct CustomItemTemplate {
    int chance = 0;
    bool adRequired = false;
    CustomItemType itemType = CustomItemType::ManagerCard;
    ManagerRarity managerRarity = ManagerRarity::Common;
    BoxRarity boxRarity = BoxRarity::Wood;
};

struct CustomItemSlot {
    std::vector<CustomItemTemplate> templates;
};

// Draws a company's daily deals. The subclasses read their amounts and prices from differently shaped tables.
class ADailyDealsSettings : public Object {
    REFLECTED(ADailyDealsSettings);

    using Item = std::shared_ptr<CustomStoreItem>;

    const std::vector<CustomItemSlot>& Slots() const { return _slots; }
    virtual void LoadRemoteConfig(const RemoteConfigDto& remoteConfigDto) = 0;

    // One deal for each slot that has something to offer, and no manager twice.
    std::vector<Item> DrawItems(const AssemblyCompany& company) const;
    // Cards of a random manager of the template's rarity, for a video. Null when no such manager can use any.
    Item GetAdManagerCard(const CustomItemTemplate& item, const AssemblyCompany& company) const;

protected:
    struct Cost {
        RewardFeeType type = RewardFeeType::AdRequired;
        int price = 0;
    };

    // Of cards or of a currency; 0 where the tables have none.
    virtual int DrawAmount(const CustomItemTemplate& item, const AssemblyCompany& company) const = 0;
    virtual std::optional<Cost> DrawCardCost(ManagerRarity rarity, int cards) const = 0;
    virtual bool DrawChestCostsResearch(BoxRarity) const { return false; }

    std::vector<CustomItemSlot> _slots;

private:
    Item Draw(const CustomItemTemplate& item, const AssemblyCompany& company, const std::vector<Item>& taken) const;
    std::optional<Cost> DrawCost(const CustomItemTemplate& item, int amount, const AssemblyCompany& company) const;
};

class DailyDealsSettings : public ADailyDealsSettings {
    REFLECTED(DailyDealsSettings);

    void LoadRemoteConfig(const RemoteConfigDto& remoteConfigDto) override;

private:
    int DrawAmount(const CustomItemTemplate& item, const AssemblyCompany& company) const override;
    std::optional<Cost> DrawCardCost(ManagerRarity rarity, int cards) const override;
    bool DrawChestCostsResearch(BoxRarity rarity) const override;

    AdDropOptionsDto _adDrop;
    CardDrawOptionsDto _cardDraw;
};

class EventDailyDealsSettings : public ADailyDealsSettings {
    REFLECTED(EventDailyDealsSettings);

    void LoadRemoteConfig(const RemoteConfigDto& remoteConfigDto) override;

private:
    int DrawAmount(const CustomItemTemplate& item, const AssemblyCompany& company) const override;
    std::optional<Cost> DrawCardCost(ManagerRarity rarity, int cards) const override;

    EventCardAmountsDto _cardAmountDraw;
    EventCardCostsDto _costDraw;
    EventAdDrawsDto _adDraw;
};
