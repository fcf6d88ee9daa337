/*
 * Keeps the process-wide table of value types and moves property records between JSON, live
 * holders and snapshots. FromJson looks the stored type name up in the table and builds a typed
 * holder, or, for an unregistered name, an unresolved holder that carries the stored JSON along.
 * Writing goes through TakeSnapshot, which copies the value with the type's keep function, and
 * then Snapshot::ToJson, which needs neither the record nor its holder. A change of field or
 * holder must pass through Revised, or the next snapshot hands out the old copy.
 */
#include "sdk/data/properties/PropertyData.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/reflection/Type.h"
#include "sdk/data/properties/PropertyValueType.h"

namespace Helvanta::Data {
namespace {

// Value types are described once per process, as the reflection's own types are.
std::map<std::string, std::unique_ptr<PropertyValueType>, std::less<>>& ValueTypes() {
    static std::map<std::string, std::unique_ptr<PropertyValueType>, std::less<>> types;
    return types;
}

// The stand-in for values whose type is not known yet: written back exactly as it was read.
const PropertyValueType& UnresolvedType() {
    // Known by its address: IsUnresolved compares against this one object. It is not put into the
    // table, so OfHolder gives null for an unresolved holder, and FromJson builds that holder
    // itself instead of calling create.
    static const PropertyValueType type{
        .name = "",
        .info = &typeid(UnresolvedSmartProperty),
        .create = nullptr,
        .isHolder =
            [](const ISmartProperty& holder) {
                return dynamic_cast<const UnresolvedSmartProperty*>(&holder) != nullptr;
            },
        .copy = [](ISmartProperty&, const ISmartProperty&) { return false; },
        .write = [](const ISmartProperty& holder,
                    Json& json) { json = static_cast<const UnresolvedSmartProperty&>(holder).StoredValue(); },
        .read = [](ISmartProperty&, const Json&) {},
        .keep = [](const ISmartProperty& holder) -> std::shared_ptr<const void> {
            return std::make_shared<const Json>(static_cast<const UnresolvedSmartProperty&>(holder).StoredValue());
        },
        .writeKept = [](const void* kept, Json& json) { json = *static_cast<const Json*>(kept); },
        .text =
            [](const ISmartProperty& holder) {
                return static_cast<const UnresolvedSmartProperty&>(holder).StoredValue().dump();
            },
    };
    return type;
}

// Gives empty text for a member that is absent or null and throws for any other non-text: {"Key":
// null} reads as "", {"Key": 5} is an error.
std::string TextMember(const Json& json, const char* name) {
    const auto member = json.find(name);
    if (member == json.end() || member->is_null()) return {};
    if (!member->is_string()) throw DataError(std::string("the property record's ") + name + " is not a text");
    return member->get<std::string>();
}

}  // namespace

const PropertyValueType& PropertyValueType::Register(PropertyValueType type) {
    auto& types = ValueTypes();
    const std::string name = type.name;
    auto& slot = types[name];
    // The first registration of a name wins; a later one gets the type already there, so
    // references handed out earlier keep pointing at the same object.
    if (!slot) slot = std::make_unique<PropertyValueType>(std::move(type));
    return *slot;
}

const PropertyValueType* PropertyValueType::Named(std::string_view name) {
    const auto found = ValueTypes().find(name);
    return found == ValueTypes().end() ? nullptr : found->second.get();
}

const PropertyValueType* PropertyValueType::OfHolder(const ISmartProperty& holder) {
    for (const auto& [name, type] : ValueTypes())
        if (type->isHolder(holder)) return type.get();
    return nullptr;
}

UnresolvedSmartProperty::UnresolvedSmartProperty(std::string typeName, Json value)
    : _typeName(std::move(typeName)), _value(std::make_unique<Json>(std::move(value))) {}
UnresolvedSmartProperty::~UnresolvedSmartProperty() = default;

PropertyData::PropertyData(std::string key, std::shared_ptr<ISmartProperty> property,
                           const PropertyValueType& valueType)
    : _key(std::move(key)), _property(std::move(property)), _valueType(&valueType) {}

void PropertyData::SetProperty(std::shared_ptr<ISmartProperty> property, const PropertyValueType& valueType) {
    // The old holder is let go of before it is replaced. If it lives on elsewhere, its
    // subscription and its watch would otherwise go on reporting changes of a value that this
    // record no longer has.
    _holderSubscription.Dispose();
    if (_property && _marks) _property->Unwatch(_marks.get());
    _property = std::move(property);
    _valueType = &valueType;
    if (_property && _marks) _property->Watch(_marks, _place);
    // Needed although no text field changed: the new holder may stand at the same revision number
    // as the old one, and then only the record's own revision makes TakeSnapshot copy again.
    Revised();
    if (_updatedHandlers > 0 && _property) {
        _holderSubscription = _property->SmartPropertyValueChanged.Subscribe([this] { _updated(*this); });
    }
}

void PropertyData::Watch(const std::shared_ptr<ChangeMarks>& marks, std::uint32_t place) {
    // Moving to other marks or another place tells the previous marks through Lose; repeating the
    // same pair does not. Both are remembered so that SetProperty can hand them to a later holder.
    if (_marks != marks || _place != place) {
        if (_marks) _marks->Lose();
        _marks = marks;
        _place = place;
    }
    if (_property) _property->Watch(marks, place);
}

bool PropertyData::IsUnresolved() const { return _valueType == &UnresolvedType(); }

Subscription PropertyData::SubscribePropertyUpdated(std::function<void(PropertyData&)> handler) {
    auto inner = std::make_shared<Subscription>(_updated.Subscribe(std::move(handler)));
    // The handler is counted even without a holder, so that SetProperty subscribes once one
    // arrives. Only the step from 0 to 1 subscribes here: of two handlers, disposing one leaves
    // the count at 1 and the holder still listened to.
    if (_updatedHandlers++ == 0 && _property) {
        _holderSubscription = _property->SmartPropertyValueChanged.Subscribe([this] { _updated(*this); });
    }
    // Records are always shared; one that is gone has nothing left to stop listening to.
    return Subscription([inner, self = weak_from_this()] {
        inner->Dispose();
        if (const auto record = self.lock()) {
            if (--record->_updatedHandlers == 0) record->_holderSubscription.Dispose();
        }
    });
}

std::string PropertyData::ValueText() const { return _property ? _valueType->text(*_property) : std::string(); }

// Immutable once taken: the record's thread and a worker may read it at once.
struct PropertyData::Snapshot::Taken {
    const PropertyValueType* valueType = nullptr;
    // Null for a record without a holder.
    std::shared_ptr<const void> value;
    // The holder's revision when the value was copied: the copy holds while the revision stands. And the record's
    // own, for its other fields.
    std::uint64_t revision = 0;
    std::uint64_t recordRevision = 0;
    // For an unresolved value, the name it was stored under, so that writing it back does not lose
    // the type.
    std::string typeName;
    std::uint32_t version = 0;
    std::string key;
    std::string requestDataContainerKey;
    std::string loadingDataContainerKey;
    std::optional<std::string> requestTag;
    std::string loadingTag;
};

PropertyData::Snapshot PropertyData::TakeSnapshot() const {
    const Snapshot::Taken* last = _lastSnapshot.get();
    // The revisions tell whether the value or the record moved, without comparing the values (long texts, some of
    // them) or the record's texts.
    const bool unchanged = last && last->recordRevision == _revision &&
                           (_property ? last->value && last->revision == _property->Revision() : !last->value);
    // A full copy is made even when only a field moved: with the record's revision gone from 5 to
    // 6, the value is kept again too. Snapshots given out earlier hold on to the former Taken,
    // which is replaced, not altered.
    if (!unchanged)
        _lastSnapshot = std::make_shared<const Snapshot::Taken>(Snapshot::Taken{
            .valueType = _valueType,
            .value = _property ? _valueType->keep(*_property) : nullptr,
            .revision = _property ? _property->Revision() : 0,
            .recordRevision = _revision,
            .typeName =
                IsUnresolved() ? static_cast<const UnresolvedSmartProperty&>(*_property).TypeName() : _valueType->name,
            .version = _version,
            .key = _key,
            .requestDataContainerKey = _requestDataContainerKey,
            .loadingDataContainerKey = _loadingDataContainerKey,
            .requestTag = _requestTag,
            .loadingTag = _loadingTag,
        });
    Snapshot snapshot;
    snapshot._taken = _lastSnapshot;
    return snapshot;
}

Json PropertyData::ToJson() const { return TakeSnapshot().ToJson(); }

const std::string& PropertyData::Snapshot::Key() const {
    static const std::string none;
    return _taken ? _taken->key : none;
}

Json PropertyData::Snapshot::ToJson() const {
    if (!_taken) return Json::object();
    const Taken& taken = *_taken;
    Json value;
    // Without a kept value this stays null, so a record without a holder is written with "value":
    // null rather than without the member, which FromJson would reject.
    if (taken.value) taken.valueType->writeKept(taken.value.get(), value);
    Json json = Json::object();
    json["Property"] = {{"type", taken.typeName}, {"value", std::move(value)}};
    json["Version"] = taken.version;
    json["Key"] = taken.key;
    json["RequestDataContainerKey"] = taken.requestDataContainerKey;
    json["LoadingDataContainerKey"] = taken.loadingDataContainerKey;
    json["RequestTag"] = taken.requestTag ? Json(*taken.requestTag) : Json(nullptr);
    json["LoadingTag"] = taken.loadingTag;
    return json;
}

std::shared_ptr<PropertyData> PropertyData::FromJson(const Json& json) {
    if (!json.is_object()) throw DataError("a stored property is not an object");
    const auto property = json.find("Property");
    if (property == json.end() || !property->is_object()) throw DataError("a stored property has no value");
    const auto typeName = property->find("type");
    const auto value = property->find("value");
    if (typeName == property->end() || !typeName->is_string() || value == property->end())
        throw DataError("a stored property has no value type");

    std::shared_ptr<PropertyData> record;
    // A name is known only after Of<T>() has run for its type. A record read before that becomes
    // unresolved and can get its real holder later through SetProperty.
    if (const PropertyValueType* type = PropertyValueType::Named(typeName->get<std::string>())) {
        std::shared_ptr<ISmartProperty> holder = type->create();
        type->read(*holder, *value);
        record = std::make_shared<PropertyData>(TextMember(json, "Key"), std::move(holder), *type);
    } else {
        record = std::make_shared<PropertyData>(
            TextMember(json, "Key"), std::make_shared<UnresolvedSmartProperty>(typeName->get<std::string>(), *value),
            UnresolvedType());
    }
    // A record without a version keeps 0. JSON text such as 3 parses as unsigned and passes, while
    // -1, 1.5 or "3" throws.
    if (const auto stored = json.find("Version"); stored != json.end()) {
        if (!stored->is_number_unsigned()) throw DataError("a stored property's version is not a count");
        record->SetVersion(stored->get<std::uint32_t>());
    }
    record->SetRequestDataContainerKey(TextMember(json, "RequestDataContainerKey"));
    record->SetLoadingDataContainerKey(TextMember(json, "LoadingDataContainerKey"));
    // Left unset when absent or null, so that the null ToJson writes for an unset tag comes back
    // as unset; TextMember alone would turn it into an empty tag.
    if (const auto tag = json.find("RequestTag"); tag != json.end() && !tag->is_null())
        record->SetRequestTag(TextMember(json, "RequestTag"));
    record->SetLoadingTag(TextMember(json, "LoadingTag"));
    return record;
}

}  // namespace Helvanta::Data
