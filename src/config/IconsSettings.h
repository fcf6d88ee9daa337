#pragma once

#include <string>
#include <vector>

#include "economy/managers/ManagerId.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "rewards/ResourceType.h"

// Which of a resource's pictures to show: a single piece, a pile or a heap.
enum class IconType { Regular, Medium, Large };
DESCRIBE_ENUM(IconType, Regular, Medium, Large);

// Which picture stands for each thing of a company: resources, manager bonuses, missions and time warps.
// Any of them may be no sprite at all.
class IconsSettings : public Object {
    REFLECTED(IconsSettings);

    struct ResourceIconEntry {
        REFLECTED_RECORD(ResourceIconEntry);

        bool IsManagerCard() const { return ResourceType == ::ResourceType::ManagerCard; }
        // Manager cards have neither a portrait nor larger icons.
        Sprite Portrait() const { return IsManagerCard() ? Sprite() : _portrait; }
        Sprite GetSpecificIcon(IconType type) const;

        ::ResourceType ResourceType = ::ResourceType::SoftCurrency;
        ManagerRarity Rarity = ManagerRarity::None;
        Sprite Icon, NormalFrame, StatsFrame, StatsFrame2, Background;
        ::Color Color;

    private:
        Sprite _portrait, _mediumIcon, _largeIcon;
    };

    struct BonusVisuals {
        REFLECTED_RECORD(BonusVisuals);
        Sprite Icon, BackgroundPattern;
    };

    struct TimeWarpVisuals {
        REFLECTED_RECORD(TimeWarpVisuals);

        // Despite its name it counts in minutes, like the range; both ends belong to it.
        bool IsValidForHours(float warpMinutes) const;

        Vector2 timeRangeMinutes;
        Sprite Portrait, Icon, Frame, Background;
        ::Color Color;
    };

    // These log an error and give nothing when there is no entry.
    const ResourceIconEntry* GetResourceIconEntry(ResourceType type) const;
    const ResourceIconEntry* GetResourceIconEntry(ManagerRarity rarity) const;
    std::string GetResourceTypeFontMaterial(ResourceType type) const;
    // In the size that missions use.
    Sprite GetResourceIcon(ResourceType type) const;

    // Of the first entry that has all of the bonuses. Throws if none has.
    const BonusVisuals& GetManagerBonusVisuals(ManagerBonusType type) const;
    const TimeWarpVisuals* GetTimeWarp(float warpMinutes) const;

    // For an element of the current company.
    Sprite GetAssemblyElementIcon(const AssemblyElementId& id) const;
    Sprite GetGlobalManagerIcon() const { return _globalManagerIcon; }
    Sprite GetTrainIcon() const { return _trainIcon; }
    Sprite GetCraneIcon() const { return _craneIcon; }

    Sprite GetFactoryMissionIcon() const { return _factoryMissionIcon; }
    Sprite GetFactoryMissionIcon(int factory) const;
    Sprite GetProductionTypeCategoryMissionIcon(int category) const;
    Sprite GetProductionTypeCategoryMissionIconInactive(int category) const;
    Sprite GetProductionTypeCategoryMissionIconBackground(int category) const;

    Sprite GetTrainMissionIcon() const { return _trainMissionIcon; }
    Sprite GetCraneMissionIcon() const { return _craneMissionIcon; }
    Sprite GetManagerMissionIcon() const { return _managerMissionIcon; }
    Sprite GetChestMissionIcon() const { return _chestMissionIcon; }
    Sprite GetDroneMissionIcon() const { return _droneMissionIcon; }
    Sprite GetWorldMissionIcon() const { return _worldIcon; }
    Sprite GetUpgradeMissionIcon() const { return _upArrowMissionIcon; }
    Sprite GetTimeWarpIcon() const { return _timeWarpMissionIcon; }

    // Checks for content: that a name has a picture, and that each kind of bonus has an entry of its own.
    static bool ValidateSprite(std::string_view name) { return static_cast<bool>(Sprite::Find(name)); }
    bool ValidateManagerBonuses() const;

private:
    struct ManagerBonusEntry {
        REFLECTED_RECORD(ManagerBonusEntry);
        ManagerBonusType bonusType = ManagerBonusType::ProductionBoost;
        BonusVisuals bonusVisuals;
    };

    struct ProductionTypeIcon {
        REFLECTED_RECORD(ProductionTypeIcon);
        // The flag of a production category.
        int factory = 0;
        Sprite icon;
    };

    struct ResourceFontMaterial {
        REFLECTED_RECORD(ResourceFontMaterial);
        ResourceType resourceType = ResourceType::SoftCurrency;
        std::string fontMaterial;
    };

    static Sprite IconOf(const std::vector<ProductionTypeIcon>& icons, int factory);

    std::vector<ResourceIconEntry> _resourcesIcons;
    std::vector<ResourceFontMaterial> _resourceTypeFontMaterials;
    IconType _resourceIconForMissions = IconType::Regular;
    std::vector<ManagerBonusEntry> _managerBonusesVisuals;
    std::vector<TimeWarpVisuals> _timeWarps;
    Sprite _trainIcon, _craneIcon, _globalManagerIcon;

    std::vector<ProductionTypeIcon> _factoryMissionIcons, _productionTypeCategoryMissionIcon,
        _productionTypeCategoryMissionIconLocked, _productionTypeCategoryMissionIconBackground;
    Sprite _factoryMissionIcon, _trainMissionIcon, _craneMissionIcon, _managerMissionIcon, _chestMissionIcon,
        _droneMissionIcon, _worldIcon, _upArrowMissionIcon, _timeWarpMissionIcon;
};
