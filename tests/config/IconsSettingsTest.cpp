/*
 * Covers the icon lookups from two sides. The shipped icons of the main company must give a valid
 * sprite for the values asked for, gathered in one list and checked by name at the end. A small
 * hand-written document then shows what the lookups answer when an entry is partly filled or
 * absent.
 */
#include "config/IconsSettings.h"
#include "engine/core/Content.h"
#include "engine/core/reflection/JsonMapping.h"
#include "engine/text/FontLibrary.h"
#include "support/SystemsFixture.h"

namespace {

using IconsSettingsTest = SystemsFixture;

TEST_F(IconsSettingsTest, TheMainCompanyHasAPictureForEverything) {
    const auto icons = Content::Load<IconsSettings>("companies/MainComp/Icons");
    std::vector<Sprite> sprites{icons->GetTrainIcon(),         icons->GetCraneIcon(),
                                icons->GetGlobalManagerIcon(), icons->GetFactoryMissionIcon(),
                                icons->GetChestMissionIcon(),  icons->GetWorldMissionIcon()};
    // Going through the whole enum means that a resource type added later also needs a full entry
    // in the shipped file, with its frame, background and font material.
    for (const ResourceType type : Enum::Values<ResourceType>()) {
        const auto& entry = *icons->GetResourceIconEntry(type);
        sprites.insert(sprites.end(), {entry.Icon, entry.GetSpecificIcon(IconType::Medium),
                                       entry.GetSpecificIcon(IconType::Large), entry.NormalFrame, entry.Background});
        EXPECT_TRUE(Engine::Get<FontLibrary>().FindMaterial(icons->GetResourceTypeFontMaterial(type)));
    }
    for (const ManagerRarity rarity : Enum::Values<ManagerRarity>())
        sprites.push_back(icons->GetResourceIconEntry(rarity)->Icon);
    for (const ManagerBonusType bonus : Enum::Values<ManagerBonusType>())
        sprites.push_back(icons->GetManagerBonusVisuals(bonus).Icon);
    for (const int category : {2, 4, 8, 16, 32})
        sprites.push_back(icons->GetProductionTypeCategoryMissionIcon(category));
    for (const float minutes : {1, 240, 10080}) sprites.push_back(icons->GetTimeWarp(minutes)->Portrait);

    for (const Sprite& sprite : sprites) EXPECT_TRUE(IconsSettings::ValidateSprite(sprite.Name())) << sprite.Name();
    EXPECT_TRUE(icons->ValidateManagerBonuses());
}

TEST_F(IconsSettingsTest, LookupsFallBackOrSayWhatIsMissing) {
    IconsSettings icons;
    FromJsonText(R"({
        "resourceIconForMissions": "Large",
        "resourcesIcons": [
            {"resourceType": "HardCurrency", "icon": "gold"},
            {"resourceType": "ManagerCard", "rarity": "Rare", "icon": "card_rare", "largeIcon": "star", "portrait": "star"}],
        "managerBonusesVisuals": [{"bonusType": "Capacity|Discount", "bonusVisuals": {"icon": "bolt"}}],
        "timeWarps": [{"timeRangeMinutes": "0 120"}, {"timeRangeMinutes": "121 480", "icon": "clock"}]})",
                 icons);

    EXPECT_EQ(icons.GetResourceIcon(ResourceType::HardCurrency).Name(), "gold");
    EXPECT_EQ(icons.GetResourceIcon(ResourceType::ManagerCard).Name(), "card_rare");
    EXPECT_FALSE(icons.GetResourceIconEntry(ManagerRarity::Rare)->Portrait());
    // The entry serves both bonuses joined by the bar, so Discount finds bolt. LoadingSpeed has no
    // entry, and this lookup throws rather than returning something empty.
    EXPECT_EQ(icons.GetManagerBonusVisuals(ManagerBonusType::Discount).Icon.Name(), "bolt");
    EXPECT_THROW(icons.GetManagerBonusVisuals(ManagerBonusType::LoadingSpeed), std::out_of_range);
    // The upper end belongs to a range: 480 still falls in 121 to 480, while 600 lies past the
    // last range and gives an empty result.
    EXPECT_EQ(icons.GetTimeWarp(480)->Icon.Name(), "clock");
    EXPECT_FALSE(icons.GetTimeWarp(600));

    // Both lookups of a type without an entry come back empty, yet the log holds exactly one error
    // for the pair.
    EXPECT_FALSE(icons.GetResourceIcon(ResourceType::Medals));
    EXPECT_FALSE(icons.GetResourceIconEntry(ResourceType::Medals));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Missing icon data in IconSetting Medals")));
}

}  // namespace
