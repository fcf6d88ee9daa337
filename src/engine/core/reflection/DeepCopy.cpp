/*
 * Copies values by walking their type descriptions, with CopyValue choosing the way for each kind
 * of type and calling itself for what lies inside. Along the way _copies records which object
 * stands for which original, and _shared does so for shared targets. A reference whose target has
 * no copy yet keeps the original target and is put in _open, so Finish must run after the last
 * Copy, while the copies are still in place.
 */
#include "engine/core/reflection/DeepCopy.h"

void Copier::Copy(const Type& type, void* to, const void* from) { CopyValue(type, to, from, true); }

void Copier::Finish() {
    // The exchange empties the list first, so a second Finish does not visit these references
    // again. Targets outside the copied data are not found and stay as they are.
    for (const auto& [type, reference] : std::exchange(_open, {})) {
        if (const auto copy = _copies.find(type->get(reference)); copy != _copies.end())
            type->set(reference, copy->second);
    }
}

void Copier::CopyValue(const Type& type, void* to, const void* from, bool lasting) {
    if (const auto* scalar = type.As<ScalarType>()) {
        scalar->copy(to, from);
    } else if (const auto* enumeration = type.As<EnumType>()) {
        enumeration->set(to, enumeration->get(from));
    } else if (const auto* described = type.As<ClassType>()) {
        CopyFields(*described, to, from, lasting);
    } else if (const auto* reference = type.As<ReferenceType>()) {
        CopyReference(*reference, to, from, lasting);
    } else if (const auto* pointer = type.As<PointerType>()) {
        CopyTarget(*pointer, to, from, lasting);
    } else if (const auto* list = type.As<ListType>()) {
        // The source addresses are gathered first because fill asks for its elements one at a time
        // and hands over no source of its own.
        std::vector<const void*> elements;
        list->forEach(from, [&](const void* element) { elements.push_back(element); });
        auto next = elements.begin();
        list->fill(to, elements.size(),
                   [&](void* element) { CopyValue(list->element(), element, *next++, lasting && list->inPlace); });
    } else if (const auto* map = type.As<MapType>()) {
        map->clear(to);
        map->forEach(from, [&](const void* key, const void* value) {
            // The key is built in a temporary and then used for the lookup, so it is not lasting;
            // the value is written where it lies in the map.
            map->insert(
                to, [&](void* copy) { CopyValue(map->key(), copy, key, false); },
                [&](void* copy) { CopyValue(map->value(), copy, value, lasting); });
        });
    } else if (const auto* wrapper = type.As<WrapperType>()) {
        wrapper->read(from, [&](const void* inner) {
            wrapper->write(to, [&](void* copy) { CopyValue(wrapper->inner(), copy, inner, false); });
        });
    }
}

void Copier::CopyFields(const ClassType& type, void* to, const void* from, bool lasting) {
    // Paired before the fields are copied, so that a reference from a child back to this object
    // finds the copy at once.
    if (type.IsObject() && lasting) Pair(*type.asObject(const_cast<void*>(from)), *type.asObject(to));
    for (const Field& field : type.Fields()) {
        // A shorthand's getter gives just an empty value, and handing that to the setter could
        // overwrite what other fields have copied.
        if (field.flags & Field::Shorthand) continue;
        if (field.address) {
            CopyValue(field.type(), field.address(to), field.address(const_cast<void*>(from)), lasting);
        } else {
            field.read(from, [&](const void* value) {
                field.write(to, [&](void* copy) { CopyValue(field.type(), copy, value, false); });
            });
        }
    }
}

void Copier::CopyTarget(const PointerType& type, void* to, const void* from, bool lasting) {
    const auto [original, actual] = type.get(from);
    if (!original) return type.reset(to);
    // A target that cannot be changed needs no copy: both pointers share it.
    if (type.immutable) return type.adopt(to, type.share(from), *actual);
    if (const auto copy = _shared.find(original); type.share && copy != _shared.end())
        return type.adopt(to, copy->second, *actual);

    void* copy = type.emplace(to, actual->As<ClassType>()).address;
    // Entered before the contents are copied, so that a cycle of shared pointers finds this copy
    // instead of recursing without end. A shared target stays at its address even if the pointer
    // to it is a temporary, hence the wider lasting below.
    if (type.share) _shared.emplace(original, type.share(to));
    CopyValue(*actual, copy, original, lasting || type.share);
}

void Copier::CopyReference(const ReferenceType& type, void* to, const void* from, bool lasting) {
    Object* target = type.get(from);
    const auto copy = _copies.find(target);
    type.set(to, copy == _copies.end() ? target : copy->second);
    // Only a lasting reference may be remembered, since the address of a temporary would be dead
    // by the time Finish writes to it.
    if (target && copy == _copies.end() && lasting) _open.emplace_back(&type, to);
}

void DeepCopyValue(const Type& type, void* to, const void* from) {
    Copier copier;
    copier.Copy(type, to, from);
    copier.Finish();
}

std::unique_ptr<Object> DeepCopyObject(const Object& from) {
    const auto [original, type] = TargetOf(&from);
    std::unique_ptr<Object> copy = from.GetType().Create();
    // Both sides are taken as whole objects, so that the offsets in the description fit their
    // addresses.
    DeepCopyValue(*type, TargetOf(copy.get()).address, original);
    return copy;
}
