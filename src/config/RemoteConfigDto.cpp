/*
 * Maps the keys of a balance document to the fields of RemoteConfigDto and reads a text through
 * that mapping. Parse either returns a document or throws, so callers never hold a half-read one.
 * Whether a part is present is left to its consumer, which can report a gap through ReportMissing.
 */
#include "config/RemoteConfigDto.h"

#include "engine/core/reflection/JsonMapping.h"
#include "framework/log/BridgeLog.h"

DESCRIBE(RemoteConfigDto) {
    // The keys mix two styles, as in startingCash next to line_unlock_rank, so copy a key as the
    // document spells it. A strict read rejects keys that are not listed, so a new part needs its
    // line here before a bundled document may contain it.
    type.Field("config_version", &RemoteConfigDto::ConfigVersion)
        .Field("config_code", &RemoteConfigDto::ConfigCode)
        .Field("milestone_levels", &RemoteConfigDto::MilestoneLevels)
        .Field("lines", &RemoteConfigDto::Lines)
        .Field("transport_milestone_multipliers", &RemoteConfigDto::TransportMilestoneMultipliers)
        .Field("worker_amount", &RemoteConfigDto::WorkerAmount)
        .Field("transport", &RemoteConfigDto::Transport)
        .Field("upgrade_schedule", &RemoteConfigDto::UpgradeSchedule)
        .Field("milestone_rewards", &RemoteConfigDto::MilestoneRewards)
        .Field("line_unlock_rank", &RemoteConfigDto::LineUnlockRank)
        .Field("managers_unlock_rank", &RemoteConfigDto::ManagersUnlockRank)
        .Field("researchers_progression", &RemoteConfigDto::ResearchersProgression)
        .Field("booster_config", &RemoteConfigDto::BoosterConfig)
        .Field("missions", &RemoteConfigDto::Missions)
        .Field("startingCash", &RemoteConfigDto::StartingCash)
        .Field("optionalMissions", &RemoteConfigDto::OptionalMissions)
        .Field("rankUpRewards", &RemoteConfigDto::RankUpRewards)
        .Field("guaranteedCards", &RemoteConfigDto::GuaranteedCards)
        .Field("chests", &RemoteConfigDto::Chests)
        .Field("event_chests", &RemoteConfigDto::EventChests)
        .Field("shop", &RemoteConfigDto::Shop)
        .Field("event_store", &RemoteConfigDto::EventStore)
        .Field("adDrops", &RemoteConfigDto::AdDrops)
        .Field("redeem_codes", &RemoteConfigDto::RedeemCodes)
        .Field("free_gifts", &RemoteConfigDto::FreeGifts)
        .Field("gifts_for_ads", &RemoteConfigDto::GiftsForAds)
        .Field("lucky_wheel_config", &RemoteConfigDto::LuckyWheelConfig)
        .Field("season_pass_rewards", &RemoteConfigDto::SeasonPassRewards)
        .Field("season_pass_missions", &RemoteConfigDto::SeasonPassMissions)
        .Field("season_pass_config", &RemoteConfigDto::SeasonPassConfig);
}

RemoteConfigDto RemoteConfigDto::Parse(std::string_view text, bool strict) {
    // The optional lets a text that is just null be told from an object: it stays empty and is
    // rejected below.
    std::optional<RemoteConfigDto> document;
    FromJsonText(text, document, {.unknownIsError = strict});
    if (!document) throw DataError("the balance document is null");
    // Without the move the whole document would be copied, as *document is not a plain local name.
    return std::move(*document);
}

void RemoteConfigDto::ReportMissing(std::string_view part) {
    BridgeLog::LogError("Missing " + std::string(part) + " in remote config dto", LogMessageType::FILELOADING);
}
