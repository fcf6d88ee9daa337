/*
 * Shows a screen written as markup and works it with queued finger input, running frames so that
 * each input is taken in before the next.
 */
#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

// A screen canvas at half scale (540x960 pixels, 1080x1920 units) filled from markup, and a finger to work it.
class UiFixture : public EngineFixture {
protected:
    void Show(const std::string& children) {
        // A new number for each call gives every screen its own content path within a test.
        const std::string path = "screen" + std::to_string(++_screens);
        WriteContent(path + ".xml", "<node name='Root'><Canvas/>" + children + "</node>");
        root = Template<>(path).Instantiate();
        Step();
    }

    template <class T = RectTransform>
    T& Get(std::string_view name) const {
        // The name must belong to a descendant of the root that has a T, as both lookups are
        // dereferenced.
        return *root->FindDescendant(name)->GetComponent<T>();
    }
    // In canvas units from the bottom left, rounded.
    Rect Area(std::string_view name) const {
        const Rect pixels = Get(name).ScreenRect();
        // Rounds the corners, not the size: edges at 10.2 and 20.4 pixels become 20 and 41, a
        // width of 21.
        return Rect::FromCorners(glm::round(pixels.Min() * 2.0f), glm::round(pixels.Max() * 2.0f));
    }
    // In pixels, as the input calls take them, unlike Area.
    Vector2 Middle(std::string_view name) const { return Get(name).ScreenRect().Center(); }

    void Step(int frames = 1) {
        for (; frames > 0; --frames) {
            Input::BeginFrame();
            RunFrames();
        }
    }
    void Press(Vector2 point, int finger = 0) {
        Input::QueuePress(finger, point);
        Step();
    }
    void Release(Vector2 point, int finger = 0) {
        Input::QueueRelease(finger, point);
        Step();
    }
    void Tap(Vector2 point) {
        Press(point);
        Release(point);
    }
    // The finger stays down.
    void Pull(Vector2 from, Vector2 by, int frames = 5) {
        Press(from);
        for (int i = 1; i <= frames; ++i) {
            // Moves in equal parts, one a frame: 100 units over 5 frames stops at 20, 40, 60, 80
            // and 100.
            Input::QueueMove(0, from + by * (static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
    }

    Ref<SceneObject> root;

private:
    int _screens = 0;
};

// GoogleTest finds this overload and uses it to print rectangles in failed comparisons.
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.x << ' ' << rect.y << ' ' << rect.width << ' ' << rect.height;
}
