/*
 * Fills reflected values from a PropertyTree by walking a type's description and the tree side by
 * side. The public functions build a TreeReader whose two settings, the treatment of the text
 * "null" and whether a live object is updated, steer the walk. ReadTree handles structures and
 * ReadEntry their members: child trees go back to ReadTree, while leaves become parsed text, a
 * restored default or a cleared value. Objects and elements created during an update are read by a
 * Fresh reader, so the in-place rules end where new values begin.
 */
#include "sdk/core/json/JsonDeserializer.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/json/JsonParser.h"
#include "sdk/core/json/JsonSerializer.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"

namespace Helvanta {
namespace {

using namespace Utility;

// A list grows to its highest index, which comes from outside.
constexpr std::size_t MaxMissingElements = 1024;

// A value and its description, with the same value in a new object where that is known.
struct Place {
    const Type& type;
    void* value;
    const void* defaults = nullptr;
};

// Null means that the caller falls back to the declared type. A missing tag or an unknown class
// name gives null without a log here; a known class that can't be created or doesn't convert to
// the declared type is logged first.
const ClassType* TaggedType(const PropertyTree& tree, const std::type_info& declared) {
    const auto tag = tree.GetProperty(InstanceTypeKey);
    const ClassType* type = tag ? ReflectionUtility::GetTypeIncludingFormerNames(tag->Value()) : nullptr;
    if (!type || (type->CanCreate() && type->ConvertsTo(declared))) return type;
    Log::ErrorFormat("The type tag '{0}' was ignored: it is not a {1}", tag->Value(), NameOfType(declared));
    return nullptr;
}

// Current names win over saved ones: the second search runs only when no field has the key as its
// name. A key that is one field's name and another's saved name therefore goes to the former.
const Field* GetFieldForKey(const std::vector<const Field*>& fields, std::string_view key) {
    auto found = std::ranges::find(fields, key, &Field::name);
    if (found == fields.end()) found = std::ranges::find(fields, key, &Field::savedName);
    return found == fields.end() ? nullptr : *found;
}

// Numbers and flags become zero and false; a text becomes empty.
void Zero(const ScalarType& type, void* value) {
    // Descriptions are compared by address, so this relies on TypeOf giving the same object for a
    // type each time.
    if (&type == &TypeOf<std::string>()) return static_cast<std::string*>(value)->clear();
    // A scalar of another type that presents its value as text is left as it is, since an integer
    // zero is no text.
    if (!std::holds_alternative<std::string>(type.get(value))) type.set(value, std::int64_t{0});
}

class TreeReader {
public:
    TreeReader(StringNullTreatment nullTreatment, bool inPlace) : _nullTreatment(nullTreatment), _inPlace(inPlace) {}

    // Only ReadClass receives place.defaults. Lists, maps, pointers and wrappers drop it, so a
    // null further down inside them doesn't restore anything from the default object.
    void ReadTree(Place place, const PropertyTree& tree) const {
        const Type& type = place.type;
        if (const auto* record = type.As<ClassType>()) return ReadClass(*record, place, tree);
        if (const auto* list = type.As<ListType>()) return ReadList(*list, place.value, tree);
        if (const auto* map = type.As<MapType>()) return ReadMap(*map, place.value, tree);
        if (const auto* pointer = type.As<PointerType>()) return ReadPointer(*pointer, place.value, tree);
        if (const auto* wrapper = type.As<WrapperType>())
            return wrapper->write(place.value, [&](void* inner) { ReadTree({wrapper->inner(), inner}, tree); });
        // Reached when the tree has an object or array where the type holds a single value, such
        // as {} for an int.
        throw DataError("a structure cannot be read as " + type.Name());
    }

private:
    // Keeps the null treatment but drops the in-place rules, so a new object is read even if its
    // tree carries a type tag, and its afterLoad hooks run.
    TreeReader Fresh() const { return {_nullTreatment, false}; }

    // The entry must have a child or a leaf; ReadList checks this beforehand because its placed
    // entries may have neither. The name serves only the log.
    void ReadEntry(Place place, const PropertyTree::Entry& entry, std::string_view name) const {
        if (entry.child) return ReadTree(place, *entry.child);

        const std::string& text = entry.leaf->Value();
        const bool keepsText =
            _nullTreatment == StringNullTreatment::NullToString && &place.type == &TypeOf<std::string>();
        // An update accepts any casing, so "NULL" counts as null there, while a full read accepts
        // only "null" itself.
        if (keepsText || !(_inPlace ? Strings::EqualsIgnoreCase(text, "null") : text == "null")) {
            ReadText(place, text, name);
        } else if (place.defaults) {
            RestoreDefault(place);
        } else {
            Clear(place);
        }
    }

    // Goes through wrappers and plain pointers, one layer per call, until it reaches a value that
    // can take the text.
    void ReadText(Place place, const std::string& text, std::string_view name) const {
        const Type& type = place.type;
        if (const auto* wrapper = type.As<WrapperType>())
            return wrapper->write(place.value, [&](void* inner) { ReadText({wrapper->inner(), inner}, text, name); });
        // Such a pointer gets a new target, which then takes the text. A pointer with declaredInfo
        // falls through to TryParseValueType, which refuses it, and the failure is logged.
        if (const auto* pointer = type.As<PointerType>(); pointer && !pointer->declaredInfo) {
            const PointerType::Target target = pointer->emplace(place.value, nullptr);
            return ReadText({*target.type, target.address}, text, name);
        }
        if (!TryParseValueType(place, text))
            Log::ErrorFormat("Can't parse and match type for field: {0} with value '{1}'", name, text);
    }

    // The kinds differ on failure: an enum keeps its old value, while a scalar is passed to Zero
    // before false is returned.
    static bool TryParseValueType(Place place, const std::string& text) {
        if (const auto* enumeration = place.type.As<EnumType>()) {
            std::int64_t number = 0;
            const bool parsed = enumeration->TryParse(text, number);
            if (parsed) enumeration->set(place.value, number);
            return parsed;
        }
        const auto* scalar = place.type.As<ScalarType>();
        if (!scalar) return false;
        try {
            // Flags are lowered first, so "True" and "TRUE" both arrive as "true".
            scalar->set(place.value, scalar == &TypeOf<bool>() ? Strings::ToLower(text) : text);
            return true;
        } catch (const DataError&) {
            Zero(*scalar, place.value);
            return false;
        }
    }

    static void Clear(Place place) {
        if (const auto* scalar = place.type.As<ScalarType>()) Zero(*scalar, place.value);
        if (const auto* pointer = place.type.As<PointerType>()) pointer->reset(place.value);
        // Filling with zero elements empties the list, so the callback has nothing to do.
        if (const auto* list = place.type.As<ListType>()) list->fill(place.value, 0, [](void*) {});
        if (const auto* map = place.type.As<MapType>()) map->clear(place.value);
    }

    // Scalars are copied directly. Other values go through JSON text and back, which builds a
    // separate value instead of one that shares targets with the temporary default object.
    void RestoreDefault(Place place) const {
        if (const auto* scalar = place.type.As<ScalarType>()) return scalar->copy(place.value, place.defaults);
        // The parser accepts only an object or array as root, hence the brackets. A default
        // written as null becomes [null], and as the Place below has no defaults, it is cleared
        // rather than restored again without end.
        const auto array =
            JsonParser::ParseJsonToPropertyTree('[' + JsonSerializer::Serialize(place.type, place.defaults) + ']');
        Fresh().ReadEntry({place.type, place.value}, array->Entries().front(), "default");
    }

    void ReadClass(const ClassType& type, Place place, const PropertyTree& tree) const {
        // A member that is itself a PropertyTree takes the subtree whole, before any rule about
        // tags or updates applies.
        if (type.Info() == typeid(PropertyTree)) {
            *static_cast<PropertyTree*>(place.value) = tree;
            return;
        }
        const auto* controller = ReflectionUtility::InterfaceOf<IExternalUpdateController>(type, place.value);
        // During an update, a type tag in the tree or a refusal by the object leaves it untouched,
        // and it isn't notified either.
        if (_inPlace &&
            (tree.ContainsPropertyKey(InstanceTypeKey) || (controller && !controller->WantsExternalUpdates())))
            return;

        // Custom reading replaces only the field loop; the hooks or the notification below still
        // follow.
        if (auto* custom = ReflectionUtility::InterfaceOf<ICustomJsonSerialization>(type, place.value)) {
            custom->Deserialize(tree);
        } else {
            ReadFields(type, place, tree);
        }

        // Hooks belong to full reads and notifications to updates. Both come after the members, so
        // nested objects finish before the one that holds them.
        if (!_inPlace) {
            for (const auto& hook : type.afterLoad) hook(place.value);
        } else if (auto* notifier = ReflectionUtility::InterfaceOf<IExternalUpdateNotifier>(type, place.value)) {
            notifier->NotifyUpdatedExternally();
        }
    }

    // Walks the entries of the tree and not the fields, so a field that the tree doesn't mention
    // keeps its value.
    void ReadFields(const ClassType& type, Place place, const PropertyTree& tree) const {
        const std::vector<const Field*> fields = JsonSerializer::GetSerializableFields(type);
        for (const PropertyTree::Entry& entry : tree.Entries()) {
            const Field* field = GetFieldForKey(fields, entry.key);
            if (!field) {
                if (_inPlace)
                    Log::WarningFormat("Could not find field `{0}` for object of type <{1}>", entry.key,
                                       type.FullName());
                continue;
            }
            // The default member is only read, although address asks for a mutable object. A field
            // without an address function has no known default, so a null clears it instead.
            const void* defaults =
                place.defaults && field->address ? field->address(const_cast<void*>(place.defaults)) : nullptr;
            field->Write(place.value,
                         [&](void* member) { ReadEntry({field->type(), member, defaults}, entry, field->name); });
        }
    }

    // An update writes into the existing elements only if they are objects or pointers and the
    // counts match. Otherwise the list is filled anew with one element per entry.
    void ReadList(const ListType& type, void* list, const PropertyTree& tree) const {
        std::vector<PropertyTree::Entry> entries = tree.EntriesByIndex();
        if (_inPlace) entries = PlacedByKey(entries);
        std::size_t index = 0;
        // The index advances over gaps too, which keeps element n paired with entry n. A gap has
        // neither leaf nor child and leaves its element alone.
        const auto readNext = [&](const TreeReader& reader, void* element) {
            if (index < entries.size() && (entries[index].leaf || entries[index].child))
                reader.ReadEntry({type.element(), element}, entries[index], Strings::Format("array[{0}]", index));
            ++index;
        };

        const bool holdsObjects = type.element().As<ClassType>() || type.element().As<PointerType>();
        // A patch with the single key "1" is placed as two entries. A list of two objects then has
        // its second one updated and its first one skipped, and both keep their identity.
        if (_inPlace && holdsObjects && entries.size() == type.size(list))
            return type.forEach(list, [&](const void* element) { readNext(*this, const_cast<void*>(element)); });
        try {
            type.fill(list, entries.size(), [&](void* element) { readNext(Fresh(), element); });
        } catch (const DataError&) {
            // The index counts the elements already finished. An update merely logs a DataError
            // that arrives before the first is done; later ones, and those of a full read, are
            // passed on.
            if (!_inPlace || index > 0) throw;
            Log::Error("Dynamic expansion of arrays is not supported through reflection. Array will not be updated!");
        }
    }

    // A patch may skip indices. Nulls at the end are what undoing a patch leaves of the elements that it added.
    static std::vector<PropertyTree::Entry> PlacedByKey(const std::vector<PropertyTree::Entry>& sorted) {
        std::vector<PropertyTree::Entry> placed;
        for (const PropertyTree::Entry& entry : sorted) {
            const auto index = NumberFormat::TryParseULong(entry.key);
            // Checked before the resize, so one key can't demand a huge list: with two entries,
            // 1026 is the highest index allowed. ReadList calls this outside its try block, so the
            // error reaches the caller.
            if (!index || *index > sorted.size() + MaxMissingElements) throw DataError("bad list index " + entry.key);
            // Needs ascending keys, because resize also shortens. With keys 0 and 2, the second
            // pass grows the list from one to two entries, the new one being a gap, and the push
            // lands at index 2.
            placed.resize(*index);
            placed.push_back(entry);
        }
        while (!placed.empty() && !placed.back().child &&
               (!placed.back().leaf || placed.back().leaf->ObjectType == JsonObjectType::Null))
            placed.pop_back();
        return placed;
    }

    void ReadMap(const MapType& type, void* map, const PropertyTree& tree) const {
        // Tested before the clear below, so a map with an unfit key type keeps its contents.
        if (!type.key().As<ScalarType>() && !type.key().As<EnumType>()) {
            return Log::ErrorFormat(
                "Can't update contents in dictionary of type <{0}>. The key needs to be a string, enum, or a primitive",
                type.key().Name());
        }
        // An update keeps the entries that the tree doesn't name.
        if (!_inPlace) type.clear(map);
        for (const PropertyTree::Entry& entry : tree.Entries()) {
            type.insert(
                map, [&](void* key) { ReadText({type.key(), key}, entry.key, "key"); },
                [&](void* value) { ReadEntry({type.value(), value}, entry, "value"); });
        }
    }

    void ReadPointer(const PointerType& type, void* pointer, const PropertyTree& tree) const {
        // An update follows the pointer to the object it holds and reads it by its actual type, so
        // the pointer keeps its target. An empty pointer gets a new object below, even during an
        // update.
        if (const PointerType::Target held = type.get(pointer); _inPlace && held.address)
            return ReadTree({*held.type, held.address}, tree);

        const ClassType* actual = nullptr;
        // Without declaredInfo no class has to be chosen, and emplace receives null. Otherwise a
        // fitting tag comes first and the declared class second; if neither can be created, the
        // pointer ends up empty.
        if (type.declaredInfo) {
            actual = TaggedType(tree, *type.declaredInfo);
            if (!actual && type.declared) actual = type.declared().As<ClassType>();
            if (!actual || !actual->CanCreate()) {
                Log::ErrorFormat("Can't create a {0} without a fitting type tag", NameOfType(*type.declaredInfo));
                return type.reset(pointer);
            }
        }
        const PointerType::Target target = type.emplace(pointer, actual);
        Fresh().ReadTree({*target.type, target.address}, tree);
    }

    StringNullTreatment _nullTreatment;
    // Decides the casing of null, the handling of tags and refusals, hooks or notification, list
    // placement and whether a map is cleared first.
    bool _inPlace;
};

}  // namespace

void JsonDeserializer::DeserializeFromPropertyTree(const Type& type, void* value, const PropertyTree& tree,
                                                   StringNullTreatment nullTreatment) {
    // No default object is given, so a null clears a value here.
    TreeReader(nullTreatment, false).ReadTree({type, value}, tree);
}

std::shared_ptr<Object> JsonDeserializer::CreateFromPropertyTree(const ClassType& requested, const PropertyTree& tree) {
    const ClassType* tagged = TaggedType(tree, requested.Info());
    // Creation and reading use the same description, so the tagged class's own fields are filled
    // as well.
    const ClassType& type = tagged ? *tagged : requested;
    std::shared_ptr<Object> object = type.Create();
    DeserializeFromPropertyTree(type, TargetOf(object.get()).address, tree);
    return object;
}

void JsonDeserializer::UpdateInPlace(Object& object, const PropertyTree& tree) {
    const ClassType& type = object.GetType();
    // Source of the values that nulls restore, and it must live until the read is over. A class
    // that can't be created has none, and its nulls clear instead.
    const std::unique_ptr<Object> defaults = type.CanCreate() ? type.Create() : nullptr;
    TreeReader(StringNullTreatment::Default, true)
        .ReadTree({type, TargetOf(&object).address, defaults ? TargetOf(defaults.get()).address : nullptr}, tree);
}

}  // namespace Helvanta
