/*
 * Queues bursts of presses, moves, keys and text, then checks how BeginFrame deals them out over
 * the frames that follow. The pointer tests step frames through PointerOver and compare one letter
 * a frame, so order and frame count are checked together.
 */
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace {

using InputTest = EngineFixture;

// One letter a frame: Down, Held, Up, Canceled or nothing.
std::string PointerOver(int frames) {
    std::string seen;
    for (int frame = 0; frame < frames; ++frame) {
        Input::BeginFrame();
        seen += Input::PointerDown()       ? 'D'
                : Input::PointerCanceled() ? 'C'
                : Input::PointerUp()       ? 'U'
                : Input::PointerHeld()     ? 'H'
                                           : '.';
    }
    return seen;
}

// A released touch still counts in the frame of its release: after "DU" the count is 1 at (10, 5),
// and x = 20 shows only with the next D.
TEST_F(InputTest, ClicksWithinOneFrameAreSpreadOverSeveralAndKeepTheirPlaces) {
    for (const float x : {10.0f, 20.0f}) {
        Input::QueuePress(Input::MouseFinger, {x, 0});
        Input::QueueRelease(Input::MouseFinger, {x, 5});
    }
    EXPECT_EQ(PointerOver(2), "DU");
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 5));
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(PointerOver(1), "D");
    EXPECT_EQ(Input::PointerPosition(), Vector2(20, 0));
    EXPECT_EQ(PointerOver(2), "U.");
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, OnlyTheFirstFingerIsThePointer) {
    Input::QueuePress(7, {1, 1});
    Input::QueuePress(8, {2, 2});
    Input::QueueMove(8, {5, 6});
    EXPECT_EQ(PointerOver(2), "DH");
    EXPECT_EQ(Input::PointerPosition(), Vector2(1, 1));
    EXPECT_EQ(Input::Touches()[1].deltaPosition, Vector2(3, 4));

    // Finger 7 comes down again while 8 is still held, so it counts as a touch but does not become
    // the pointer again.
    Input::QueueRelease(7, {1, 1});
    Input::QueuePress(7, {9, 9});
    EXPECT_EQ(PointerOver(3), "U..");
    EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
    Input::QueuePress(Input::MouseFinger, {});
    Input::QueueKey(KeyCode::LeftAlt, true);
    Application::NotifyFocus(false);
    // The focus loss has already canceled this touch, so the late release must not add a U after
    // the C.
    Input::QueueRelease(Input::MouseFinger, {});
    EXPECT_EQ(PointerOver(4), "DC..");
    EXPECT_FALSE(Input::KeyHeld(KeyCode::LeftAlt));
}

TEST_F(InputTest, TypingAndRepeatedKeysKeepTheirOrder) {
    Input::QueueText("ab");
    Input::QueueKey(KeyCode::Backspace, true);
    // A second press without a release between is a repeat: KeyRepeated holds for both, KeyDown
    // only for the first.
    Input::QueueKey(KeyCode::Backspace, true);
    Input::QueueText("c");
    std::string seen;
    for (int frame = 0; frame < 5; ++frame) {
        Input::BeginFrame();
        seen += Input::TypedText();
        if (Input::KeyRepeated(KeyCode::Backspace)) seen += Input::KeyDown(KeyCode::Backspace) ? "<" : "(<)";
        seen += '|';
    }
    EXPECT_EQ(seen, "ab|<|(<)|c||");
}

}  // namespace
