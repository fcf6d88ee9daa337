#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/dto/ChestsDto.h"
#include "config/dto/EconomyDto.h"
#include "config/dto/GiftsDto.h"
#include "config/dto/MissionDto.h"
#include "config/dto/SeasonPassDto.h"
#include "config/dto/StoreDto.h"
#include "config/dto/WheelDto.h"

// A company's balance document, as read. Each consumer copies its own part; one that finds its part empty reports it
// and keeps the values it had. Sites are called factories here, and lists per rank start at rank 1.
struct RemoteConfigDto {
    REFLECTED_RECORD(RemoteConfigDto);

    // Throws on text that is no such document. Unknown keys are skipped, unless `strict`.
    static RemoteConfigDto Parse(std::string_view text, bool strict = false);
    // Logs the error "Missing <part> in remote config dto".
    static void ReportMissing(std::string_view part);

    std::string ConfigVersion;
    std::string ConfigCode;

    std::optional<std::vector<int>> MilestoneLevels;
    std::optional<std::vector<LineDto>> Lines;
    std::optional<std::vector<int>> TransportMilestoneMultipliers;   // levels, despite the name
    std::vector<int> WorkerAmount;                                   // cranes from each transport milestone on
    std::optional<std::vector<TransportDto>> Transport;              // per site
    std::optional<std::vector<UpgradeScheduleDto>> UpgradeSchedule;  // per level
    std::optional<MilestoneRewardsDto> MilestoneRewards;
    std::optional<std::vector<LineUnlockDto>> LineUnlockRank;
    std::optional<std::vector<ManagerUnlockDto>> ManagersUnlockRank;
    std::optional<ResearchersProgressionDto> ResearchersProgression;
    std::optional<BoosterConfigDto> BoosterConfig;

    std::optional<std::vector<MissionDto>> Missions;
    std::optional<std::vector<double>> StartingCash;
    std::vector<int> OptionalMissions;
    std::optional<std::vector<std::string>> RankUpRewards;
    std::optional<std::vector<GuaranteedCardDto>> GuaranteedCards;  // starts at rank 2

    std::optional<ChestsDto> Chests;
    std::optional<EventChestsDto> EventChests;
    std::optional<ShopDto> Shop;
    std::optional<EventStoreDto> EventStore;
    std::optional<AdDropsDto> AdDrops;
    std::optional<RedeemCodesDto> RedeemCodes;
    std::optional<FreeGiftsDto> FreeGifts;
    std::optional<GiftsForAdsDto> GiftsForAds;
    std::optional<LuckyWheelConfigDto> LuckyWheelConfig;
    std::optional<SeasonPassRewardsDto> SeasonPassRewards;
    std::optional<std::vector<MissionDto>> SeasonPassMissions;
    std::optional<SeasonPassConfigDto> SeasonPassConfig;
};

template <class T>
bool HasAny(const std::optional<std::vector<T>>& list) {
    return list && !list->empty();
}
