#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

class Object;

// Data that does not fit its description. The message names the place.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What is known at run time about a C++ type. Values are passed as untyped pointers, so that templates, JSON and deep
// copy are each written once. To describe a type, see Describe.h.
class Type {
public:
    enum class Kind { Scalar, Enum, Class, List, Map, Pointer, Reference, Wrapper };

    virtual ~Type() = default;

    Kind GetKind() const { return _kind; }
    const std::string& Name() const { return _name; }

    // This type as one of the classes below; null if it is of another kind.
    template <class T>
    const T* As() const {
        return _kind == T::OwnKind ? static_cast<const T*>(this) : nullptr;
    }

protected:
    Type(Kind kind, std::string name) : _kind(kind), _name(std::move(name)) {}

private:
    Kind _kind;
    std::string _name;
};

// Types refer to each other through getters, so that they can be recursive.
using TypeGetter = const Type& (*)();
// Is handed the address of a value for the length of the call.
using Reader = std::function<void(const void*)>;
using Writer = std::function<void(void*)>;

using Scalar = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

// Scalars convert as far as is lossless, texts included, and throw DataError otherwise.
bool ScalarToBool(const Scalar& value);
std::int64_t ScalarToInteger(const Scalar& value, std::int64_t min = INT64_MIN, std::int64_t max = INT64_MAX);
double ScalarToReal(const Scalar& value);
std::string ScalarToText(const Scalar& value);
// The numbers of a text such as "1 2.5 -3" or "1, 2".
std::vector<float> ScalarToNumbers(const Scalar& value);

// A value that is one flag, number or text: int, std::string, but also Vector3 ("1 2 3"), Color or a content path.
class ScalarType final : public Type {
public:
    static constexpr Kind OwnKind = Kind::Scalar;
    explicit ScalarType(std::string name) : Type(OwnKind, std::move(name)) {}

    Scalar (*get)(const void* value) = nullptr;
    void (*set)(void* value, const Scalar& scalar) = nullptr;
    void (*copy)(void* to, const void* from) = nullptr;
};

class EnumType final : public Type {
public:
    static constexpr Kind OwnKind = Kind::Enum;
    struct Member {
        std::string name;
        std::int64_t value;
    };
    EnumType(std::string name, std::string_view memberNames, std::size_t count);
    // Takes the members' values from an array of the enum.
    void SetValues(const void* members, std::size_t stride);

    const std::vector<Member>& Members() const { return _members; }
    // The member's name; failing that the flags that add up to it, as "A, B"; failing that the number.
    std::string NameOf(std::int64_t value) const;
    // Accepts a name, a number, or several joined by "|" or ",".
    bool TryParse(std::string_view text, std::int64_t& value, bool ignoreCase = false) const;

    std::int64_t (*get)(const void* value) = nullptr;
    void (*set)(void* value, std::int64_t number) = nullptr;

private:
    std::vector<Member> _members;
};

// One named value of a class: a data member, or a getter and a setter.
struct Field {
    enum Flags : unsigned {
        // Belongs to the stored form of its class; see JsonOptions::savedOnly.
        Saved = 1,
        // Copied by DeepCopy and cloning, but neither read from nor written to any text.
        CopyOnly = 2,
        // Read from text, but neither written nor copied: another way to set what other fields hold.
        Shorthand = 4,
        // A list that takes those child elements in XML which name no field.
        Children = 8,
    };

    std::string name;
    // The name in the stored form, where it differs.
    std::string savedName;
    unsigned flags = 0;
    TypeGetter type = nullptr;
    // All three take the address of the class that the field is listed in. Only a data member has `address`.
    std::function<void*(void* owner)> address;
    std::function<void(const void* owner, const Reader&)> read;
    std::function<void(void* owner, const Writer&)> write;

    void Read(const void* owner, const Reader& reader) const;
    void Write(void* owner, const Writer& writer) const;
};

class ClassType final : public Type {
public:
    static constexpr Kind OwnKind = Kind::Class;
    ClassType(std::string_view name, const std::type_info& info);

    // Name() has no namespace; this is "A.B.Name".
    const std::string& FullName() const { return _fullName; }
    const std::type_info& Info() const { return *_info; }
    bool DerivesFrom(const ClassType& base) const;

    // Those of the bases first.
    const std::vector<Field>& Fields() const { return fields; }
    // A leading underscore and the case of the first letter do not count: "speed" finds "_speed" and "Speed".
    const Field* FindField(std::string_view name) const;

    bool IsObject() const { return asObject != nullptr; }
    bool CanCreate() const { return create != nullptr; }
    // A new instance of a class derived from Object.
    std::unique_ptr<Object> Create() const;
    // Creates it as the given base class or interface; throws DataError if it is none.
    template <class T>
    std::shared_ptr<T> CreateAs() const {
        auto instance = std::dynamic_pointer_cast<T>(CreateShared());
        if (!instance) throw DataError(Name() + " is not of the kind that is needed here");
        return instance;
    }
    // Whether instances are a T, for any class or interface T, without making one.
    template <class T>
    bool Is() const {
        return ConvertsTo(typeid(T));
    }
    bool ConvertsTo(const std::type_info& base) const;

    std::vector<Field> fields;
    std::vector<const ClassType*> bases;
    std::vector<std::string> formerNames;
    // Actions without arguments that content may name.
    std::vector<std::pair<std::string, std::function<void(Object&)>>> methods;
    // Actions of the class itself, which need no instance. The argument, if there is one, is written into a fresh
    // value of `parameter` before the call.
    struct StaticCall {
        std::string name;
        TypeGetter parameter = nullptr;
        std::function<void(const Writer&)> call;
    };
    std::vector<StaticCall> staticCalls;
    // Run after the fields were filled from text, bases first.
    std::vector<std::function<void(void*)>> afterLoad;
    // A component whose fields may be written directly on a template's node.
    bool isInline = false;
    void* (*create)() = nullptr;
    Object* (*asObject)(void* instance) = nullptr;

private:
    std::shared_ptr<Object> CreateShared() const;

    std::string _fullName;
    const std::type_info* _info;
};

class ListType final : public Type {
public:
    static constexpr Kind OwnKind = Kind::List;
    ListType() : Type(OwnKind, "list") {}

    TypeGetter element = nullptr;
    // `fill` hands out the elements where they will stay; false for a set.
    bool inPlace = true;
    std::size_t (*size)(const void* list) = nullptr;
    void (*forEach)(const void* list, const Reader& reader) = nullptr;
    // Replaces the contents by `count` fresh elements and hands them out in order.
    void (*fill)(void* list, std::size_t count, const Writer& writer) = nullptr;
};

class MapType final : public Type {
public:
    static constexpr Kind OwnKind = Kind::Map;
    MapType() : Type(OwnKind, "map") {}

    TypeGetter key = nullptr;
    TypeGetter value = nullptr;
    void (*forEach)(const void* map, const std::function<void(const void* key, const void* value)>& reader) = nullptr;
    void (*clear)(void* map) = nullptr;
    void (*insert)(void* map, const Writer& key, const Writer& value) = nullptr;
};

// An owned value that may be absent: optional, unique_ptr or shared_ptr. An Object may be of any derived class.
class PointerType final : public Type {
public:
    static constexpr Kind OwnKind = Kind::Pointer;
    struct Target {
        void* address = nullptr;
        const Type* type = nullptr;
    };
    PointerType() : Type(OwnKind, "pointer") {}

    // For a polymorphic target the address and type are those of the whole object.
    Target (*get)(const void* pointer) = nullptr;
    void (*reset)(void* pointer) = nullptr;
    // Makes a new target of the declared type or, for a polymorphic one, of `actual`.
    Target (*emplace)(void* pointer, const ClassType* actual) = nullptr;
    // Only shared_ptr has these: a share in the target, and pointing at a target that is owned already. The address in
    // the share is the one that `get` gives.
    std::shared_ptr<void> (*share)(const void* pointer) = nullptr;
    void (*adopt)(void* pointer, const std::shared_ptr<void>& share, const Type& actual) = nullptr;
    // A shared_ptr to const: copies share the target.
    bool immutable = false;
    // Null for an interface without a description.
    TypeGetter declared = nullptr;
    // Set for a polymorphic target.
    const std::type_info* declaredInfo = nullptr;
};

// A Ref. It owns nothing; a copy follows its target if that was copied too.
class ReferenceType final : public Type {
public:
    static constexpr Kind OwnKind = Kind::Reference;
    ReferenceType() : Type(OwnKind, "reference") {}

    const std::type_info* target = nullptr;
    Object* (*get)(const void* reference) = nullptr;
    // False, and nothing changes, if the object is not of the target's type.
    bool (*set)(void* reference, Object* object) = nullptr;
};

// A value that stands for another one in all data, as a reactive property does for what it holds.
class WrapperType final : public Type {
public:
    static constexpr Kind OwnKind = Kind::Wrapper;
    WrapperType() : Type(OwnKind, "wrapper") {}

    TypeGetter inner = nullptr;
    void (*read)(const void* wrapper, const Reader& reader) = nullptr;
    void (*write)(void* wrapper, const Writer& writer) = nullptr;
};

// "A::B" for typeid(A::B).
std::string NameOfType(const std::type_info& info);
