/*
 * Keeps the counts in three stores, for int, BigValue and float; the value's type selects the
 * store, and DescriptionAttribute::Of decides whether the internal key matters. Changes go through
 * Counter, which creates what is missing, and reads go through Count, which does not. WriteStore
 * and ReadStore are each other's mirror for the saved form. Documents in the first format are read
 * entry by entry through OldEntry and end in the same Update calls as other overwrites.
 */
#include "economy/stats/PlayerStatsDictionary.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "framework/log/BridgeLog.h"

namespace {

template <class T>
using Store = PlayerStatsDictionary::InternalGenericDictionary<T>;

// These names are part of the stored documents. After a change to one, ObjectIn would take the old
// member for missing, and its counts would read as empty.
constexpr const char* IntMember = "_intStatsDictionary";
constexpr const char* BigValueMember = "_bigValueStatsDictionary";
constexpr const char* FloatMember = "_floatStatsDictionary";
constexpr const char* PlainMember = "_statsDictionary";
constexpr const char* InternalMember = "_statsInternalDictionary";

// Created at 0 when it is first asked for.
template <class T>
T& Counter(Store<T>& store, CollectedValueType key, std::string_view internalKey) {
    // CollectDrones lands here whatever internal key is given, while ProduceVehicles goes on to a
    // separate counter for each key.
    if (!DescriptionAttribute::Of(key).InternalDictionary()) return store._statsDictionary[key];
    auto& counters = store._statsInternalDictionary[key];
    // The map's std::less<> lets find take the string_view as it is; a std::string is built only
    // for a key met for the first time.
    const auto counter = counters.find(internalKey);
    return counter == counters.end() ? counters[std::string(internalKey)] : counter->second;
}

// The reading side of Counter. A miss at either level gives T() and adds no entry, so asking for a
// count does not change what is saved.
template <class T>
T Count(const Store<T>& store, CollectedValueType key, std::string_view internalKey) {
    if (!DescriptionAttribute::Of(key).InternalDictionary()) {
        const auto counter = store._statsDictionary.find(key);
        return counter == store._statsDictionary.end() ? T() : counter->second;
    }
    const auto counters = store._statsInternalDictionary.find(key);
    if (counters == store._statsInternalDictionary.end()) return T();
    const auto counter = counters->second.find(internalKey);
    return counter == counters->second.end() ? T() : counter->second;
}

// For a BigValue this overload wins over the generic one below, because a non-template is
// preferred when both fit equally.
std::string Text(BigValue value) { return value.ToString(); }
std::string Text(auto value) { return fmt::to_string(value); }

template <class T>
void LogStore(const Store<T>& store) {
    for (const auto& [key, value] : store._statsDictionary)
        BridgeLog::Log(fmt::format("{}: {}", Enum::Name(key), Text(value)));
    for (const auto& [key, counters] : store._statsInternalDictionary) {
        for (const auto& [internalKey, value] : counters)
            BridgeLog::Log(fmt::format("{}: {} {}", Enum::Name(key), internalKey, Text(value)));
    }
}

// Clamps before the cast, since converting a double outside the target's range is undefined: 3e9
// becomes 2147483647 as an int. It uses lowest() because min() of a floating type is its smallest
// positive number.
template <class T>
T Saturated(double number) {
    return static_cast<T>(std::clamp<double>(number, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
}

template <class T>
Json WriteCount(T value) {
    // JSON has no infinity, and one bad count must not cost the whole document.
    if constexpr (std::is_same_v<T, BigValue>) {
        // NaN needs its own test because it would pass through the clamp unchanged. Infinity
        // becomes the largest double.
        return {{"val", std::isnan(value.mainValue) ? 0 : Saturated<double>(value.mainValue)}};
    } else {
        return value;
    }
}

// Integers are read as double too, so a stored 1e12 is held at the int limit instead of wrapping.
// An int fits into a double exactly, so ordinary counts lose nothing. A BigValue without "val"
// throws, which fails the whole document.
template <class T>
T ReadCount(const Json& json) {
    if constexpr (std::is_same_v<T, BigValue>) {
        return json.at("val").get<double>();
    } else {
        return Saturated<T>(json.get<double>());
    }
}

template <class T>
Json WriteStore(const Store<T>& store) {
    // Both members are written even when the store is empty.
    Json json{{PlainMember, Json::object()}, {InternalMember, Json::object()}};
    for (const auto& [key, value] : store._statsDictionary) json[PlainMember][Enum::Name(key)] = WriteCount(value);
    for (const auto& [key, counters] : store._statsInternalDictionary) {
        for (const auto& [internalKey, value] : counters)
            json[InternalMember][Enum::Name(key)][internalKey] = WriteCount(value);
    }
    return json;
}

// Empty where the member is missing.
const Json& ObjectIn(const Json& json, const char* name) {
    // Static because the function returns a reference, which must outlive the call.
    static const Json empty = Json::object();
    if (!json.is_object()) throw DataError(fmt::format("expected an object with {}", name));
    return json.contains(name) ? json[name] : empty;
}

// Statistics that only a later version knows are skipped.
template <class T>
Store<T> ReadStore(const Json& json) {
    Store<T> store;
    for (const auto& [name, value] : ObjectIn(json, PlainMember).items()) {
        if (const auto key = Enum::Parse<CollectedValueType>(name)) store._statsDictionary[*key] = ReadCount<T>(value);
    }
    for (const auto& [name, counters] : ObjectIn(json, InternalMember).items()) {
        const auto key = Enum::Parse<CollectedValueType>(name);
        // Skips the statistic with all its inner counters, and the rest of the document is still
        // read.
        if (!key) continue;
        for (const auto& counter : counters.items())
            store._statsInternalDictionary[*key][counter.key()] = ReadCount<T>(counter.value());
    }
    return store;
}

// An entry of the first save format. Its members go by position, whatever their names.
struct OldEntry {
    // Takes the first three members as type, key and value, and ignores any further ones. `value`
    // points into the given JSON, so an entry must not outlive the document it was read from.
    explicit OldEntry(const Json& json) {
        if (!json.is_object() || json.size() < 3) throw DataError("a statistic needs a type, a key and a value");
        auto member = json.begin();
        type = Strings::ToLower((member++)->get<std::string>());
        key = (member++)->get<std::string>();
        value = &*member;
    }

    // Null leaves the count as it is. The type was lowercased on reading, so these names must stay
    // in lower case. An "internalstatdictionary" inside another one ends in the throw, so there is
    // only one level of nesting.
    void WriteTo(PlayerStatsDictionary& stats, CollectedValueType statistic, std::string_view internalKey) const {
        if (value->is_null()) return;
        if (type == "integer") return stats.Update(statistic, internalKey, ReadCount<int>(*value));
        if (type == "float") return stats.Update(statistic, internalKey, ReadCount<float>(*value));
        if (type == "bigvalue") return stats.Update(statistic, internalKey, ReadCount<BigValue>(*value));
        throw DataError("'" + type + "' is no type of statistic");
    }

    std::string type;
    std::string key;
    const Json* value = nullptr;
};

}  // namespace

// The sum is formed as a double, so it cannot overflow an int: 2147483647 plus 1 stays 2147483647.
void PlayerStatsDictionary::AddOrUpdate(CollectedValueType key, std::string_view internalKey, int value) {
    int& count = Counter(_intStatsDictionary, key, internalKey);
    count = Saturated<int>(static_cast<double>(count) + value);
}

void PlayerStatsDictionary::AddOrUpdate(CollectedValueType key, std::string_view internalKey, BigValue value) {
    Counter(_bigValueStatsDictionary, key, internalKey) += value;
}

void PlayerStatsDictionary::AddOrUpdate(CollectedValueType key, std::string_view internalKey, float value) {
    Counter(_floatStatsDictionary, key, internalKey) += value;
}

void PlayerStatsDictionary::Update(CollectedValueType key, std::string_view internalKey, int value) {
    Counter(_intStatsDictionary, key, internalKey) = value;
}

void PlayerStatsDictionary::Update(CollectedValueType key, std::string_view internalKey, BigValue value) {
    Counter(_bigValueStatsDictionary, key, internalKey) = value;
}

void PlayerStatsDictionary::Update(CollectedValueType key, std::string_view internalKey, float value) {
    Counter(_floatStatsDictionary, key, internalKey) = value;
}

int PlayerStatsDictionary::TryGetIntValue(CollectedValueType key, std::string_view internalKey) const {
    return Count(_intStatsDictionary, key, internalKey);
}

BigValue PlayerStatsDictionary::TryGetBigValue(CollectedValueType key, std::string_view internalKey) const {
    return Count(_bigValueStatsDictionary, key, internalKey);
}

float PlayerStatsDictionary::TryGetFloatValue(CollectedValueType key, std::string_view internalKey) const {
    return Count(_floatStatsDictionary, key, internalKey);
}

void PlayerStatsDictionary::Clear() { *this = {}; }

void PlayerStatsDictionary::LogStats() const {
    LogStore(_intStatsDictionary);
    LogStore(_bigValueStatsDictionary);
    LogStore(_floatStatsDictionary);
}

// dump throws for an internal key that is not valid UTF-8, so callers have to expect a failure
// here too.
std::string PlayerStatsDictionary::ToJson() const {
    const Json json{{IntMember, WriteStore(_intStatsDictionary)},
                    {BigValueMember, WriteStore(_bigValueStatsDictionary)},
                    {FloatMember, WriteStore(_floatStatsDictionary)}};
    return json.dump();
}

// Fills a new object and returns it only when all three stores were read, so the caller's own
// counts survive an exception. A missing store counts as empty.
PlayerStatsDictionary PlayerStatsDictionary::Parse(std::string_view json) {
    const Json document = ParseJson(json);
    PlayerStatsDictionary stats;
    stats._intStatsDictionary = ReadStore<int>(ObjectIn(document, IntMember));
    stats._bigValueStatsDictionary = ReadStore<BigValue>(ObjectIn(document, BigValueMember));
    stats._floatStatsDictionary = ReadStore<float>(ObjectIn(document, FloatMember));
    return stats;
}

// Each entry overwrites its count, so transferring the same document twice gives the same result
// as once. Counts that the document does not mention are kept.
void PlayerStatsDictionary::TransferStatsFromOldDataSystem(std::string_view json) {
    const Json document = ParseJson(json);
    if (!document.is_array()) throw DataError("expected a list of statistics");
    for (const Json& element : document) {
        const OldEntry entry(element);
        const auto key = Enum::Parse<CollectedValueType>(entry.key, true);
        // Stricter than ReadStore, which skips unknown names: here a single one rejects the whole
        // document.
        if (!key) throw DataError("'" + entry.key + "' is no statistic");
        if (entry.type != "internalstatdictionary") {
            entry.WriteTo(*this, *key, {});
            continue;
        }
        // The outer entry names the statistic, and each inner entry brings its own internal key,
        // type and value. Under ProduceVehicles, two inner entries with different keys become two
        // counters. For a statistic without an internal dictionary the inner keys are ignored, and
        // the last entry of a type wins.
        for (const Json& innerElement : *entry.value) {
            const OldEntry inner(innerElement);
            inner.WriteTo(*this, *key, inner.key);
        }
    }
}
