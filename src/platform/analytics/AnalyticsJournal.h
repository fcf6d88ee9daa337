#pragma once

#include <cstdint>
#include <deque>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/async/Task.h"
#include "engine/core/rx/Event.h"

// One value of an event's parameters.
using AnalyticsValue = std::variant<std::int64_t, double, std::string, bool>;
// In the order the caller gave them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// Stands in for the analytics and attribution services of a phone. Every event that the game sends to one of them (its
// outlet) goes into the save's outbox and reaches the disk with the next save, in the same transaction; from there it
// is uploaded in batches to the service's `POST /collect/<outlet>`. An event is uploaded only once it is on disk, and a
// batch carries the events' ids, so that a kill, a resend or a crash neither loses nor doubles one.
// Engine::Get<AnalyticsJournal>().
class AnalyticsJournal : public Object {
public:
    struct Entry {
        std::string outlet;
        std::string name;
        AnalyticsParameters parameters;
        // The wall clock, seconds since 1970.
        double time = 0;
    };

    // The outlets of the game's analytics.
    static constexpr std::string_view Firebase = "firebase";
    static constexpr std::string_view DevToDev = "devtodev";
    static constexpr std::string_view AppsFlyer = "appsflyer";
    static constexpr std::string_view Facebook = "facebook";

    AnalyticsJournal();
    ~AnalyticsJournal() override;

    // Safe from any thread: an event from another one is recorded on the main thread before the next frame phase.
    void Record(std::string_view outlet, std::string_view name, AnalyticsParameters parameters = {});

    // The events of this run, for tests and the tester panel; the oldest go past a few thousand.
    const std::deque<Entry>& RecordedThisRun() const { return _recent; }
    // On the main thread, as each is recorded.
    Event<const Entry&> Recorded;

    // The save's snapshot has been taken: the events so far belong to it.
    void TakeIntoSave();
    std::size_t Pending() const { return _pending.size(); }

    // Which journal the service knows these events by: made once per save folder.
    std::string InstallId();

    // Uploads what is on disk to the service while the game runs; it does nothing offline. A batch that fails is
    // tried again after a pause, and a kill in between sends it again, which the service ignores.
    void StartUploading();
    // Whether everything on disk has been uploaded.
    bool IsUploaded() const;

    static std::string ToText(const Entry& entry);
    // A JSON object of the parameters, and back; FromJson throws DataError for anything but plain values.
    static nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters);
    static AnalyticsParameters FromJson(const nlohmann::ordered_json& object);
    // Throws DataError for a row that is not one of ours.
    static Entry FromText(std::string_view text);

private:
    void RecordHere(Entry entry);
    Task<> Upload();

    std::deque<Entry> _recent;
    std::vector<Entry> _pending;
    bool _uploading = false;
};
