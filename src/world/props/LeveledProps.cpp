/*
 * Lays out a pile of slightly scattered copies of the mesh at the start, then shows as many from
 * the front of that list as the progress asks for. SetProgress sets a target count and restarts
 * the timer, Update moves the current count towards it, and Draw turns that many entries into
 * instances.
 */
#include "world/props/LeveledProps.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/mesh/Mesh.h"

namespace {
constexpr float GrowthExponent = 0.3f;
constexpr float Spacing = 1.25f;
constexpr float Lift = 0.25f;
}  // namespace

DESCRIBE(LeveledProps) { type.Base<Drawable>().Field("pileSize", &LeveledProps::_pileSize); }

void LeveledProps::SetProgress(float progress) {
    // The exponent lifts small values: with 100 props, a progress of 0.01 becomes about 0.251 and
    // shows 26, while 0 shows none.
    _targetProps =
        Math::CeilToInt(std::pow(Math::Clamp01(progress), GrowthExponent) * static_cast<float>(TotalProps()));
    _timer = 0;
}

void LeveledProps::Recalculate() {
    const auto [rows, layers, columns] = _pileSize;
    const Vector3 extents = GetMesh()->GetBounds().extents;
    const Vector3 step = extents * 2.0f * Spacing;
    const Vector3 corner = Vector3(-extents.x * rows / 2, Lift, -extents.z * columns / 2);

    _pile.clear();
    _instances.clear();
    for (int i = 0; i < TotalProps(); ++i) {
        // Columns fill first, then rows, then layers, which is why a prefix of the list is a pile
        // from the bottom up. With 2 rows and 3 columns, index 7 is row 0, layer 1, column 1.
        const Vector3 cell(i / columns % rows, i / (columns * rows), i % columns);
        const Vector3 scatter{Random::Range(0.9f, 1.1f), 1, Random::Range(0.9f, 1.1f)};
        const Vector3 tilt{Random::Range(-5.0f, 5.0f), Random::Range(-20.0f, 20.0f), Random::Range(-5.0f, 5.0f)};
        _pile.push_back(Math::Compose(corner + step * cell * scatter, Math::Euler(tilt), Vector3(1)));
    }
}

void LeveledProps::Update() {
    if (_timer > SmoothTime) return;
    _timer += Time::DeltaTime();
    // Once the timer reaches SmoothTime the factor is 1 and the whole remaining difference is
    // added, so the count ends on its target.
    _currentProps +=
        Math::CeilToInt(Math::Clamp01(_timer / SmoothTime) * static_cast<float>(_targetProps - _currentProps));
}

Bounds LeveledProps::MeasureWorldBounds() const {
    const Vector3 size = GetMesh()->GetBounds().Size() * Spacing * Vector3(_pileSize[0], _pileSize[1], _pileSize[2]);
    return Bounds{{}, size}.Transformed(Node().WorldMatrix());
}

void LeveledProps::Draw(MeshDrawer& drawer) const {
    const Matrix& world = Node().WorldMatrix();
    const auto shown =
        std::span(_pile).first(std::min(static_cast<std::size_t>(std::max(_currentProps, 0)), _pile.size()));
    // A pile that neither moved nor changed keeps its copies.
    const unsigned placement = Node().PlacementVersion();
    // Comparing sizes is enough, since the copies shown are a prefix of a list that drawing leaves
    // unchanged.
    if (placement != _placedAt || _instances.size() != shown.size()) {
        _placedAt = placement;
        _instances.clear();
        for (const Matrix& prop : shown) _instances.push_back({world * prop, Color()});
    }
    if (!_instances.empty()) drawer.AddInstances(MeshToDraw(drawer, world), GetMaterial(), _instances);
}
