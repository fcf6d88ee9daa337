/*
 * Checks uploaded batches of events and stores each event once per install and id. Store parses
 * the batch and runs every event through Check, which returns a cleaned copy; only when the whole
 * list has passed does it start to insert, so a refused batch leaves no part of itself behind. All
 * the work happens in the caller's transaction, and CreateTable must have run on the database
 * first. Refusals travel as std::invalid_argument, whose text the caller can show to the sender.
 */
#include "server/collect/CollectedEvents.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "server/http/RequestJson.h"

namespace {

using nlohmann::json;

constexpr std::size_t MaxEvents = 1000;
constexpr std::size_t MaxNameLength = 100;
constexpr std::size_t MaxParameters = 50;
constexpr std::size_t MaxTextLength = 1000;

[[noreturn]] void Refuse(const std::string& why) { throw std::invalid_argument(why); }

// The length is in bytes, not characters. The loop reads unsigned bytes because UTF-8 bytes from
// 0x80 up would be negative as signed char and be taken for control characters.
bool IsPlainText(std::string_view text, std::size_t maxLength) {
    if (text.empty() || text.size() > maxLength) return false;
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// isalnum is undefined for negative values other than EOF, hence the cast to unsigned char.
bool IsInstall(std::string_view install) {
    if (install.empty() || install.size() > 64) return false;
    for (const char c : install)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

struct Event {
    std::int64_t id;
    std::string name;
    std::string parameters;
    double time;
};

Event Check(const json& event) {
    if (!event.is_object()) Refuse("an event is no object");
    // An unsigned number above the 64-bit signed range turns negative when read as int64_t, so the
    // test for a positive id refuses it too.
    const auto id = event.find("id");
    if (id == event.end() || !id->is_number_integer() || id->get<std::int64_t>() <= 0)
        Refuse("an event's id is no positive integer");
    const auto name = event.find("name");
    if (name == event.end() || !name->is_string() || !IsPlainText(name->get_ref<const std::string&>(), MaxNameLength))
        Refuse("an event's name is missing, too long or holds control characters");
    const auto time = event.find("time");
    if (time == event.end() || !time->is_number() || !std::isfinite(time->get<double>()))
        Refuse("an event's time is no number");
    const auto parameters = event.find("parameters");
    if (parameters != event.end() && !parameters->is_object()) Refuse("an event's parameters are no object");
    // An event without parameters is stored as "{}", so that the column always holds a JSON object
    // for readers to parse.
    json kept = json::object();
    if (parameters != event.end()) {
        if (parameters->size() > MaxParameters) Refuse("an event has too many parameters");
        for (const auto& [key, value] : parameters->items()) {
            if (!IsPlainText(key, MaxNameLength)) Refuse("a parameter's name is empty, too long or unprintable");
            // Null, lists and nested objects are refused, as is a text longer than MaxTextLength
            // bytes, so a stored parameter is one flat value.
            const bool plain = value.is_boolean() || value.is_number() ||
                               (value.is_string() && value.get_ref<const std::string&>().size() <= MaxTextLength);
            if (!plain) Refuse(fmt::format("the parameter {} is no plain value", key));
            kept[key] = value;
        }
    }
    return {id->get<std::int64_t>(), name->get<std::string>(), kept.dump(), time->get<double>()};
}

}  // namespace

void CollectedEvents::CreateTable(Storage::Transaction& transaction) {
    // The outlet is not part of the key: an id that an install has used for one outlet counts as
    // known when it comes again for another. Both statements do nothing when their object exists,
    // so this can run at every start.
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS collected_events (install TEXT NOT NULL, id BIGINT NOT NULL, outlet TEXT NOT NULL,"
        " name TEXT NOT NULL, parameters TEXT NOT NULL, time DOUBLE PRECISION NOT NULL, received BIGINT NOT NULL,"
        " PRIMARY KEY (install, id))");
    transaction.Execute("CREATE INDEX IF NOT EXISTS collected_events_by_name ON collected_events (name)");
}

// Lower-case letters, digits and '_' only, so "firebase" passes, while "Firebase" or anything with
// a further '/' does not.
bool CollectedEvents::IsOutlet(std::string_view outlet) {
    if (outlet.empty() || outlet.size() > 32) return false;
    for (const char c : outlet)
        if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9') && c != '_') return false;
    return true;
}

CollectedEvents::Stored CollectedEvents::Store(Storage::Transaction& transaction, std::string_view outlet,
                                               std::string_view batch, std::int64_t now) {
    const json body = RequestJson::Parse(batch);
    if (!body.is_object()) Refuse("the batch is no JSON object");
    const auto install = body.find("install");
    if (install == body.end() || !install->is_string() || !IsInstall(install->get_ref<const std::string&>()))
        Refuse("the batch names no install");
    const auto events = body.find("events");
    if (events == body.end() || !events->is_array()) Refuse("the batch has no list of events");
    if (events->size() > MaxEvents) Refuse("the batch has too many events");

    std::vector<Event> checked;
    checked.reserve(events->size());
    for (const json& event : *events) checked.push_back(Check(event));

    Stored stored;
    const std::string installId = install->get<std::string>();
    for (const Event& event : checked) {
        // Sees the rows inserted earlier in this transaction as well, so an id repeated within one
        // batch is skipped instead of breaking the primary key. Ids 1, 2, 2 on an empty table give
        // two added and one known.
        const bool known =
            transaction.QueryValue("SELECT 1 FROM collected_events WHERE install = ? AND id = ?", {installId, event.id})
                .has_value();
        if (known) {
            ++stored.known;
            continue;
        }
        transaction.Execute(
            "INSERT INTO collected_events (install, id, outlet, name, parameters, time, received)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)",
            {installId, event.id, std::string(outlet), event.name, event.parameters, event.time, now});
        ++stored.added;
    }
    return stored;
}
