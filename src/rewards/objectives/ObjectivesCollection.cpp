/*
 * Turns the missions of a company's balance into playable objectives and serves them rank by rank.
 * Content gives the ranks, which are numbered by position after loading; LoadRemoteConfig then
 * fills each one through FillRank, which parses the missions of that rank, drops unusable ones,
 * and sets how many must be claimed and which chest is given. ParseMission makes a blank objective
 * of the right class and lets it read its own row. The getters rely on the numbering and on the
 * highest playable rank, so they are of use only after both steps.
 */
#include "rewards/objectives/ObjectivesCollection.h"

#include <algorithm>
#include <set>

#include "config/RemoteConfigDto.h"
#include "config/RemoteConfigSettings.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "rewards/BoxRarity.h"
#include "rewards/RewardData.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/objectives/kinds/BuildProductionCategoryObjective.h"
#include "rewards/objectives/kinds/BuildProductionTypeAssemblyObjective.h"
#include "rewards/objectives/kinds/CollectionObjective.h"
#include "rewards/objectives/kinds/ReachEventCompanyLevelObjective.h"
#include "rewards/objectives/kinds/ReachProductionBoostObjective.h"
#include "rewards/objectives/kinds/ReachProductionPerSecondObjective.h"
#include "rewards/objectives/kinds/UpgradeAssemblyElementObjective.h"
#include "rewards/objectives/kinds/UpgradeAssemblyManagerObjective.h"

namespace {

// The log category shared by the messages about a faulty balance.
constexpr auto Loading = LogMessageType::FILELOADING;

// Picks the class by the type of value that the statistic is described with, so a new statistic
// needs only its description to be counted here.
ObjectivePtr CreateCollectionObjective(CollectedValueType key) {
    using enum DescriptionAttribute::ValueType;
    switch (DescriptionAttribute::Of(key).Description) {
        case BigValue: return std::make_shared<BigValueCollectionObjective>();
        case Integer: return std::make_shared<IntValueCollectionObjective>();
        case Float: return std::make_shared<FloatValueCollectionObjective>();
        case None: break;
    }
    // FillRank skips a null objective without logging it.
    return nullptr;
}

// Only chooses the class. The objective stays blank until ParseMission has it read the same row.
ObjectivePtr CreateObjective(const MissionDto& dto) {
    using enum ObjectiveTypeEnum;
    switch (dto.MissionType) {
        case Collection: return CreateCollectionObjective(dto.CollectionKey);
        case UpgradeAssemblyElement: return std::make_shared<UpgradeAssemblyElementObjective>();
        case UpgradeManager: return std::make_shared<UpgradeAssemblyManagerObjective>();
        case ReachProduction: return std::make_shared<ReachProductionPerSecondObjective>();
        case BuildAssemblyElement: return std::make_shared<BuildProductionTypeAssemblyObjective>();
        case BuildAssemblyGroupCollection: return std::make_shared<BuildProductionCategoryObjective>();
        case ReachEventCompanyLevel: return std::make_shared<ReachEventCompanyLevelObjective>();
        case ReachProductionBoost: return std::make_shared<ReachProductionBoostObjective>();
        case None: break;
    }
    // The exception passes up through FillRank and LoadRemoteConfig, so the ranks after this one
    // are not filled.
    throw std::out_of_range("Unknown mission_type " + Enum::Name(dto.MissionType));
}

// The save is keyed by id, so of two objectives with one id only the first is kept.
bool IsPlayable(const Objective& objective, std::set<std::string>& takenIds) {
    // An invalid objective does not take its id: if the first of two rows with one id is invalid
    // and the second valid, the second is still kept.
    const bool valid = objective.ValidateObjective();
    if (valid && takenIds.insert(objective.ObjectiveId).second) return true;
    BridgeLog::LogWarning((valid ? "Duplicate objective " : "Invalid objective ") + objective.ObjectiveId, Loading);
    return false;
}

// In the lists by rank, the last entry serves all later ranks.
template <class T>
const T& EntryOfRank(const std::vector<T>& entries, int rankIndex) {
    // With three entries, rank index 1 gives the second and rank index 5 the third. The list must
    // not be empty, as its size less one would wrap round; both callers check that first.
    return entries[std::min(static_cast<std::size_t>(rankIndex), entries.size() - 1)];
}

// The name of the chest for leaving a rank. Without a list of chests the error is logged and a
// wooden one is given, so that the rank still has a reward.
std::string RankUpChest(const RemoteConfigDto& dto, int rankIndex) {
    if (dto.RankUpRewards && !dto.RankUpRewards->empty()) return EntryOfRank(*dto.RankUpRewards, rankIndex);
    BridgeLog::LogError("Missing RankUpRewards in remote config dto", Loading);
    return Enum::Name(BoxRarity::Wood);
}

// Replaces the objectives of a rank with those of the balance. The ids in `takenIds` may come from
// earlier ranks, which is how the caller widens the check for duplicates.
void FillRank(ObjectivesRankCollection& rank, const std::string& company, const RemoteConfigDto& dto,
              std::set<std::string>& takenIds) {
    std::vector<ObjectiveData>& records = rank.RankObjectives.Objectives;
    records.clear();
    bool hasMissions = false;
    for (const MissionDto& mission : *dto.Missions) {
        // Missions count ranks from 1 and RankIndex counts from 0, so the rank at index 0 takes
        // the missions of rank 1.
        if (mission.MissionRank != rank.RankLevel()) continue;
        // Set before parsing, so a rank whose missions all turn out unusable still gets its count
        // and chest below.
        hasMissions = true;
        ObjectivePtr objective = ObjectivesCollection::ParseMission(company, mission);
        if (objective && IsPlayable(*objective, takenIds)) records.emplace_back(std::move(objective));
    }
    // A rank that the balance does not mention keeps the count and chest it had from content.
    if (!hasMissions) return;

    const int optional = dto.OptionalMissions.empty() ? 0 : EntryOfRank(dto.OptionalMissions, rank.RankIndex);
    // Of five kept objectives with two optional, three must be claimed. Only kept ones are
    // counted, so a dropped row cannot make the rank impossible to finish. A negative number of
    // optional ones counts as none, and more optional ones than objectives gives 0.
    rank.RankUpMinimumCount = std::max(static_cast<int>(records.size()) - std::max(optional, 0), 0);
    rank.rankUpRewardCollectible =
        std::make_shared<RewardData>(BoxReward::CreateReward(RankUpChest(dto, rank.RankIndex), company));
}

}  // namespace

DESCRIBE(ObjectivesGroup) {
    type.Field("GroupId", &ObjectivesGroup::GroupId)
        .Field("NumberOfSimultaneouslyShownObjectives", &ObjectivesGroup::NumberOfSimultaneouslyShownObjectives);
}

// RankIndex is not among the fields, as it follows from the position in the list.
DESCRIBE(ObjectivesRankCollection) {
    using Rank = ObjectivesRankCollection;
    type.Field("RankUpMinimumCount", &Rank::RankUpMinimumCount)
        .Field("Groups", &Rank::Groups)
        .Field("rankUpRewardCollectible", &Rank::rankUpRewardCollectible)
        .Field("RankObjectives", &Rank::RankObjectives);
}

// NumberRanks has to run after loading: until then each rank has index -1 and so would match no
// mission of rank 1 or above.
DESCRIBE(ObjectivesCollection) {
    type.Field("_rankObjectives", &ObjectivesCollection::_rankObjectives)
        .Field("_maxRankWithValidObjectivesIdx", &ObjectivesCollection::_maxRankWithValidObjectivesIdx)
        .AfterLoad(&ObjectivesCollection::NumberRanks);
}

bool ObjectivesRankCollection::Contains(const std::string& objectiveId) const {
    return std::ranges::any_of(RankObjectives.Objectives, [&](const ObjectiveData& record) {
        // Records that hold no objective are passed over.
        return record.GetObjective() && record.GetObjective()->ObjectiveId == objectiveId;
    });
}

std::shared_ptr<Reward> ObjectivesRankCollection::RankUpReward() const {
    return rankUpRewardCollectible ? rankUpRewardCollectible->GetReward() : nullptr;
}

void ObjectivesCollection::NumberRanks() {
    int index = 0;
    for (const Rank& rank : _rankObjectives) rank->RankIndex = index++;
}

// Creation and reading are kept apart, so each class reads the row through its own override.
ObjectivePtr ObjectivesCollection::ParseMission(const std::string& companyName, const MissionDto& dto) {
    ObjectivePtr objective = CreateObjective(dto);
    if (objective) objective->LoadRemoteConfig(companyName, dto);
    return objective;
}

void ObjectivesCollection::LoadRemoteConfig(const std::string& companyName, const RemoteConfigDto& dto) {
    // Without missions nothing is touched, so ranks filled earlier stay as they are.
    if (!dto.Missions) return BridgeLog::LogError("Missing Missions in remote config dto", Loading);
    const AssemblyCompanySettings& settings = AssemblyCompanySettings::Of(companyName);
    // Only companies with this setting take their last playable rank from the balance; the others
    // keep the one from content.
    if (settings.RemoteConfig && settings.RemoteConfig->setMaxRankFromRemoteConfigObjectives) {
        int highestRank = 0;
        for (const MissionDto& mission : *dto.Missions) highestRank = std::max(highestRank, mission.MissionRank);
        // The result is an index: missions up to rank 7 in a company of five ranks give 4. With no
        // missions it is -1, and GetRankObjectives then gives null for every index.
        _maxRankWithValidObjectivesIdx = std::min(highestRank, static_cast<int>(_rankObjectives.size())) - 1;
    }

    // Ids must differ within a rank; in an event they must differ across all its ranks.
    std::set<std::string> takenIds;
    for (const Rank& rank : _rankObjectives) {
        // An event plays the objectives of all its ranks side by side.
        if (!settings.IsEvent()) takenIds.clear();
        FillRank(*rank, companyName, dto, takenIds);
    }
}

// Stops at the last rank that exists and at the last one with playable objectives, whichever comes
// first.
ObjectivesCollection::Rank ObjectivesCollection::GetRankObjectives(int rankIndex) const {
    if (rankIndex < 0 || rankIndex >= std::ssize(_rankObjectives) || rankIndex > _maxRankWithValidObjectivesIdx)
        return nullptr;
    return _rankObjectives[rankIndex];
}

ObjectivesCollection::Rank ObjectivesCollection::GetCumulativeRankObjectives(int rankIndex) const {
    const Rank rank = GetRankObjectives(rankIndex);
    if (!rank) return nullptr;
    // Works on a copy, since clearing and refilling the stored rank would change it for every
    // other reader. Count, groups and chest stay those of the asked rank.
    auto joined = std::make_shared<ObjectivesRankCollection>(*rank);
    std::vector<ObjectiveData>& records = joined->RankObjectives.Objectives;
    records.clear();
    // Index 2 joins the objectives of ranks 0, 1 and 2, the earliest first. GetRankObjectives has
    // already checked the range.
    for (int index = 0; index <= rankIndex; ++index)
        std::ranges::copy(_rankObjectives[index]->RankObjectives.Objectives, std::back_inserter(records));
    return joined;
}

std::shared_ptr<Reward> ObjectivesCollection::GetRankUpReward(int rankIndex) const {
    // Unlike GetRankObjectives this ignores the last playable rank, so a rank beyond it still
    // gives its chest.
    if (rankIndex < 0 || rankIndex >= std::ssize(_rankObjectives)) return nullptr;
    return _rankObjectives[rankIndex]->RankUpReward();
}
