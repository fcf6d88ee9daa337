#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Keyframes.h"
#include "engine/core/Object.h"

// Keyframes for objects found by name, read from a <Clip> file; see docs/rendering.md. Hold one as
// Asset<AnimationClip>. Moves, turns and scales are on top of each object's own placement, so one clip suits figures of
// any build.
class AnimationClip {
    REFLECTED_RECORD(AnimationClip);

    enum class Aspect { Move, Turn, Scale, Field };

    // One value of one object over time.
    struct Curve {
        // Empty for the player's own object.
        std::string target;
        Aspect aspect;
        // "Component.field", or a field of the object itself.
        std::string field;
        Keyframes keys;
        // Seconds by which it runs ahead in a loop.
        float lead = 0;
        // An object that lacks the target is no error.
        bool optional = false;
    };

    static std::shared_ptr<AnimationClip> LoadAsset(const std::string& path);
    AnimationClip();
    ~AnimationClip();

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loops() const { return _loop; }
    const std::vector<Curve>& Curves() const { return _curves; }
    // A loop repeats; any other clip holds its ends.
    Vector4 Sample(const Curve& curve, float time) const;

private:
    struct Track;
    void MakeCurves();
    void AddCurve(const Track& track, Aspect aspect, Keyframes keys);

    std::string _name;
    float _length = 0;
    bool _loop = false;
    Ease _ease = Ease::InOutSine;
    std::vector<Track> _tracks;
    std::vector<Curve> _curves;
};
