/*
 * Pairs the members of the cross-promotion records with their JSON names, and turns reply text
 * into records and queries into text. The DESCRIBE blocks supply the pairs that the SDK's JSON
 * code works from. Both reply readers go through the one template Read, which takes the text to a
 * property tree and the tree to a record, and turns an exception on the way into an empty result
 * with a message. No state is kept between calls.
 */
#include "sdk/crosspromo/waterfall/WireFormat.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/json/Json.h"

namespace Helvanta::CrossPromo::WaterfallSource {

DESCRIBE(CrossPromoScreenResolution) {
    type.Field("width", &CrossPromoScreenResolution::width).Field("height", &CrossPromoScreenResolution::height);
}

DESCRIBE(CrossPromoWaterfallQuery) {
    using Q = CrossPromoWaterfallQuery;
    // The quoted names are the wire's and the pointers are ours. Renaming a member only needs its
    // pointer changed here, while changing a quoted name changes the message itself.
    type.Field("productId", &Q::productId)
        .Field("queueName", &Q::queueName)
        .Field("idfa", &Q::idfa)
        .Field("idfv", &Q::idfv)
        .Field("gaid", &Q::gaid)
        .Field("userCountry", &Q::userCountry)
        .Field("userRegion", &Q::userRegion)
        .Field("resolution", &Q::resolution)
        .Field("osType", &Q::osType)
        .Field("osVersion", &Q::osVersion)
        .Field("deviceMemory", &Q::deviceMemory)
        .Field("userAgent", &Q::userAgent)
        .Field("supportedClickTargets", &Q::supportedClickTargets)
        .Field("adUnits", &Q::adUnits)
        .Field("deviceModel", &Q::deviceModel);
}

DESCRIBE(QueueAsset) {
    type.Field("url", &QueueAsset::url)
        .Field("adUnitFormat", &QueueAsset::adUnitFormat)
        .Field("assetId", &QueueAsset::assetId)
        .Field("originalName", &QueueAsset::originalName)
        .Field("size", &QueueAsset::size)
        .Field("isSplitScreen", &QueueAsset::isSplitScreen);
}

DESCRIBE(TrackingUri) { type.Field("uri", &TrackingUri::uri).Field("method", &TrackingUri::method); }

DESCRIBE(CrossPromoAnalytics) {
    type.Field("onClick", &CrossPromoAnalytics::onClick).Field("onImpression", &CrossPromoAnalytics::onImpression);
}

// A field that holds other records, such as `assets` or `analytics`, relies on the description of
// that record type for its own names.
DESCRIBE(QueueItem) {
    type.Field("productName", &QueueItem::productName)
        .Field("productId", &QueueItem::productId)
        .Field("assets", &QueueItem::assets)
        .Field("clickTargets", &QueueItem::clickTargets)
        .Field("analytics", &QueueItem::analytics)
        .Field("creativeId", &QueueItem::creativeId)
        .Field("creativeName", &QueueItem::creativeName)
        .Field("clickTarget", &QueueItem::clickTarget);
}

DESCRIBE(CrossPromoQueue) { type.Field("adUnit", &CrossPromoQueue::adUnit).Field("queue", &CrossPromoQueue::queue); }

DESCRIBE(CrossPromoWaterfallResponse) {
    using R = CrossPromoWaterfallResponse;
    type.Field("productId", &R::productId)
        .Field("productName", &R::productName)
        .Field("waterfallId", &R::waterfallId)
        .Field("queueName", &R::queueName)
        .Field("queues", &R::queues);
}

DESCRIBE(MoreGamesResponse) {
    type.Field("htmlUrl", &MoreGamesResponse::htmlUrl)
        .Field("clickTargets", &MoreGamesResponse::clickTargets)
        .Field("analytics", &MoreGamesResponse::analytics);
}

// The underscores belong to the wire names of this request, unlike the camel case of the records
// above.
DESCRIBE(SignRequest) {
    type.Field("promoted_app_id", &SignRequest::promoted_app_id)
        .Field("source_app_id", &SignRequest::source_app_id)
        .Field("ad_unit", &SignRequest::ad_unit)
        .Field("api_version", &SignRequest::api_version)
        .Field("fidelity_type", &SignRequest::fidelity_type);
}

// The spelling is mixed on purpose of the wire: adNetworkSourceIdentifier stands in camel case
// beside names with underscores. `campaign_id` is read as an int, and CampaignId() narrows it to
// 16 bits afterwards, so 70000 would come out there as 4464.
DESCRIBE(SignResponse) {
    type.Field("promoted_app", &SignResponse::promoted_app)
        .Field("source_app", &SignResponse::source_app)
        .Field("nonce", &SignResponse::nonce)
        .Field("signature", &SignResponse::signature)
        .Field("campaign_id", &SignResponse::campaign_id)
        .Field("timestamp", &SignResponse::timestamp)
        .Field("adNetworkSourceIdentifier", &SignResponse::adNetworkSourceIdentifier);
}

namespace {

// An empty result has two meanings. For a reply of null, or when the parser gives no tree, `error`
// is left as it was; after an exception it holds the reason. A caller that wants to tell them
// apart passes in an empty string and looks whether it was filled.
template <class Record>
std::optional<Record> Read(std::string_view text, std::string* error) {
    // The trimmed view serves only the test for null, so " null\n" counts as null; the parser gets
    // the untrimmed text. The cast matters because std::isspace is undefined for negative char
    // values, which UTF-8 bytes can give.
    std::string_view trimmed = text;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.remove_prefix(1);
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.remove_suffix(1);
    if (trimmed == "null") return std::nullopt;
    // Parsing and filling the record share one try block, so malformed text and a structure that
    // does not fit reach the caller in the same way.
    try {
        const std::shared_ptr<PropertyTree> tree = Json::GetPropertyTreeFromJson(text);
        if (!tree) return std::nullopt;
        return Json::DeserializeFromPropertyTree<Record>(*tree);
    } catch (const std::exception& failure) {
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

}  // namespace

std::optional<CrossPromoWaterfallResponse> ReadQueueReply(std::string_view text, std::string* error) {
    return Read<CrossPromoWaterfallResponse>(text, error);
}

std::optional<MoreGamesResponse> ReadMoreGamesReply(std::string_view text, std::string* error) {
    return Read<MoreGamesResponse>(text, error);
}

std::string WriteQuery(const CrossPromoWaterfallQuery& query) { return Json::SerializeToString(query); }

}  // namespace Helvanta::CrossPromo::WaterfallSource
