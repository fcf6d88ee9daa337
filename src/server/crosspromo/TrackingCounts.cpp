/*
 * Keeps running totals in one table and recently seen call ids in another, so that a resent call
 * does not raise a total twice. CreateTable must have run before Add or All, and all three work
 * inside the caller's transaction.
 */
#include "server/crosspromo/TrackingCounts.h"

void TrackingCounts::CreateTable(Storage::Transaction& transaction) {
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS crosspromo_tracking (kind TEXT NOT NULL, game TEXT NOT NULL, unit TEXT NOT NULL, "
        "count BIGINT NOT NULL, PRIMARY KEY (kind, game, unit))");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS crosspromo_tracked_calls (kind TEXT NOT NULL, id TEXT NOT NULL, "
        "at BIGINT NOT NULL, PRIMARY KEY (kind, id))");
    // Serves the deletion by age that Add runs for each call with an id.
    transaction.Execute("CREATE INDEX IF NOT EXISTS crosspromo_tracked_calls_at ON crosspromo_tracked_calls (at)");
}

bool TrackingCounts::Add(Storage::Transaction& transaction, const std::string& kind, const std::string& game,
                         const std::string& unit, const std::optional<std::string>& call, std::int64_t now) {
    if (call) {
        // With now at 2,600,000, ids stamped before 8,000 go. This precedes the lookup, so an
        // expired id counts as new.
        transaction.Execute("DELETE FROM crosspromo_tracked_calls WHERE at < ?", {now - CallMemorySeconds});
        // Ids are told apart by kind: a click and an impression with the same id both count.
        if (transaction.QueryValue("SELECT 1 FROM crosspromo_tracked_calls WHERE kind = ? AND id = ?", {kind, *call}))
            return false;
        transaction.Execute("INSERT INTO crosspromo_tracked_calls (kind, id, at) VALUES (?, ?, ?)", {kind, *call, now});
    }
    // The first call inserts 1; later ones add one to the stored row.
    transaction.Execute(
        "INSERT INTO crosspromo_tracking (kind, game, unit, count) VALUES (?, ?, ?, 1) "
        "ON CONFLICT (kind, game, unit) DO UPDATE SET count = crosspromo_tracking.count + 1",
        {kind, game, unit});
    return true;
}

std::vector<TrackingCounts::Count> TrackingCounts::All(Storage::Transaction& transaction) {
    std::vector<Count> counts;
    for (const Storage::Row& row :
         transaction.Query("SELECT kind, game, unit, count FROM crosspromo_tracking ORDER BY kind, game, unit"))
        counts.push_back(
            {Storage::AsText(row[0]), Storage::AsText(row[1]), Storage::AsText(row[2]), Storage::AsInteger(row[3])});
    return counts;
}
