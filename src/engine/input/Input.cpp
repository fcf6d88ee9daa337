/*
 * Turns queued window events into a state that stays the same for a whole frame. The Queue
 * functions only append; BeginFrame clears what lasts a single frame and then applies events from
 * the front until one of them refuses. That event and those behind it wait for the next frame, so
 * their order is kept and a quick press and release still show up in two separate frames. The
 * query functions read the one InputState that Engine holds.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"

namespace {

struct Press {
    int fingerId;
    Vector2 position;
};
struct Move {
    int fingerId;
    Vector2 position;
};
struct Release {
    int fingerId;
    Vector2 position;
};
struct WheelTurn {
    float steps;
};
struct KeyChange {
    KeyCode key;
    bool down;
};
struct Typing {
    std::string text;
};
struct Cancel {};

using KeySet = std::bitset<static_cast<std::size_t>(KeyCode::Count)>;

std::size_t Bit(KeyCode key) { return static_cast<std::size_t>(key); }

// Each Apply returns false for an event that would hide an earlier one of this frame; it then waits for the next.
struct InputState {
    std::deque<std::variant<Press, Move, Release, WheelTurn, KeyChange, Typing, Cancel>> queue;
    std::vector<Touch> touches;
    // Set by a press on an empty screen and cleared in the frame after that finger lifts. Fingers
    // that remain do not take over.
    std::optional<int> primaryFinger;
    Vector2 pointer;
    float wheel = 0;
    // held lasts from frame to frame, the other three for one frame.
    KeySet held, pressed, released, repeated;
    std::string typed;

    void BeginFrame() {
        // Must come before the erase, since Primary() looks the finger up in touches. Otherwise
        // the old id would stay and make a later touch with the same id primary.
        if (const Touch* primary = Primary(); primary && primary->IsOver()) primaryFinger.reset();
        std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
        for (Touch& touch : touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position};
        wheel = 0;
        pressed = released = repeated = {};
        typed.clear();

        while (!queue.empty() && std::visit([this](const auto& event) { return Apply(event); }, queue.front()))
            queue.pop_front();
    }

    Touch* Find(int fingerId) {
        const auto touch = std::ranges::find(touches, fingerId, &Touch::fingerId);
        return touch == touches.end() ? nullptr : &*touch;
    }

    Touch* Primary() { return primaryFinger ? Find(*primaryFinger) : nullptr; }

    bool Apply(const Press& press) {
        if (std::ranges::any_of(touches, &Touch::IsOver)) return false;
        // A second press of a finger that is already down is dropped: true means that the event is
        // used up.
        if (Find(press.fingerId)) return true;
        if (touches.empty()) {
            primaryFinger = press.fingerId;
            pointer = press.position;
        }
        touches.push_back({press.fingerId, TouchPhase::Began, press.position});
        return true;
    }

    bool Apply(const Move& move) {
        Touch* touch = Find(move.fingerId);
        if (!touch) {
            // The mouse hovers without a touch, so it moves the pointer directly, but not while a
            // finger is down.
            if (move.fingerId == Input::MouseFinger && touches.empty()) pointer = move.position;
            return true;
        }
        // A new touch shows the place where it began for a whole frame before it moves.
        if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
        if (touch->position != move.position) touch->phase = TouchPhase::Moved;
        // Several moves in a frame add up: from 10 to 12 and then to 15 gives a delta of 5.
        touch->deltaPosition += move.position - touch->position;
        touch->position = move.position;
        if (primaryFinger == move.fingerId) pointer = move.position;
        return true;
    }

    bool Apply(const Release& release) {
        // The last stretch counts as a move, which brings delta and pointer up to date. It is also
        // what makes a release wait when its press came in this frame.
        if (!Apply(Move{release.fingerId, release.position})) return false;
        if (Touch* touch = Find(release.fingerId)) touch->phase = TouchPhase::Ended;
        return true;
    }

    bool Apply(const WheelTurn& turn) {
        wheel += turn.steps;
        return true;
    }

    bool Apply(const KeyChange& change) {
        const std::size_t bit = Bit(change.key);
        // After a key went down or up, its next change waits. A key press also waits behind text
        // typed in this frame, as a reader could not tell which came first.
        if (repeated[bit] || released[bit] || (change.down && !typed.empty())) return false;
        // Must be worked out before held changes. Down, down again and up take three frames:
        // pressed and repeated, then just repeated, then released.
        pressed[bit] = change.down && !held[bit];
        released[bit] = !change.down && held[bit];
        repeated[bit] = held[bit] = change.down;
        return true;
    }

    bool Apply(const Typing& typing) {
        // The reverse of the rule for keys: text typed after a deletion must not show up together
        // with it.
        if (repeated[Bit(KeyCode::Backspace)] || repeated[Bit(KeyCode::Delete)]) return false;
        typed += typing.text;
        return true;
    }

    bool Apply(const Cancel&) {
        // What began in this frame is seen once before it is canceled.
        if (pressed.any() || std::ranges::count(touches, TouchPhase::Began, &Touch::phase) > 0) return false;
        for (Touch& touch : touches)
            if (!touch.IsOver()) touch.phase = TouchPhase::Canceled;
        // Adds to the keys that were already released in this frame instead of replacing them.
        released |= std::exchange(held, {});
        return true;
    }
};

InputState& State() { return Engine::Get<InputState>(); }

bool PrimaryIs(TouchPhase phase) {
    const Touch* primary = State().Primary();
    return primary && primary->phase == phase;
}

}  // namespace

// The span looks into the state's own vector, so it must not be kept past the next BeginFrame,
// which adds and removes touches. The same goes for the text from TypedText(), which is cleared
// there.
std::span<const Touch> Input::Touches() { return State().touches; }
int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

Vector2 Input::PointerPosition() { return State().pointer; }
bool Input::PointerDown() { return PrimaryIs(TouchPhase::Began); }
// In the frame in which it lifts, the primary finger is still listed and has to be ruled out here.
bool Input::PointerHeld() { return State().Primary() && !PointerUp(); }
bool Input::PointerUp() { return PrimaryIs(TouchPhase::Ended) || PointerCanceled(); }
bool Input::PointerCanceled() { return PrimaryIs(TouchPhase::Canceled); }
float Input::WheelSteps() { return State().wheel; }

bool Input::KeyDown(KeyCode key) { return State().pressed[Bit(key)]; }
// held stays set, so KeyHeld() still answers true and a further down event counts as a repeat, not
// as a new press.
void Input::ConsumeKey(KeyCode key) {
    State().pressed[Bit(key)] = false;
    State().repeated[Bit(key)] = false;
}
bool Input::KeyHeld(KeyCode key) { return State().held[Bit(key)]; }
bool Input::KeyUp(KeyCode key) { return State().released[Bit(key)]; }
bool Input::KeyRepeated(KeyCode key) { return State().repeated[Bit(key)]; }
const std::string& Input::TypedText() { return State().typed; }

void Input::QueuePress(int fingerId, Vector2 position) { State().queue.emplace_back(Press{fingerId, position}); }
void Input::QueueMove(int fingerId, Vector2 position) { State().queue.emplace_back(Move{fingerId, position}); }
void Input::QueueRelease(int fingerId, Vector2 position) { State().queue.emplace_back(Release{fingerId, position}); }
void Input::QueueWheel(float steps) { State().queue.emplace_back(WheelTurn{steps}); }
void Input::QueueKey(KeyCode key, bool down) { State().queue.emplace_back(KeyChange{key, down}); }
void Input::QueueText(std::string_view text) { State().queue.emplace_back(Typing{std::string(text)}); }
void Input::QueueCancel() { State().queue.emplace_back(Cancel{}); }

void Input::BeginFrame() { State().BeginFrame(); }
