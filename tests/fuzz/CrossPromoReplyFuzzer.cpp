#include "Fuzzer.h"
#include "sdk/crosspromo/TrackingEvents.h"
#include "sdk/crosspromo/waterfall/CrossPromoWaterfallSource.h"

using namespace Helvanta::CrossPromo;
using namespace Helvanta::CrossPromo::WaterfallSource;
namespace Utils = CrossPromoWaterfallSourceUtils;

// A reply of the cross-promotion service as the game reads it: the queue reply into entries, each entry into the ad
// that a queue holds and the record of its showing, and the more-games reply. An item the game cannot use is
// skipped; what it does take holds only contents that can be shown.
void Fuzz(std::string_view input) {
    static const auto node = std::make_shared<CrossPromoWaterfallSourceConfigNode>();
    if (const std::optional<CrossPromoWaterfallResponse> reply = ReadQueueReply(input)) {
        for (const AdUnit unit : AllAdUnits) {
            const CrossPromoQueue* queue = Utils::GetQueueForAdUnit(*reply, unit);
            if (!queue || !queue->queue) continue;
            for (const std::optional<QueueItem>& item : *queue->queue) {
                std::optional<WaterfallEntry> entry;
                try {
                    entry = Utils::ConvertToWaterfallEntry(item, unit, reply->waterfallId, "offline", node.get());
                } catch (const std::invalid_argument&) {
                    continue;  // skipped as malformed, as the source does
                }
                if (!entry) continue;
                Require(!entry->contents.empty());
                for (const Content& content : entry->contents) Require(content.IsValid());
                const AdDataPtr ad = AdData::FromWaterfallEntry(*entry);
                const auto record = DisplayedAdInfo::FromAdData(ad, "offline");
                record->trackingEvents = std::make_shared<TrackingEvents>(ad);
                Require(record->Impressions().size() == ad->impressionUrlsRaw.size());
                Require(record->Clicks().size() == ad->clickUrlsRaw.size());
            }
        }
    }
    (void)ReadMoreGamesReply(input);
}
