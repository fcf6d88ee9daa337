/*
 * Turns a reward's preview list into the numbers shown in a chest tooltip. A box type is first
 * looked up in the main company's settings, then its list is sorted by the kind of each entry into
 * totals, certain cards and possible cards. Numbers are kept as optional text: an absent one hides
 * its row, so adding to it is also what makes the row appear.
 */
#include "ui/tooltips/TooltipChest.h"

#include <charconv>

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "framework/settings/GameSettings.h"
#include "rewards/cards/CardRewardVisuals.h"
#include "rewards/chests/GatchaSettings.h"
#include "rewards/kinds/RandomResearchReward.h"
#include "ui/localization/Localize.h"
#include "ui/tooltips/TooltipObject.h"
#include "ui/window/UIWindowContainer.h"

namespace {

using Number = TooltipChestData::Number;

// Ties a rarity to its two numbers by member pointers, so that adding and removing share one
// table. A rarity missing from it is left out of the tooltip.
struct RarityRows {
    ManagerRarity rarity;
    Number TooltipChestData::* atLeast;
    Number TooltipChestData::* chanceFor;
};

constexpr RarityRows ListedRarities[] = {
    {ManagerRarity::Rare, &TooltipChestData::atLeastRareNumber, &TooltipChestData::chanceForRareNumber},
    {ManagerRarity::Epic, &TooltipChestData::atLeastEpicNumber, &TooltipChestData::chanceForEpicNumber},
    {ManagerRarity::Legendary, &TooltipChestData::atLeastLegendaryNumber, &TooltipChestData::chanceForLegendaryNumber}};

// The whole text must be a number that fits an int: "12" gives 12, while "12x", an empty text or
// one too large gives 0.
std::int64_t WholeNumber(const Number& text) {
    if (!text) return 0;
    int value = 0;
    const char* end = text->data() + text->size();
    return std::from_chars(text->data(), end, value).ptr == end ? value : 0;
}

// The chest's name as a title, as the language writes titles: every word capitalised in English, only the first in
// the others (Spanish writes "Cofre de madera", never "Cofre De Madera").
std::string TitleCase(std::string_view name) {
    std::string title(name);
    const bool everyWord = Localize::UsedLanguageString() == Localize::DefaultLanguageName;
    for (std::size_t i = 0; i < title.size(); ++i) {
        // Only the plain letters a to z change; an accented first letter stays as it is. "wooden
        // chest" becomes "Wooden Chest" in the default language and "Wooden chest" in another.
        if ((i == 0 || (everyWord && title[i - 1] == ' ')) && title[i] >= 'a' && title[i] <= 'z') title[i] += 'A' - 'a';
    }
    return title;
}

void AddChance(const ManagerCardChanceRewardVisuals& cards, TooltipChestData& data) {
    const auto rows = std::ranges::find(ListedRarities, cards.Rarity(), &RarityRows::rarity);
    if (rows == std::end(ListedRarities)) return;
    // A chance of 1 or more counts as certain. Entries of 2 and 3 cards at chance 1 make "5" in
    // the certain row; at chance 0.25 they make "5" in the possible row.
    Number& number = data.*(cards.Chance() < 1 ? rows->chanceFor : rows->atLeast);
    number = TooltipChestParser::Add(number, cards.Quantity());
}

}  // namespace

void TooltipChestParser::Parse(std::string_view boxTypeId, std::string_view rewardTypeName,
                               TooltipChestData& outputData) {
    const auto* settings = GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetMainCompanySettings();
    const Box* box = settings->Gatcha->GetRewardBox(boxTypeId);
    // An unknown box type gives an empty list, so the title is still set and no number is added.
    Parse(box ? box->TemplateDisplayData(AssemblyCompany::MainCompanyPrestigeLevelIndex()) : RewardDisplayList(),
          rewardTypeName, outputData);
    if (dynamic_cast<const CustomBox*>(box)) RemoveDuplicateChance(outputData);
}

void TooltipChestParser::Parse(const RewardDisplayList& content, std::string_view rewardTypeName,
                               TooltipChestData& outputData) {
    outputData.nameKey = TitleCase(rewardTypeName);
    for (const auto& item : content) {
        if (dynamic_cast<const TotalManagerCardsRewardVisuals*>(item.get())) {
            outputData.allManagersNumber = Add(outputData.allManagersNumber, item->Quantity());
        } else if (dynamic_cast<const RandomResearchPointsRewardVisuals*>(item.get())) {
            // Assigned, not added: of several such entries the last one counts.
            outputData.researchPointsNumber = item->Quantity();
        } else if (const auto* cards = dynamic_cast<const ManagerCardChanceRewardVisuals*>(item.get())) {
            AddChance(*cards, outputData);
        }
    }
}

// Each operand fits an int and the sum is 64 bits wide, so it cannot overflow. Two absent numbers
// give "0", which is present and would show its row.
std::string TooltipChestParser::Add(const Number& a, const Number& b) {
    return std::to_string(WholeNumber(a) + WholeNumber(b));
}

std::string TooltipChestParser::Add(const Number& a, int b) { return std::to_string(WholeNumber(a) + b); }

void TooltipChestParser::RemoveDuplicateChance(TooltipChestData& data) {
    for (const RarityRows& rows : ListedRarities) {
        // Presence decides, not the amount: with a certain "1" and a possible "3" for Epic, the
        // "3" goes.
        if (data.*rows.atLeast) (data.*rows.chanceFor).reset();
    }
}

TooltipChest::TooltipChest(TooltipChestData tooltipChestData, float time,
                           const Template<TooltipObjectChest>& tooltipPrefab)
    : PooledTooltip(time, Template<>(tooltipPrefab ? tooltipPrefab
                                                   : UIWindowContainer::Current().GetPrefab<TooltipObjectChest>())),
      data(std::move(tooltipChestData)) {}

// The cast is to a reference, so a prefab whose bubble is of another kind makes it throw.
void TooltipChest::Fill(TooltipObjectBase& bubble) const { dynamic_cast<TooltipObjectChest&>(bubble).SetData(data); }
