/*
 * Parses and writes colours, tests and combines rectangles and boxes, and supplies the scalar,
 * vector and rotation maths declared in the header. The functions build on each other: angle
 * wrapping goes through Repeat, integer conversion ends in TruncateToInt, and direction-based
 * rotations start from Normalized. Degenerate input such as a zero length, equal ends or a zero
 * direction mostly gets a fixed result instead of a division by zero. Nothing is stored between
 * calls; SmoothDamp leaves its velocity with the caller, who must pass the same variable each
 * step.
 */
#include "engine/core/Math.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

std::optional<Color> Color::Parse(std::string_view text) {
    constexpr std::pair<std::string_view, std::string_view> names[] = {
        {"white", "#fff"}, {"black", "#000"},  {"clear", "#0000"},    {"red", "#f00"},     {"green", "#0f0"},
        {"blue", "#00f"},  {"yellow", "#ff0"}, {"orange", "#ff8000"}, {"grey", "#808080"}, {"purple", "#a020f0"}};
    for (const auto& [name, hex] : names) {
        // The loop can run on after a match, because the replacement starts with '#' and so equals
        // none of the names.
        if (text == name) text = hex;
    }
    if (!text.starts_with('#')) return {};
    text.remove_prefix(1);
    // More than four digits means two per channel. Five pick two as well and then fail the size
    // check, which takes only 6 or 8.
    const std::size_t digits = text.size() > 4 ? 2 : 1;
    if (text.size() != 3 * digits && text.size() != 4 * digits) return {};

    float channels[] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        // The end pointer must reach the end of the channel, so "1g" is refused although its first
        // digit reads well.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return {};
        channels[i] = static_cast<float>(value) / (digits == 2 ? 255.0f : 15.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex(bool withAlpha) const {
    const auto hex = [](float channel) {
        return fmt::format("{:02X}", Math::RoundToInt(Math::Clamp01(channel) * 255));
    };
    return hex(r) + hex(g) + hex(b) + (withAlpha ? hex(a) : "");
}

bool Rect::Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min = glm::max(Min(), other.Min());
    // The inner max keeps the far corner from falling below the near one. Rectangles that do not
    // meet give a size of zero on that axis instead of a negative one, and Overlaps then reports
    // false.
    return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
}

// Points on the faces count as inside, unlike Rect::Contains, which leaves out the far edges.
bool Bounds::Contains(Vector3 point) const { return glm::all(glm::lessThanEqual(glm::abs(point - center), extents)); }
void Bounds::Encapsulate(Vector3 point) { *this = FromCorners(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix& matrix) const {
    Vector3 reach;
    // Each column says where a box axis ends up; summing absolute values gives the half size of
    // the axis-aligned box around the turned one. Extents (1, 2, 3) turned 90 degrees about y
    // become (3, 2, 1).
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vector3(matrix[axis])) * extents[axis];
    return {Vector3(matrix * Vector4(center, 1)), reach};
}

namespace Math {

Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }
Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t) { return glm::normalize(glm::slerp(from, to, t)); }

Color LerpUnclamped(Color from, Color to, float t) {
    return {LerpUnclamped(from.r, to.r, t), LerpUnclamped(from.g, to.g, t), LerpUnclamped(from.b, to.b, t),
            LerpUnclamped(from.a, to.a, t)};
}

float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    // The lower bound keeps the stiffness finite when smoothTime is zero.
    const float stiffness = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-stiffness * deltaTime);
    const float offset = from - to;
    // This is the exact solution of a damped spring, not a small-step estimate, so with a fixed
    // target two half steps match one whole step but for rounding. From 0 to 1 at rest, with both
    // times 1, gives about 0.59. Drift must be taken before velocity is overwritten.
    const float drift = (velocity + stiffness * offset) * deltaTime;
    velocity = (velocity - stiffness * drift) * decay;
    return to + (offset + drift) * decay;
}

Vector3 SmoothDamp(Vector3 from, Vector3 to, Vector3& velocity, float smoothTime, float deltaTime) {
    for (int axis = 0; axis < 3; ++axis)
        from[axis] = SmoothDamp(from[axis], to[axis], velocity[axis], smoothTime, deltaTime);
    return from;
}

// Floor, unlike a remainder, also wraps negative values upwards: -30 with length 360 gives 330.
float Repeat(float value, float length) { return length > 0 ? value - std::floor(value / length) * length : 0; }
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float DeltaAngle(float from, float to) {
    // The result lies in (-180, 180], the shorter way round: from 350 to 10, Repeat(-340) gives
    // 20.
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

bool Approximately(float a, float b) {
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // NaN is caught first because clamp would pass it on, and clamping comes before the cast
    // because casting a double outside the range of int is undefined.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }
int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }

Vector3 Normalized(Vector3 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vector3();
}

Quaternion AngleAxis(float degrees, Vector3 axis) { return glm::angleAxis(glm::radians(degrees), Normalized(axis)); }

Quaternion Euler(Vector3 degrees) {
    const Vector3 half = degrees * (Pi / 360);
    const float cx = std::cos(half.x), sx = std::sin(half.x);
    const float cy = std::cos(half.y), sy = std::sin(half.y);
    const float cz = std::cos(half.z), sz = std::sin(half.z);
    // The product of the y, x and z turns written out, with w first as the constructor takes it.
    return {cy * cx * cz + sy * sx * sz, cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
            cy * cx * sz - sy * sx * cz};
}

Vector3 EulerAngles(Quaternion rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Rounding can carry the element slightly past 1, where asin would give NaN.
    const float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
    // Looking straight up or down, y and z turn about the same axis; y takes all of it.
    const bool locked = std::abs(sinX) > 0.99999f;
    const Vector3 degrees =
        glm::degrees(Vector3(std::asin(sinX), locked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]),
                             locked ? 0 : std::atan2(m[0][1], m[1][1])));
    // Tiny angles snap to 0; otherwise a rounding error of -0.00001 would come out as nearly 360.
    const auto wrap = [](float angle) { return std::abs(angle) < 1e-4f ? 0 : Repeat(angle, 360); };
    return {wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    if (forward == Vector3()) return {};
    Vector3 right = Normalized(glm::cross(up, forward));
    // When up is parallel to forward the cross product vanishes, so another axis stands in: z, or
    // y if forward itself lies near z.
    if (right == Vector3()) right = Normalized(glm::cross(std::abs(forward.z) < 0.9f ? Forward : Up, forward));
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Matrix Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 basis = glm::mat3_cast(rotation);
    return {Vector4(basis[0] * scale.x, 0), Vector4(basis[1] * scale.y, 0), Vector4(basis[2] * scale.z, 0),
            Vector4(position, 1)};
}

}  // namespace Math
