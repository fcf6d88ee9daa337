#pragma once

#include <vector>

#include "engine/scene/Component.h"

// Keeps its object at a weighted blend of other objects' places, without being their child: a tray in a hand.
class ParentConstraint : public Component {
    REFLECTED(ParentConstraint);

    bool OnlyShows() const override { return true; }

    struct Source {
        REFLECTED_RECORD(Source);
        Ref<SceneObject> object;
        float weight = 1;
        // In the source's own space.
        Vector3 offset;
    };

    int SourceCount() const { return static_cast<int>(_sources.size()); }
    // The list grows as needed. Sources that are missing or gone count for nothing.
    Source GetSource(int index) const;
    void SetSource(int index, Source source);

    bool ConstraintActive() const { return _constraintActive; }
    void SetConstraintActive(bool active) { _constraintActive = active; }

protected:
    void LateUpdate() override;

private:
    std::vector<Source> _sources;
    bool _constraintActive = true;
    // Without it the object keeps its own rotation, so that a tray stays level.
    bool _followRotation = true;
};
