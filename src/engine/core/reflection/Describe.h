/*
 * Turns C++ types into run-time descriptions that generic code can read, write and copy through.
 * TypeOf picks a Reflect specialisation at compile time, and its Get returns a description that is
 * built at first use and then kept for the rest of the program. For classes, DESCRIBE supplies
 * StaticType, which has TypeBuilder run the class's Describe and collect the result. The
 * descriptions hold type-erased functions that take void pointers, so the caller must pass an
 * address of exactly the described type.
 */
#pragma once

// How a type describes itself. Include this in the source file; the header needs only REFLECTED (Object.h).
//
//     DESCRIBE(Spinner) {
//         type.Base<Component>().Field("_speed", &Spinner::_speed).Property("angle", &Spinner::Angle,
//         &Spinner::SetAngle);
//     }
//
// A field is a scalar, an enum (Enum.h), a described class, a Ref, or a vector, array, map, optional, unique_ptr or
// shared_ptr of those. A class of your own becomes a scalar with `Scalar ToScalar() const` and
// `static T FromScalar(const Scalar&)`, and a stand-in for another value with `using ReflectedAs = V`, `Value()` and
// `SetValue(V)`. Anything else specialises Reflect<T>.

#include <array>
#include <concepts>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/reflection/Enum.h"
#include "engine/core/reflection/Type.h"

// The description is built at the first call of StaticType and never moves afterwards, so pointers
// to it stay valid. The body written after the macro becomes that of Describe.
#define DESCRIBE(Class)                                                       \
    const ClassType& Class::StaticType() {                                    \
        static const ClassType described = TypeBuilder<Class>::Build(#Class); \
        return described;                                                     \
    }                                                                         \
    void Class::Describe([[maybe_unused]] TypeBuilder<Class>& type)

// Left without a definition, so using a type that no specialisation covers fails at compile time.
template <class T>
struct Reflect;

template <class T>
const Type& TypeOf() {
    // Const and plain forms of a type share one description.
    return Reflect<std::remove_cv_t<T>>::Get();
}

template <class T>
concept Described = requires { T::StaticType(); };

// The part of describing a class that does not depend on the class.
class ClassBuilder {
protected:
    ClassBuilder(std::string_view name, const std::type_info& info);

    void AddBase(const ClassType& base, std::ptrdiff_t offset);
    void AddMember(std::string_view name, TypeGetter type, std::ptrdiff_t offset, unsigned flags);
    void AddProperty(std::string_view name, TypeGetter type, std::function<void(const void*, const Reader&)> read,
                     std::function<void(void*, const Writer&)> write);
    void MarkSaved(std::string_view savedName);

    // Offsets are measured on an address that is never read.
    static void* Probe();
    static std::ptrdiff_t OffsetOf(const void* address);

    // Filled by the calls in Describe and then moved out by Build, so a builder serves for one
    // description.
    ClassType _type;
};

template <class T>
class TypeBuilder : ClassBuilder {
public:
    // Inherits the fields of a described, non-virtual base. Interfaces need not be listed.
    template <class B>
    TypeBuilder& Base() {
        // C++ forbids a static_cast down from a virtual base, which is what the test relies on.
        // Such a base has no fixed offset to record.
        static_assert(requires(B* base) { static_cast<T*>(base); }, "A described base must not be virtual");
        // The cast to B moves the pointer to the base part, and the distance from the probe is the
        // base's offset. The base is described in full at this point, before its fields are
        // copied.
        AddBase(B::StaticType(), OffsetOf(static_cast<B*>(static_cast<T*>(Probe()))));
        return *this;
    }

    template <class V, class Owner>
    TypeBuilder& Field(std::string_view name, V Owner::* member, unsigned flags = 0) {
        // The type is passed as a function and not called here, so classes that contain pointers
        // or lists of each other can be described without running into one another's unfinished
        // statics.
        AddMember(name, &TypeOf<V>, OffsetOf(std::addressof(static_cast<T*>(Probe())->*member)), flags);
        return *this;
    }
    // A field that only copies carry.
    template <class V, class Owner>
    TypeBuilder& CopyOnly(std::string_view name, V Owner::* member) {
        return Field(name, member, ::Field::CopyOnly);
    }
    // A value behind a getter and a setter: member functions, or lambdas taking the instance first.
    template <class Getter, class Setter>
    TypeBuilder& Property(std::string_view name, Getter getter, Setter setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        AddProperty(
            name, &TypeOf<V>,
            [getter](const void* owner, const Reader& reader) {
                // Binds to the member if the getter returns a reference and keeps a returned
                // temporary alive otherwise. In the latter case the address is good only during
                // the reader's call.
                const V& value = std::invoke(getter, *static_cast<const T*>(owner));
                reader(&value);
            },
            [getter, setter](void* owner, const Writer& writer) {
                // Starts from the present value, so a writer that changes only part of it keeps
                // the rest. The setter runs once, after the writer; if the writer throws, the
                // instance is left untouched.
                V value = std::invoke(getter, *static_cast<const T*>(owner));
                writer(&value);
                std::invoke(setter, *static_cast<T*>(owner), std::move(value));
            });
        return *this;
    }
    // Text may give a V that is handed to the setter; see Field::Shorthand.
    template <class V, class Setter>
    TypeBuilder& Shorthand(std::string_view name, Setter setter) {
        // The getter ignores the instance and gives an empty V, so what the writer does not fill
        // stays at its default.
        Property(name, [](const T&) { return V(); }, setter);
        _type.fields.back().flags |= ::Field::Shorthand;
        return *this;
    }
    // Puts the field just described into the stored form, under another name if one is given.
    TypeBuilder& Saved(std::string_view savedName = {}) {
        MarkSaved(savedName);
        return *this;
    }

    TypeBuilder& Method(std::string_view name, void (T::*method)()) {
        // Kept with an Object parameter so that all methods have one form. The cast is unchecked:
        // the object must be a T or derived from it.
        _type.methods.emplace_back(name, [method](Object& object) { (static_cast<T&>(object).*method)(); });
        return *this;
    }
    // An action of the class itself, for content to name; it takes nothing or one value.
    TypeBuilder& Static(std::string_view name, void (*function)()) {
        // A null type marks a call without a value, and the writer it is given is ignored.
        _type.staticCalls.push_back({std::string(name), nullptr, [function](const Writer&) { function(); }});
        return *this;
    }
    template <class V>
    TypeBuilder& Static(std::string_view name, void (*function)(V)) {
        using Value = std::remove_cvref_t<V>;
        _type.staticCalls.push_back({std::string(name), &TypeOf<Value>, [function](const Writer& writer) {
                                         // The argument starts from its default and is filled by
                                         // the writer before the function runs, so the parameter
                                         // type must be default-constructible once const and
                                         // reference are removed.
                                         Value value{};
                                         writer(&value);
                                         function(std::move(value));
                                     }});
        return *this;
    }
    TypeBuilder& AfterLoad(void (T::*method)()) {
        // Receives the address of the T itself; for derived classes AddBase wraps the hook to
        // shift the address. Hooks of bases come first if Base is called before this.
        _type.afterLoad.emplace_back([method](void* instance) { (static_cast<T*>(instance)->*method)(); });
        return *this;
    }
    TypeBuilder& FormerName(std::string_view name) {
        _type.formerNames.emplace_back(name);
        return *this;
    }
    // Lets templates write this component's fields directly on a node.
    TypeBuilder& Inline() {
        _type.isInline = true;
        return *this;
    }

    // Sets what the compiler can find out about T, then lets the class add its own entries through
    // Describe.
    static ClassType Build(std::string_view name) {
        TypeBuilder builder(name);
        // An abstract class, or one without a default constructor, gets no create function but can
        // still serve as a described base.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            builder._type.create = []() -> void* { return new T(); };
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            // The void pointer must first become a T, because the Object part need not lie at the
            // start of the instance.
            builder._type.asObject = [](void* instance) -> Object* { return static_cast<T*>(instance); };
        }
        T::Describe(builder);
        // The move is written out because a member of a local object is not moved from
        // automatically on return.
        return std::move(builder._type);
    }

private:
    explicit TypeBuilder(std::string_view name) : ClassBuilder(name, typeid(T)) {}
};

// A scalar type from two functions: Scalar(const T&) and T(const Scalar&).
template <class T, auto ToScalar, auto FromScalar>
const Type& ScalarTypeOf(const char* name) {
    // One description exists for each combination of type and functions. The name is used only by
    // the call that builds it.
    static const ScalarType described = [name] {
        ScalarType type(name);
        type.get = [](const void* value) -> Scalar { return ToScalar(*static_cast<const T*>(value)); };
        type.set = [](void* value, const Scalar& scalar) { *static_cast<T*>(value) = FromScalar(scalar); };
        // Copies the value directly and not through a Scalar, so nothing is lost to text or
        // rounding, as could happen with a Quaternion's angles.
        type.copy = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
        return type;
    }();
    return described;
}

// Declares a full specialisation whose Get is defined in a source file. It must be visible before
// the type is first used with Reflect; for std::string it also takes precedence over the container
// form, which would otherwise match.
#define DECLARE_SCALAR(T)         \
    template <>                   \
    struct Reflect<T> {           \
        static const Type& Get(); \
    }
DECLARE_SCALAR(bool);
DECLARE_SCALAR(std::uint8_t);
DECLARE_SCALAR(int);
DECLARE_SCALAR(unsigned);
DECLARE_SCALAR(std::int64_t);
DECLARE_SCALAR(float);
DECLARE_SCALAR(double);
DECLARE_SCALAR(std::string);
DECLARE_SCALAR(Vector2);  // "x y", or one number for all
DECLARE_SCALAR(Vector3);
DECLARE_SCALAR(Vector4);
DECLARE_SCALAR(Quaternion);  // "x y z" in degrees
DECLARE_SCALAR(Color);       // "#rrggbbaa" or "r g b a"
DECLARE_SCALAR(Rect);        // "x y width height"

// Classes that stand for a scalar or another value are left out, so that having StaticType as well
// does not make two specialisations fit.
template <class T>
    requires(
        Described<T> && !requires { typename T::ReflectedAs; } && !requires { &T::FromScalar; })
struct Reflect<T> {
    // A derived class inherits StaticType, so without this test it would silently pass for its
    // base and lose its own fields.
    static_assert(std::is_same_v<typename T::ReflectedSelf, T>, "This class needs its own REFLECTED line");
    static const Type& Get() { return T::StaticType(); }
};

template <class T>
    requires std::is_enum_v<T>
struct Reflect<T> {
    static const Type& Get() { return Enum::TypeOf<T>(); }
};

// The presence of FromScalar chooses this form. A class must not have ReflectedAs too, as both
// specialisations would then match and the choice would be ambiguous.
template <class T>
    requires requires { &T::FromScalar; }
struct Reflect<T> {
    static const Type& Get() {
        return ScalarTypeOf<T, [](const T& value) -> Scalar { return value.ToScalar(); },
                            [](const Scalar& scalar) { return T::FromScalar(scalar); }>("value");
    }
};

template <class T>
    requires requires { typename T::ReflectedAs; }
struct Reflect<T> {
    using Inner = typename T::ReflectedAs;
    static const Type& Get() {
        static const WrapperType described = [] {
            WrapperType type;
            type.inner = &TypeOf<Inner>;
            type.read = [](const void* wrapper, const Reader& reader) {
                // A Value that returns by value is kept alive until the reader is done, so the
                // reader must not keep the address.
                const Inner& value = static_cast<const T*>(wrapper)->Value();
                reader(&value);
            };
            type.write = [](void* wrapper, const Writer& writer) {
                // The writer works on a separate copy, and the wrapper changes only through
                // SetValue. This is why a Copier does not treat the inner value as lasting.
                Inner value = static_cast<T*>(wrapper)->Value();
                writer(&value);
                static_cast<T*>(wrapper)->SetValue(std::move(value));
            };
            return type;
        }();
        return described;
    }
};

// Describes containers of single elements: vectors, sets and fixed arrays. Reading passes the
// address of one element after another, and filling replaces the contents through Fill.
template <class List>
struct ReflectList {
    using Element = typename List::value_type;
    static const Type& Get() {
        static const ListType described = [] {
            ListType type;
            type.element = &TypeOf<Element>;
            // A key_type marks a set, whose elements are built outside and then inserted, so their
            // address during writing is not their final one.
            type.inPlace = !requires { typename List::key_type; };
            type.size = [](const void* list) { return static_cast<const List*>(list)->size(); };
            type.forEach = [](const void* list, const Reader& reader) {
                for (const Element& element : *static_cast<const List*>(list)) reader(Lasting(element));
            };
            type.fill = [](void* list, std::size_t count, const Writer& writer) {
                Fill(*static_cast<List*>(list), count, writer);
            };
            return type;
        }();
        return described;
    }

    // vector<bool> has no element whose address could be taken.
    static const Element* Lasting(const Element& element) {
        if constexpr (std::is_same_v<Element, bool>) {
            // The two constants have lasting addresses, so a caller may gather the pointers first
            // and read them after the loop, as Copier does.
            static constexpr bool flags[] = {false, true};
            return &flags[element];
        } else {
            return &element;
        }
    }

    static void Fill(List& list, std::size_t count, const Writer& writer) {
        if constexpr (!requires { list.clear(); }) {
            // A container without clear has a fixed size. Too many elements are refused before
            // anything is written; with fewer, the remaining ones keep their values.
            if (count > list.size()) throw DataError("too many elements");
            for (std::size_t i = 0; i < count; ++i) writer(&list[i]);
        } else if constexpr (std::is_same_v<Element, bool> || requires { typename List::key_type; }) {
            list.clear();
            for (std::size_t i = 0; i < count; ++i) {
                // Each element is completed before it is inserted, because a set orders or hashes
                // it then and does not let it change later. Equal elements merge in a set without
                // duplicates, so the result can be smaller than count.
                Element element{};
                writer(&element);
                list.insert(list.end(), std::move(element));
            }
        } else {
            // Elements are filled in place, so that references among them can be set afterwards.
            list = List(count);
            // The new list already has its full size and default elements, so no growth moves an
            // element while the others are being filled.
            for (Element& element : list) writer(&element);
        }
    }
};

template <class Map>
struct ReflectMap {
    static const Type& Get() {
        static const MapType described = [] {
            MapType type;
            type.key = &TypeOf<typename Map::key_type>;
            type.value = &TypeOf<typename Map::mapped_type>;
            type.forEach = [](const void* map, const std::function<void(const void*, const void*)>& reader) {
                // Passes the addresses of the entries inside the map, which stay valid after the
                // call until the map changes.
                for (const auto& [key, value] : *static_cast<const Map*>(map)) reader(&key, &value);
            };
            type.clear = [](void* map) { static_cast<Map*>(map)->clear(); };
            type.insert = [](void* map, const Writer& writeKey, const Writer& writeValue) {
                // The key must be complete before the lookup. If it already exists, its present
                // value is handed to the writer instead of a new one, so a repeated key writes
                // over the earlier entry.
                typename Map::key_type key{};
                writeKey(&key);
                writeValue(&(*static_cast<Map*>(map))[key]);
            };
            return type;
        }();
        return described;
    }
};

// Takes containers with an allocator but no mapped type, such as vectors and sets. Those with a
// mapped type go to ReflectMap, and arrays, which have no allocator, need their own
// specialisation.
template <class T>
    requires(
        requires { typename T::allocator_type; } && !requires { typename T::mapped_type; } && !Described<T>)
struct Reflect<T> : ReflectList<T> {};
template <class T, std::size_t N>
struct Reflect<std::array<T, N>> : ReflectList<std::array<T, N>> {};
template <class T>
    requires(requires {
        typename T::allocator_type;
        typename T::mapped_type;
    } && !Described<T>)
struct Reflect<T> : ReflectMap<T> {};

// The whole object behind a pointer to one of its bases.
PointerType::Target TargetOf(const Object* object);

// Describes optional, unique_ptr and shared_ptr in one way: an owner that holds one target or
// none. The constants select at compile time how the target is found and created, and which
// functions are set at all.
template <class Pointer, class T>
struct ReflectPointer {
    static constexpr bool IsOptional = std::is_same_v<Pointer, std::optional<T>>;
    static constexpr bool IsShared = std::is_same_v<Pointer, std::shared_ptr<T>>;
    // An optional holds exactly a T inside itself, so it never counts as polymorphic. For smart
    // pointers, a base in the Object family or an abstract T means that the real class is known
    // only at run time.
    static constexpr bool IsPolymorphic = !IsOptional && (std::is_base_of_v<Object, T> || std::is_abstract_v<T>);

    static const Type& Get() {
        static const PointerType described = [] {
            PointerType type;
            type.get = [](const void* pointer) { return TargetIn(*static_cast<const Pointer*>(pointer)); };
            type.reset = [](void* pointer) { static_cast<Pointer*>(pointer)->reset(); };
            type.emplace = [](void* pointer, const ClassType* actual) {
                return Emplace(*static_cast<Pointer*>(pointer), actual);
            };
            // Only shared pointers get share and adopt; a Copier tests share to learn whether a
            // target may have several owners.
            if constexpr (IsShared) {
                type.share = [](const void* pointer) {
                    const Pointer& owner = *static_cast<const Pointer*>(pointer);
                    // Shares ownership with the original pointer but points at the start of the
                    // whole object, so the same target has one address whichever base it is held
                    // through.
                    return std::shared_ptr<void>(owner, TargetIn(owner).address);
                };
                type.adopt = [](void* pointer, const std::shared_ptr<void>& share, const Type& actual) {
                    // Right as it stands when the target is exactly a T. A polymorphic T may lie
                    // elsewhere in the whole object, so the address is then worked out again
                    // through Object.
                    T* target = static_cast<T*>(share.get());
                    if constexpr (IsPolymorphic)
                        target = dynamic_cast<T*>(actual.As<ClassType>()->asObject(share.get()));
                    *static_cast<Pointer*>(pointer) = Pointer(share, target);
                };
            }
            type.immutable = IsShared && std::is_const_v<T>;
            // Stays null when the class of the target is fixed. AssignScalar and EmplaceNamed take
            // that as leave to create the target without a class name.
            if constexpr (IsPolymorphic) type.declaredInfo = &typeid(T);
            if constexpr (!IsPolymorphic) {
                type.declared = &TypeOf<T>;
            } else if constexpr (Described<T>) {
                // An interface without a description leaves declared empty, so EmplaceNamed then
                // insists on a class name.
                type.declared = []() -> const Type& { return T::StaticType(); };
            }
            return type;
        }();
        return described;
    }

    static PointerType::Target TargetIn(const Pointer& pointer) {
        // An empty pointer gives a null address and no type, which callers must test before using
        // the type.
        if (!pointer) return {};
        if constexpr (IsPolymorphic) {
            // Casts across from an interface to the Object part. If the target is no Object the
            // result is null, and TargetOf throws.
            return TargetOf(dynamic_cast<const Object*>(&*pointer));
        } else {
            return {const_cast<std::remove_const_t<T>*>(&*pointer), &TypeOf<T>()};
        }
    }

    // Replaces the present target with a new one and returns its address and type. A polymorphic
    // pointer needs a class in actual; the other kinds ignore it and accept null.
    static PointerType::Target Emplace(Pointer& pointer, const ClassType* actual) {
        if constexpr (IsOptional) {
            pointer.emplace();
        } else if constexpr (!IsPolymorphic) {
            pointer.reset(new std::remove_const_t<T>());
        } else if constexpr (IsShared) {
            pointer = actual->CreateAs<T>();
        } else {
            // Create gives ownership as an Object, which is released here and taken over by the
            // pointer under its own type T.
            pointer.reset(dynamic_cast<T*>(actual->Create().release()));
        }
        return TargetIn(pointer);
    }
};

template <class T>
struct Reflect<std::optional<T>> : ReflectPointer<std::optional<T>, T> {};
template <class T>
struct Reflect<std::unique_ptr<T>> : ReflectPointer<std::unique_ptr<T>, T> {};
template <class T>
struct Reflect<std::shared_ptr<T>> : ReflectPointer<std::shared_ptr<T>, T> {};

// A Ref is described apart from the owning pointers: it has no emplace, and generic code can only
// read it or point it at an object that exists.
template <class T>
struct Reflect<Ref<T>> {
    static const Type& Get() {
        static const ReferenceType described = [] {
            ReferenceType type;
            type.target = &typeid(T);
            type.get = [](const void* reference) {
                return const_cast<Object*>(dynamic_cast<const Object*>(static_cast<const Ref<T>*>(reference)->Get()));
            };
            type.set = [](void* reference, Object* object) {
                T* target = dynamic_cast<T*>(object);
                // Null clears the reference. An object that is not a T leaves it unchanged and
                // gives false, so the caller can tell a mismatch from a cleared reference.
                if (target || !object) *static_cast<Ref<T>*>(reference) = target;
                return target || !object;
            };
            return type;
        }();
        return described;
    }
};
