#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <string_view>

// Left-handed: x right, y up, z forward. Angles are in degrees. Vectors start as zero, rotations and matrices as
// identity.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix = glm::mat4;

// Channels from 0 to 1, as the screen shows them; alpha is not multiplied in.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a plain name such as "red".
    static std::optional<Color> Parse(std::string_view text);

    // "RRGGBB" or "RRGGBBAA".
    std::string ToHex(bool withAlpha = false) const;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vector4 ToVector() const { return {r, g, b, a}; }

    Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

// (x, y) is the corner with the lowest coordinates.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const { return !Intersection(other).Empty(); }
    Rect Intersection(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

// An axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    static Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool Contains(Vector3 point) const;
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    Bounds Transformed(const Matrix& matrix) const;
};

struct Ray {
    Vector3 origin;
    Vector3 direction;

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

namespace Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Forward{0, 0, 1};

// Unlike std::clamp, it allows min > max: min is tested first.
template <class T>
constexpr T Clamp(T value, T min, T max) {
    return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t);
Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t);
Color LerpUnclamped(Color from, Color to, float t);
Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t);
template <class T>
T Lerp(T from, T to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
float InverseLerp(float from, float to, float value);

float MoveTowards(float from, float to, float maxStep);
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep);
// A critically damped approach that takes about `smoothTime`.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);
Vector3 SmoothDamp(Vector3 from, Vector3 to, Vector3& velocity, float smoothTime, float deltaTime);

float Repeat(float value, float length);
float PingPong(float value, float length);
float DeltaAngle(float from, float to);
bool Approximately(float a, float b);

// These saturate, and give 0 for NaN. Rounding takes halves to the even neighbour.
int TruncateToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
int RoundToInt(double value);

// Zero for a vector too short to have a direction.
Vector3 Normalized(Vector3 vector);
// Turns about z, then x, then y.
Quaternion Euler(Vector3 degrees);
// The inverse of Euler, each angle in [0, 360).
Vector3 EulerAngles(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion LookRotation(Vector3 forward, Vector3 up = Up);
Matrix Compose(Vector3 position, Quaternion rotation, Vector3 scale);

}  // namespace Math
