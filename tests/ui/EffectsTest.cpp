/*
 * Runs the small visual components that turn, pulse, fade, scroll, face the camera or bend text,
 * each built from a scrap of XML. Make turns the scrap into a live object, simulated time is then
 * run, and the test reads back the rotation, scale, alpha, UV offset or glyph corners that result.
 * Expected values follow from the numbers in the markup, so a changed attribute needs its figures
 * worked out again. The text tests measure single letters through Letter, Foot and Up.
 */
#include "app/Game.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "support/SystemsFixture.h"
#include "ui/effects/CircularText.h"
#include "ui/effects/WarpText.h"
#include "ui/widgets/ButtonSound.h"

namespace {

class EffectsTest : public SystemsFixture {
protected:
    EffectsTest() : SystemsFixture(Game::RegisterTypes) {}

    Ref<SceneObject> Make(const std::string& components) {
        // The counter gives every call its own path, so a test that makes several objects does not
        // write over the markup of an earlier one.
        const std::string path = "test/Effect" + std::to_string(++_made);
        // The width of 600 is relied on below, where a title's bend is measured against it.
        WriteContent(path + ".xml", R"(<node anchor="Center" size="600 100">)" + components + "</node>");
        return Template<>(path).Instantiate();
    }

    // Goes through the layout on each call; the tests fetch a letter again after changing a radius
    // or a curve instead of holding on to an old quad.
    static const GlyphQuad& Letter(const Ref<SceneObject>& object, int index) {
        return object->GetComponent<Text>()->Layout().Glyphs()[index];
    }
    // Corners 0 and 3 are the ends of the letter's lower edge, and corner 1 lies above corner 0.
    static Vector2 Foot(const GlyphQuad& letter) { return (letter.corners[0] + letter.corners[3]) / 2.0f; }
    static Vector2 Up(const GlyphQuad& letter) { return glm::normalize(letter.corners[1] - letter.corners[0]); }

private:
    int _made = 0;
};

// A control is silent unless a ButtonSound sits beside it, and buzzes at a refused tap only where that asks for it.
TEST_F(EffectsTest, AControlSoundsOnlyAsItsButtonSoundSays) {
    struct Case {
        std::string sound;
        // The sound expected for a tap that is taken and for one that is refused; an empty name
        // means silence.
        std::string_view taken, refused;
    };
    for (const Case& expected : std::initializer_list<Case>{
             {"", "", ""},
             {"<ButtonSound/>", "button_click", ""},
             {R"(<ButtonSound playSoundIfClickFailed="true"/>)", "button_click", "button_cantdo"},
             {R"(<ButtonSound playSoundIfClickFailed="true" enabled="false"/>)", "", ""}}) {
        SCOPED_TRACE(expected.sound);
        const auto control = Make("<Image/><Button/>" + expected.sound);
        RunFrames();
        EXPECT_EQ(ButtonSound::SoundOf(*control->GetComponent<Button>(), true), expected.taken);
        EXPECT_EQ(ButtonSound::SoundOf(*control->GetComponent<Button>(), false), expected.refused);
    }
}

// One loop is 0.5 s of turning and 0.5 s of pause. Clockwise lowers the angle, so the loops end at
// 360 - 50 = 310, then 260, then 210.
TEST_F(EffectsTest, ARotationAddsOneStepPerLoopAndStartsOverWhenEnabled) {
    const auto object = Make(R"(<RotateAnimation animationTime="0.5" pauseTime="0.5" angleDelta="50" clockwise="true"
                                                 easeType="OutBack"/>)");
    for (const float angle : {310.0f, 260.0f, 210.0f}) {
        // At 0.75 s the loop is halfway through its pause, so the easing is over and the angle is
        // at rest.
        RunSeconds(0.75);
        EXPECT_NEAR(object->LocalEulerAngles().z, angle, 0.01f);
        RunSeconds(0.25);
    }
    object->SetActive(false);
    RunSeconds(0.75);
    object->SetActive(true);
    // Read without running a frame: enabling by itself has to put the angle back to 0.
    EXPECT_NEAR(object->LocalEulerAngles().z, 0, 0.01f);
}

// 22.5 degrees in 0.25 s is 90 a second, or 3 in a frame of 1/30 s. A loop lasts 7.5 frames, so
// every other one ends inside a frame, and the time left over has to go into the next loop for the
// step to stay at 3.
TEST_F(EffectsTest, ARotationWithoutPausesNeverJumps) {
    const auto object = Make(R"(<RotateAnimation animationTime="0.25" angleDelta="22.5"/>)");
    RunFrames();
    for (int frame = 0; frame < 40; ++frame) {
        const float before = object->LocalEulerAngles().z;
        RunFrames();
        ASSERT_NEAR(Math::DeltaAngle(before, object->LocalEulerAngles().z), 3, 0.01f) << frame;
    }
}

// The animation time covers the whole trip: scale 2 is reached after 1 s and scale 1 again after 2
// s.
TEST_F(EffectsTest, APulseGoesThereAndBackAndStopsWhenDisabled) {
    const auto object = Make(R"(<PulseScaleAnimation minScale="1" maxScale="2" animationTime="2"/>)");
    RunSeconds(1);
    EXPECT_NEAR(object->LocalScale().x, 2, 0.01f);
    RunSeconds(1);
    EXPECT_NEAR(object->LocalScale().x, 1, 0.01f);
    // Switched off at scale 1, where one more second of running would have brought it to 2.
    object->SetActive(false);
    RunSeconds(1);
    EXPECT_NEAR(object->LocalScale().x, 1, 0.01f);
}

TEST_F(EffectsTest, AGlowBreathesBetweenItsBoundsAndRestsWhenHidden) {
    const auto object = Make(R"(<Image/><AlphaAnimation from="0.2" to="0.8" animationTime="0.5"/>)");
    const auto alpha = [&] { return object->GetComponent<Image>()->Alpha(); };
    // The first rise starts at a random point and reaches the top within one round trip.
    RunSeconds(1.05);
    // Both start beyond the opposite bound, so the first sample replaces them.
    float low = 1, high = 0;
    // Sixty frames are 2 s, two full round trips, so both ends are passed. A frame need not land
    // exactly on an end, hence the tolerance.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        low = std::min(low, alpha());
        high = std::max(high, alpha());
    }
    EXPECT_NEAR(low, 0.2f, 0.03f);
    EXPECT_NEAR(high, 0.8f, 0.03f);

    object->SetActive(false);
    const float rested = alpha();
    RunSeconds(0.3);
    EXPECT_EQ(alpha(), rested);
}

// The curve lists times and angles: 30 degrees at 0.5 s and back to 0 at 1 s.
TEST_F(EffectsTest, AShakeFollowsItsCurveFromEachShowingAndSettles) {
    const auto object = Make(R"(<RotateFromCurve curve="0 0, 0.5 30, 1 0"/>)");
    // The x angle is set to show that the shake drives z and leaves the tilt alone.
    object->SetLocalEulerAngles({10, 20, 0});
    RunSeconds(0.5);
    EXPECT_NEAR(Math::DeltaAngle(0, object->LocalEulerAngles().z), 30, 1);
    EXPECT_NEAR(object->LocalEulerAngles().x, 10, 0.01f);
    RunSeconds(2);
    // DeltaAngle gives the signed difference, so an angle just under 360 still counts as close to
    // 0.
    EXPECT_NEAR(Math::DeltaAngle(0, object->LocalEulerAngles().z), 0, 0.01f);

    // Hiding and showing replays the curve from its start, long after the first run has ended.
    object->SetActive(false);
    object->SetActive(true);
    RunSeconds(0.5);
    EXPECT_NEAR(Math::DeltaAngle(0, object->LocalEulerAngles().z), 30, 1);
}

TEST_F(EffectsTest, AScrollingPatternMovesByWholeTilesWithoutGrowing) {
    const auto object = Make(R"(<Image mode="Tiled"/><UIScrollTexture speed="0.3 -0.1"/>)");
    const auto offset = [&] { return object->GetComponent<Image>()->UvRect().Min(); };
    RunSeconds(1);
    const Vector2 start = offset();
    RunSeconds(5);
    // Five seconds move the pattern by 5 * 0.3 = 1.5 and 5 * -0.1 = -0.5 tiles, and whole tiles
    // drop out. From (0.3, 0.9) that leads to (0.8, 0.4).
    const Vector2 moved = glm::fract(start + Vector2(1.5f, -0.5f));
    EXPECT_NEAR(offset().x, moved.x, 0.02f);
    EXPECT_NEAR(offset().y, moved.y, 0.02f);
    EXPECT_GE(offset().x, 0);
    EXPECT_LT(offset().x, 1);
}

TEST_F(EffectsTest, AFacingObjectTurnsAsTheCameraDoesWhereverItStands) {
    WriteContent("test/Camera.xml", R"(<node position="250 800 0" rotation="55 -90 0"><Camera/></node>)");
    const Ref<SceneObject> camera = Template<>("test/Camera").Instantiate();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    const auto parallel = [](Quaternion a, Quaternion b) { return std::abs(glm::dot(a, b)) > 0.9999f; };

    const auto flat = Make("<FaceCamera/>"), leaning = Make("<FaceCamera/>"),
               looking = Make(R"(<FaceCamera ScreenUp="false"/>)");
    const auto parent = Make("");
    // A tilted parent shows that the world rotation is matched; copying the camera's angles into
    // the local ones would fail here.
    parent->SetLocalEulerAngles({10, 70, -30});
    leaning->SetParent(parent);
    leaning->SetLocalPosition({-40, 5, 90});
    looking->SetPosition({30, 0, -60});
    RunFrames();
    EXPECT_TRUE(parallel(flat->Rotation(), camera->Rotation()));
    EXPECT_TRUE(parallel(leaning->Rotation(), camera->Rotation()));
    const Vector3 towards = glm::normalize(camera->Position() - looking->Position());
    // With ScreenUp off the object points its forward axis at the camera's position instead of
    // copying the camera's rotation.
    EXPECT_GT(glm::dot(looking->Rotation() * Math::Forward, towards), 0.9999f);

    camera->SetEulerAngles({40, -80, 0});
    RunFrames();
    EXPECT_TRUE(parallel(leaning->Rotation(), camera->Rotation()));
}

TEST_F(EffectsTest, CircularTextStandsOnItsCircleReadingClockwise) {
    const auto object = Make(R"(<Text text="HHHHH"/><CircularText radius="100"/>)");
    for (const float radius : {100.0f, 60.0f}) {
        object->GetComponent<CircularText>()->SetRadius(radius);
        for (int i = 0; i < 5; ++i) {
            const GlyphQuad& letter = Letter(object, i);
            // The circle's centre is the node's origin. A letter stands upright on it when its
            // foot lies along its own up direction, at the radius plus its baseline.
            EXPECT_NEAR(glm::distance(Foot(letter), Up(letter) * (radius + letter.baseline)), 0, 0.1f);
        }
        // The middle one of five letters stands at the top, and the next one to its right, which
        // makes the reading clockwise.
        EXPECT_NEAR(Up(Letter(object, 2)).y, 1, 0.01f);
        EXPECT_GT(Foot(Letter(object, 3)).x, 0);
    }
}

TEST_F(EffectsTest, WarpedTextFollowsItsCurveWithoutAddingUp) {
    const auto object = Make(R"(<Text text="HHHHH"/><WarpText VertexCurve="0 0, 0.5 1 0, 1 0" CurveScale="30"/>)");
    const float baseline = Letter(object, 2).baseline;
    for (const float scale : {30.0f, 10.0f}) {
        // The field is written directly, so a few frames are run for the component to take it up.
        object->GetComponent<WarpText>()->CurveScale = scale;
        RunFrames(3);
        // The curve is 1 at its middle, so the middle letter rises by the scale itself. After 30
        // the second pass expects 10, not 40: each bend starts from the flat text.
        EXPECT_NEAR(Foot(Letter(object, 2)).y, baseline + scale, 0.2f);
        // Letters tilt with the slope, so the outer two lean away from the middle.
        EXPECT_LT(Up(Letter(object, 0)).x, 0);
        EXPECT_GT(Up(Letter(object, 4)).x, 0);
    }
}

TEST_F(EffectsTest, ATitleBendsByHowMuchOfItsRectangleItFills) {
    const auto object = Make(R"(<LurvanWarpText text="HHHHH" vertexCurve="1" curveScale="60"/>)");
    const float share = object->GetComponent<Text>()->PreferredWidth() / 600;
    // The curve is flat at 1, so the lift is the scale times the share of the width filled: text
    // 150 wide in 600 would rise by 60 * 0.25 = 15.
    EXPECT_NEAR(Foot(Letter(object, 0)).y - Letter(object, 0).baseline, 60 * share, 0.1f);
}

}  // namespace
