/*
 * Checks curves read from their text form and splines measured by distance along the path.
 * Expected values are worked out by hand from simple shapes, with a small tolerance where a bend
 * is approximated.
 */
#include <gmock/gmock.h>

#include "engine/core/Curve.h"
#include "engine/core/Spline.h"

namespace {

Curve Parse(const char* text) { return Curve::FromScalar(std::string(text)); }

MATCHER_P(IsAt, expected, "") { return glm::distance(arg, expected) < 0.02f; }

TEST(CurveTest, EvaluatesWhatContentWrites) {
    // Two numbers make a key with straight lines, a third is its slope, and four give separate
    // slopes in and out. Flat slopes at 0.25 yield 3/16 - 2/64 = 0.15625. Where two keys share a
    // time, the later one wins.
    const std::tuple<const char*, float, float> cases[] = {
        {"", 1, 0},
        {"3", 9, 3},
        {"0 0, 2 4, 3 0", 0.5f, 1},
        {"0 0, 2 4, 3 0", 2.25f, 3},
        {"1 5, 2 6", 0, 5},
        {"1 5, 2 6", 3, 6},
        {"0 0 0, 1 1 0", 0.25f, 0.15625f},
        {"0 0 0 0, 2 4 4 0", 0.5f, 0.25f},
        {"0 0, 1 0, 1 7, 2 7", 1, 7},
    };
    for (const auto& [text, time, expected] : cases) {
        const Curve curve = Parse(text);
        EXPECT_FLOAT_EQ(curve.Evaluate(time), expected) << text;
        EXPECT_EQ(Curve::FromScalar(curve.ToScalar()), curve) << text;
    }
    for (const char* bad : {"0 0, 1", "1 0, 0 1", "0 zero", "0 0 0 0 0"}) EXPECT_THROW(Parse(bad), DataError) << bad;
}

TEST(SplineTest, AClosedPolylineWrapsAndTurnsSharply) {
    const Spline square = Spline::Polyline({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    EXPECT_FLOAT_EQ(square.Length(), 40);
    // Points are counted with the repeated one, so index 3 is (10, 0, 10), 20 along.
    EXPECT_FLOAT_EQ(square.DistanceOfPoint(3), 20);
    // Distances wrap by the length: 52 becomes 12 and -1 becomes 39.
    EXPECT_THAT(square.PositionAt(52), IsAt(Vector3(10, 0, 2)));
    EXPECT_THAT(square.PositionAt(-1), IsAt(Vector3(0, 0, 1)));
    EXPECT_THAT(square.TangentAt(9.9f), IsAt(Math::Right));
    EXPECT_THAT(square.TangentAt(10.1f), IsAt(Math::Forward));
    EXPECT_FLOAT_EQ(square.ClosestDistance({4, 3, 12}), 26);
}

TEST(SplineTest, ABendIsWalkedAtEvenSpeedAndClampedAtItsEnds) {
    constexpr float Handle = 5.5228f;
    const Spline arc({{{10, 0, 0}, {}, {0, Handle, 0}}, {{0, 10, 0}, {Handle, 0, 0}, {}}});
    EXPECT_NEAR(arc.Length(), 5 * Math::Pi, 0.01f);
    // A third of a quarter circle is 30 degrees. Using the ratio directly as the Bezier parameter
    // would miss this point by about 0.05.
    EXPECT_THAT(arc.PositionAtRatio(1.0f / 3), IsAt(Vector3(8.66f, 5, 0)));
    EXPECT_THAT(arc.TangentAtRatio(1.0f / 3), IsAt(Vector3(-0.5f, 0.866f, 0)));
    EXPECT_THAT(arc.PositionAt(99), IsAt(Vector3(0, 10, 0)));
}

TEST(SplineTest, APathWithoutLengthStandsStill) {
    EXPECT_EQ(Spline().PositionAt(1), Vector3(0));
    const Spline dot = Spline::Through({{1, 2, 3}}, true);
    EXPECT_EQ(dot.ClosestPoint({}), Vector3(1, 2, 3));
    EXPECT_EQ(dot.TangentAt(1), Vector3(0));
}

}  // namespace
