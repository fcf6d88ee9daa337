/*
 * Resolves a written path once, in the constructor, into an owner, an address, a chain of fields
 * and a codec. Get and Set then walk that chain from the address, each field passing the address
 * of its inner value to the next step. At the end of the chain the codec turns the value into a
 * Vector4 or back.
 */
#include "engine/animation/AnimatedField.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/Component.h"

struct AnimatedField::Codec {
    // Copies the bytes of T from x onwards, so T has to be one to four floats without gaps. A
    // Vector3 fills x, y and z and leaves w as it was.
    template <class T>
    static constexpr Codec Floats() {
        return {&TypeOf<T>, [](const void* from, Vector4& to) { std::memcpy(&to.x, from, sizeof(T)); },
                [](void* to, const Vector4& from) { std::memcpy(to, &from.x, sizeof(T)); }};
    }

    static const Codec* For(const Type& type) {
        // Blended values fall between the steps of a flag or a whole number: a flag is on from
        // 0.5, and 2.6 is written to an int as 3.
        static constexpr std::array all{
            Floats<float>(),
            Floats<Vector2>(),
            Floats<Vector3>(),
            Floats<Vector4>(),
            Floats<Color>(),
            Codec{&TypeOf<bool>, [](const void* from, Vector4& to) { to.x = *static_cast<const bool*>(from); },
                  [](void* to, const Vector4& from) { *static_cast<bool*>(to) = from.x >= 0.5f; }},
            Codec{&TypeOf<int>, [](const void* from, Vector4& to) { to.x = *static_cast<const int*>(from); },
                  [](void* to, const Vector4& from) { *static_cast<int*>(to) = Math::RoundToInt(from.x); }}};
        // Types are compared by address, so this relies on one Type object for each type.
        const auto found = std::ranges::find_if(all, [&](const Codec& codec) { return &codec.type() == &type; });
        return found == all.end() ? nullptr : &*found;
    }

    TypeGetter type;
    void (*read)(const void* from, Vector4& to);
    void (*write)(void* to, const Vector4& from);
};

// One walk down the path. Its callbacks capture little enough not to allocate.
struct AnimatedField::Access {
    void Read(const void* at, std::size_t step) {
        // Past the last field, `at` is the value itself: for a path of two fields, steps 0 and 1
        // go through them and step 2 decodes.
        if (step == field._path.size()) return field._codec->read(at, value);
        field._path[step]->Read(at, [this, step](const void* inner) { Read(inner, step + 1); });
    }
    void Write(void* at, std::size_t step) {
        if (step == field._path.size()) return field._codec->write(at, value);
        field._path[step]->Write(at, [this, step](void* inner) { Write(inner, step + 1); });
    }

    const AnimatedField& field;
    Vector4 value;
};

AnimatedField::AnimatedField(SceneObject& object, std::string_view path) : _owner(&object) {
    std::vector<std::string> names = Strings::Split(path, '.');
    // A lone name is a field of the object itself. With more, the first names a component and is
    // dropped, so that only fields remain to be walked.
    if (names.size() > 1) {
        const ClassType* component = TypeRegistry::Current().Find(names[0]);
        _owner = component ? object.GetComponent(*component) : nullptr;
        if (!_owner) throw DataError(object.Name() + " has no " + names[0]);
        names.erase(names.begin());
    }

    auto [address, type] = TargetOf(_owner.Get());
    for (const std::string& name : names) {
        // A name that follows a plain value, which has no fields, ends in the same error as an
        // unknown one.
        const Field* field = type->As<ClassType>() ? type->As<ClassType>()->FindField(name) : nullptr;
        if (!field) throw DataError(type->Name() + " has no field " + name);
        _path.push_back(field);
        type = &field->type();
    }
    _address = address;
    _codec = Codec::For(*type);
    if (!_codec) throw DataError(std::string(path) + " is no flag, number, vector or colour");
}

Vector4 AnimatedField::Get() const {
    Access access{*this};
    if (_owner) access.Read(_address, 0);
    return access.value;
}

void AnimatedField::Set(Vector4 value) const {
    // The address is a plain pointer that does not know when its owner dies, so the owner is asked
    // first.
    if (!_owner) return;
    Access{*this, value}.Write(_address, 0);
    // Comes after the write, so that whatever it sets off finds the new value.
    Component::Written(*_owner);
}
