#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/crosspromo/ClickTargets.h"
#include "sdk/crosspromo/CrossPromoContracts.h"

// The records that travel between the game and the maker's cross-promotion service, field by field as the wire has
// them. Queries are written and replies read with the SDK's JSON; a field without value goes out as null.
namespace Helvanta::CrossPromo::WaterfallSource {

inline constexpr std::string_view QueueApiRoute = "/api/runtime/queue";
inline constexpr std::string_view MoreGamesApiRoute = "/api/runtime/MoreGamesQueue";
inline constexpr std::string_view SkAdNSignatureApiRoute = "api/get-skad-signature";
inline constexpr std::string_view WhitelistsApiRoute = "api/Whitelists/{productId}";

struct CrossPromoScreenResolution {
    REFLECTED_RECORD(CrossPromoScreenResolution);
    int width = 0;
    int height = 0;
};

struct CrossPromoWaterfallQuery {
    REFLECTED_RECORD(CrossPromoWaterfallQuery);
    std::string productId;
    std::optional<std::string> queueName;
    std::optional<std::string> idfa;
    std::optional<std::string> idfv;
    std::optional<std::string> gaid;
    std::optional<std::string> userCountry;
    std::optional<std::string> userRegion;
    std::optional<CrossPromoScreenResolution> resolution;
    std::optional<std::string> osType;
    std::optional<std::string> osVersion;
    int deviceMemory = 0;
    std::optional<std::string> userAgent;
    std::optional<std::vector<std::string>> supportedClickTargets;
    std::optional<std::vector<std::string>> adUnits;
    std::optional<std::string> deviceModel;
};

struct QueueAsset {
    REFLECTED_RECORD(QueueAsset);
    std::string url;
    std::string adUnitFormat;
    std::string assetId;
    std::string originalName;
    std::string size;
    bool isSplitScreen = false;
};

struct TrackingUri {
    REFLECTED_RECORD(TrackingUri);
    std::string uri;
    std::string method;
};

struct CrossPromoAnalytics {
    REFLECTED_RECORD(CrossPromoAnalytics);
    std::optional<std::vector<TrackingUri>> onClick;
    std::optional<std::vector<TrackingUri>> onImpression;
};

struct QueueItem {
    REFLECTED_RECORD(QueueItem);
    std::string productName;
    std::string productId;
    std::optional<std::vector<QueueAsset>> assets;
    std::optional<CrossPromoClickTarget> clickTargets;
    std::optional<CrossPromoAnalytics> analytics;
    std::string creativeId;
    std::string creativeName;
    // Obsolete; read and not used.
    std::string clickTarget;
};

struct CrossPromoQueue {
    REFLECTED_RECORD(CrossPromoQueue);
    std::string adUnit;
    std::optional<std::vector<std::optional<QueueItem>>> queue;
};

struct CrossPromoWaterfallResponse {
    REFLECTED_RECORD(CrossPromoWaterfallResponse);
    std::string productId;
    std::string productName;
    std::string waterfallId;
    std::string queueName;
    std::optional<std::vector<CrossPromoQueue>> queues;
};

struct MoreGamesResponse {
    REFLECTED_RECORD(MoreGamesResponse);
    std::string htmlUrl;
    std::optional<std::map<std::string, CrossPromoClickTarget>> clickTargets;
    std::optional<std::map<std::string, CrossPromoAnalytics>> analytics;
};

struct SignRequest {
    REFLECTED_RECORD(SignRequest);
    std::string promoted_app_id;
    std::string source_app_id;
    std::string ad_unit;
    std::string api_version = "2.1";
    int fidelity_type = 0;
};

struct SignResponse final : IAdSignature {
    REFLECTED_RECORD(SignResponse);
    std::string Signature() const override { return signature; }
    std::string Nonce() const override { return nonce; }
    std::int64_t Timestamp() const override { return timestamp; }
    std::uint16_t CampaignId() const override { return static_cast<std::uint16_t>(campaign_id); }
    std::string PromotedAppId() const override { return promoted_app; }
    std::string PromotingAppId() const override { return source_app; }

    std::string promoted_app;
    std::string source_app;
    std::string nonce;
    std::string signature;
    int campaign_id = 0;
    std::int64_t timestamp = 0;
    std::string adNetworkSourceIdentifier;
};

// Reads a reply the way the game does: the text parsed by the SDK's JSON and read into the record. None for a
// text that is no JSON, or whose structure does not fit (the reason is in `error`).
std::optional<CrossPromoWaterfallResponse> ReadQueueReply(std::string_view text, std::string* error = nullptr);
std::optional<MoreGamesResponse> ReadMoreGamesReply(std::string_view text, std::string* error = nullptr);
std::string WriteQuery(const CrossPromoWaterfallQuery& query);

}  // namespace Helvanta::CrossPromo::WaterfallSource
