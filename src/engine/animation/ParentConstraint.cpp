/*
 * Blends the places of weighted sources in one pass and moves the object there. Sources without an
 * object or with no positive weight are skipped. If none is left, the object stays where it is.
 */
#include "engine/animation/ParentConstraint.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(ParentConstraint::Source) {
    type.Field("object", &Source::object).Field("weight", &Source::weight).Field("offset", &Source::offset);
}
DESCRIBE(ParentConstraint) {
    type.Base<Component>()
        .Field("sources", &ParentConstraint::_sources, Field::Children)
        .Field("constraintActive", &ParentConstraint::_constraintActive)
        .Field("followRotation", &ParentConstraint::_followRotation);
}

ParentConstraint::Source ParentConstraint::GetSource(int index) const {
    return index < SourceCount() ? _sources.at(index) : Source{};
}

void ParentConstraint::SetSource(int index, Source source) {
    // Any gap is filled with sources that have no object, which the blend skips. A negative index
    // makes at() throw.
    if (index >= SourceCount()) _sources.resize(index + 1);
    _sources.at(index) = std::move(source);
}

void ParentConstraint::LateUpdate() {
    if (!_constraintActive) return;
    Vector3 position;
    Quaternion rotation;
    float total = 0;
    for (const Source& source : _sources) {
        if (!source.object || source.weight <= 0) continue;
        total += source.weight;
        // A running average: with weights 1 and 3 the steps are 1/1 and 3/4, giving shares of 1/4
        // and 3/4. The first step is always 1, so the starting value leaves no trace.
        position = Math::Lerp(position, source.object->TransformPoint(source.offset), source.weight / total);
        if (_followRotation) rotation = Math::Lerp(rotation, source.object->Rotation(), source.weight / total);
    }
    if (total == 0) return;
    Node().SetPosition(position);
    if (_followRotation) Node().SetRotation(rotation);
}
