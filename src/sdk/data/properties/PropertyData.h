#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/rx/Event.h"
#include "sdk/core/collections/SmartProperty.h"

namespace Helvanta::Data {

struct PropertyValueType;

// Where the records are kept changes seldom: a record registered or let go of, queued for deletion, or moved to
// another container. This counts every such change in the process, so that what a container gathered from the
// registry holds, without a walk over all records, while the count stands.
class Placements {
public:
    static std::uint64_t Count() { return _count.load(std::memory_order_relaxed); }
    static void Changed() { _count.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> _count = 0;
};

// One registered stored property: its value holder, and the container and tag it is kept under. The request fields
// are decided by the first request; the loading ones follow every load.
class PropertyData : public std::enable_shared_from_this<PropertyData> {
public:
    PropertyData(std::string key, std::shared_ptr<ISmartProperty> property, const PropertyValueType& valueType);
    PropertyData(const PropertyData&) = delete;

    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { Changed(_key, std::move(key)); }
    const std::shared_ptr<ISmartProperty>& Property() const { return _property; }
    // Replaces the holder, for a value whose type became known only when it was first asked for.
    void SetProperty(std::shared_ptr<ISmartProperty> property, const PropertyValueType& valueType);
    const PropertyValueType& ValueType() const { return *_valueType; }
    // Stored under a type that this run of the game does not know; kept as it was read.
    bool IsUnresolved() const;

    std::uint32_t Version() const { return _version; }
    void SetVersion(std::uint32_t version) { Changed(_version, version); }
    const std::string& RequestDataContainerKey() const { return _requestDataContainerKey; }
    void SetRequestDataContainerKey(std::string key) {
        Changed(_requestDataContainerKey, std::move(key));
        Placements::Changed();
    }
    const std::string& LoadingDataContainerKey() const { return _loadingDataContainerKey; }
    void SetLoadingDataContainerKey(std::string key) {
        Changed(_loadingDataContainerKey, std::move(key));
        Placements::Changed();
    }
    const std::optional<std::string>& RequestTag() const { return _requestTag; }
    void SetRequestTag(std::optional<std::string> tag) { Changed(_requestTag, std::move(tag)); }
    const std::string& LoadingTag() const { return _loadingTag; }
    void SetLoadingTag(std::string tag) { Changed(_loadingTag, std::move(tag)); }

    // The request's container when one is set, else where the value came from.
    const std::string& CurrentDataContainerKey() const {
        return _requestDataContainerKey.empty() ? _loadingDataContainerKey : _requestDataContainerKey;
    }
    const std::string& Tag() const { return _requestTag && !_requestTag->empty() ? *_requestTag : _loadingTag; }
    // Moves with every change of the record's own fields (key, version, containers, tags), not of its value.
    std::uint64_t FieldsRevision() const { return _revision; }
    // Marks `place` in `marks` at every change of the record, its own fields or its value, whichever holder it has
    // then; as ISmartProperty::Watch does.
    void Watch(const std::shared_ptr<ChangeMarks>& marks, std::uint32_t place);

    // Raised with this record whenever the value changes. The record listens to its holder only while somebody
    // listens here.
    [[nodiscard]] Subscription SubscribePropertyUpdated(std::function<void(PropertyData&)> handler);
    int PropertyUpdatedCount() const { return _updatedHandlers; }

    // A record as it stands now, to be written out later or elsewhere (on a worker, say) while the value goes on
    // changing here. It is shared with the record's last one while neither the value nor the record changed since,
    // so that saving a container whose records mostly stand still copies only what moved.
    class Snapshot {
    public:
        Json ToJson() const;
        // The record's key when it was taken.
        const std::string& Key() const;

    private:
        friend class PropertyData;
        struct Taken;
        std::shared_ptr<const Taken> _taken;
    };
    Snapshot TakeSnapshot() const;

    // The stored form, and back. Reading throws DataError for anything that is not a property record.
    Json ToJson() const;
    static std::shared_ptr<PropertyData> FromJson(const Json& json);
    // The value as text, for logs.
    std::string ValueText() const;

private:
    // Every change of the record itself (not of its value) goes through here, so that a snapshot knows by the count
    // alone whether the record still stands as it took it, without comparing its texts on every save.
    template <class Field, class Value>
    void Changed(Field& field, Value&& value) {
        field = std::forward<Value>(value);
        Revised();
    }
    void Revised() {
        ++_revision;
        if (_marks) _marks->Mark(_place);
    }

    std::string _key;
    std::uint32_t _version = 0;
    std::string _requestDataContainerKey;
    std::string _loadingDataContainerKey;
    std::optional<std::string> _requestTag;
    std::string _loadingTag;
    // Counts the changes of the fields above and of the holder, for the snapshots.
    std::uint64_t _revision = 0;
    std::shared_ptr<ISmartProperty> _property;
    const PropertyValueType* _valueType;
    Event<PropertyData&> _updated;
    Subscription _holderSubscription;
    int _updatedHandlers = 0;
    // What the last snapshot took, for the next one to compare with.
    mutable std::shared_ptr<const Snapshot::Taken> _lastSnapshot;
    std::shared_ptr<ChangeMarks> _marks;
    std::uint32_t _place = 0;
};

using PropertyDataPtr = std::shared_ptr<PropertyData>;

// A value of a type that nobody has asked for yet in this run: it keeps the stored text until someone does.
class UnresolvedSmartProperty final : public ISmartProperty {
public:
    UnresolvedSmartProperty(std::string typeName, Json value);
    ~UnresolvedSmartProperty() override;
    const std::string& TypeName() const { return _typeName; }
    const Json& StoredValue() const { return *_value; }

private:
    std::string _typeName;
    std::unique_ptr<Json> _value;
};

}  // namespace Helvanta::Data
