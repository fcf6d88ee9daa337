/*
 * Carries analytics events from the game to the service in stages. RecordHere stamps an event and
 * puts it into _pending for the next save and into _recent for this run's readers. TakeIntoSave
 * moves the pending events into the store's outbox as JSON text, and the Upload coroutine reads
 * them back from there, never from _pending. A row leaves the outbox through MarkPassedOn, once it
 * was accepted, refused for good or found unreadable.
 */
#include "platform/analytics/AnalyticsJournal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/HeldMemory.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Type.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddress.h"
#include "engine/storage/KeyValueStore.h"

namespace {

constexpr std::string_view InstallKey = "AnalyticsJournalInstall";
constexpr std::size_t RecentEvents = 5000;
// The most rows one round of Upload reads, over all outlets together.
constexpr std::size_t BatchSize = 200;
constexpr double PauseSeconds = 5;
constexpr double PauseAfterFailureSeconds = 30;

// As InstallId makes them: 32 hexadecimal digits.
bool IsInstallId(std::string_view id) {
    return id.size() == 32 &&
           std::ranges::all_of(id, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

Json AnalyticsJournal::ToJson(const AnalyticsParameters& parameters) {
    Json object = Json::object();
    // Each value keeps its own JSON type. When a key comes twice, the later value wins.
    for (const auto& [key, value] : parameters) std::visit([&](const auto& held) { object[key] = held; }, value);
    return object;
}

AnalyticsParameters AnalyticsJournal::FromJson(const Json& object) {
    if (!object.is_object()) throw DataError("The parameters are no object");
    AnalyticsParameters parameters;
    for (const auto& [key, value] : object.items()) {
        if (value.is_boolean()) {
            parameters.emplace_back(key, value.get<bool>());
        } else if (value.is_number_integer()) {
            parameters.emplace_back(key, value.get<std::int64_t>());
        } else if (value.is_number()) {
            parameters.emplace_back(key, value.get<double>());
        } else if (value.is_string()) {
            parameters.emplace_back(key, value.get<std::string>());
        } else {
            throw DataError(fmt::format("The parameter {} is no plain value", key));
        }
    }
    return parameters;
}

AnalyticsJournal::AnalyticsJournal() {
    // A save that was set aside took its journal along, and the new one counts its ids from 1 again: under a new name
    // they are new events to the service.
    if (KeyValueStore& store = Engine::Get<KeyValueStore>(); !store.SetAsideFile().empty()) store.DeleteKey(InstallKey);
    // The run's latest events are kept by their number, whatever their parameters weigh.
    HeldMemory::Report("recent analytics", [this] {
        // The entries themselves are counted by sizeof; the loop adds what they hold on the heap.
        // Of the value types only a string can hold more there.
        std::size_t bytes = _recent.size() * sizeof(Entry);
        for (const Entry& entry : _recent) {
            bytes += HeldMemory::HeapBytes(entry.outlet) + HeldMemory::HeapBytes(entry.name) +
                     entry.parameters.capacity() * sizeof(entry.parameters[0]);
            for (const auto& [key, value] : entry.parameters) {
                bytes += HeldMemory::HeapBytes(key);
                if (const auto* text = std::get_if<std::string>(&value)) bytes += HeldMemory::HeapBytes(*text);
            }
        }
        return bytes;
    }).AddTo(this);
}

AnalyticsJournal::~AnalyticsJournal() { EndLife(); }

void AnalyticsJournal::Record(std::string_view outlet, std::string_view name, AnalyticsParameters parameters) {
    // The views are copied into the entry before anything is posted, as their text may be gone by
    // the time the main thread runs.
    Entry entry{std::string(outlet), std::string(name), std::move(parameters), 0};
    if (Engine::IsMainThread()) return RecordHere(std::move(entry));
    // The journal is looked up when the posted call runs, and an event that arrives during
    // shutdown is dropped.
    Engine::Post([entry = std::move(entry)]() mutable {
        if (!Engine::IsShuttingDown()) Engine::Get<AnalyticsJournal>().RecordHere(std::move(entry));
    });
}

void AnalyticsJournal::RecordHere(Entry entry) {
    // The time is taken here and not in Record, so an event from another thread bears the moment
    // it reached the main thread.
    entry.time = Time::UnixTime();
    _pending.push_back(entry);
    _recent.push_back(entry);
    if (_recent.size() > RecentEvents) _recent.pop_front();
    // Handlers get a reference into the deque. It stays valid if one of them records another
    // event, since adding at the end of a deque does not move its elements.
    Recorded(_recent.back());
}

void AnalyticsJournal::TakeIntoSave() {
    if (_pending.empty()) return;
    // Called for its effect: the install id is in the store before the first events that will be
    // sent under it.
    InstallId();
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    // The list is emptied before the loop runs, so each event is posted once and later ones wait
    // for the next save.
    for (const Entry& entry : std::exchange(_pending, {})) store.Post(ToText(entry));
}

std::string AnalyticsJournal::InstallId() {
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    std::string id = store.GetString(InstallKey);
    if (IsInstallId(id)) return id;
    // A damaged one would spoil every upload; the service then takes the events for those of a new install.
    if (!id.empty()) EngineLog::Warning("The analytics install id is damaged; a new one is made");
    id.clear();
    // Not from the game's seeded random source: two profiles played with one seed are still two installs.
    std::random_device entropy;
    // Four draws of 8 digits give the 32 that IsInstallId asks for. The zero padding matters: a
    // draw of 255 must become 000000ff, or the id would be too short and be replaced at the next
    // call.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", entropy());
    store.SetString(InstallKey, id);
    return id;
}

std::string AnalyticsJournal::ToText(const Entry& entry) {
    return Json{
        {"outlet", entry.outlet}, {"name", entry.name}, {"parameters", ToJson(entry.parameters)}, {"time", entry.time}}
        .dump();
}

// A missing key or a wrong type raises a JSON exception, which becomes a DataError so that callers
// have one type to catch.
AnalyticsJournal::Entry AnalyticsJournal::FromText(std::string_view text) {
    try {
        const Json row = ParseJson(text);
        return {row.at("outlet").get<std::string>(), row.at("name").get<std::string>(), FromJson(row.at("parameters")),
                row.at("time").get<double>()};
    } catch (const nlohmann::json::exception& error) {
        throw DataError(fmt::format("No journal row: {}", error.what()));
    }
}

void AnalyticsJournal::StartUploading() {
    // The flag is never cleared, so one upload loop runs per journal. An offline call leaves it
    // unset, and a later call can still start the loop.
    if (_uploading || Engine::Get<ServiceAddress>().Offline()) return;
    _uploading = true;
    Upload().Forget();
}

// One row is enough to know. Events still in _pending are not in the outbox and do not count.
bool AnalyticsJournal::IsUploaded() const { return Engine::Get<KeyValueStore>().Outbox(1).empty(); }

Task<> AnalyticsJournal::Upload() {
    for (;;) {
        KeyValueStore& store = Engine::Get<KeyValueStore>();
        const std::vector<KeyValueStore::OutboxRow> rows = store.Outbox(BatchSize);
        if (rows.empty()) {
            co_await Delay(PauseSeconds, TimeKind::Real);
            continue;
        }
        // One batch per outlet, each with its events' ids, in the order they were recorded.
        std::map<std::string, std::pair<Json, std::vector<std::int64_t>>> batches;
        std::vector<std::int64_t> unreadable;
        for (const KeyValueStore::OutboxRow& row : rows) {
            try {
                const Json event = ParseJson(row.text);
                auto& [batch, ids] = batches[event.at("outlet").get<std::string>()];
                // A missing field throws before the row is added, so the batch and its ids always
                // list the same rows. The first push_back turns the empty JSON value into an
                // array.
                batch.push_back({{"id", row.id},
                                 {"name", event.at("name")},
                                 {"parameters", event.at("parameters")},
                                 {"time", event.at("time")}});
                ids.push_back(row.id);
            } catch (const std::exception& error) {
                EngineLog::Warning(
                    fmt::format("Analytics: journal row {} is unreadable ({}); it is skipped.", row.id, error.what()));
                unreadable.push_back(row.id);
            }
        }
        // Left unmarked, these rows would come back with every read, and 200 of them would fill
        // each round and hold up the readable ones behind them.
        store.MarkPassedOn(unreadable);

        bool failed = false;
        const std::string install = InstallId();
        for (auto& [outlet, batch] : batches) {
            const ServiceAddress& service = Engine::Get<ServiceAddress>();
            const HttpResponse response =
                co_await Http::Send({.url = fmt::format("{}/collect/{}", service.baseUrl, Http::EscapeData(outlet)),
                                     .method = "POST",
                                     .headers = {{"Content-Type", "application/json"}},
                                     .body = Json{{"install", install}, {"events", batch.first}}.dump(),
                                     .timeoutSeconds = 20,
                                     .secureOnly = true});
            // This branch goes on to MarkPassedOn below, so refused events leave the outbox like
            // accepted ones.
            if (response.status == 400 || response.status == 413) {
                // Sending it again would be refused again.
                EngineLog::Warning(fmt::format("Analytics: the service refused {} events for {}: {}",
                                               batch.second.size(), outlet, response.body));
            } else if (!response.Succeeded()) {
                EngineLog::Info(fmt::format("Analytics: the upload to {} failed ({}); it is tried again later.", outlet,
                                            response.error));
                failed = true;
                // Outlets go in alphabetical order. If appsflyer succeeds and devtodev fails,
                // appsflyer's rows are already marked and are not sent again, while devtodev's and
                // those of the outlets after it wait for the next round.
                break;
            }
            Engine::Get<KeyValueStore>().MarkPassedOn(batch.second);
        }
        // Without a failure the next round starts at once, so a backlog drains quickly: 450 rows
        // go in rounds of 200, 200 and 50, and only the empty read after them pauses.
        if (failed) co_await Delay(PauseAfterFailureSeconds, TimeKind::Real);
    }
}
