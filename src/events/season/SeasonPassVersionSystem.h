#pragma once

#include <string>

#include "config/variants/AVariant.h"
#include "config/variants/VariantHolder.h"
#include "engine/core/reflection/Enum.h"

enum class SeasonPassOfferVersion { Old = 0, Carousel = 1 };
DESCRIBE_ENUM(SeasonPassOfferVersion, Old, Carousel);

// Which version of the premium pass's purchase window is in force.
class SeasonPassVersionSystem : public VariantHolder<SeasonPassOfferVersion> {
    REFLECTED(SeasonPassVersionSystem);

    SeasonPassOfferVersion DefaultMode() const override { return SeasonPassOfferVersion::Carousel; }
    std::string CurrentSeasonPassWindowName() const;
    // Refreshes the store, but does not raise OnModeSwitch.
    void SwitchSeasonPassVersion(SeasonPassOfferVersion version);

protected:
    void ApplyMode(SeasonPassOfferVersion version) override { SwitchSeasonPassVersion(version); }
};

// A piece of the premium pass's offer that belongs to one of its versions.
class SeasonPassVariant : public AVariant<SeasonPassOfferVersion> {
    REFLECTED(SeasonPassVariant);

    SeasonPassOfferVersion CurrentVariant() const override;

protected:
    void AwakeVariant() override;
};
