/*
 * Counts a player's statistic towards a target, as a big number, an int or a float. The shared
 * base reads which statistic, container and key to follow and derives label, icon and destination
 * from them; the template adds the count, its target and its saving. On initializing, the count
 * may start from the statistic's total, after which changes are added as they are announced. The
 * derived classes then adjust spending and upgrade objectives to what the company still has to
 * offer, so those must run after the template's step.
 */
#include "rewards/objectives/kinds/CollectionObjective.h"

#include <algorithm>
#include <limits>

#include "config/IconsSettings.h"
#include "config/dto/MissionDto.h"
#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/calculators/UpgradableExtensions.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/stats/PlayerStats.h"
#include "engine/core/NumberFormat.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "save/SavedJson.h"
#include "ui/localization/Localize.h"
#include "ui/messages/GoTo.h"
#include "windows/store/StoreCommands.h"

namespace {

using Key = CollectedValueType;

constexpr int LargestInt = std::numeric_limits<int>::max();

std::string TextOf(BigValue value) { return value.ToString(); }
std::string TextOf(int value) { return NumberFormat::Format(value); }
std::string TextOf(float value) { return NumberFormat::Format(value); }

// Keeps a 64-bit sum within the range of an int: 2147483647 plus 5 stays 2147483647 instead of
// wrapping to a negative count.
int ToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, -LargestInt, LargestInt)); }

ProductionTypeEnum ProductNamed(const std::string& name) {
    // A name that is no product gives the enum's zero value.
    return Enum::Parse<ProductionTypeEnum>(name).value_or(ProductionTypeEnum());
}

// What can be upgraded at the company's rank, bought or not.
std::vector<AssemblyElement*> ElementsWithinReach(const AssemblyCompany& company) {
    std::vector<AssemblyElement*> elements;
    for (const auto& site : company.AssemblySites()) {
        // Nothing in a locked site can be upgraded, so the whole site is skipped.
        if (!site->Unlocked()) continue;
        std::ranges::copy_if(site->GetElements(), std::back_inserter(elements), [&](const AssemblyElement* element) {
            const auto* line = dynamic_cast<const AssemblyLine*>(element);
            // At company rank 3 a line that unlocks at 3 is in and one that unlocks at 4 is out.
            // Elements that are not lines have no such rank and are always in.
            return !line || line->UnlockPrestige <= company.PrestigeLevel();
        });
    }
    return elements;
}

int LevelsLeft(const AssemblyElement& element) {
    return element.UpgradeCalculator().MaxLevel() - element.Level().Value();
}

Sprite IconOfType(AssemblyType type) {
    const IconsSettings& icons = ObjectiveTargets::Icons();
    // Only lines, trains and cranes are expected here; whatever is neither line nor train gets the
    // crane's icon.
    if (type == AssemblyType::Line) return icons.GetFactoryMissionIcon();
    return type == AssemblyType::Train ? icons.GetTrainMissionIcon() : icons.GetCraneMissionIcon();
}

}  // namespace

DESCRIBE(CollectionObjective) {
    type.Base<Objective>()
        .Field("_targetId", &CollectionObjective::_targetId)
        .Field("CollectionType", &CollectionObjective::CollectionType)
        .Field("Container", &CollectionObjective::Container)
        .Field("_internalKey", &CollectionObjective::_internalKey)
        .Field("InitialValueType", &CollectionObjective::InitialValueType);
}

DESCRIBE(BigValueCollectionObjective) {
    type.Base<CollectionObjective>().Field("TargetValue", &BigValueCollectionObjective::TargetValue);
}

DESCRIBE(IntValueCollectionObjective) {
    type.Base<CollectionObjective>().Field("TargetValue", &IntValueCollectionObjective::TargetValue);
}

DESCRIBE(FloatValueCollectionObjective) {
    type.Base<CollectionObjective>().Field("TargetValue", &FloatValueCollectionObjective::TargetValue);
}

// The description of the statistic decides which other columns of the row matter: an element, an
// element type or a product. Columns it does not call for are not read.
void CollectionObjective::LoadRemoteConfig(const std::string& company, const MissionDto& dto) {
    Objective::LoadRemoteConfig(company, dto);
    CollectionType = dto.CollectionKey;
    // The default container. The big number kind may replace it after this has run.
    Container = CollectedContainerType::Total;
    InitialValueType = dto.InitialValueType;

    const DescriptionAttribute statistic = DescriptionAttribute::Of(CollectionType);
    if (statistic.AdditionalDataSet) {
        // This statistic is about the levels of an element itself, so the scope in the row is
        // ignored.
        const ManagerScope scope = CollectionType == Key::UpgradeAssemblyId ? ManagerScope::Assembly : dto.Scope;
        _targetId = ObjectiveTargets::ElementOf(company, dto, scope);
    }
    // The key is the enum's name, which KeyedAssemblyType parses back.
    if (statistic.InternalDictionaryKeyType == InternalDictionaryTypeEnum::AssemblyType)
        _internalKey = Enum::Name(dto.ElementType);
    if (statistic.InternalDictionaryKeyType == InternalDictionaryTypeEnum::ProductionType)
        _internalKey =
            Enum::Name(ObjectiveTargets::ProductOf(company, dto, "Error while loading objective production type key"));
}

bool CollectionObjective::ValidateObjective() const {
    if (CollectionType == Key::Null) return false;
    // A statistic about one element is valid only if that element exists; others need no element.
    return !DescriptionAttribute::Of(CollectionType).AdditionalDataSet || _targetId.AssemblyIdExists();
}

const std::string& CollectionObjective::InternalKey() const {
    // Where the statistic is about one element, its key is the id as text. It is made on first use
    // and then kept, even though the method is const.
    if (_internalKey.empty() && DescriptionAttribute::Of(CollectionType).AdditionalDataSet)
        _internalKey = _targetId.ToString();
    return _internalKey;
}

AssemblyType CollectionObjective::KeyedAssemblyType() const {
    const std::optional<AssemblyType> type = Enum::Parse<AssemblyType>(InternalKey());
    // Only the types up to Crane can be an objective of this kind. Any other key, an empty one
    // included, throws.
    if (!type || *type > AssemblyType::Crane) throw std::out_of_range("assemblyType");
    return *type;
}

// Container and statistic must both match. A change without a key concerns all keys and is counted
// too.
bool CollectionObjective::Follows(const PlayerStatChangedEventData& change) const {
    return change.ContainerType == Container && change.ValueType == CollectionType &&
           (change.InternalKey.empty() || change.InternalKey == InternalKey());
}

bool CollectionObjective::IsEventCompanyObjective() const { return CollectionType == Key::CollectObjectivesEvent; }

std::string CollectionObjective::ProductionTypeString() const {
    // The product comes from the key if the statistic is kept by product, and otherwise from the
    // line that is the target.
    if (DescriptionAttribute::Of(CollectionType).InternalDictionaryKeyType ==
        InternalDictionaryTypeEnum::ProductionType)
        return _internalKey;
    return ObjectiveTargets::ProductionTypeString(_targetId);
}

std::string CollectionObjective::BuildLabel(Wording wording) const {
    // The text gets only the replacements that the statistic can fill, so the wording for a
    // statistic must not use others.
    TextReplacements entries{{"TARGET", TargetText()}};
    const DescriptionAttribute statistic = DescriptionAttribute::Of(CollectionType);
    if (statistic.AdditionalDataSet) entries["ELEMENTX"] = _targetId.GetLocalizedDesc();
    if (statistic.InternalDictionaryKeyType == InternalDictionaryTypeEnum::AssemblyType)
        entries["INTERNAL"] = Localize::Text(_internalKey);
    if (statistic.InternalDictionaryKeyType == InternalDictionaryTypeEnum::ProductionType)
        entries["VEHICLE"] = ObjectiveTargets::ProductName(ProductNamed(_internalKey));
    // The text key contains the statistic's name, so each new statistic needs a text of its own.
    return Localize::Text(TextKey("objective_collection_" + Enum::Name(CollectionType), wording), entries);
}

std::optional<MissionIcon> CollectionObjective::GetMissionIcon() const {
    const IconsSettings& icons = ObjectiveTargets::Icons();
    // The second picture of an icon, used for the upgrade objectives.
    const Sprite arrow = icons.GetUpgradeMissionIcon();
    // There is no default on purpose of the throw below: a statistic without a case has no icon
    // and must be given one here.
    switch (CollectionType) {
        case Key::Null: return std::nullopt;
        case Key::TrainTransported: return MissionIcon{icons.GetTrainMissionIcon()};
        case Key::CraneTransported: return MissionIcon{icons.GetCraneMissionIcon()};
        case Key::SpendResearchPoints:
        case Key::EarnResearchPoints: return MissionIcon{icons.GetResourceIcon(ResourceType::ResearchPoints)};
        case Key::SpendSoftCurrency:
        case Key::EarnSoftCurrency: return MissionIcon{icons.GetResourceIcon(ResourceType::SoftCurrency)};
        case Key::BuildProductionLines: return MissionIcon{icons.GetFactoryMissionIcon()};
        case Key::UpgradeManagers: return MissionIcon{icons.GetManagerMissionIcon(), arrow};
        // The key is an element type here, so this throws if it does not name a line, train or
        // crane.
        case Key::UpgradeAssemblyType: return MissionIcon{IconOfType(KeyedAssemblyType()), arrow};
        case Key::UpgradeAssemblyId: return MissionIcon{ObjectiveTargets::ElementIcon(_targetId), arrow};
        case Key::ProduceVehicles: return MissionIcon{ObjectiveTargets::ProductIcon(ProductNamed(_internalKey))};
        case Key::EarnResearchPointsFromId:
        case Key::EarnSoftCurrencyFromId:
        case Key::SellVehiclesForSoftCurrency: return MissionIcon{ObjectiveTargets::ElementIcon(_targetId)};
        case Key::GetManagerCards:
        case Key::CollectCardsFromDailyDeals:
        case Key::CollectCommonCards:
        case Key::CollectEpicCards:
        case Key::CollectRareCards:
        case Key::CollectLegendaryCards: return MissionIcon{icons.GetManagerMissionIcon()};
        case Key::CollectDrones:
        case Key::CollectCashFromDrones:
        case Key::CollectResearchFromDrones:
        case Key::CollectManagerCardsFromDrones:
        case Key::CollectNumDronesWithCash:
        case Key::CollectNumDronesWithResearch:
        case Key::CollectNumDronesWithCards: return MissionIcon{icons.GetDroneMissionIcon()};
        case Key::CollectFreeChest:
        case Key::CollectChests:
        case Key::CollectFreeGifts: return MissionIcon{icons.GetChestMissionIcon()};
        case Key::CollectObjectivesMain:
        case Key::CollectObjectivesEvent: return MissionIcon{icons.GetWorldMissionIcon()};
        case Key::UseTimeWarp: return MissionIcon{icons.GetTimeWarpIcon()};
    }
    throw std::out_of_range("CollectionType");
}

std::unique_ptr<IGoTo> CollectionObjective::GoTo() const {
    switch (CollectionType) {
        case Key::EarnResearchPoints: return std::make_unique<GoToStoreSection>(StoreSectionType::ResearchCurrency);
        case Key::GetManagerCards:
        case Key::CollectFreeChest:
        case Key::CollectChests:
        case Key::CollectCommonCards:
        case Key::CollectEpicCards:
        case Key::CollectRareCards:
        case Key::CollectLegendaryCards: return std::make_unique<GoToStoreSection>(StoreSectionType::Boxes);
        case Key::CollectCardsFromDailyDeals: return std::make_unique<GoToStoreSection>(StoreSectionType::CustomOffer);
        case Key::UseTimeWarp: return std::make_unique<GoToStoreSection>(StoreSectionType::TimeWarps);
        case Key::CollectFreeGifts: return std::make_unique<GoToFreeGifts>();
        // Everything that is not obtained in the store or as a gift is done on the main screen.
        default: return std::make_unique<GoToMainScreen>();
    }
}

template <class T>
void CollectionObjectiveBase<T>::LoadRemoteConfig(const std::string& company, const MissionDto& dto) {
    // An int target loses its fraction and is held within range: 2.9 becomes 2, and 0.5 becomes 0,
    // which ValidateObjective then rejects.
    if constexpr (std::is_same_v<T, int>)
        TargetValue = ObjectiveTargets::WholeTarget(dto.TargetValue);
    else
        TargetValue = static_cast<T>(dto.TargetValue);
    CollectionObjective::LoadRemoteConfig(company, dto);
}

template <class T>
bool CollectionObjectiveBase<T>::ValidateObjective() const {
    // A target of zero or less is refused, as it would be met from the start.
    return CollectionObjective::ValidateObjective() && TargetValue > T();
}

template <class T>
void CollectionObjectiveBase<T>::InitializeInternal() {
    // Applies only to a fresh count, so that a restored one is not overwritten. With 30 chests
    // already in the statistics, Zero starts the count at 30 and ValueOnObjectiveStart at 0.
    const bool startsFromTotal =
        !_valueDeserialized && _currentValue == T() && InitialValueType == CollectionInitialValueType::Zero;
    // The count over all companies is taken from the statistics every time, even over a restored
    // count.
    if (startsFromTotal || Container == CollectedContainerType::AllCompanies) _currentValue = GetValueFromPlayerStats();
    // Following begins after the total has been read, and from then on the count grows by the
    // changes alone. The handler uses this objective, so the subscription is kept in _disposables.
    _disposables += GameSettings::GetSetting<PlayerStats>()->Follow(
        CollectionType, Container, [this](const PlayerStatChangedEventData& change) { Count(change); });
}

template <class T>
T CollectionObjectiveBase<T>::GetValueFromPlayerStats() const {
    const auto stats = GameSettings::GetSetting<PlayerStats>();
    // Chosen at compile time, since each type of value has its own getter in the statistics.
    if constexpr (std::is_same_v<T, BigValue>)
        return stats->GetBigValue(CollectionType, Container, InternalKey());
    else if constexpr (std::is_same_v<T, int>)
        return stats->GetIntValue(CollectionType, Container, InternalKey());
    else
        return stats->GetFloatValue(CollectionType, Container, InternalKey());
}

// No statistic changes by a float, so that kind has nothing to count.
template <class T>
void CollectionObjectiveBase<T>::Count(const PlayerStatChangedEventData& change) {
    // The subscription already names statistic and container, but not the key, so changes for
    // other elements or products are turned away here.
    if (!Follows(change)) return;
    if constexpr (std::is_same_v<T, BigValue>) {
        // A change carries either a big amount or an int; one of the other sort is ignored.
        if (change.IsBigValue()) _currentValue += change.BigAmount;
    } else if constexpr (std::is_same_v<T, int>) {
        // Added in 64 bits first, because two ints could overflow before ToInt gets to limit them.
        if (!change.IsBigValue()) _currentValue = ToInt(std::int64_t{_currentValue} + change.IntValue);
    }
}

template <class T>
void CollectionObjectiveBase<T>::CapAt(T stillToGain) {
    // Sets the count so that what is left is just enough. With a target of 10 and 4 levels left it
    // becomes 6; with none left it equals the target; with 10 or more left it is not touched.
    if (stillToGain < TargetValue) _currentValue = TargetValue - stillToGain;
}

template <class T>
std::string CollectionObjectiveBase<T>::SerializeAdditionalData() const {
    // A count that was read but not yet initialized is written back as well, or saving in between
    // would lose it.
    return Initialized() || _valueRead ? SavedJson::Write(_currentValue) : std::string();
}

template <class T>
void CollectionObjectiveBase<T>::DeserializeAdditionalData(const std::string& jsonData) {
    _valueDeserialized = true;
    // Only a value that was really read replaces the count and is marked for writing back.
    if (T value{}; SavedJson::ReadIfAny(jsonData, value)) {
        _currentValue = value;
        _valueRead = true;
    }
}

template <class T>
std::string CollectionObjectiveBase<T>::TargetText() const {
    return TextOf(TargetValue);
}

template <class T>
std::string CollectionObjectiveBase<T>::ProgressToDisplay() const {
    return TextOf(_currentValue) + " / " + TextOf(TargetValue);
}

template <class T>
float CollectionObjectiveBase<T>::Progress() const {
    // Avoids dividing by zero while no target is set.
    if (TargetValue == T()) return 0;
    if constexpr (std::is_same_v<T, BigValue>)
        return BigValue::Percentage(_currentValue, TargetValue);
    else
        return static_cast<float>(_currentValue) / static_cast<float>(TargetValue);
}

// The template's methods are defined in this file, so other files can link only to the types
// instantiated here. A further type of value needs its own line.
template class CollectionObjectiveBase<BigValue>;
template class CollectionObjectiveBase<int>;
template class CollectionObjectiveBase<float>;

void BigValueCollectionObjective::LoadRemoteConfig(const std::string& company, const MissionDto& dto) {
    // Must come first, because it sets the container to the total, which is replaced below.
    CollectionObjectiveBase::LoadRemoteConfig(company, dto);
    const AssemblyCompanySettings* settings = GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetSettings(company);
    // With an unknown company the container stays the total.
    if (!settings) return BridgeLog::LogError("Company not found " + company, LogMessageType::FILELOADING);
    // The main company's cash starts afresh with every rank.
    if (!settings->IsEvent()) Container = CollectedContainerType::Prestige;
}

void BigValueCollectionObjective::InitializeInternal() {
    CollectionObjectiveBase::InitializeInternal();
    // The adjustment needs the company's elements, so it is left out while no company is loaded.
    // It follows the base step, which would otherwise set the count over it.
    if (CollectionType == Key::SpendSoftCurrency && ObjectiveTargets::Company())
        TweakCurrentValueToMatchMaxPossibleSpending();
}

// Adds up the price of the upgrades left within reach. If that is below the target, the target
// could not be reached by spending alone, so CapAt moves the count.
void BigValueCollectionObjective::TweakCurrentValueToMatchMaxPossibleSpending() {
    BigValue possibleSpending;
    for (const AssemblyElement* element : ElementsWithinReach(*ObjectiveTargets::Company())) {
        // Even no levels at all have a smallest price, which could never be spent.
        if (LevelsLeft(*element) > 0) possibleSpending += UpgradableExtensions::UpgradeCost(*element, LargestInt);
    }
    CapAt(possibleSpending);
}

void IntValueCollectionObjective::InitializeInternal() {
    CollectionObjectiveBase::InitializeInternal();
    // Both adjustments below look at the loaded company's elements.
    if (!ObjectiveTargets::Company()) return;
    if (CollectionType == Key::UpgradeAssemblyId) TweakCurrentValueToMatchMaxLevel();
    if (CollectionType == Key::UpgradeAssemblyType) TweakCurrentValueToMatchMaxLevelSum();
}

void IntValueCollectionObjective::TweakCurrentValueToMatchMaxLevel() {
    // Element throws if the target is not in the loaded company.
    CapAt(LevelsLeft(ObjectiveTargets::Element(TargetId())));
}

void IntValueCollectionObjective::TweakCurrentValueToMatchMaxLevelSum() {
    // Parsed once before the loop; a key that names no such type throws here.
    const AssemblyType type = KeyedAssemblyType();
    int levelsLeft = 0;
    for (const AssemblyElement* element : ElementsWithinReach(*ObjectiveTargets::Company()))
        if (element->GetAssemblyType() == type) levelsLeft += LevelsLeft(*element);
    // With those 8 levels left and a target of 20, the count becomes 12.
    CapAt(levelsLeft);
}
