/*
 * Loads a <Clip> file into curves that players can sample. Markup fills the described fields,
 * among them a list of tracks, and MakeCurves, run after loading, settles the length and splits
 * each track into one curve for each aspect that has keys. A track with a mirror yields a second
 * curve for the opposite limb.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/reflection/Describe.h"
#include "engine/markup/Markup.h"

// A <Track> as it is written.
struct AnimationClip::Track {
    REFLECTED_RECORD(Track);

    void Check() {
        // Fails when just one of the two is given.
        if (field.empty() != keys.Empty()) throw DataError("field and keys go together");
        // Tests whether a mirror is given, not its value: a mirror of 0 counts, and moves both
        // sides in step.
        if (mirror && !of.starts_with("Left")) throw DataError("only a track of a Left... object has a mirror");
    }

    std::string of;
    Keyframes move, turn, scale;
    std::string field;
    Keyframes keys;
    std::optional<Ease> ease;
    float phase = 0;
    std::optional<float> mirror;
    bool optional = false;
};

DESCRIBE(AnimationClip::Track) {
    type.Field("of", &Track::of)
        .Field("move", &Track::move)
        .Field("turn", &Track::turn)
        .Field("scale", &Track::scale)
        .Field("field", &Track::field)
        .Field("keys", &Track::keys)
        .Field("ease", &Track::ease)
        .Field("phase", &Track::phase)
        .Field("mirror", &Track::mirror)
        .Field("optional", &Track::optional)
        .AfterLoad(&Track::Check);
}

DESCRIBE(AnimationClip) {
    type.Field("length", &AnimationClip::_length)
        .Field("loop", &AnimationClip::_loop)
        .Field("ease", &AnimationClip::_ease)
        .Field("tracks", &AnimationClip::_tracks, Field::Children)
        .AfterLoad(&AnimationClip::MakeCurves);
}

AnimationClip::AnimationClip() = default;
AnimationClip::~AnimationClip() = default;

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(const std::string& path) {
    const Element element = LoadMarkup(path);
    if (element.name != "Clip") element.place.Fail("expected <Clip>, found <" + element.name + ">");
    auto clip = std::make_shared<AnimationClip>();
    clip->_name = path;
    ReadMarkup(StaticType(), clip.get(), element);
    return clip;
}

// In a loop of 2 seconds, a curve with a lead of 0.5 sampled at 1.75 reads its keys at 0.25.
// Without a loop the lead has no effect.
Vector4 AnimationClip::Sample(const Curve& curve, float time) const {
    return curve.keys.At(_loop ? Math::Repeat(time + curve.lead, _length) : time);
}

void AnimationClip::MakeCurves() {
    // A clip without a length lasts until the latest key of any of its tracks.
    if (_length == 0) {
        for (const Track& track : _tracks) {
            _length = std::max(
                {_length, track.move.LastTime(), track.turn.LastTime(), track.scale.LastTime(), track.keys.LastTime()});
        }
    }
    // Put as a negation so that NaN is refused along with zero and negative lengths; playback
    // divides by the length.
    if (!(_length > 0)) throw DataError("it needs a length");

    // Takes the tracks out of the clip, as only the curves are needed from here on.
    for (const Track& track : std::exchange(_tracks, {})) {
        AddCurve(track, Aspect::Move, track.move);
        AddCurve(track, Aspect::Turn, track.turn);
        AddCurve(track, Aspect::Scale, track.scale);
        AddCurve(track, Aspect::Field, track.keys);
    }
}

void AnimationClip::AddCurve(const Track& track, Aspect aspect, Keyframes keys) {
    if (keys.Empty()) return;
    // Needs the final length, which is why MakeCurves works that out before it adds any curve. A
    // track's own ease goes before the clip's.
    keys.Settle(_length, _loop, track.ease.value_or(_ease));
    Curve curve{
        track.of,      aspect, aspect == Aspect::Field ? track.field : "", std::move(keys), track.phase * _length,
        track.optional};
    // Stores a copy, because the original is reworked into the mirrored curve below.
    _curves.push_back(curve);
    if (!track.mirror) return;

    // Check has made sure of the four letters replaced here: "LeftArm" becomes "RightArm".
    curve.target.replace(0, 4, "Right");
    // Adds to the track's phase: with a length of 2, a phase of 0.25 and a mirror of 0.5 give a
    // lead of 1.5 seconds.
    curve.lead += *track.mirror * _length;
    if (aspect == Aspect::Move) curve.keys.Multiply({-1, 1, 1, 1});
    // The keys are still angles in degrees here. Mirrored left to right, a turn about x stays and
    // those about y and z change sign, so (30, 10, 5) becomes (30, -10, -5). Scales and fields are
    // taken over unchanged.
    if (aspect == Aspect::Turn) curve.keys.Multiply({1, -1, -1, 1});
    _curves.push_back(std::move(curve));
}
