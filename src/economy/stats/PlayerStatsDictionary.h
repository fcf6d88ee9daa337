#pragma once

#include <map>
#include <string>
#include <string_view>

#include "economy/stats/CollectedValueType.h"
#include "framework/values/BigValue.h"

// The counts of one scope. A plain value, so that a save can take a copy to its worker.
// Counting allocates only the first time a key is met.
class PlayerStatsDictionary {
public:
    template <class T>
    struct InternalGenericDictionary {
        std::map<CollectedValueType, T> _statsDictionary;
        std::map<CollectedValueType, std::map<std::string, T, std::less<>>> _statsInternalDictionary;
    };

    // Adds.
    void AddOrUpdate(CollectedValueType key, std::string_view internalKey, int value);
    void AddOrUpdate(CollectedValueType key, std::string_view internalKey, BigValue value);
    void AddOrUpdate(CollectedValueType key, std::string_view internalKey, float value);
    // Overwrites.
    void Update(CollectedValueType key, std::string_view internalKey, int value);
    void Update(CollectedValueType key, std::string_view internalKey, BigValue value);
    void Update(CollectedValueType key, std::string_view internalKey, float value);
    // 0 for what was never counted.
    int TryGetIntValue(CollectedValueType key, std::string_view internalKey) const;
    BigValue TryGetBigValue(CollectedValueType key, std::string_view internalKey) const;
    float TryGetFloatValue(CollectedValueType key, std::string_view internalKey) const;

    void Clear();
    void LogStats() const;

    // The stored form. Parse throws for a text it cannot read.
    std::string ToJson() const;
    static PlayerStatsDictionary Parse(std::string_view json);
    // Overwrites counts with those of a document in the first save format. It may throw halfway.
    void TransferStatsFromOldDataSystem(std::string_view json);

private:
    InternalGenericDictionary<int> _intStatsDictionary;
    InternalGenericDictionary<BigValue> _bigValueStatsDictionary;
    InternalGenericDictionary<float> _floatStatsDictionary;
};
