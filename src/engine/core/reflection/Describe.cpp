/*
 * Supplies the descriptions of the basic scalar types and the part of class building that needs no
 * template. The scalar types pair a function that turns a value into a Scalar with one that reads
 * it back and throws DataError for unfit data. ClassBuilder collects fields, methods and hooks in
 * _type, and reaches members through byte offsets from the start of the instance. Inherited
 * entries are wrapped so that they accept the derived instance and shift the address to the base
 * part.
 */
#include "engine/core/reflection/Describe.h"

#include <fmt/format.h>

namespace {

// Takes and returns untyped addresses; constness is dropped here, and callers that only read pass
// the result on as const.
void* Shifted(const void* address, std::ptrdiff_t offset) {
    return const_cast<char*>(static_cast<const char*>(address)) + offset;
}

template <class Integer>
const Type& IntegerType(const char* name) {
    using Limits = std::numeric_limits<Integer>;
    // The limits of the target type go along with the conversion, so the cast back loses nothing:
    // a byte is read with the range 0 to 255.
    return ScalarTypeOf<Integer, [](Integer value) { return std::int64_t{value}; },
                        [](const Scalar& scalar) {
                            return static_cast<Integer>(ScalarToInteger(scalar, Limits::min(), Limits::max()));
                        }>(name);
}

template <int N>
std::string VectorToText(glm::vec<N, float> vector) {
    // Walks the components as an array from x onwards, so (1, 2, 3) becomes "1 2 3".
    return fmt::format("{}", fmt::join(&vector.x, &vector.x + N, " "));
}

template <int N>
glm::vec<N, float> VectorFromScalar(const Scalar& scalar) {
    const std::vector<float> numbers = ScalarToNumbers(scalar);
    // One number fills every component: "2" gives (2, 2, 2) for a Vector3. Any other count must
    // match N exactly.
    if (numbers.size() == 1) return glm::vec<N, float>(numbers[0]);
    if (numbers.size() != N) throw DataError(fmt::format("expected {} numbers, found \"{}\"", N, ScalarToText(scalar)));
    glm::vec<N, float> vector;
    std::ranges::copy(numbers, &vector.x);
    return vector;
}

// 0.1f is written as 0.1, not as the digits of its double.
double Widened(float value) { return ScalarToReal(fmt::to_string(value)); }

float Narrowed(const Scalar& scalar) {
    const double value = ScalarToReal(scalar);
    // Infinity and NaN pass, as a float can hold them; a finite 1e39 is refused because it lies
    // outside the float range.
    if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max())
        throw DataError("the number is too large");
    return static_cast<float>(value);
}

Color ColorFromScalar(const Scalar& scalar) {
    const std::string text = ScalarToText(scalar);
    if (const std::optional<Color> color = Color::Parse(text)) return *color;
    // Numbers are tried only if the text has a space, so a single word or number that Color::Parse
    // refuses is reported as a bad colour. "1 0 0" gets the alpha 1.
    const std::vector<float> numbers = text.find(' ') != text.npos ? ScalarToNumbers(scalar) : std::vector<float>();
    if (numbers.size() != 3 && numbers.size() != 4)
        throw DataError(fmt::format("expected a colour, found \"{}\"", text));
    return {numbers[0], numbers[1], numbers[2], numbers.size() == 4 ? numbers[3] : 1};
}

Rect RectFromScalar(const Scalar& scalar) {
    // Inherits the one-number form of vectors: "5" sets x, y, width and height to 5.
    const Vector4 numbers = VectorFromScalar<4>(scalar);
    return {numbers.x, numbers.y, numbers.z, numbers.w};
}

}  // namespace

const Type& Reflect<bool>::Get() {
    return ScalarTypeOf<bool, [](bool value) { return value; }, ScalarToBool>("bool");
}
const Type& Reflect<std::uint8_t>::Get() { return IntegerType<std::uint8_t>("byte"); }
const Type& Reflect<int>::Get() { return IntegerType<int>("int"); }
const Type& Reflect<unsigned>::Get() { return IntegerType<unsigned>("uint"); }
const Type& Reflect<std::int64_t>::Get() { return IntegerType<std::int64_t>("long"); }
const Type& Reflect<float>::Get() { return ScalarTypeOf<float, Widened, Narrowed>("float"); }
const Type& Reflect<double>::Get() {
    return ScalarTypeOf<double, [](double value) { return value; }, ScalarToReal>("double");
}
const Type& Reflect<Vector2>::Get() { return ScalarTypeOf<Vector2, VectorToText<2>, VectorFromScalar<2>>("Vector2"); }
const Type& Reflect<Vector3>::Get() { return ScalarTypeOf<Vector3, VectorToText<3>, VectorFromScalar<3>>("Vector3"); }
const Type& Reflect<Vector4>::Get() { return ScalarTypeOf<Vector4, VectorToText<4>, VectorFromScalar<4>>("Vector4"); }

const Type& Reflect<std::string>::Get() {
    return ScalarTypeOf<std::string, [](const std::string& text) { return text; }, ScalarToText>("string");
}

const Type& Reflect<Quaternion>::Get() {
    // Stored as three Euler angles, so reading the text back gives the same rotation only up to
    // rounding, and perhaps with the opposite sign in all four components.
    return ScalarTypeOf<Quaternion, [](Quaternion rotation) { return VectorToText<3>(Math::EulerAngles(rotation)); },
                        [](const Scalar& scalar) { return Math::Euler(VectorFromScalar<3>(scalar)); }>("Quaternion");
}

const Type& Reflect<Color>::Get() {
    return ScalarTypeOf<Color, [](Color color) { return "#" + color.ToHex(true); }, ColorFromScalar>("Color");
}

const Type& Reflect<Rect>::Get() {
    return ScalarTypeOf<Rect, [](Rect rect) { return VectorToText<4>({rect.x, rect.y, rect.width, rect.height}); },
                        RectFromScalar>("Rect");
}

PointerType::Target TargetOf(const Object* object) {
    if (!object) throw DataError("only an Object can be held through an interface");
    const ClassType& type = object->GetType();
    // A class without a description of its own would answer GetType with that of its base, and its
    // own fields would be lost silently. Comparing with the run-time type catches this.
    if (type.Info() != typeid(*object)) throw DataError(NameOfType(typeid(*object)) + " has no description");
    // The cast to void* gives the start of the most derived object, from which the offsets in its
    // description are counted, whichever base the pointer came through.
    return {const_cast<void*>(dynamic_cast<const void*>(object)), &type};
}

ClassBuilder::ClassBuilder(std::string_view name, const std::type_info& info) : _type(name, info) {}

void* ClassBuilder::Probe() {
    // A real address is needed, not null: casting a null pointer to a base leaves it null, and
    // every base would seem to lie at offset 0.
    alignas(64) static char storage[1 << 16];
    return storage;
}

std::ptrdiff_t ClassBuilder::OffsetOf(const void* address) {
    return static_cast<const char*>(address) - static_cast<const char*>(Probe());
}

// Copies the base's entries into the derived type. With a base at offset 16, its field at 8 is
// reached at 24 in the derived instance. The wrappers keep references to the base's own hooks and
// fields, so the base description must stay alive and unchanged; the static in DESCRIBE ensures
// that.
void ClassBuilder::AddBase(const ClassType& base, std::ptrdiff_t offset) {
    _type.bases.push_back(&base);
    // Methods need no shift, since they receive an Object and cast it to their class themselves.
    _type.methods.insert(_type.methods.end(), base.methods.begin(), base.methods.end());
    for (const auto& hook : base.afterLoad) {
        _type.afterLoad.emplace_back([&hook, offset](void* instance) { hook(Shifted(instance, offset)); });
    }
    for (const Field& inherited : base.fields) {
        Field& field = _type.fields.emplace_back(inherited);
        // A base at the very start shares its address with the derived instance, so the copied
        // accessors work unchanged.
        if (offset == 0) continue;
        if (inherited.address) {
            field.address = [&inherited, offset](void* owner) { return inherited.address(Shifted(owner, offset)); };
        } else {
            field.read = [&inherited, offset](const void* owner, const Reader& reader) {
                inherited.read(Shifted(owner, offset), reader);
            };
            field.write = [&inherited, offset](void* owner, const Writer& writer) {
                inherited.write(Shifted(owner, offset), writer);
            };
        }
    }
}

// A member is reached through its address alone and leaves read and write unset; a property does
// the reverse. Code that walks fields tells the two apart by testing address.
void ClassBuilder::AddMember(std::string_view name, TypeGetter type, std::ptrdiff_t offset, unsigned flags) {
    _type.fields.push_back({.name = std::string(name), .flags = flags, .type = type, .address = [offset](void* owner) {
                                return Shifted(owner, offset);
                            }});
}

void ClassBuilder::AddProperty(std::string_view name, TypeGetter type,
                               std::function<void(const void*, const Reader&)> read,
                               std::function<void(void*, const Writer&)> write) {
    _type.fields.push_back(
        {.name = std::string(name), .type = type, .read = std::move(read), .write = std::move(write)});
}

void ClassBuilder::MarkSaved(std::string_view savedName) {
    // Acts on the field added last, so at least one must have been added, and nothing may come
    // between that field and its mark.
    _type.fields.back().flags |= Field::Saved;
    _type.fields.back().savedName = savedName;
}
